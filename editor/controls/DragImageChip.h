#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The chip under the mouse while a modulation source is dragged: the source's name on a white
// panel, 128 x 22, taking no clicks. Message thread.
namespace tarvelo::ui::moddrag
{
class DragImageChip : public juce::Component
{
public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 22;

    DragImageChip (wireframe::QuorvaneLookAndFeel& look, juce::String text);

    void paint (juce::Graphics& g) override;

private:
    wireframe::QuorvaneLookAndFeel& look;
    juce::String text;
};
} // namespace tarvelo::ui::moddrag
