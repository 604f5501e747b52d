/*
 * Opens the settings popup and carries out the entry the user picks. A click reaches openMenu,
 * which may wait for beforeMenuOpens before buildMenu and showMenu run; the result arrives later
 * through resultHandler, which hands the id and skinIds to dispatchMenuResult. Choosing a skin or
 * visualizer goes to its preference object, other entries to the callbacks. Both asynchronous
 * steps hold a SafePointer, since the button can be deleted before they come back.
 */
#include "editor/settings/SkinSettingsButton.h"

#include "editor/controls/PitchWheelRange.h"
#include "editor/looks/UiPalette.h"
#include "editor/settings/SettingsLinks.h"
#include "editor/settings/SkinPreference.h"
#include "editor/settings/VisualizerPreference.h"
#include "editor/window/ChromeButtons.h"

#include <algorithm>
#include <utility>

namespace tarvelo::skin
{
namespace
{
constexpr juce::uint32 kPopupBackground = 0xff121211;
constexpr juce::uint32 kPopupText = 0xffdce0de;
constexpr float kHighlightAlpha = 0.18f;
constexpr int kMenuMinimumWidth = 200;
constexpr int kMenuItemHeight = 28;

using Command = std::function<void()> SkinSettingsButton::*;

// The entries that only call their callback.
constexpr std::pair<int, Command> kCommands[] {
    { settingsmenu::kInstallSkin, &SkinSettingsButton::installSkin },
    { settingsmenu::kOpenUserPresetsFolder, &SkinSettingsButton::openUserPresetsFolder },
    { settingsmenu::kInitializePreset, &SkinSettingsButton::initializePreset },
    { settingsmenu::kSetAsDefault, &SkinSettingsButton::setAsDefault },
    { settingsmenu::kImportContent, &SkinSettingsButton::importContent },
    { settingsmenu::kExportUserPresets, &SkinSettingsButton::exportUserPresets },
    { settingsmenu::kLightCpuMode, &SkinSettingsButton::toggleLightCpuMode },
    { settingsmenu::kReplayWelcomeTour, &SkinSettingsButton::replayWelcomeTour },
    { settingsmenu::kAbout, &SkinSettingsButton::showAbout },
};

// The entry's offset from first when it lies in first .. first + count - 1, else -1.
int offsetIn (int id, int first, int count)
{
    // offsetIn (42, 40, 3) gives 2, while 43 is one past the range and gives -1. An offset of 0 is
    // a valid hit, so callers test for >= 0.
    return id >= first && id < first + count ? id - first : -1;
}

template <typename Function, typename... Args>
void callIfSet (const Function& f, Args&&... args)
{
    // Calling an empty std::function throws, and the editor may leave callbacks unset.
    if (f)
        f (std::forward<Args> (args)...);
}
} // namespace

// skinPreference is kept as a reference, so the caller's object must outlive the button; the
// visualizer preference is kept alive by the button's own shared pointer.
SkinSettingsButton::SkinSettingsButton (SkinPreference& preferenceToUse)
    : juce::Button ("Settings"),
      openUrl ([] (const juce::URL& url) { return url.launchInDefaultBrowser(); }),
      skinPreference (preferenceToUse),
      visualizerPreference (ui::lunavist::Preference::shared())
{
    setComponentID ("quorvane.settings");
    setTitle ("QUORVANE settings");
    setDescription ("Choose a skin, visualizer or interface size");
    setTooltip ("Settings");
    setWantsKeyboardFocus (true);
    onClick = [this] { openMenu(); };

    const auto accent = ui::uiPalette().menuAccent;
    look.setColour (juce::PopupMenu::backgroundColourId, juce::Colour (kPopupBackground));
    look.setColour (juce::PopupMenu::textColourId, juce::Colour (kPopupText));
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, accent.withAlpha (kHighlightAlpha));
    // buildMenu reads this colour back for its two link entries, so a change here recolours them
    // too.
    look.setColour (juce::PopupMenu::highlightedTextColourId, accent);
}

SkinSettingsButton::~SkinSettingsButton()
{
    // Only one menu is open at a time: while it is this button's, it closes with the button.
    if (menuOpen)
        juce::PopupMenu::dismissAllActiveMenus();
}

void SkinSettingsButton::openMenu()
{
    if (! beforeMenuOpens)
    {
        buildAndShowMenu();
        return;
    }
    // Two quick clicks make requests 1 and 2; if the first refresh finishes after the second
    // click, menuRequest is already 2 and that refresh shows no menu.
    const auto request = ++menuRequest;
    beforeMenuOpens ([safe = juce::Component::SafePointer<SkinSettingsButton> (this), request]
                     {
                         if (safe != nullptr && safe->menuRequest == request)
                             safe->buildAndShowMenu();
                     });
}

void SkinSettingsButton::buildAndShowMenu()
{
    juce::StringArray skinIds;
    auto menu = buildMenu (skinIds);
    showMenu (std::move (menu), std::move (skinIds));
}

