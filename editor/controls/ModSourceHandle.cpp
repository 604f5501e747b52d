/*
 * Starts a modulation drag once a press on the grip has moved far enough, and draws the grip as
 * dragging until the release. The dragging flag limits each press to one drag start, and mouseDown
 * clears it for the next.
 */
#include "editor/controls/ModSourceHandle.h"

#include "editor/controls/ModulationDrag.h"

namespace tarvelo::ui::moddrag
{
namespace
{
constexpr float kGripWidth = 12.0f;
constexpr float kGripHeight = 24.0f;
} // namespace

ModSourceHandle::ModSourceHandle (wireframe::QuorvaneLookAndFeel& lookAndFeel, int sourceIndex)
    : look (lookAndFeel), source (sourceIndex)
{
}

void ModSourceHandle::mouseDown (const juce::MouseEvent&) { dragging = false; }

void ModSourceHandle::mouseDrag (const juce::MouseEvent& event)
{
    if (dragging || ! movedFarEnoughToDrag (event))
        return;
    dragging = true;
    repaint();
    // The -1 marks a new assignment, not the move of an existing matrix row.
    startModulationDrag (*this, look, source, -1);
}

void ModSourceHandle::mouseUp (const juce::MouseEvent&)
{
    // A plain click never set the flag, so there is nothing to redraw.
    if (! dragging)
        return;
    dragging = false;
    repaint();
}

void ModSourceHandle::paint (juce::Graphics& g)
{
    const auto grip = juce::Rectangle<float> (kGripWidth, kGripHeight).withCentre (getLocalBounds().toFloat().getCentre());
    look.drawGripDots (g, grip, dragging);
}
} // namespace tarvelo::ui::moddrag
