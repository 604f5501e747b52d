#pragma once

#include "content/ExpansionSkin.h"
#include "editor/looks/ProductionChromeLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tarvelo::ui::lunavist
{
class Preference;
} // namespace tarvelo::ui::lunavist

// The menu button of the editor's chrome: one popup menu with the skins, the interface size, the
// visualiser, the macro MIDI mapping, the pitch wheel range, Light CPU mode and the preset,
// content, tour and about commands. Everything outside the button goes through the callbacks the
// editor fills in; an empty callback disables or hides its entry. [message]
namespace tarvelo::skin
{
class SkinPreference;

// The menu's entry ids; 0 is nothing chosen.
namespace settingsmenu
{
inline constexpr int kFirstBuiltInSkin = 1; // 1, 2, 3: silver, ember, black
inline constexpr int kFirstExpansionSkin = 6000;
inline constexpr int kFirstSkinRemoval = 7000;
// Expansion entries beyond this would take the removal entries' ids.
inline constexpr int kMaxExpansionEntries = kFirstSkinRemoval - kFirstExpansionSkin;
inline constexpr int kInstallSkin = 30;
inline constexpr int kFirstInterfaceSize = 11; // 11..14
inline constexpr int kCheckForUpdate = 22;
inline constexpr int kExpansions = 23;
inline constexpr int kFirstVisualizer = 40; // 40..42: waveform, lissajous, ribbon
inline constexpr int kVisualizerCount = 3;
inline constexpr int kFirstMacroLearn = 100;
inline constexpr int kFirstMacroClear = 110;
inline constexpr int kCancelMidiLearn = 120;
inline constexpr int kFirstMacroController = 1000; // + 128 macro + controller
inline constexpr int kMacroControllerStride = 128;
inline constexpr int kControllerCount = 120;
inline constexpr int kMacroCount = 4;
// 200..224 and 250..274: the pitch wheel range items (editor/controls/PitchWheelRange.h).
inline constexpr int kOpenUserPresetsFolder = 21;
inline constexpr int kInitializePreset = 24;
inline constexpr int kSetAsDefault = 25;
inline constexpr int kImportContent = 26;
inline constexpr int kExportUserPresets = 27;
inline constexpr int kLightCpuMode = 29;
inline constexpr int kReplayWelcomeTour = 32;
inline constexpr int kAbout = 33;

inline constexpr std::array<float, 4> kInterfaceScales { 0.85f, 1.0f, 1.25f, 1.5f };
} // namespace settingsmenu

class SkinSettingsButton : public juce::Button
{
public:
    explicit SkinSettingsButton (SkinPreference& preferenceToUse);
    ~SkinSettingsButton() override;

    // "v1.2.0" gives the header "QUORVANE v1.2.0"; empty gives none.
    void setVersionText (const juce::String& text) { versionText = text; }
    [[nodiscard]] const juce::String& getVersionText() const noexcept { return versionText; }

    std::function<int (int macro)> macroControllerFor;
    std::function<void (int macro)> learnMacroController;
    std::function<void (int macro, int controller)> setMacroController;
    std::function<int()> learningMacro;
    std::function<int (bool up)> pitchWheelRange;
    std::function<void (bool up, int semitones)> setPitchWheelRange;
    std::function<bool()> isLightCpuMode;
    std::function<void()> toggleLightCpuMode;
    std::function<void (float scale)> setInterfaceScale;
    std::function<void (bool saved)> skinChosen;
    std::function<void()> openUserPresetsFolder;
    std::function<void()> initializePreset;
    std::function<void()> setAsDefault;
    std::function<void()> importContent;
    std::function<void()> exportUserPresets;
    std::function<void()> installSkin;
    std::function<void()> replayWelcomeTour;
    std::function<void()> showAbout;
    std::function<void (const juce::String& id, const juce::String& name)> removeSkinRequested;
    // Refreshes the expansion list, then calls done on the message thread.
    std::function<void (std::function<void()> done)> beforeMenuOpens;

    // Opens a link; the system's browser by default.
    std::function<bool (const juce::URL&)> openUrl;

private:
    juce::String versionText;
    SkinPreference& skinPreference;
    std::map<juce::String, juce::Image> previewImages;
    std::shared_ptr<ui::lunavist::Preference> visualizerPreference;

public:
    // Whether silver, ember and black may be offered; the editor sets them after each reload.
    std::array<bool, 3> builtInAvailable {};
    juce::String currentSkinId { "silver-console" };

    void setExpansionSkins (std::vector<ExpansionSkin> skins) { expansionSkins = std::move (skins); }
    // Whether the last expansion list holds the id.
    [[nodiscard]] bool listsExpansionSkin (const juce::String& id) const;
    void setPreviewImages (std::map<juce::String, juce::Image> images) { previewImages = std::move (images); }
    // The skin status, shown disabled at the top of the skin submenu while not empty.
    void setStatusText (const juce::String& text) { statusText = text; }
    [[nodiscard]] const juce::String& getStatusText() const noexcept { return statusText; }

    // The click handler: builds and shows the menu, after the before-open refresh when one is set;
    // only the latest request's refresh shows a menu.
    void openMenu();
    // The menu as it stands, with the expansion skin ids in menu order.
    [[nodiscard]] juce::PopupMenu buildMenu (juce::StringArray& skinIds);
    // Shows the menu asynchronously; the chosen id is dispatched while the button exists.
    virtual void showMenu (juce::PopupMenu menu, juce::StringArray skinIds);
    // What the chosen entry does; skinIds is the list built with the menu.
    void dispatchMenuResult (int id, const juce::StringArray& skinIds);
    // The menu's result callback: dispatches to the button while it exists.
    [[nodiscard]] static std::function<void (int)> resultHandler (SkinSettingsButton& button, juce::StringArray skinIds);

    [[nodiscard]] std::uint64_t getMenuRequest() const noexcept { return menuRequest; }
    [[nodiscard]] juce::LookAndFeel& getMenuLook() noexcept { return look; }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    void buildAndShowMenu();
    [[nodiscard]] juce::PopupMenu buildSkinMenu (juce::StringArray& skinIds);
    [[nodiscard]] juce::PopupMenu buildInterfaceSizeMenu();
    [[nodiscard]] juce::PopupMenu buildVisualizerMenu();
    [[nodiscard]] juce::PopupMenu buildMacroMenu();
    [[nodiscard]] juce::PopupMenu buildPitchWheelMenu();
    void addCommands (juce::PopupMenu& menu);
    [[nodiscard]] juce::String expansionNameOf (const juce::String& id) const;

    std::vector<ExpansionSkin> expansionSkins;
    std::uint64_t menuRequest = 0;
    ui::ProductionChromeLook look;
    juce::String statusText;
    bool menuOpen = false; // a menu shown by showMenu has not yet given its result

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinSettingsButton)
};
} // namespace tarvelo::skin
