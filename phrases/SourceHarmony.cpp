/*
 * Copies one source row into a scene, its contexts through buildSourceHarmony and its notes
 * through buildSourceChords, repeating both with the same offsets so that they stay aligned. The
 * chord step reads the scene's category and harmonyVariant, which must be set beforehand. A
 * failure throws partway and leaves the scene partly written.
 */
#include "phrases/SourceHarmony.h"

#include "phrases/EightBarTexts.h"
#include "phrases/PatternPartNotes.h"
#include "phrases/SourceLibrary.h"
#include "phrases/SourceRegisterFit.h"

#include <stdexcept>

namespace tarvelo::onenote
{
namespace
{
constexpr int kChordPart = 0;
// The category that gets the narrower register with target 0 in versions 13 and 15.
constexpr std::int32_t kSmoothCategory = 2;

const char* contextOverflow (SourceVersion version) noexcept
{
    switch (version)
    {
        case SourceVersion::v11: return texts::kV11ContextCapacity;
        case SourceVersion::v15: return texts::kV15ContextCapacity;
        case SourceVersion::v12:
        case SourceVersion::v13: break;
    }
    return texts::kContextCapacity;
}

// Versions 11, 12 and 13 test for a full part here, each with its own message and way of
// appending. Version 15 has no test here and leaves the note to appendNoteStrict.
void appendChordNote (ScenePart& part, const SourceNote& note, std::int32_t start, std::int32_t pitch,
                      SourceVersion version)
{
    const auto velocity = chordVelocity (note);
    switch (version)
    {
        case SourceVersion::v11:
            if (part.noteCount >= kMaxSceneNotes)
                throw std::runtime_error (texts::kV11ChordCapacity);
            part.appendNote (start, note.length, pitch, velocity, false);
            return;
        case SourceVersion::v12:
        case SourceVersion::v13:
            if (part.noteCount >= kMaxSceneNotes)
                throw std::runtime_error (texts::kChordCapacity);
            appendNoteFineVelocity (part, start, note.length, pitch, velocity);
            return;
        case SourceVersion::v15:
            part.appendNoteStrict (start, note.length, pitch, velocity);
            return;
    }
}
} // namespace

// Versions 11 and 12 ignore the category. A value outside the enum is treated like versions 13 and
// 15.
ChordRegister chordRegister (SourceVersion version, std::int32_t category) noexcept
{
    switch (version)
    {
        case SourceVersion::v11: return { -24, 36, 6 };
        case SourceVersion::v12: return { -36, 48, 6 };
        case SourceVersion::v13:
        case SourceVersion::v15: break;
    }
    return category == kSmoothCategory ? ChordRegister { -36, 36, 0 } : ChordRegister { -36, 48, 6 };
}

// A full 127 gives 0.74, and 100 gives about 0.583.
float chordVelocity (const SourceNote& note) noexcept
{
    constexpr float scale = 0.74f;
    return static_cast<float> (note.velocity) / 127.0f * scale;
}

void buildSourceHarmony (Scene& scene, const SourcePhrase& row, SourceVersion version)
{
    scene.harmonySource = row.id;
    // Contexts are appended below, so the count restarts at 0 and any earlier timeline is
    // overwritten.
    scene.contextCount = 0;
    scene.harmonySourceBars = row.bars;
    scene.colourContext = -1;
    forEachRepetition (row, kTimelineTicks, [&] (std::int32_t offset) {
        for (int i = 0; i < row.contextCount; ++i)
        {
            // Tested before each write, so the array is never overrun. A four-bar row with 20
            // contexts needs 40 slots and throws in its second pass.
            if (scene.contextCount >= kMaxHarmonyContexts)
                throw std::runtime_error (contextOverflow (version));
            // A copy, since the row is constant data and only the scene's context may be moved.
            auto context = row.contexts[i];
            context.start += offset;
            scene.contexts[static_cast<std::size_t> (scene.contextCount++)] = context;
        }
    });
}

void buildSourceChords (Scene& scene, const SourcePhrase& row, SourceVersion version)
{
    auto& part = scene.parts[kChordPart];
    const auto range = chordRegister (version, scene.category);
    part.rangeLow = range.low;
    part.rangeHigh = range.high;
    // Comes before the fitting, which may throw; the part is then empty but already has its new
    // register.
    part.clearNotes();

    // One shift, a multiple of 12, serves all notes and repetitions, so the intervals of the
    // source are kept.
    const auto shift = fitSourceRegister (version, row, range.low, range.high, range.target, scene.harmonyVariant);
    forEachRepetition (row, kTimelineTicks, [&] (std::int32_t offset) {
        for (int i = 0; i < row.noteCount; ++i)
            appendChordNote (part, row.notes[i], row.notes[i].start + offset, row.notes[i].pitch + shift, version);
    });
    part.sortNotes();
}
} // namespace tarvelo::onenote
