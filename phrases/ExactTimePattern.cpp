/*
 * Copies a pattern source row into part 2 at its own timing and moves pitches where the harmony
 * demands it. choosePattern draws the row and variant, copyPattern lays the repetitions out over
 * the scene as a sorted list, and the main loop voices that list note by note. A note that finds
 * no single pitch for its whole length goes to placeSplit, which cuts it into pieces. Notes
 * already placed influence later ones, so the order of the list affects the result.
 */
#include "phrases/ExactTimePattern.h"

#include "phrases/EightBarTexts.h"
#include "phrases/PatternPartNotes.h"
#include "phrases/RandomStreams.h"
#include "phrases/RegisterCell.h"
#include "phrases/SourceLibrary.h"
#include "phrases/SourcePick.h"
#include "phrases/SourceRegisterFit.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
constexpr int kPatternPart = 2;
constexpr std::int32_t kSmoothCategory = 2;
constexpr std::int32_t kCuratedFromCategory = 2;

// A copied source note, end exclusive.
struct PatternSourceNote
{
    std::int32_t start;
    std::int32_t end;
    std::int32_t pitch;
    std::int32_t velocity;
};

struct PatternCopy
{
    // Not owned: points at the row that sourceRow returned, which must outlive the copy.
    const SourcePhrase* row = nullptr;
    std::int32_t variant = 0;
    std::int32_t shift = 0;
};

PatternCopy choosePattern (Scene& scene, std::uint64_t& state, SourceTable table)
{
    auto& part = scene.parts[kPatternPart];
    const bool smooth = scene.category == kSmoothCategory;
    // Set before the row is fitted, because the call to fitSourceRegister takes its limits from
    // the part.
    part.rangeLow = -12;
    part.rangeHigh = smooth ? 36 : 48;
    part.clearNotes();

    const auto& chordRow = sourceRow (table, scene.harmonySource);
    // From category 2 on, a curated pattern row is asked for when the chord row is not curated
    // itself.
    const bool requireCurated = scene.category >= kCuratedFromCategory && ! chordRow.curated;
    const auto index = pickSource (table, scene.category, false, state, requireCurated, chordRow.originPhrase);
    const auto& row = sourceRow (table, index);
    PatternCopy copy { &row, recordPatternRow (scene, index, row, state, 4), 0 };
    // Root-anchored rows keep shift 0, since copiedPitch places them from the chord's root
    // instead.
    if (! row.rootAnchored)
        copy.shift = fitSourceRegister (SourceVersion::v15, row, part.rangeLow, part.rangeHigh, smooth ? 12 : 24, copy.variant % 2);
    return copy;
}

// The last context that starts by the tick wins, which relies on contexts standing in time order.
// A tick ahead of the first context gives 0.
std::int32_t rootAt (const Scene& scene, std::int32_t tick) noexcept
{
    std::int32_t root = 0;
    for (int i = 0; i < scene.usedContextCount(); ++i)
        if (scene.contexts[static_cast<std::size_t> (i)].start <= tick)
            root = scene.contexts[static_cast<std::size_t> (i)].root;
    return root;
}

std::int32_t copiedPitch (const Scene& scene, const PatternCopy& copy, const SourceNote& note, std::int32_t start) noexcept
{
    // An anchored pitch is an offset: root 5 and note 3 give 5 + 3 + 12 = 20.
    auto pitch = copy.row->rootAnchored ? rootAt (scene, start) + note.pitch + 12 : copy.shift + note.pitch;
    // start is the tick before variant 3's delay is added. In an eight-bar scene the octave change
    // begins at 15360.
    if (start >= scene.bars * kTicksPerBar / 2)
        pitch += copy.variant == 1 ? 12 : copy.variant == 2 ? -12 : 0;
    return pitch;
}

