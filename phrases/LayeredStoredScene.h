#pragma once

#include "phrases/Scene.h"

#include <cstdint>
#include <memory>

// The layered form of the mood-6 stored phrases: a chord row and a lead row of the second stored
// table played together over a bass derived from the chords. [any] thread, never the audio thread.
namespace tarvelo::onenote
{
// The loop length of a second-table row 0..39: a lead row's own length; a chord row's latest
// note end rounded up to a whole bar (0 without notes).
[[nodiscard]] std::int32_t storedPhraseLength (std::int32_t row) noexcept;
// The scene of index 3436..3475: chord row (index - 3436) mod 20 and the lead row 20 above it,
// each repeated over the longer of the two, and the derived bass.
[[nodiscard]] std::unique_ptr<Scene> buildLayeredStoredScene (std::int32_t index);
// Appends to bass one note per span between neighbouring chord note edges, on the pitch class of
// the lowest sounding chord note two octaves down; a span on the same pitch as the bass note
// ending where it starts lengthens that note.
void deriveBass (const ScenePart& chords, ScenePart& bass) noexcept;
} // namespace tarvelo::onenote
