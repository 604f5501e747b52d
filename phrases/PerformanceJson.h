#pragma once

#include "phrases/PerformanceState.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// The performance as a single-line JSON text: written as format 5 (complexity 1) or 6, read in
// all six format generations and upgraded on reading. The reader is strict: a text is taken
// whole or refused. [any] thread; both work on states the caller owns.
namespace tarvelo::onenote
{
// The longest text the reader takes, in characters, and so in UTF-8 bytes at most.
inline constexpr int kMaxPerformanceTextCharacters = 16384;
inline constexpr std::size_t kMaxPerformanceTextBytes = 4 * kMaxPerformanceTextCharacters;

// The text of the state with root as its "root" (the sounding or the stored root).
[[nodiscard]] juce::String writePerformanceJson (const PerformanceState& state, std::int32_t root);
// True when the text is a valid performance; target, which holds the defaults (seed 1), is then
// the performance it describes. On false target holds a partial read: do not use it.
[[nodiscard]] bool readPerformanceJson (const juce::String& text, PerformanceState& target);
} // namespace tarvelo::onenote
