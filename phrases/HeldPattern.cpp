/*
 * Builds part 2 from a pattern source row: it chooses a row and register, repeats the row over the
 * scene and moves each sounding stretch to a free chord tone. Versions 12 and 13 share one path,
 * where voice edges and chord borders cut the scene into segments and each voice remembers its
 * last part note so that it can extend it. Version 11 goes note by note and cuts only where the
 * contexts' common pitch classes run out. Notes already placed block their pitch, so the order of
 * placing shapes the result.
 */
#include "phrases/HeldPattern.h"

#include "phrases/EightBarTexts.h"
#include "phrases/PatternPartNotes.h"
#include "phrases/RandomStreams.h"
#include "phrases/SourcePick.h"
#include "phrases/SourceRegisterFit.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
constexpr int kPatternPart = 2;
constexpr std::int32_t kSmoothCategory = 2;
constexpr std::int32_t kPairedCategory = 5;
constexpr std::int32_t kPatternGrid = 960;
constexpr std::uint32_t kAllPitchClasses = 0xFFF;
constexpr std::int32_t kLowPitchPenaltyBelow = 12;

// The shift binds tighter than the mask, so this tests the single bit of the pitch's class; pitch
// -1 tests bit 11.
bool holdsClass (std::uint32_t set, std::int32_t pitch) noexcept
{
    return (set >> pitchClassOf (pitch) & 1u) != 0;
}

// Widened to 64 bits before adding, so start plus length cannot overflow.
std::int64_t contextEnd (const HarmonyContext& context) noexcept
{
    return static_cast<std::int64_t> (context.start) + context.length;
}

// The free chord tone of the part's register nearest the reference over [start, end): cost 4 per
// semitone, 1 more below pitch 12, the lower pitch at equal cost.
std::optional<std::int32_t> nearestFreeChordTone (const ScenePart& part, std::uint32_t chordSet, std::int32_t reference,
                                                  std::int32_t start, std::int32_t end) noexcept
{
    // Stays unset when the chord set is empty or its tones in the register are all sounding; the
    // callers turn that into their polyphony exception.
    std::optional<std::int32_t> best;
    auto bestCost = std::numeric_limits<std::int64_t>::max();
    for (auto pitch = part.rangeLow; pitch <= part.rangeHigh; ++pitch)
    {
        if (! holdsClass (chordSet, pitch) || pitchOccupied (part, pitch, start, end))
            continue;
        // With reference 12, pitch 10 costs 9 and pitch 14 costs 8, so the upper one wins although
        // both are two semitones away.
        const auto cost = 4 * std::abs (static_cast<std::int64_t> (reference) - pitch) + (pitch < kLowPitchPenaltyBelow ? 1 : 0);
        if (cost < bestCost)
        {
            bestCost = cost;
            best = pitch;
        }
    }
    return best;
}

// Versions 12 and 13: the choice of the pattern row, its register and the voices it copies.
struct VoicedSource
{
    const SourcePhrase* row = nullptr;
    std::int32_t shift = 0;
    std::int32_t secondHalfOffset = 0; // version 13's octave offset from the middle of the phrase
};

// Tests the whole row with inclusive bounds, including notes that would sound only before the
// middle of the phrase, so one note out of range rejects the offset.
bool fitsWithOffset (const SourcePhrase& row, std::int32_t shift, const ScenePart& part) noexcept
{
    for (int i = 0; i < row.noteCount; ++i)
    {
        const auto pitch = shift + row.notes[i].pitch;
        if (pitch < part.rangeLow || pitch > part.rangeHigh)
            return false;
    }
    return true;
}

VoicedSource chooseV12Source (Scene& scene, std::uint64_t& state, SourceTable table)
{
    auto& part = scene.parts[kPatternPart];
    part.rangeLow = -12;
    part.rangeHigh = 48;
    // pickSource and recordPatternRow are handed the same random state, so their order is part of
    // the result.
    const auto index = pickSource (table, scene.category, false, state);
    const auto& row = sourceRow (table, index);
    const auto variant = recordPatternRow (scene, index, row, state, 2);
    return { &row, fitSourceRegister (SourceVersion::v12, row, part.rangeLow, part.rangeHigh, 24, variant), 0 };
}

