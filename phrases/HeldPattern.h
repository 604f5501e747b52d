#pragma once

#include "phrases/Scene.h"
#include "phrases/SourceLibrary.h"

#include <cstdint>

// The held pattern of versions 11, 12 and 13: part 2 copies a pattern source row, moved by whole
// octaves into its register, and every stretch of a note takes the nearest chord tone of the
// scene's timeline that is not already sounding. Versions 12 and 13 voice segment by segment,
// keeping a voice on its note while the chord keeps its pitch class; version 11 voices note by
// note, splitting where the chord sets stop sharing a class. Runs after chords, bass and the
// timeline are complete. [any]
namespace tarvelo::onenote
{
// A copied source note of versions 12 and 13 while it is voiced.
struct SourceVoice
{
    std::int32_t start;
    std::int32_t end;
    std::int32_t pitch;    // source pitch plus the register shift (and version 13's octave offset)
    std::int32_t velocity; // 1..127
    std::int32_t link;     // the part note this voice sounded in the previous segment; -1 before
};

// The form of the library's version; writes the scene's pattern fields and part 2's register,
// notes, monophonic flag and oscLevel. Throws std::runtime_error with the version's polyphony,
// capacity or interval message, and the messages of pickSource and fitSourceRegister unchanged.
void buildHeldPattern (Scene& scene, std::uint64_t& state, const SourceLibrary& sources);
} // namespace tarvelo::onenote
