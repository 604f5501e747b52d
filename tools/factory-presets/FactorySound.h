#pragma once

#include "parameters/ParameterTable.h"
#include "processor/TarveloAudioProcessor.h"

#include <array>

// Puts a whole sound on a processor through its host-state reader, so every value, the
// arpeggiator and the role-routing flag arrive as a restored project would bring them.
namespace tarvelo::factory
{
// `arpeggiatorText` empty for the default arpeggiator. False when the processor refused it.
bool applySound (TarveloAudioProcessor& processor, const std::array<float, state::kNumParameters>& values,
                 const juce::String& arpeggiatorText, bool oneNoteRoleRouting);
} // namespace tarvelo::factory
