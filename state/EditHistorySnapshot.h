#pragma once

#include "state/EditHistory.h"

// Applying a snapshot step of the edit history to the processor, and the names of the state
// items that snapshot steps are made of. [message]
namespace tarvelo::state
{
namespace historyItems
{
inline const juce::Identifier rootProperty ("ROOT_PROPERTY");
inline const juce::Identifier parameterGroup ("PARAMETER_GROUP");
inline const juce::Identifier param ("PARAM");
inline const juce::Identifier key ("key");
inline const juce::Identifier id ("id");
inline const juce::Identifier value ("value");
} // namespace historyItems

// Sets the before (direction 0) or after (1) side of every item, holding stateMutex. Every
// item is checked against the current state first; a refused check changes nothing. A failure
// part-way puts back what the step had already changed, so false always means "unchanged".
bool applyStateSnapshot (TarveloAudioProcessor& processor, const EditHistoryEntries& step, int direction);
} // namespace tarvelo::state
