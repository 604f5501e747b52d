#pragma once

#include <juce_core/juce_core.h>

// The ids of the parameters the per-block sync reads through the engine pointer cache, in cache
// order (231 entries). Built once by the processor's constructor; never on the audio thread.
namespace tarvelo::state
{
[[nodiscard]] juce::StringArray engineParameterIds();
} // namespace tarvelo::state
