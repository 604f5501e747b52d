#pragma once

#include "state/EditHistory.h"
#include "state/EditHistoryItems.h"

class TarveloAudioProcessor;

// Applying a snapshot step of the edit history to the processor. [message]
namespace tarvelo::state
{
// Sets the before (direction 0) or after (1) side of every item, holding stateMutex. Every
// item is checked against the current state first; a refused check changes nothing. A failure
// part-way puts back what the step had already changed, so false always means "unchanged".
bool applyStateSnapshot (TarveloAudioProcessor& processor, const EditHistoryEntries& step, int direction);

// The processor's value of a root property a step may carry (macroNamesV1, oneNoteV13,
// lightCpuMode, arpeggiator) as the history records and checks it; void for another id.
juce::var currentRootProperty (TarveloAudioProcessor& processor, const juce::Identifier& id);
} // namespace tarvelo::state
