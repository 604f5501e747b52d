#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The names of the state items that the edit history's snapshot steps are made of.
namespace tarvelo::state::historyItems
{
inline const juce::Identifier rootProperty ("ROOT_PROPERTY");
inline const juce::Identifier parameterGroup ("PARAMETER_GROUP");
inline const juce::Identifier param ("PARAM");
inline const juce::Identifier key ("key");
inline const juce::Identifier id ("id");
inline const juce::Identifier value ("value");
} // namespace tarvelo::state::historyItems