VoicedSource chooseV13Source (Scene& scene, std::uint64_t& state, SourceTable table)
{
    auto& part = scene.parts[kPatternPart];
    const bool smooth = scene.category == kSmoothCategory;
    part.rangeLow = -12;
    part.rangeHigh = smooth ? 36 : 48;
    // The paired category limits the pick to the pair group of the row the harmony came from, so
    // harmonySource must already be set; other categories pass -1.
    const auto group = scene.category == kPairedCategory ? sourceRow (table, scene.harmonySource).pairGroup : -1;
    const auto index = pickSource (table, scene.category, false, state, group);
    const auto& row = sourceRow (table, index);
    const auto variant = recordPatternRow (scene, index, row, state, 4);

    // The variant carries two choices: its remainder by 2 goes to the register fit, and values 2
    // and 3 also ask for an octave offset. Variant 3 thus passes 1 and asks for -12.
    const auto shift = fitSourceRegister (SourceVersion::v13, row, part.rangeLow, part.rangeHigh, smooth ? 12 : 24, variant % 2);
    auto offset = variant == 2 ? 12 : variant == 3 ? -12 : 0;
    // An offset that pushes even one note out of the register is dropped for the whole row, so the
    // second half keeps the plain shift.
    if (! fitsWithOffset (row, shift + offset, part))
        offset = 0;
    return { &row, shift, offset };
}

std::vector<SourceVoice> copyVoices (const Scene& scene, const VoicedSource& source, std::vector<std::int32_t>& boundaries)
{
    const auto& row = *source.row;
    const auto sceneTicks = scene.bars * kTicksPerBar;
    const auto secondHalf = scene.bars * kTicksPerBar / 2;
    std::vector<SourceVoice> voices;
    forEachRepetition (row, sceneTicks, [&] (std::int32_t offset) {
        for (int i = 0; i < row.noteCount; ++i)
        {
            const auto& note = row.notes[i];
            SourceVoice voice { offset + note.start, 0, source.shift + note.pitch, note.velocity, -1 };
            voice.end = voice.start + note.length;
            // The start decides, so a voice that begins before the middle and sounds across it
            // keeps its pitch.
            if (voice.start >= secondHalf)
                voice.pitch += source.secondHalfOffset;
            voices.push_back (voice);
            // Recording both edges guarantees that no voice starts or ends inside a segment.
            boundaries.push_back (voice.start);
            boundaries.push_back (voice.end);
        }
    });
    return voices;
}

// A tick outside the used contexts gives the empty set, which has no chord tone, so a voice
// sounding there ends in the polyphony exception.
std::uint32_t chordSetAt (const Scene& scene, std::int32_t tick) noexcept
{
    for (int i = 0; i < scene.usedContextCount(); ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        if (context.start <= tick && tick < contextEnd (context))
            return static_cast<std::uint32_t> (context.pitchClasses);
    }
    return 0;
}

// The voices over [start, end): those whose linked note's class stays in the chord first, each
// group by ascending pitch.
std::vector<SourceVoice*> segmentVoices (std::vector<SourceVoice>& voices, const ScenePart& part, std::uint32_t chordSet,
                                         std::int32_t start, std::int32_t end)
{
    // These point into the caller's vector so that link updates persist into later segments; the
    // vector must not grow while they are in use.
    std::vector<SourceVoice*> sounding;
    for (auto& voice : voices)
        if (voice.start <= start && voice.end >= end)
            sounding.push_back (&voice);
    // Voices able to hold their note are placed first, so that a moving voice cannot take the
    // pitch they are about to keep.
    const auto stays = [&] (const SourceVoice* voice) {
        return voice->link >= 0 && holdsClass (chordSet, part.notes[static_cast<std::size_t> (voice->link)].pitch);
    };
    std::stable_sort (sounding.begin(), sounding.end(), [&] (const SourceVoice* a, const SourceVoice* b) {
        const bool aStays = stays (a);
        const bool bStays = stays (b);
        return aStays != bStays ? aStays : a->pitch < b->pitch;
    });
    return sounding;
}

