#pragma once

#include "phrases/RenderedPhrase.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// One loop of a rendered phrase as Standard MIDI File bytes at 960 ticks per quarter note: a
// conductor track (tempo, 4/4, key signature) and the layers in one of five layouts; at each
// tick of a track its note-offs come before its note-ons, as in playback. Builds the file in
// memory and writes nothing to disk. [any] thread but the audio thread.
namespace tarvelo::onenote
{
// Layer modes: 0 a conductor track, then one track per layer on its own channel (format 1);
// 1 every layer on channel 1; 2, 3, 4 Chords, Bass or Lead alone on its channel (format 0).
inline constexpr std::int32_t kLayerTracksMode = 0;
inline constexpr std::int32_t kMergedLayersMode = 1;
inline constexpr std::int32_t kFirstSingleLayerMode = 2;
inline constexpr std::int32_t kLayerModeCount = 5;

[[nodiscard]] constexpr bool isLayerMode (std::int32_t layerMode) noexcept
{
    return layerMode >= 0 && layerMode < kLayerModeCount;
}

// The file of the phrase sounding on root (its pitch offset 0), for a layer mode 0..4. A bpm
// that is not finite or lies outside 20..400 counts as 120.
[[nodiscard]] juce::MemoryBlock phraseMidiFileBytes (const RenderedPhrase& phrase, std::int32_t root, double bpm,
                                                     std::int32_t layerMode);
} // namespace tarvelo::onenote
