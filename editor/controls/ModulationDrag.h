#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Starting the drag of a modulation source onto a control. Message thread.
namespace tarvelo::ui::moddrag
{
// True once a press has moved more than 3 whole pixels.
[[nodiscard]] bool movedFarEnoughToDrag (const juce::MouseEvent& event) noexcept;

// Drags source (from matrix row slot, or -1) out of component with a chip of the source's name as
// its image, within the window only. Does nothing outside a drag-and-drop container.
void startModulationDrag (juce::Component& component, wireframe::QuorvaneLookAndFeel& look, int source, int slot);
} // namespace tarvelo::ui::moddrag
