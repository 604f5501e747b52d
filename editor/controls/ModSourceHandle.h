#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The grip from which a panel's modulation source is dragged onto a control. Message thread.
namespace tarvelo::ui::moddrag
{
class ModSourceHandle : public juce::Component
{
public:
    ModSourceHandle (wireframe::QuorvaneLookAndFeel& look, int source);

    [[nodiscard]] bool isDragging() const noexcept { return dragging; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

private:
    wireframe::QuorvaneLookAndFeel& look;
    int source;
    bool dragging = false;
};
} // namespace tarvelo::ui::moddrag
