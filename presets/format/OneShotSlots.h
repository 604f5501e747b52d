#pragma once

#include "presets/format/OneShotPayload.h"

// A checked slot from a sample: its audio made portable through the asset cache, so equal audio
// is held once. [any]
namespace tarvelo::state
{
// An empty slot when the sample is absent or invalid or its audio cannot be made portable; the
// sample is re-pointed to the cached audio when an equal one is held already.
OneShotSlot makeOneShotSlot (SharedSample sample, const juce::String& name);
} // namespace tarvelo::state
