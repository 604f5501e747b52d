#pragma once

#include "phrases/CatalogueEntry.h"
#include "phrases/Scene.h"
#include "phrases/StoredPhrases.h"

#include <cstdint>
#include <memory>

// The lookup of a catalogue index and the building of its scene. [any] thread, never the
// audio thread (a scene build runs a generator).
namespace tarvelo::onenote
{
// The entry of an index, clamped to 0..3475.
[[nodiscard]] CatalogueEntry getCatalogueEntry (std::int32_t index);
// Whether an index (0..3475) names a stored phrase.
[[nodiscard]] bool isStoredIndex (std::int32_t index) noexcept;
// The header of a stored index (2080..2347 or 3436..3475).
[[nodiscard]] const StoredPhraseHeader& storedHeader (std::int32_t index) noexcept;
// The catalogue index whose generated sounds a stored phrase borrows.
[[nodiscard]] std::int32_t storedSoundSource (const StoredPhraseHeader& header) noexcept;

// The scene of a valid index: generated rows through generateScene (which throws on a generator
// failure), stored rows on the sounds of a generated phrase of their mood; corrections mends
// the stored phrases that need it.
[[nodiscard]] std::unique_ptr<Scene> buildCatalogueScene (std::int32_t index, bool corrections);
// The mends of a stored phrase's notes: an octave up, starts onto the 480-tick grid, or legato
// without overlap, by index; any other index leaves the part as it is.
void correctStoredPhrase (std::int32_t index, ScenePart& part) noexcept;
} // namespace tarvelo::onenote
