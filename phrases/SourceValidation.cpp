// The version rules of the eight-bar scenes (versions 11, 12, 13 and 15): the recorded sources
// are real rows of the right kind and category, the timeline is the one the chord source
// builds, the chord part is that source's performance moved by whole octaves, and bass and
// pattern follow the harmony.
#include "phrases/MinorScale.h"
#include "phrases/RegisterCell.h"
#include "phrases/SourceHarmony.h"
#include "phrases/SourceLibrary.h"
#include "phrases/SourcePhraseTables.h"
#include "phrases/ValidationRules.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tarvelo::onenote::validation
{
namespace
{
// The row of a recorded index, or null when the index lies outside the table.
const SourcePhrase* rowAt (const SourceTable& table, std::int32_t index) noexcept
{
    // One comparison covers the whole table: with 40 rows, index 39 is accepted and 40 gives null.
    return unsignedAbove (index, static_cast<std::uint32_t> (table.size) - 1) ? nullptr
                                                                              : &table.rows[static_cast<std::size_t> (index)];
}

// There is no bounds test here: the validators call this only after the provenance check has
// accepted both recorded indices, and they return early when that check fails.
const SourcePhrase& recordedRow (const SourceTable& table, std::int32_t index) noexcept
{
    return table.rows[static_cast<std::size_t> (index)];
}

template <std::size_t N>
bool listHolds (const std::array<std::int32_t, N>& list, std::int32_t row) noexcept
{
    return std::find (list.begin(), list.end(), row) != list.end();
}

// The timeline a blank eight-bar scene gets from the chord source equals the scene's.
bool sameRebuiltHarmony (const Scene& scene, const SourcePhrase& row, SourceVersion version)
{
    // The harmony is built into a scratch scene, so the scene under test stays untouched and the
    // comparison covers what the row yields now, not what was stored.
    auto rebuilt = std::make_unique<Scene>();
    resetScene (*rebuilt);
    rebuilt->bars = 8;
    try
    {
        buildSourceHarmony (*rebuilt, row, version);
    }
    catch (const std::exception&)
    {
        // A row the chord source refuses counts as changed harmony: the exception becomes a
        // violation in the caller and does not end the validation.
        return false;
    }
    return rebuilt->contextCount == scene.contextCount && sameHarmony (rebuilt->contexts, scene.contexts);
}

void checkBassRoots (const Scene& scene, const char* message, Violations& out)
{
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        // Exactly one is required, so a chord without a covering root fails and so does a chord
        // with two. The message is added once per failing context and can therefore repeat.
        if (coveringRootCount (scene, context, context.root) != 1)
            out.emplace_back (message);
    }
}

// The classes every context the note sounds in shares hold the note's class.
bool followsHeldHarmony (const Scene& scene, const SceneNote& note) noexcept
{
    // One bit per pitch class, all twelve set at first. A note held over classes 0, 3, 7 (0x89)
    // and then 0, 5, 8 (0x121) is left with 0x001, so only class 0 passes. A note that meets no
    // context keeps the full set.
    std::int32_t shared = 0xFFF;
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        // Stopping here relies on the contexts being in order of their start.
        if (context.start >= noteEnd (note))
            break;
        // Together with the test above this treats spans as half open: a chord that ends just
        // where the note starts, or starts just where it ends, does not constrain it.
        if (contextEnd (context) > note.start)
            shared &= context.pitchClasses;
        if (shared == 0)
            return false;
    }
    return holdsClass (shared, pitchClassOf (note.pitch));
}

void checkHeldPattern (const Scene& scene, const char* message, Violations& out)
{
    forEachNote (scene.parts[2], [&] (const SceneNote& note) {
        if (! followsHeldHarmony (scene, note))
            out.emplace_back (message);
    });
}

void checkIndependentParts (const Scene& scene, const char* message, Violations& out)
{
    for (int k = 0; k < kScenePartCount; ++k)
        if (! isIndependentLayer (scene, k))
            out.emplace_back (message);
}

