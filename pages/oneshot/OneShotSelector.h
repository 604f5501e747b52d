#pragma once

#include "editor/controls/RegisteredControl.h"
#include "editor/looks/FallbackLook.h"
#include "pages/oneshot/OneShotPanel.h"

#include <memory>

// The compact button that stands for an oscillator's one-shot set on the main page. The file
// variant shows the set's name and opens the panel in SAMPLES; the root variant shows "EDIT" and
// the root note and opens it in EDIT. It owns the panel it opens, which lives as a child of the
// editor window above every page, and accepts dropped audio files, which start with the default
// playback settings. [message]
namespace tarvelo::ui
{
class OneShotSelector : public juce::TextButton, public RegisteredControl, public juce::FileDragAndDropTarget
{
public:
    OneShotSelector (ControlEnvironment& environment, int oscillator, bool rootVariant);
    ~OneShotSelector() override;

    // Texts follow the preview record; nothing is recomputed while the record stays the same.
    // With the switch off or the model gone (after the first refresh) the open panel is deleted.
    void refreshFromModel() override;
    // Closes every other one-shot panel of the editor window and opens this oscillator's.
    void openPanel();
    void closePanel();

    // The root variant, the smaller of the two, which the skins draw in a smaller font.
    [[nodiscard]] bool isCompact() const noexcept { return rootVariant; }
    [[nodiscard]] OneShotPanel* getPanel() const noexcept { return panel.get(); }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    FallbackLook fallback;
    const int oscillator;
    const bool rootVariant;
    bool shown = false;
    preview::SharedOneShotPreview preview;
    std::unique_ptr<OneShotPanel> panel;

    [[nodiscard]] bool isSwitchOn() const;
    [[nodiscard]] juce::String textFor (const preview::SharedOneShotPreview& p) const;
    [[nodiscard]] juce::String tooltipFor (const preview::SharedOneShotPreview& p) const;
    [[nodiscard]] juce::Component* panelHost();

    JUCE_DECLARE_NON_COPYABLE (OneShotSelector)
};
} // namespace tarvelo::ui
