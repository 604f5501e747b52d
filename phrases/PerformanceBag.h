#pragma once

#include "phrases/PerformanceState.h"

#include <cstdint>

// The choice of the next phrase: which catalogue indices a mood's shuffled bag holds, and the
// phrase changes that draw from it. The sequence of phrases is a pure function of the seed, the
// mood and the genre. [any] thread, on a state the caller owns or guards.
namespace tarvelo::onenote
{
// Whether catalogue version 17 keeps the index out of every bag.
[[nodiscard]] bool isBarredPhrase (std::int32_t index) noexcept;
// The mood an index counts under in a bag: its catalogue mood, but 0 for 2339 and 2340 under
// catalogue version 17.
[[nodiscard]] std::int32_t bagMood (std::int32_t index, std::int32_t catalogueVersion);
// Whether a bag of that mood, genre (-1 any) and catalogue version holds the index.
[[nodiscard]] bool qualifiesForBag (std::int32_t index, std::int32_t mood, std::int32_t genre,
                                    std::int32_t catalogueVersion);
// The number of phrases of a catalogue version (1, 13, 15, 16, 17); 0 for any other.
[[nodiscard]] std::int32_t catalogueSize (std::int32_t catalogueVersion) noexcept;

// A new shuffled bag of the state's mood and genre under catalogue version 17, never starting
// with the current phrase unless it holds only that one; cursor 0.
void rebuildBag (PerformanceState& state);
// The next phrase from the bag (rebuilt when used up or older than version 17), the layer sounds
// that are not locked, and the key in force (a fresh random one while the key is 0).
void advancePhrase (PerformanceState& state);
} // namespace tarvelo::onenote