// The wording of one version for the three findings of checkChordPerformance. The first ends that
// check, the other two are added while it goes on.
struct ChordTexts
{
    const char* truncated;
    const char* notOctave;
    const char* changed;
};

// The chord performance check; false when the count check fails.
bool checkChordPerformance (const Scene& scene, const SourcePhrase& source, bool compareVelocity,
                            const ChordTexts& texts, Violations& out)
{
    const auto& part = scene.parts[0];
    // The source row repeats to fill eight bars: a 2-bar row of 10 notes needs 4 * 10 = 40 notes
    // in the part. The test for bars above zero must come first because of the division, and the
    // count must match before the loop below may index part.notes.
    if (source.bars <= 0 || (8 / source.bars) * source.noteCount != part.noteCount)
    {
        out.emplace_back (texts.truncated);
        return false;
    }
    // An empty row with an empty part is a match, and returning here keeps the reads of notes[0]
    // below from touching a note that does not count.
    if (source.noteCount == 0)
        return true;
    // The first pair of notes fixes the shift, and every later note is held to it. If the part
    // starts at 12 and the row at 0, all notes must lie 12 higher; a single note moved by another
    // octave is reported as changed.
    const auto shift = static_cast<std::int64_t> (part.notes[0].pitch) - source.notes[0].pitch;
    // The remainder is also 0 for downward octaves such as -24. A shift of 7 is reported here, but
    // the comparison below still uses it, so a uniform move by 7 does not also mark each note as
    // changed.
    if (shift % 12 != 0)
        out.emplace_back (texts.notOctave);
    // The position runs on across the repetitions, so the part's notes must be stored repetition
    // by repetition, in the row's own order.
    std::size_t next = 0;
    forEachRepetition (source, kTimelineTicks, [&] (std::int32_t offset) {
        for (int i = 0; i < source.noteCount; ++i)
        {
            const auto& n = source.notes[i];
            const auto& note = part.notes[next++];
            // The tolerance absorbs float rounding. Only version 15 asks for this comparison; the
            // other versions leave velocity free.
            const bool velocityChanged = compareVelocity && std::abs (note.velocity - chordVelocity (n)) > 1.0e-6f;
            if (note.start != offset + n.start || note.length != n.length || note.pitch != n.pitch + shift
                || velocityChanged)
                out.emplace_back (texts.changed);
        }
    });
    return true;
}

// Versions 12, 13 and 15 share the provenance rule over their own tables.
struct MoodTable
{
    // What differs between the mood versions: the table to read, whether its rows must be marked
    // curated (version 13 only), and the top pattern variant, 1 for version 12 and 3 for versions
    // 13 and 15.
    SourceVersion version;
    bool needsCurated;
    std::int32_t highestPatternVariant;
};

// Accepts the null that rowAt gives for a bad index and answers false, so callers need no test of
// their own.
bool isMoodRow (const SourcePhrase* row, const Scene& scene, bool harmony, bool needsCurated) noexcept
{
    return row != nullptr && row->category == scene.category && row->isHarmony == harmony
           && (! needsCurated || row->curated);
}

// The recorded pattern choice is the table row itself here, whereas version 11 records a position
// in its list of pattern sources. A colour context of -1 means that no chord was recoloured.
bool validMoodProvenance (const Scene& scene, const SourceTable& table, const MoodTable& mood) noexcept
{
    return isMoodRow (rowAt (table, scene.harmonySource), scene, true, mood.needsCurated)
           && isMoodRow (rowAt (table, scene.patternSource), scene, false, mood.needsCurated)
           && scene.patternSource == scene.patternChoice
           && ! unsignedAbove (scene.patternVariant, static_cast<std::uint32_t> (mood.highestPatternVariant))
           && ! unsignedAbove (scene.harmonyVariant, 1) && scene.colourContext == -1;
}

