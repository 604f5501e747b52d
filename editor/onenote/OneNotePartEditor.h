#pragma once

#include "editor/looks/PartEditorCallOutLook.h"
#include "editor/onenote/OneNoteActions.h"
#include "editor/onenote/PartButton.h"

#include <array>
#include <memory>

namespace tarvelo::onenote
{
// The "One Note editor" call-out: per layer a mute switch and a sound lock, the two dice options
// and a status line. Laid out in a 344 x 344 design space times the scale; refreshes at 2 Hz and
// closes its call-out once its actions are gone. Message thread.
class Actions::Editor : public juce::Component, private juce::Timer
{
public:
    using FlatPopupLookAndFeel = PartEditorCallOutLook;

    static constexpr int kDesignSize = 344;
    static constexpr int kLayers = 3;

    Editor (Actions& owner, float scale);
    ~Editor() override;

    void refresh();
    void paint (juce::Graphics& g) override;
    void resized() override;

    [[nodiscard]] FlatPopupLookAndFeel& getFlatPopupLook() noexcept { return look; }
    [[nodiscard]] const juce::String& getSoundLine (int layer) const { return soundNames[size_t (layer)]; }
    // The sound line as painted: shortened to the line's 126 design units.
    [[nodiscard]] juce::String shownSoundLine (int layer) const;
    [[nodiscard]] static juce::Font soundLineFont();

private:
    void timerCallback() override;
    void closeEnclosingCallOut();
    void addButton (PartButton& button, const juce::String& componentId);
    void toggleLayer (int layer, bool lock);
    void paintLayer (juce::Graphics& g, int layer) const;

    juce::Component::SafePointer<Actions> actions;
    float scale;
    FlatPopupLookAndFeel look;
    PartButton closeButton { PartButton::Kind::close, "Close One Note editor" };
    PartButton patternToggle { PartButton::Kind::checkBox, "Randomize pattern" };
    PartButton soundToggle { PartButton::Kind::checkBox, "Randomize synth sound" };
    std::array<std::unique_ptr<PartButton>, kLayers> muteButtons, lockButtons;
    std::array<juce::String, kLayers> soundNames;
    bool soundBankCurrent = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
} // namespace tarvelo::onenote
