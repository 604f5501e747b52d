#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>

namespace tarvelo::ui
{
// A look's framework colours as a table of (colour id, colour).
inline void setColours (juce::LookAndFeel& look, std::initializer_list<std::pair<int, juce::Colour>> colours)
{
    for (const auto& [id, colour] : colours)
        look.setColour (id, colour);
}
} // namespace tarvelo::ui