// Reads both rows unchecked, so the recorded indices must already have passed the provenance
// check.
bool sameSourceLengths (const Scene& scene, const SourceTable& table) noexcept
{
    return recordedRow (table, scene.harmonySource).bars == scene.harmonySourceBars
           && recordedRow (table, scene.patternSource).bars == scene.patternSourceBars;
}

// Findings add up in out, so one call can report several. Only a provenance failure ends the check
// early, because everything after it looks up rows by the recorded indices.
void validateV11 (const Scene& scene, Violations& out)
{
    if (scene.bars != 8 || scene.reserved != 0 || ! hasGeneratedRoles (scene))
        out.emplace_back ("V11 requires eight-bar Chords / Bass / Pattern");
    // Being inside the table is not enough for version 11: each source must be on its own short
    // list, chords and patterns apart.
    if (! listHolds (kV11ChordSources, scene.harmonySource) || ! listHolds (kV11PatternSources, scene.patternSource)
        || unsignedAbove (scene.patternChoice, kV11PatternSources.size() - 1) || unsignedAbove (scene.patternVariant, 1)
        || unsignedAbove (scene.harmonyVariant, 1) || scene.colourContext != -1)
    {
        out.emplace_back ("Invalid V11 provenance");
        return;
    }
    const SourceTable table (kSourcePhrasesV11);
    // Safe to index because patternChoice was limited to the list's size above. The row found at
    // that position must be the recorded pattern source.
    if (kV11PatternSources[static_cast<std::size_t> (scene.patternChoice)] != scene.patternSource
        || ! sameSourceLengths (scene, table) || scene.patternGrid < 1 || scene.patternGrid > 960)
        out.emplace_back ("V11 source metadata mismatch");
    const auto& chords = recordedRow (table, scene.harmonySource);
    if (! sameRebuiltHarmony (scene, chords, SourceVersion::v11))
        out.emplace_back ("V11 source harmony changed");
    checkBassRoots (scene, "V11 bass must follow harmonic roots", out);
    checkIndependentParts (scene, "V11 missing independent layer", out);
    for (const auto& part : scene.parts)
        forEachNote (part, [&] (const SceneNote& note) {
            if (! holdsClass (kNaturalMinorSet, pitchClassOf (note.pitch)))
                out.emplace_back ("V11 note outside normalized source key");
        });
    checkHeldPattern (scene, "V11 incompatible held pattern", out);
    checkChordPerformance (scene, chords, false,
                           { "V11 chord performance truncated", "V11 chord transposition is not an octave",
                             "V11 source chord rhythm or voicing changed" },
                           out);
}

// Serves versions 12 and 13. Wrong roles are reported and the check goes on; wrong provenance ends
// it, since the rows could not be looked up.
void validateMood (const Scene& scene, const MoodTable& mood, Violations& out)
{
    if (scene.bars != 8 || scene.reserved != 0 || scene.parts[1].role != PartRole::Bass
        || scene.parts[2].role != PartRole::Pattern)
        out.emplace_back ("Invalid mood roles");
    const auto table = builtInSources (mood.version).table;
    if (! validMoodProvenance (scene, table, mood))
    {
        out.emplace_back ("Invalid mood provenance");
        return;
    }
    if (! sameSourceLengths (scene, table) || scene.patternGrid != 960)
        out.emplace_back ("Mood metadata mismatch");
    const auto& chords = recordedRow (table, scene.harmonySource);
    if (! sameRebuiltHarmony (scene, chords, mood.version))
        out.emplace_back ("Source harmony changed");
    checkBassRoots (scene, "Bass root mismatch", out);
    checkIndependentParts (scene, "Missing independent part", out);
    for (const auto& part : scene.parts)
        forEachNote (part, [&] (const SceneNote& note) {
            // A non-zero open gate is refused in all parts, not just in the chords.
            if (note.openGate != 0)
                out.emplace_back ("Mood event must have finite gate");
        });
    checkHeldPattern (scene, "Held pattern harmony mismatch", out);
    checkChordPerformance (scene, chords, false,
                           { "Source chord truncation", "Non-octave source chord shift", "Chord performance changed" },
                           out);
}

