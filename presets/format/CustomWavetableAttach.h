#pragma once

#include "presets/format/OneShotPayload.h"

// A lane's custom wavetable from the audio of its head slot. [message or worker thread]
namespace tarvelo::state
{
// True when the head slot is empty or the lane got its wavetable; false with the reason in
// `error` for stereo audio or audio that is not 1..256 whole, non-silent 2048-sample frames.
bool attachCustomWavetable (OneShotBundle::Lane& lane, juce::String& error);
} // namespace tarvelo::state
