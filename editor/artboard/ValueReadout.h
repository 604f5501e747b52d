#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The floating label that shows a control's value while it is changed: a dark card with the text
// as tracked glyphs. It takes no clicks and stays on top. [message]
namespace tarvelo::ui
{
class ValueReadout : public juce::Component
{
public:
    static constexpr int kHeight = 30;

    ValueReadout();

    // Repaints when the text changes.
    void setText (const juce::String& newText);
    [[nodiscard]] const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics& g) override;

private:
    juce::String text;
};

// ceil (the text's width in the readout's face at 10) + 16, clamped to 78..200.
[[nodiscard]] int valueReadoutWidth (const juce::String& text);

// Where a readout of the given width goes for a target (both in the canvas's coordinates):
// centred 36 above it, or 6 below when that would come closer than 8 to the canvas top, and
// always at least 8 inside the canvas (the left and top margins win on a small canvas).
[[nodiscard]] juce::Rectangle<int> valueReadoutBounds (juce::Rectangle<int> canvas, juce::Rectangle<int> target, int width);
} // namespace tarvelo::ui
