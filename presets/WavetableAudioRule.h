#pragma once

#include "presets/format/OneShotPayload.h"

// The custom-wavetable rule for audio that is about to become a lane's table. [any thread but audio]
namespace tarvelo::state
{
// True when the slot holds no audio, or when its first channel makes 1 to 256 whole, finite, not
// silent mono frames of 2048 samples; `table` then holds the built table (null without audio).
// False with the reason in `error` otherwise.
bool isValidWavetableAudio (const OneShotSlot& sample, SharedCustomWavetable& table, juce::String& error);
} // namespace tarvelo::state
