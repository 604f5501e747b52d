#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The small label that names the envelope a panel half shows ("AMP", "FILTER ENV 1" .. "ENV2"), its
// text three quarters of its height. [message]
namespace tarvelo::ui044
{
class EnvelopeCaption : public juce::Component
{
public:
    explicit EnvelopeCaption (int view);

    [[nodiscard]] const juce::String& getText() const noexcept { return text; }
    void paint (juce::Graphics&) override;

private:
    const juce::String text;
};

// The name of envelope view 0..5.
[[nodiscard]] juce::String envelopeViewName (int view);
} // namespace tarvelo::ui044