std::vector<PatternSourceNote> copyPattern (const Scene& scene, const PatternCopy& copy)
{
    const auto total = scene.bars * kTicksPerBar;
    const auto delay = copy.variant == 3 ? kTicksPerBar : 0;
    std::vector<PatternSourceNote> notes;
    forEachRepetition (*copy.row, total, [&] (std::int32_t offset) {
        for (int i = 0; i < copy.row->noteCount; ++i)
        {
            const auto& note = copy.row->notes[i];
            const auto start = offset + note.start;
            const auto pitch = copiedPitch (scene, copy, note, start);
            const auto tick = (start + delay) % total;
            // A note that crosses the scene's end continues at tick 0 with the same pitch. In
            // eight bars (30720 ticks), a note of 1500 at tick 29840 becomes 29840..30720 and
            // 0..620.
            const auto first = std::min (total - tick, note.length);
            if (first > 0)
                notes.push_back ({ tick, tick + first, pitch, note.velocity });
            if (note.length > first)
                notes.push_back ({ 0, note.length - first, pitch, note.velocity });
        }
    });
    // Delayed and wrapped notes were added out of time order. The stable sort keeps copy order
    // between notes equal in start and pitch, so the result is repeatable.
    std::stable_sort (notes.begin(), notes.end(), [] (const PatternSourceNote& a, const PatternSourceNote& b) {
        return a.start != b.start ? a.start < b.start : a.pitch < b.pitch;
    });
    return notes;
}

std::vector<std::int32_t> cutTicks (const ScenePart& part, const std::vector<RegisterCell>& cells, std::int32_t start,
                                    std::int32_t end)
{
    // For a note over 0..1920, a cell edge at 960 and a placed note ending at 1440 give 0, 960,
    // 1440, 1920: three pieces, within which no cell or placed note begins or ends.
    std::vector<std::int32_t> ticks { start, end };
    const auto inside = [&] (std::int64_t tick) {
        if (tick > start && tick < end)
            ticks.push_back (static_cast<std::int32_t> (tick));
    };
    for (const auto& cell : cells)
    {
        inside (cell.start);
        inside (cell.end);
    }
    for (int i = 0; i < part.usedNoteCount(); ++i)
    {
        const auto& note = part.notes[static_cast<std::size_t> (i)];
        inside (note.start);
        inside (static_cast<std::int64_t> (note.start) + note.length);
    }
    std::sort (ticks.begin(), ticks.end());
    ticks.erase (std::unique (ticks.begin(), ticks.end()), ticks.end());
    return ticks;
}

// Voices the note piece by piece; a piece that keeps the pitch of the piece before lengthens it.
void placeSplit (ScenePart& part, const std::vector<RegisterCell>& cells, const PatternSourceNote& note, float velocity)
{
    int current = -1;
    // Cut once, before the first piece is added, so the new pieces do not split the note further.
    const auto ticks = cutTicks (part, cells, note.start, note.end);
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i)
    {
        const auto start = ticks[i];
        const auto end = ticks[i + 1];
        auto* previous = current >= 0 ? &part.notes[static_cast<std::size_t> (current)] : nullptr;
        // Later pieces aim at the pitch of the piece before, not at the source pitch, so the voice
        // moves less.
        const auto pitch = part.choosePitchInCells (cells, start, end, previous != nullptr ? previous->pitch : note.pitch);
        // Earlier notes and pieces are already in the part at this point, so a throw leaves it
        // half filled.
        if (pitch == kNoCellPitch)
            throw std::runtime_error (texts::kV15Polyphony);
        if (previous != nullptr && previous->pitch == pitch && previous->start + previous->length == start)
        {
            previous->length = end - previous->start;
            continue;
        }
        // Remembered as an index into notes, so that the next pass can find and lengthen this
        // piece.
        current = part.noteCount;
        part.appendNoteStrict (start, end - start, pitch, velocity);
    }
}
} // namespace

void buildExactTimePattern (Scene& scene, std::uint64_t& state, SourceTable table)
{
    const auto copy = choosePattern (scene, state, table);
    const auto notes = copyPattern (scene, copy);
    const auto cells = buildRegisterCells (scene, 0);
    auto& part = scene.parts[kPatternPart];
    for (const auto& note : notes)
    {
        const auto velocity = patternNoteVelocity (note.velocity);
        // The whole note is tried first, so a split happens just where no single pitch fits from
        // start to end.
        const auto pitch = part.choosePitchInCells (cells, note.start, note.end, note.pitch);
        if (pitch != kNoCellPitch)
            part.appendNoteStrict (note.start, note.end - note.start, pitch, velocity);
        else
            placeSplit (part, cells, note, velocity);
    }
    finishPatternPart (part, false);
}
} // namespace tarvelo::onenote
