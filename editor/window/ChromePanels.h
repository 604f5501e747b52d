#pragma once

#include "editor/tour/AboutPanel.h"
#include "editor/tour/WelcomeTour.h"
#include "editor/window/ChromeButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The overlays and the gear button the editor window holds, as far as the window needs them:
// they keep their callbacks and take the window's bounds; their content comes with their pages.
// [message]
namespace tarvelo::ui
{
class ContentImportPanel : public juce::Component
{
};
} // namespace tarvelo::ui

namespace tarvelo::skin
{
class SkinPreference;

// The gear button that opens the skin menu; its commands are bound by the editor.
class SkinSettingsButton : public juce::Button
{
public:
    explicit SkinSettingsButton (SkinPreference& preferenceToUse);

    void setVersionText (const juce::String& text) { versionText = text; }
    [[nodiscard]] const juce::String& getVersionText() const noexcept { return versionText; }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    std::function<void()> beforeMenuOpens;
    std::function<int (bool up)> pitchWheelRange;
    std::function<void (bool up, int semitones)> setPitchWheelRange;
    std::function<bool()> isLightCpuMode;
    std::function<void()> toggleLightCpuMode;
    std::function<void()> replayWelcomeTour;
    std::function<void()> showAbout;
    std::function<void (float scale)> setInterfaceScale;

private:
    SkinPreference& preference;
    juce::String versionText;
};
} // namespace tarvelo::skin
