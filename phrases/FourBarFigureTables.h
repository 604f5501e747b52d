#pragma once

#include <array>
#include <cstdint>

// The figure templates of the four-bar generators' pattern part: the arpeggio figures and
// families of version 9, its grid lengths, and the phrase patterns of version 10. Steps and
// the family fields generation does not read are generated content
// (tools/generate_four_bar_tables.py writes FourBarFigureTables.cpp); shapes, half-bar masks
// and grid lengths are part of the format. Constant data. [any]
namespace tarvelo::onenote
{
constexpr int kArpFigureCount = 28;
constexpr int kArpFigureSteps = 8;
constexpr int kArpFamilyCount = 10;
constexpr int kArpGateCount = 39;
constexpr int kPhrasePatternCount = 9;
constexpr int kPhrasePatternSteps = 32;
constexpr int kPhrasePatternFamilyCount = 6;

struct ArpStep
{
    std::int32_t start = 0;    // ticks, a multiple of the figure's step unit
    std::int32_t length = 0;   // ticks
    std::int32_t degree = 0;   // degree code (scaleDegreePitch)
    std::int32_t velocity = 0; // 1..127
};

struct PhraseStep
{
    std::int32_t start = 0;    // ticks
    std::int32_t length = 0;   // ticks
    std::int32_t pitch = 0;    // semitones above the tonic, 0..39
    std::int32_t velocity = 0; // 1..127
};

struct ArpFigure
{
    std::int32_t family = 0;       // 0..9
    std::int32_t stepCount = 0;    // 4..8
    std::int32_t stepUnit = 0;     // ticks; step starts are multiples of it
    std::int32_t figureLength = 0; // ticks
    std::array<ArpStep, kArpFigureSteps> steps {};
};

struct ArpFamily
{
    std::int32_t stepCount = 0;
    std::array<std::int32_t, kArpFigureSteps> degrees {};
    std::uint32_t halfBarMask = 0; // bit k: half bar k gets a figure when it does not open a chord
};

struct PhrasePattern
{
    std::int32_t family = 0;     // 0..5
    std::int32_t stepCount = 0;  // up to 32
    std::int32_t loopLength = 0; // ticks
    std::int32_t stepUnit = 0;   // ticks
    std::array<PhraseStep, kPhrasePatternSteps> steps {};
};

extern const std::array<ArpFigure, kArpFigureCount> kArpFigures;
extern const std::array<ArpFamily, kArpFamilyCount> kArpFamilies;
extern const std::array<PhrasePattern, kPhrasePatternCount> kPhrasePatterns;

// The grid lengths a version 9 pattern draws from, in ticks.
inline constexpr std::array<std::int32_t, kArpGateCount> kArpGateTable {
    160, 160, 160,
    240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240,
    320, 320, 320, 320, 320, 320,
    480, 480, 480, 480, 480, 480, 480, 480, 480, 480, 480, 480,
    640, 640,
    960, 960, 960, 960,
};
} // namespace tarvelo::onenote