void SkinSettingsButton::showMenu (juce::PopupMenu menu, juce::StringArray skinIds)
{
    menuOpen = true;
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (this)
                            .withMinimumWidth (kMenuMinimumWidth)
                            .withStandardItemHeight (kMenuItemHeight),
                        resultHandler (*this, std::move (skinIds)));
}

std::function<void (int)> SkinSettingsButton::resultHandler (SkinSettingsButton& button, juce::StringArray skinIds)
{
    // ids travels with the callback because expansionSkins may be replaced while the menu is open;
    // the result is decoded against the list the user saw.
    return [safe = juce::Component::SafePointer<SkinSettingsButton> (&button), ids = std::move (skinIds)] (int id)
    {
        if (safe == nullptr)
            return;
        // Cleared before dispatching: a callback that opens the menu again sets the flag, and
        // clearing it afterwards would lose that.
        safe->menuOpen = false;
        safe->dispatchMenuResult (id, ids);
    };
}

bool SkinSettingsButton::listsExpansionSkin (const juce::String& id) const
{
    return std::any_of (expansionSkins.begin(), expansionSkins.end(), [&id] (const ExpansionSkin& skin) { return skin.id == id; });
}

juce::String SkinSettingsButton::expansionNameOf (const juce::String& id) const
{
    for (const auto& skin : expansionSkins)
        if (skin.id == id)
            return skin.name;
    // Reached when the skin has left the list since the menu was built; setSkin then keeps the
    // name already stored.
    return {};
}

// Each branch claims its own id or range, without overlap, and 0, a menu closed without a choice,
// falls through them all. The callbacks get -1 for "Clear mapping" and "Cancel MIDI Learn" in
// place of a controller or macro.
void SkinSettingsButton::dispatchMenuResult (int id, const juce::StringArray& skinIds)
{
    using namespace settingsmenu;
    const auto listed = std::min (skinIds.size(), kMaxExpansionEntries);

    if (const auto builtIn = offsetIn (id, kFirstBuiltInSkin, int (builtInAvailable.size())); builtIn >= 0)
    {
        // Checked again because the editor may have changed availability while the menu was open.
        // setBuiltInSkin runs as an argument, before callIfSet looks at skinChosen, so the skin is
        // set even without that callback; the same holds for setSkin below.
        if (builtInAvailable[size_t (builtIn)])
            callIfSet (skinChosen, skinPreference.setBuiltInSkin (builtIn));
    }
    else if (const auto expansion = offsetIn (id, kFirstExpansionSkin, listed); expansion >= 0)
    {
        const auto& skinId = skinIds[expansion];
        callIfSet (skinChosen, skinPreference.setSkin (skinId, expansionNameOf (skinId)));
    }
    else if (const auto removal = offsetIn (id, kFirstSkinRemoval, listed); removal >= 0)
        callIfSet (removeSkinRequested, skinIds[removal], expansionNameOf (skinIds[removal]));
    else if (const auto size = offsetIn (id, kFirstInterfaceSize, int (kInterfaceScales.size())); size >= 0)
        callIfSet (setInterfaceScale, kInterfaceScales[size_t (size)]);
    else if (id == kCheckForUpdate || id == kExpansions)
    {
        const auto address = id == kCheckForUpdate ? ui::downloadPageAddress() : ui::expansionsPageAddress();
        if (address.isNotEmpty() && openUrl)
            openUrl (juce::URL (address));
    }
    else if (const auto visualizer = offsetIn (id, kFirstVisualizer, kVisualizerCount); visualizer >= 0)
        visualizerPreference->setVisualizer (visualizer);
    else if (const auto learn = offsetIn (id, kFirstMacroLearn, kMacroCount); learn >= 0)
        callIfSet (learnMacroController, learn);
    else if (const auto clear = offsetIn (id, kFirstMacroClear, kMacroCount); clear >= 0)
        callIfSet (setMacroController, clear, -1);
    else if (id == kCancelMidiLearn)
        callIfSet (learnMacroController, -1);
    else if (const auto slot = offsetIn (id, kFirstMacroController, kMacroCount * kMacroControllerStride); slot >= 0)
    {
        // Remainders 120..127 belong to no entry: id 1125 gives slot 125 and is ignored, while
        // 1263 gives slot 263, macro 263 / 128 = 2, controller 7.
        if (slot % kMacroControllerStride < kControllerCount)
            callIfSet (setMacroController, slot / kMacroControllerStride, slot % kMacroControllerStride);
    }
    else if (const auto pitch = ui::pitchWheelRangeItem (id))
        callIfSet (setPitchWheelRange, pitch->up, pitch->semitones);
    else
        for (const auto& [commandId, command] : kCommands)
            if (commandId == id)
                callIfSet (this->*command);
}

void SkinSettingsButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // Keyboard focus is drawn like a highlight, so the button shows when it is reached without the
    // mouse; false leaves out focus held by a child.
    ui::drawProductionIcon (g, getLocalBounds().toFloat(), ui::ProductionIcon::menu, isEnabled(),
                            highlighted || hasKeyboardFocus (false), down, isMouseOver());
}
} // namespace tarvelo::skin
