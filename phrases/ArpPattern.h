#pragma once

#include "phrases/FourBarFigureTables.h"
#include "phrases/Scene.h"

#include <cstdint>

// The pattern part of version 9: an arpeggio figure voiced onto the chord of every bar that
// opens a chord or that the family's half-bar mask allows. The draws (buildArpPattern, stream
// "v9 source-derived arp" with n = the seed's arpeggio variant) are kept apart from the
// playing, which is a pure function of the scene, the figure and the choice. Never throws. [any]
namespace tarvelo::onenote
{
struct ArpChoice
{
    std::int32_t family = 0;   // kArpFamilies row
    std::int32_t row = 0;      // kArpFigures row of that family
    std::int32_t variant = 0;  // 0 plain, 1 rotated, 2 backwards, 3..5 lifted endings (5 also short)
    std::int32_t grid = 480;   // ticks per figure step
    std::int32_t rotation = 0; // variant 1: 1..stepCount - 1
    std::int32_t octaveBit = 0; // 1: every target an octave up
    float legato = 0.62f;      // 0.62..0.8
};

// family, row, variant, grid, rotation (variant 1 only), octave bit and legato, in this order.
[[nodiscard]] ArpChoice drawArpChoice (std::uint64_t& state) noexcept;

// The bars that get a figure: every bar of every context that opens the context or starts in a
// half bar the mask allows.
[[nodiscard]] int countFigureSlots (const Scene& scene, std::uint32_t halfBarMask) noexcept;
// The steps a figure may play at most: max(2, 48 / slots).
[[nodiscard]] int figureMaxSteps (int slots) noexcept;

// Part 2 (range 0..36) from the figure under the choice, sorted.
void playArpFigures (Scene& scene, const ArpFigure& figure, std::uint32_t halfBarMask, const ArpChoice& choice) noexcept;

// Draws the choice, records it in patternSource, patternChoice, patternVariant and patternGrid
// and plays it.
void buildArpPattern (Scene& scene, std::uint64_t& state) noexcept;
} // namespace tarvelo::onenote
