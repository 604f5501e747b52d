#pragma once

#include "phrases/FourBarFigureTables.h"
#include "phrases/Scene.h"

#include <cstdint>

// The pattern part of version 10: one phrase pattern looped over the four bars at a drawn rate
// and fitted to the chords, each note ending where its pitch leaves the harmony. The draws
// (buildCompletePhrasePattern, stream "v10 complete phrases") are kept apart from the playing.
// Never throws but for memory. [any]
namespace tarvelo::onenote
{
struct PhraseChoice
{
    std::int32_t family = 0;  // 0..5
    std::int32_t row = 0;     // kPhrasePatterns row of that family
    std::int32_t variant = 0; // 0 plain, 1 late long notes up an octave, 2 on the root, 3 thinned
    double rate = 1.0;        // 0.5, 1 or 2: the pattern's speed
    std::int32_t octave = 0;  // semitones, 0 or 12
};

// The rates a pattern may play at: 1, then 0.5 for a slow unit over a long loop, then 2 for a
// loop of two bars or less.
struct PhraseRates
{
    std::array<double, 3> rates {};
    std::uint32_t count = 0;
};
[[nodiscard]] PhraseRates phraseRates (const PhrasePattern& pattern) noexcept;

// family, row, variant, rate and octave, in this order.
[[nodiscard]] PhraseChoice drawPhraseChoice (std::uint64_t& state) noexcept;

// Part 2 (range 0..36) from the pattern under the choice, sorted.
void playPhrasePattern (Scene& scene, const PhrasePattern& pattern, const PhraseChoice& choice);

// Draws the choice, records it in patternSource, patternChoice, patternVariant and
// patternGrid (the step unit at the rate) and plays it.
void buildCompletePhrasePattern (Scene& scene, std::uint64_t& state);
} // namespace tarvelo::onenote
