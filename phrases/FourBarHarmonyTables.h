#pragma once

#include "phrases/HarmonyContext.h"
#include "phrases/Scene.h"

#include <array>
#include <cstdint>

// The harmony of the four-bar generators: the 11 harmony templates of version 9, the 46
// progressions and the 14 explicit voicings of version 10. Templates and progressions are
// generated content (tools/generate_four_bar_tables.py writes FourBarHarmonyTables.cpp); the
// voicings are part of the format. Slots are contexts ready to copy into a scene; template
// slots have no root (-1). Constant data. [any]
namespace tarvelo::onenote
{
constexpr int kHarmonyTemplateCount = 11;
constexpr int kHarmonyTemplateSlots = 8;
constexpr int kProgressionCount = 46;
constexpr int kProgressionSlots = 16;
constexpr int kExplicitVoicingCount = 14;
constexpr int kExplicitVoicingPitches = 10;

// The set of the given pitch classes 0..11.
template <typename... Classes>
constexpr std::int32_t pitchClassSet (Classes... classes) noexcept
{
    return (0 | ... | (1 << classes));
}

struct HarmonyTemplate
{
    std::int32_t count = 0; // used slots, 1..8
    std::array<HarmonyContext, kHarmonyTemplateSlots> slots {};
};

struct Progression
{
    std::int32_t identifier = 0; // 6..30; ties the row to a mood (progressionCategory)
    std::int32_t count = 0;      // used slots, 1..16
    std::array<HarmonyContext, kProgressionSlots> slots {};
};

struct ExplicitVoicing
{
    std::int32_t pitchClasses = 0;
    std::int32_t count = 0; // used pitches
    std::int32_t root = 0;
    std::array<std::int32_t, kExplicitVoicingPitches> pitches {};
};

extern const std::array<HarmonyTemplate, kHarmonyTemplateCount> kHarmonyTemplates;
extern const std::array<Progression, kProgressionCount> kProgressions;

// clang-format off
inline constexpr std::array<ExplicitVoicing, kExplicitVoicingCount> kExplicitVoicings {{
    { pitchClassSet (2, 7, 10), 4, 7,  { 7, 31, 34, 38 } },
    { pitchClassSet (3, 7, 10), 4, 3,  { 3, 15, 19, 22 } },
    { pitchClassSet (0, 3, 8),  4, 0,  { 0, 24, 27, 32 } },
    { pitchClassSet (0, 3, 8),  4, 8,  { 8, 20, 24, 27 } },
    { pitchClassSet (0, 5, 8),  4, 5,  { 5, 17, 20, 24 } },
    { pitchClassSet (2, 7, 9),  4, 7,  { 7, 31, 33, 38 } },
    { pitchClassSet (0, 2, 7),  4, 7,  { 7, 31, 36, 38 } },
    { pitchClassSet (0, 2, 7),  4, 0,  { 0, 24, 26, 31 } },
    { pitchClassSet (3, 7, 9),  4, 7,  { 7, 31, 33, 39 } },
    { pitchClassSet (3, 7, 10), 4, 7,  { 7, 31, 34, 39 } },
    { pitchClassSet (0, 5, 7),  4, 0,  { 0, 24, 29, 31 } },
    { pitchClassSet (2, 5, 10), 4, 10, { 10, 22, 26, 29 } },
    { pitchClassSet (0, 3, 7),  4, 0,  { 0, 24, 27, 31 } },
    { pitchClassSet (0, 2, 8),  4, 0,  { 0, 24, 26, 32 } },
}};
// clang-format on

// A template's or progression's chords as the scene's harmonic timeline, from the blank one.
template <typename Row>
void copyHarmonyRow (Scene& scene, std::int32_t source, const Row& row) noexcept
{
    scene.harmonySource = source;
    scene.contextCount = row.count;
    for (int i = 0; i < row.count; ++i)
        scene.contexts[static_cast<std::size_t> (i)] = row.slots[static_cast<std::size_t> (i)];
}

// The mood a progression identifier belongs to: 16 and 25 are 1 (Anthemic), 28 is 2
// (Emotional), every other identifier 0 (Dark).
[[nodiscard]] constexpr std::int32_t progressionCategory (std::int32_t identifier) noexcept
{
    return identifier == 16 || identifier == 25 ? 1 : identifier == 28 ? 2 : 0;
}
} // namespace tarvelo::onenote
