#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one-shot panel's sample-name label: its text drawn as glyph outlines in the embedded face,
// centred and elided to its width. [message]
namespace tarvelo::ui
{
class OneShotSampleName : public juce::Label
{
public:
    OneShotSampleName();

    void paint (juce::Graphics& g) override;
};
} // namespace tarvelo::ui
