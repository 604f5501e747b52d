#pragma once

#include "presets/format/OneShotAudioResource.h"

#include <juce_core/juce_core.h>

// One audio description of a payload ("frames", "channels", "sha256", "pcm") into a resource,
// through the asset cache. [any]
namespace tarvelo::state
{
// The resource, or null with the reason in `error`. A live cached resource whose compressed
// bytes equal the entry's is returned without inflating them again.
SharedOneShotAudioResource readOneShotAudioEntry (const juce::var& entry, juce::String& error);

// How many compressed blocks the reader has inflated since the process started.
std::int64_t oneShotAudioInflationCount() noexcept;

// The entry's members for a resource, in the order the payload writes them.
juce::String oneShotAudioEntryText (const OneShotAudioResource& resource);
} // namespace tarvelo::state
