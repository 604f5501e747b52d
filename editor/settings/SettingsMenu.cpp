/*
 * Builds the settings popup afresh from the button's current fields and callbacks. buildMenu
 * assembles the top level and calls one builder per submenu; buildSkinMenu also fills skinIds, the
 * list that later turns a chosen expansion or removal id back into a skin. No choice is carried
 * out here: dispatchMenuResult decodes the ids with the same base constants, so both sides must
 * change together. Ticks and enabled states are a snapshot taken while building.
 */
#include "editor/settings/SkinSettingsButton.h"

#include "editor/controls/PitchWheelRange.h"
#include "editor/settings/SettingsLinks.h"
#include "editor/settings/SkinPreference.h"
#include "editor/settings/VisualizerPreference.h"
#include "editor/skins/BuiltInSkins.h"

#include <memory>
#include <tuple>

namespace tarvelo::skin
{
namespace
{
using namespace settingsmenu;

// The order must match kInterfaceScales, because the id carries only the index: "125%" is index 2,
// id 13, and is dispatched as kInterfaceScales[2], 1.25.
constexpr std::array<const char*, 4> kInterfaceSizeNames { "85%", "100%", "125%", "150%" };
constexpr std::array<const char*, kVisualizerCount> kVisualizerNames { "Waveform", "Lissajous", "Ribbon" };

// The commands after the separator, each enabled only while its callback is set.
struct CommandEntry
{
    int id;
    const char* text;
    // A pointer to member, so the constant table can name a callback that is looked up on the
    // button when the menu is built.
    std::function<void()> SkinSettingsButton::*callback;
};

constexpr CommandEntry kCommandEntries[] {
    { kOpenUserPresetsFolder, "Open user presets folder", &SkinSettingsButton::openUserPresetsFolder },
    { kInitializePreset, "Initialize preset", &SkinSettingsButton::initializePreset },
    { kSetAsDefault, "Set as default", &SkinSettingsButton::setAsDefault },
    { kImportContent, "Import content...", &SkinSettingsButton::importContent },
    { kExportUserPresets, "Export user presets...", &SkinSettingsButton::exportUserPresets },
};

// A separator even at the top of the menu, where PopupMenu::addSeparator adds none; never two in a row.
void addSeparatorItem (juce::PopupMenu& menu)
{
    // false keeps the iterator out of submenus, so the flag ends up describing the last top-level
    // item; an empty menu leaves it false.
    juce::PopupMenu::MenuItemIterator last (menu, false);
    bool endsInSeparator = false;
    while (last.next())
        endsInSeparator = last.getItem().isSeparator;
    if (endsInSeparator)
        return;
    juce::PopupMenu::Item separator;
    separator.isSeparator = true;
    menu.addItem (std::move (separator));
}
} // namespace

juce::PopupMenu SkinSettingsButton::buildSkinMenu (juce::StringArray& skinIds)
{
    juce::PopupMenu skins;
    skins.setLookAndFeel (&look);
    if (statusText.isNotEmpty())
    {
        skins.addItem (juce::PopupMenu::Item (statusText).setEnabled (false));
        addSeparatorItem (skins);
    }
    // The id comes from the skin's fixed index, so an unavailable one leaves a gap: without ember,
    // silver stays 1 and black stays 3. The tick follows currentSkinId, which the editor sets, not
    // the stored preference.
    for (size_t i = 0; i < kBuiltInSkinNames.size(); ++i)
        if (builtInAvailable[i])
            skins.addItem (kFirstBuiltInSkin + int (i), kBuiltInSkinNames[i], true, currentSkinId == kBuiltInSkinIds[i]);

    skinIds.clear();
    if (! expansionSkins.empty())
        addSeparatorItem (skins);

    juce::PopupMenu removal;
    removal.setLookAndFeel (&look);
    const auto canRemove = removeSkinRequested != nullptr;
    // Capped at 1000 entries, so that ids 6000..6999 do not run into the removal ids from 7000 on.
    const auto listed = std::min (int (expansionSkins.size()), kMaxExpansionEntries);
    for (int i = 0; i < listed; ++i)
    {
        const auto& skin = expansionSkins[size_t (i)];
        // One position serves both menus: the third skin is skinIds[2], chosen by id 6002 and
        // removed by id 7002.
        skinIds.add (skin.id);
        juce::PopupMenu::Item entry (skin.name);
        entry.setID (kFirstExpansionSkin + i).setTicked (skin.id == currentSkinId);
        if (const auto preview = previewImages.find (skin.id); preview != previewImages.end() && preview->second.isValid())
            entry.setImage (std::make_unique<juce::DrawableImage> (preview->second));
        skins.addItem (std::move (entry));
        removal.addItem (kFirstSkinRemoval + i, skin.name, canRemove);
    }

    // Adds nothing when the status text's separator is still the last item, as when there is no
    // built-in or expansion skin to list.
    addSeparatorItem (skins);
    skins.addItem (kInstallSkin, juce::String ("Install skin") + juce::String::charToString (0x2026), installSkin != nullptr);
    if (! expansionSkins.empty())
        skins.addSubMenu ("Remove skin", removal, canRemove);
    return skins;
}

juce::PopupMenu SkinSettingsButton::buildInterfaceSizeMenu()
{
    juce::PopupMenu sizes;
    sizes.setLookAndFeel (&look);
    for (size_t i = 0; i < kInterfaceSizeNames.size(); ++i)
        sizes.addItem (kFirstInterfaceSize + int (i), kInterfaceSizeNames[i]);
    return sizes;
}

juce::PopupMenu SkinSettingsButton::buildVisualizerMenu()
{
    juce::PopupMenu visualizers;
    visualizers.setLookAndFeel (&look);
    const auto current = visualizerPreference->visualizerId();
    for (size_t i = 0; i < kVisualizerNames.size(); ++i)
        visualizers.addItem (kFirstVisualizer + int (i), kVisualizerNames[i], true, current == int (i));
    return visualizers;
}

juce::PopupMenu SkinSettingsButton::buildMacroMenu()
{
    juce::PopupMenu mapping;
    mapping.setLookAndFeel (&look);
    const auto canLearn = learnMacroController != nullptr;
    // -1 equals no macro index, so without the callback no macro shows as waiting.
    const auto learning = learningMacro ? learningMacro() : -1;
    for (int m = 0; m < kMacroCount; ++m)
    {
        const auto controller = macroControllerFor ? macroControllerFor (m) : -1;
        juce::PopupMenu macro;
        macro.setLookAndFeel (&look);
        const auto waiting = learning == m;
        macro.addItem (kFirstMacroLearn + m, waiting ? "Waiting for MIDI CC..." : "Learn next MIDI controller", canLearn,
                       waiting);
        macro.addItem (kFirstMacroClear + m, "Clear mapping", setMacroController != nullptr);
        macro.addSeparator();
        // MIDI uses 120 to 127 for channel mode messages, so the list stops at 119 and the stride
        // leaves eight unused ids per macro. CC 7 of the second macro gets 1000 + 128 * 1 + 7 =
        // 1135. A controller of -1 ticks nothing.
        for (int k = 0; k < kControllerCount; ++k)
            macro.addItem (kFirstMacroController + kMacroControllerStride * m + k, "CC " + juce::String (k), true,
                           k == controller);

        const auto title = "Macro " + juce::String (m + 1)
                           + (controller >= 0 ? " - CC " + juce::String (controller) : juce::String (" - Unassigned"));
        mapping.addSubMenu (title, macro);
    }
    mapping.addSeparator();
    mapping.addItem (kCancelMidiLearn, "Cancel MIDI Learn", canLearn);
    return mapping;
}

juce::PopupMenu SkinSettingsButton::buildPitchWheelMenu()
{
    return ui::pitchWheelRangeMenu (look, pitchWheelRange);
}

void SkinSettingsButton::addCommands (juce::PopupMenu& menu)
{
    menu.addSeparator();
    // ->* binds tighter than !=, so this tests the button's callback, not the member pointer. An
    // unset one greys its entry, while the tour and about entries below are left out.
    for (const auto& entry : kCommandEntries)
        menu.addItem (entry.id, entry.text, this->*entry.callback != nullptr);
    if (replayWelcomeTour)
        menu.addItem (kReplayWelcomeTour, "Replay welcome tour");
    if (showAbout)
    {
        menu.addSeparator();
        menu.addItem (kAbout, "About QUORVANE");
    }
}

juce::PopupMenu SkinSettingsButton::buildMenu (juce::StringArray& skinIds)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&look);
    if (versionText.isNotEmpty())
        menu.addSectionHeader ("QUORVANE " + versionText);

    // The links in the menu accent, disabled while the build names no address.
    const auto accent = look.findColour (juce::PopupMenu::highlightedTextColourId);
    for (const auto& [id, text, address] : { std::tuple { kCheckForUpdate, "Check for Update", ui::downloadPageAddress() },
                                             std::tuple { kExpansions, "Expansions", ui::expansionsPageAddress() } })
        menu.addItem (juce::PopupMenu::Item (text).setID (id).setColour (accent).setEnabled (address.isNotEmpty()));

    menu.addSeparator();
    // Fills skinIds as a side effect, so the menu and the list have to be passed on together.
    menu.addSubMenu ("Skin", buildSkinMenu (skinIds));
    menu.addSubMenu ("Interface size", buildInterfaceSizeMenu(), setInterfaceScale != nullptr);
    menu.addSubMenu ("Visualizer", buildVisualizerMenu());
    menu.addSubMenu ("Macro MIDI mapping", buildMacroMenu(), learnMacroController != nullptr);
    menu.addSubMenu ("Pitch wheel range", buildPitchWheelMenu(), setPitchWheelRange != nullptr);
    // The first operand tests that the callback is set and the second calls it; calling an empty
    // std::function would throw.
    menu.addItem (kLightCpuMode, "Light CPU Mode", toggleLightCpuMode != nullptr, isLightCpuMode && isLightCpuMode());
    addCommands (menu);
    return menu;
}
} // namespace tarvelo::skin