void voiceSegment (ScenePart& part, SourceVoice& voice, std::uint32_t chordSet, std::int32_t start, std::int32_t end)
{
    SceneNote* linked = voice.link >= 0 ? &part.notes[static_cast<std::size_t> (voice.link)] : nullptr;
    // Measuring from the linked note keeps a voice still: its own pitch costs 0 or 1 and any other
    // at least 4, so it stays while that pitch is free and in the chord. A voice without a link
    // starts from its source pitch.
    const auto reference = linked != nullptr ? linked->pitch : voice.pitch;
    const auto pitch = nearestFreeChordTone (part, chordSet, reference, start, end);
    if (! pitch)
        throw std::runtime_error (texts::kHeldPolyphony);

    // Extending requires the linked note to end exactly at this segment's start, so a note is
    // never stretched over a gap; a changed pitch gets a new note.
    if (linked != nullptr && linked->pitch == *pitch && linked->start + linked->length == start)
    {
        // Kept inside the timeline, as appendNote keeps a new note.
        linked->length = std::min (end, kTimelineTicks) - linked->start;
        return;
    }
    // Checked only here because extending a linked note needs no free slot.
    if (part.noteCount >= kMaxSceneNotes)
        throw std::runtime_error (texts::kPatternCapacity);
    // Taken before the append, as the new note goes to this index. When nothing was appended the
    // link becomes -1, and the voice falls back to its source pitch in the next segment.
    const auto index = part.noteCount;
    voice.link = appendNoteFineVelocity (part, start, end - start, *pitch, patternNoteVelocity (voice.velocity)) ? index : -1;
}

void voiceBySegments (Scene& scene, const VoicedSource& source)
{
    auto& part = scene.parts[kPatternPart];
    part.clearNotes();
    std::vector<std::int32_t> boundaries;
    auto voices = copyVoices (scene, source, boundaries);
    for (int i = 0; i < scene.usedContextCount(); ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        boundaries.push_back (context.start);
        boundaries.push_back (context.start + context.length);
    }
    // Sorted, distinct ticks give segments of at least one tick: 0, 480, 480, 960 become [0, 480)
    // and [480, 960).
    std::sort (boundaries.begin(), boundaries.end());
    boundaries.erase (std::unique (boundaries.begin(), boundaries.end()), boundaries.end());

    // Adding to i instead of subtracting from the unsigned size keeps the loop from running when
    // there are no boundaries.
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i)
    {
        const auto start = boundaries[i];
        const auto end = boundaries[i + 1];
        const auto chordSet = chordSetAt (scene, start);
        for (auto* voice : segmentVoices (voices, part, chordSet, start, end))
            voiceSegment (part, *voice, chordSet, start, end);
    }
    // Comes after all voicing, because the links are indices into the part's notes and would go
    // wrong if notes moved earlier.
    finishPatternPart (part, false);
}

// Version 11: the end of the piece of [start, end) whose contexts all share a pitch class, and
// that shared set.
std::int32_t sharedHarmonyEnd (const Scene& scene, std::int32_t start, std::int32_t end, std::uint32_t& shared) noexcept
{
    // Begins with all twelve classes and narrows per overlapping context. Sets {0, 4, 7} and {0,
    // 5, 9} share {0}; a following {2, 7, 11} shares nothing with that, so the piece ends where
    // that third context starts.
    shared = kAllPitchClasses;
    for (int i = 0; i < scene.usedContextCount(); ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        // Stopping here relies on the contexts being in ascending order of start.
        if (context.start >= end)
            return end;
        if (contextEnd (context) <= start)
            continue;
        const auto narrowed = shared & static_cast<std::uint32_t> (context.pitchClasses);
        // If the context covering start has an empty set itself, the returned tick is not after
        // start, and voiceV11Note rejects the piece.
        if (narrowed == 0)
            return context.start;
        shared = narrowed;
    }
    return end;
}

