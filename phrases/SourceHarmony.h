#pragma once

#include "phrases/Scene.h"
#include "phrases/SourcePhrase.h"

// The harmonic timeline and the chord part of an eight-bar scene, copied from its chord source
// row: the row repeats to fill the scene (a four-bar row twice, an eight-bar row once). The
// version names the failure messages and the chord register. [any]
namespace tarvelo::onenote
{
// harmonySource = the row's id, its contexts repeated with their starts moved, colourContext
// -1. Throws std::runtime_error with the version's context overflow message when a 33rd
// context is due.
void buildSourceHarmony (Scene& scene, const SourcePhrase& row, SourceVersion version);

// The chord part (part 0): the version's register for the scene's category and the row's
// notes repeated, moved by fitSourceRegister with the scene's harmonyVariant, velocity
// (source / 127) x 0.74, then sorted. Throws the version's chord capacity message, and the fitting message unchanged.
void buildSourceChords (Scene& scene, const SourcePhrase& row, SourceVersion version);

// The velocity of a source note in the chord part: (source / 127) x 0.74.
[[nodiscard]] float chordVelocity (const SourceNote& note) noexcept;

// The register part 0 gets from version and category, and the mean pitch fitting aims at.
struct ChordRegister
{
    std::int32_t low;
    std::int32_t high;
    std::int32_t target;
};
[[nodiscard]] ChordRegister chordRegister (SourceVersion version, std::int32_t category) noexcept;
} // namespace tarvelo::onenote