// A version 15 pattern note lies in register cells that allow it and where it clashes with nothing.
bool fitsRegisterCells (const std::vector<RegisterCell>& cells, const SceneNote& note) noexcept
{
    // The pitch range is tested before cellEntry turns the pitch into an array position. A note of
    // length 0 fails too.
    if (note.start < 0 || note.length < 1 || note.pitch < kCellLowestPitch || note.pitch > kCellHighestPitch)
        return false;
    bool overlapped = false;
    for (const auto& cell : cells)
    {
        if (! (cell.start < noteEnd (note) && note.start < cell.end))
            continue;
        overlapped = true;
        // Every cell the note touches must agree: a note over 900..1000 with cells 0..960 and
        // 960..1920 has to be allowed, and free of a clash, in both.
        if (! cell.allowed[cellEntry (note.pitch)] || cell.clash[cellEntry (note.pitch)])
            return false;
    }
    // A note that touches no cell has nothing to allow it and fails.
    return overlapped;
}

// Stricter in its order than the other versions: wrong roles or category end the check at once, as
// does wrong provenance, and so does a chord part with the wrong number of notes.
void validateV15 (const Scene& scene, Violations& out)
{
    if (scene.category < 1 || scene.category > 5 || scene.bars != 8 || scene.reserved != 0
        || scene.parts[1].role != PartRole::Bass || scene.parts[2].role != PartRole::Pattern)
    {
        out.emplace_back ("Invalid V15 non-Dark roles");
        return;
    }
    const auto table = builtInSources (SourceVersion::v15).table;
    if (! validMoodProvenance (scene, table, { SourceVersion::v15, false, 3 }))
    {
        out.emplace_back ("Invalid V15 provenance");
        return;
    }
    if (! sameSourceLengths (scene, table) || scene.patternGrid != 960)
        out.emplace_back ("V15 metadata mismatch");
    const auto& chords = recordedRow (table, scene.harmonySource);
    if (! sameRebuiltHarmony (scene, chords, SourceVersion::v15))
        out.emplace_back ("V15 source harmonic cells changed");
    for (int k = 0; k < kScenePartCount; ++k)
    {
        if (! isIndependentLayer (scene, k))
            out.emplace_back ("V15 missing independent part");
        forEachNote (scene.parts[static_cast<std::size_t> (k)], [&] (const SceneNote& note) {
            if (note.openGate != 0)
                out.emplace_back ("V15 finite source gate required");
        });
    }
    // Only a wrong count returns false. Changed notes or a shift that is no octave are reported,
    // and the pattern and bass checks still run.
    if (! checkChordPerformance (scene, chords, true,
                                 { "V15 chord source truncated", "V15 non-octave chord shift",
                                   "V15 source chord performance changed" },
                                 out))
        return;
    // The cells are built once from the scene and shared by all pattern notes.
    const auto cells = buildRegisterCells (scene, 0);
    forEachNote (scene.parts[2], [&] (const SceneNote& note) {
        if (! fitsRegisterCells (cells, note))
            out.emplace_back ("V15 exact-time top/harmony mismatch");
    });
    checkBassRoots (scene, "V15 bass root mismatch", out);
}
} // namespace

// Adds to out without clearing it, so findings already there remain. Any version other than 11, 12
// and 13 gets the version 15 rules, so the caller must pass only scenes of the four versions
// handled here.
void validateSourceRules (const Scene& scene, Violations& out)
{
    switch (scene.generatorVersion)
    {
        case 11: validateV11 (scene, out); return;
        case 12: validateMood (scene, { SourceVersion::v12, false, 1 }, out); return;
        case 13: validateMood (scene, { SourceVersion::v13, true, 3 }, out); return;
        default: validateV15 (scene, out); return;
    }
}
} // namespace tarvelo::onenote::validation