// The greatest common divisor of 960 and the note starts: starts of 240 and 720 give 240, and a
// row whose notes all start at 0 keeps 960.
std::int32_t v11PatternGrid (const SourcePhrase& row) noexcept
{
    std::int32_t grid = kPatternGrid;
    for (int i = 0; i < row.noteCount; ++i)
        if (row.notes[i].start != 0)
            grid = std::gcd (grid, row.notes[i].start);
    return grid;
}

void voiceV11Note (ScenePart& part, const Scene& scene, std::int32_t start, std::int32_t end, std::int32_t reference,
                   std::int32_t velocity)
{
    // Each piece must end after it starts, so the loop always advances. The reference stays the
    // source pitch throughout, so later pieces do not drift away with earlier choices.
    for (auto pieceStart = start;;)
    {
        std::uint32_t shared = 0;
        const auto pieceEnd = sharedHarmonyEnd (scene, pieceStart, end, shared);
        if (pieceEnd <= pieceStart)
            throw std::runtime_error (texts::kV11EmptyInterval);
        const auto pitch = nearestFreeChordTone (part, shared, reference, pieceStart, pieceEnd);
        if (! pitch)
            throw std::runtime_error (texts::kV11HeldPolyphony);
        if (part.noteCount >= kMaxSceneNotes)
            throw std::runtime_error (texts::kV11PatternCapacity);
        part.appendNote (pieceStart, pieceEnd - pieceStart, *pitch, patternNoteVelocity (velocity), false);
        if (pieceEnd >= end)
            return;
        pieceStart = pieceEnd;
    }
}

void buildHeldPatternV11 (Scene& scene, std::uint64_t& state, const SourceLibrary& sources)
{
    auto& part = scene.parts[kPatternPart];
    part.rangeLow = 0;
    part.rangeHigh = 48;
    part.clearNotes();
    // The row position is drawn before the variant bit; swapping the two would change the scene
    // that a given state produces.
    scene.patternChoice = drawListPosition (sources.patternRows, state);
    scene.patternSource = sources.patternRows.rows[scene.patternChoice];
    const auto& row = sourceRow (sources.table, scene.patternSource);
    const auto variant = static_cast<std::int32_t> (randomBit (state));
    scene.patternVariant = variant;
    scene.patternSourceBars = row.bars;
    const auto shift = fitSourceRegister (SourceVersion::v11, row, part.rangeLow, part.rangeHigh, 24, variant);
    scene.patternGrid = v11PatternGrid (row);

    forEachRepetition (row, scene.bars * kTicksPerBar, [&] (std::int32_t offset) {
        for (int i = 0; i < row.noteCount; ++i)
        {
            const auto& note = row.notes[i];
            voiceV11Note (part, scene, offset + note.start, offset + note.start + note.length, note.pitch + shift, note.velocity);
        }
    });
    finishPatternPart (part, true);
}
} // namespace

void buildHeldPattern (Scene& scene, std::uint64_t& state, const SourceLibrary& sources)
{
    switch (sources.version)
    {
        case SourceVersion::v11: buildHeldPatternV11 (scene, state, sources); return;
        // The choice also writes part 2's range, which the chord tone search depends on, so it has
        // to finish before voicing begins.
        case SourceVersion::v12: voiceBySegments (scene, chooseV12Source (scene, state, sources.table)); return;
        case SourceVersion::v13: voiceBySegments (scene, chooseV13Source (scene, state, sources.table)); return;
        case SourceVersion::v15: break;
    }
    throw std::invalid_argument ("held pattern of version 15");
}
} // namespace tarvelo::onenote
