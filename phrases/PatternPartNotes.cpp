/*
 * Builds up and finishes the notes of a pattern part. A variant is drawn from the caller's random
 * state, notes are appended one at a time, and a last step sorts them and picks mono or poly
 * sound. Time ranges are half-open throughout, so notes that only touch do not overlap.
 */
#include "phrases/PatternPartNotes.h"

#include "phrases/RandomStreams.h"

#include <algorithm>

namespace tarvelo::onenote
{
namespace
{
constexpr float kMinFineVelocity = 0.001f;
constexpr std::int32_t kPatternGrid = 960;
constexpr float kPatternVelocityScale = 0.84f;
constexpr float kPolyOscScale = 0.82f;
constexpr float kV11PolyOscLevel = 0.067f;

std::int64_t endOf (const SceneNote& note) noexcept
{
    // Widened before the addition, so a late start plus a long length cannot overflow 32 bits.
    return static_cast<std::int64_t> (note.start) + note.length;
}
} // namespace

std::int32_t recordPatternRow (Scene& scene, std::int32_t index, const SourcePhrase& row, std::uint64_t& state,
                               std::uint32_t variantCount) noexcept
{
    scene.patternSource = scene.patternChoice = index;
    scene.patternSourceBars = row.bars;
    scene.patternGrid = kPatternGrid;
    scene.patternVariant = static_cast<std::int32_t> (boundedRandom (state, variantCount));
    return scene.patternVariant;
}

float patternNoteVelocity (std::int32_t sourceVelocity) noexcept
{
    // Source velocity 100 gives 100 / 127 x 0.84, about 0.66.
    return static_cast<float> (sourceVelocity) / 127.0f * kPatternVelocityScale;
}

bool appendNoteFineVelocity (ScenePart& part, std::int32_t start, std::int32_t length, std::int32_t pitch,
                             float velocity) noexcept
{
    const auto before = part.noteCount;
    part.appendNote (start, length, pitch, velocity, false);
    if (part.noteCount == before)
        return false;
    // The old count is the new note's slot. The velocity asked for replaces the one appendNote
    // stored, so 0.01 stays 0.01.
    part.notes[static_cast<std::size_t> (before)].velocity = std::clamp (velocity, kMinFineVelocity, 1.0f);
    return true;
}

bool notesOverlap (const ScenePart& part) noexcept
{
    // Neighbours are enough when starts ascend: a note reaching past any later start also reaches
    // past the very next one.
    for (int i = 1; i < part.usedNoteCount(); ++i)
        if (part.notes[static_cast<std::size_t> (i)].start < endOf (part.notes[static_cast<std::size_t> (i - 1)]))
            return true;
    return false;
}

void finishPatternPart (ScenePart& part, bool v11Level) noexcept
{
    part.sortNotes();
    part.sound.monophonic = 1;
    if (! notesOverlap (part))
        return;
    part.sound.monophonic = 0;
    // Without v11Level this scales the current level, so a second call on an overlapping part
    // would lower it again.
    part.sound.oscLevel = v11Level ? kV11PolyOscLevel : part.sound.oscLevel * kPolyOscScale;
}

bool pitchOccupied (const ScenePart& part, std::int32_t pitch, std::int32_t start, std::int32_t end) noexcept
{
    for (int i = 0; i < part.usedNoteCount(); ++i)
    {
        const auto& note = part.notes[static_cast<std::size_t> (i)];
        if (note.pitch == pitch && note.start < end && start < endOf (note))
            return true;
    }
    return false;
}
} // namespace tarvelo::onenote
