#pragma once

#include "phrases/Scene.h"
#include "phrases/SourcePhrase.h"

#include <cstdint>

// The version 15 pattern: part 2 copies a pattern source row at its exact times (shifted a bar
// or an octave by the drawn variant) and gives each note the cheapest pitch that is allowed and
// clash-free in every register cell it crosses; a note no single pitch can hold is split at
// cell and note boundaries, pieces of one pitch joined again. Runs after chords and bass. [any]
namespace tarvelo::onenote
{
// Reads the chord source row (harmonySource) and the pattern rows from the version 15 table;
// writes the scene's pattern fields and part 2. Throws std::runtime_error "V15 polyphony has no
// compatible register" or "V15 event capacity or finite gate", and the messages of pickSource
// and fitSourceRegister unchanged.
void buildExactTimePattern (Scene& scene, std::uint64_t& state, SourceTable table);
} // namespace tarvelo::onenote
