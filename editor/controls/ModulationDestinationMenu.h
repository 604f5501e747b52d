#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::wireframe
{
class QuorvaneLookAndFeel;
} // namespace tarvelo::wireframe

// The menu of the 110 modulation destinations, one submenu per section. [message]
namespace tarvelo::ui
{
// Fills out: the "DESTINATION" header, then each section as a submenu of items destination + 1
// with their display labels; current (-1 for none) and its submenu ticked. look may be null.
void buildModulationDestinationMenu (juce::PopupMenu& out, int current, wireframe::QuorvaneLookAndFeel* look);
} // namespace tarvelo::ui
