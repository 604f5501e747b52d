#pragma once

#include "phrases/Scene.h"
#include "phrases/SourcePhrase.h"

#include <cstdint>

// Steps the pattern builders share: recording the pattern row, appending with the fine velocity
// floor and the final mark of a part that plays overlapping notes. [any]
namespace tarvelo::onenote
{
// Records the chosen pattern row (patternSource and patternChoice = index, its bars, grid 960)
// and draws the variant, boundedRandom (variantCount), into patternVariant; returns it.
std::int32_t recordPatternRow (Scene& scene, std::int32_t index, const SourcePhrase& row, std::uint64_t& state,
                               std::uint32_t variantCount) noexcept;

// A pattern note's velocity from a source velocity: velocity / 127 x 0.84.
[[nodiscard]] float patternNoteVelocity (std::int32_t sourceVelocity) noexcept;

// appendNote, then the new note's velocity clamped to 0.001..1 instead of 0.05..1; false when
// appendNote stored nothing.
bool appendNoteFineVelocity (ScenePart& part, std::int32_t start, std::int32_t length, std::int32_t pitch,
                             float velocity) noexcept;

// Whether a note of the sorted part starts before the one before it ends.
[[nodiscard]] bool notesOverlap (const ScenePart& part) noexcept;

// Last step of a pattern builder: sortNotes, then monophonic unless a note starts before the one
// before it ends; then the oscLevel becomes 0.067 with v11Level, else is scaled by 0.82.
void finishPatternPart (ScenePart& part, bool v11Level) noexcept;

// Whether a note of the part with this pitch sounds somewhere in [start, end).
[[nodiscard]] bool pitchOccupied (const ScenePart& part, std::int32_t pitch, std::int32_t start, std::int32_t end) noexcept;
} // namespace tarvelo::onenote
