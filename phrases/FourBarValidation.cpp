// The version rules of the four-bar scenes (versions 9 and 10): the scene still matches the
// harmony templates, progressions, voicings and figure tables it names, and chords, bass and
// pattern keep their builders' musical constraints.
#include "phrases/FourBarFigureTables.h"
#include "phrases/FourBarHarmonyTables.h"
#include "phrases/MinorScale.h"
#include "phrases/ValidationRules.h"

#include <algorithm>
#include <array>

namespace tarvelo::onenote::validation
{
namespace
{
// The distinct lengths in kArpGateTable. A length added to that table must be added here too, or
// scenes that draw it fail the metadata check.
constexpr std::array<std::int32_t, 6> kV9Grids { 160, 240, 320, 480, 640, 960 };

const HarmonyContext& contextAtIndex (const Scene& scene, int i) noexcept
{
    return scene.contexts[static_cast<std::size_t> (i)];
}

const SceneNote& noteAt (const ScenePart& part, int i) noexcept
{
    return part.notes[static_cast<std::size_t> (i)];
}

// The pitch-class set of the part 0 notes starting exactly at the context start.
std::int32_t openingChordClasses (const Scene& scene, const HarmonyContext& context) noexcept
{
    // Octave doublings set the same bit: pitches 0, 24, 27 and 31 give bits 0, 3 and 7, that is 1
    // + 8 + 128 = 137. Callers compare the result for equality, so a missing class and a foreign
    // one both fail.
    std::int32_t classes = 0;
    forEachNote (scene.parts[0], [&] (const SceneNote& note) {
        if (note.start == context.start)
            classes |= 1 << pitchClassOf (note.pitch);
    });
    return classes;
}

bool outsideContextSet (const Scene& scene, const SceneNote& note) noexcept
{
    // Only the context at the note's start counts; a later chord that the note is held into is not
    // consulted.
    return ! holdsClass (contextOf (scene, note.start).pitchClasses, pitchClassOf (note.pitch));
}

bool crossesContextEnd (const Scene& scene, const SceneNote& note) noexcept
{
    // A note that ends exactly on the context end does not cross it.
    return noteEnd (note) > contextEnd (contextOf (scene, note.start));
}

// True when the note sounds through the whole context on its degree's root. It may start earlier
// and end later, so one held note can count for several contexts. For a root of 3, pitch -21 fits
// because -24 is a multiple of 12, while -9 is the right class but not below -12.
bool isV9BassRoot (const SceneNote& note, const HarmonyContext& context) noexcept
{
    const auto root = kNaturalMinorScale[static_cast<std::size_t> (context.degree)];
    return note.start <= context.start && noteEnd (note) >= contextEnd (context) && note.pitch < -12
           && (static_cast<std::int64_t> (note.pitch) - root) % 12 == 0;
}

// Covers the fields that the later version 9 rules use as table indexes and, with patternGrid, as
// a divisor. It must hold before any of them runs.
bool validV9Metadata (const Scene& scene) noexcept
{
    return ! unsignedAbove (scene.harmonySource, kHarmonyTemplateCount - 1) && ! unsignedAbove (scene.harmonyVariant, 4)
           && ! unsignedAbove (scene.patternSource, kArpFamilyCount - 1) && ! unsignedAbove (scene.patternVariant, 5)
           && std::find (kV9Grids.begin(), kV9Grids.end(), scene.patternGrid) != kV9Grids.end()
           && ! unsignedAbove (scene.patternChoice, kArpFigureCount - 1);
}

void checkV9Timeline (const Scene& scene, Violations& out)
{
    const auto& row = kHarmonyTemplates[static_cast<std::size_t> (scene.harmonySource)];
    if (scene.contextCount != row.count)
        out.emplace_back ("Primary harmonic timing changed");
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = contextAtIndex (scene, i);
        // A count mismatch does not end the pass, so a scene may have more contexts than the
        // template. Those get no slot and are reported as mismatches instead of being read past
        // the used row.
        const auto* slot = i < row.count ? &row.slots[static_cast<std::size_t> (i)] : nullptr;
        if (slot == nullptr || context.start != slot->start || context.length != slot->length
            || context.degree != slot->degree)
            out.emplace_back ("Primary harmonic timeline mismatch");
    }
    for (int i = 0; i < scene.contextCount; ++i)
    {
        // The set is not compared with the template slot, because version 9 colours the template's
        // chords. It only has to fit 12 bits and hold two to five classes.
        const auto classes = contextAtIndex (scene, i).pitchClasses;
        const auto count = pitchClassCount (classes);
        if (classes < 1 || classes > 4095 || count < 2 || count > 5)
            out.emplace_back ("Invalid pitch group");
    }
    // Reports once per foreign class, so a chord with two classes outside natural minor adds two
    // entries.
    for (int i = 0; i < scene.contextCount; ++i)
        for (std::int32_t pc = 0; pc < 12; ++pc)
            if (holdsClass (contextAtIndex (scene, i).pitchClasses, pc) && ! holdsClass (kNaturalMinorSet, pc))
                out.emplace_back ("Non-diatonic color");
}

void checkV9Notes (const Scene& scene, Violations& out)
{
    for (int k = 0; k < kScenePartCount; ++k)
        if (! isIndependentLayer (scene, k))
            out.emplace_back ("Missing independent layer");
    for (const auto& part : scene.parts)
        forEachNote (part, [&] (const SceneNote& note) {
            if (outsideContextSet (scene, note))
                out.emplace_back ("Note outside chord pitch group");
        });
    // The bass is left out because one bass note may be held over neighbouring contexts of the
    // same degree; checkV9Voicing judges its extent.
    for (const auto k : { 0, 2 })
        forEachNote (scene.parts[static_cast<std::size_t> (k)], [&] (const SceneNote& note) {
            if (crossesContextEnd (scene, note))
                out.emplace_back ("Note crosses harmonic color boundary");
        });
    const auto& pattern = scene.parts[2];
    for (int j = 1; j < pattern.usedNoteCount(); ++j)
    {
        const auto& note = noteAt (pattern, j);
        const auto& previous = noteAt (pattern, j - 1);
        // The minimum distance between starts applies only inside one context. With grid 240,
        // starts 0 and 160 in one context are reported, but the downbeat of a new context may
        // follow the last note sooner. Overlap is reported in both cases, and a note starting
        // exactly at the previous end passes.
        const bool sameContext = scene.contextAt (note.start) == scene.contextAt (previous.start);
        if ((sameContext && static_cast<std::int64_t> (note.start) - previous.start < scene.patternGrid)
            || note.start < noteEnd (previous))
            out.emplace_back ("Uncontrolled pattern density/overlap");
    }
}

// Rules 12 to 14, context by context.
void checkV9PatternBlocks (const Scene& scene, Violations& out)
{
    const auto& pattern = scene.parts[2];
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = contextAtIndex (scene, i);
        bool downbeat = false;
        std::int64_t latestEnd = -1;
        forEachNote (pattern, [&] (const SceneNote& note) {
            if (note.start < context.start || note.start >= contextEnd (context))
                return;
            // The grid is counted from the context start, not the scene start, and begins again
            // after each bar's length within the context.
            if ((note.start - context.start) % kTicksPerBar % scene.patternGrid != 0)
                out.emplace_back ("Pattern off block-local rate");
            downbeat = downbeat || note.start == context.start;
            latestEnd = std::max (latestEnd, noteEnd (note));
        });
        if (! downbeat)
            out.emplace_back ("Missing block-downbeat figure");
        // An end exactly on the boundary fails, so at least one tick must stay free. A context
        // without notes keeps -1 and is reported only for its missing downbeat.
        if (latestEnd >= contextEnd (context))
            out.emplace_back ("Pattern leaves no block-end space");
    }
    if (pattern.noteCount > 48)
        out.emplace_back ("Pattern too dense");
}

// Rules 16 to 19.
void checkV9Voicing (const Scene& scene, Violations& out)
{
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = contextAtIndex (scene, i);
        if (openingChordClasses (scene, context) != context.pitchClasses)
            out.emplace_back ("Voicing omits chord color");
    }
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = contextAtIndex (scene, i);
        forEachNote (scene.parts[1], [&] (const SceneNote& bass) {
            if (! isV9BassRoot (bass, context))
                return;
            forEachNote (scene.parts[0], [&] (const SceneNote& chord) {
                // Equal pitches are reported too: the root must lie strictly below each chord note
                // that opens the context.
                if (chord.start == context.start && bass.pitch >= chord.pitch)
                    out.emplace_back ("Bass above voicing");
            });
        });
    }
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = contextAtIndex (scene, i);
        int roots = 0;
        // Counts the bass notes that cover the whole context on its root. None and two are both
        // errors.
        forEachNote (scene.parts[1], [&] (const SceneNote& bass) { roots += isV9BassRoot (bass, context) ? 1 : 0; });
        if (roots != 1)
            out.emplace_back ("Bass pedal/root coverage mismatch");
    }
    // Neighbouring contexts of one degree share a single held bass note. Degrees 0, 0, 5, 0 make
    // three runs and so require three bass notes; a degree that returns later starts a new run.
    // Together with the coverage rule above, this leaves no room for extra or repeated notes.
    int runs = 0;
    for (int i = 0; i < scene.contextCount; ++i)
        if (i == 0 || contextAtIndex (scene, i).degree != contextAtIndex (scene, i - 1).degree)
            ++runs;
    if (runs != scene.parts[1].noteCount)
        out.emplace_back ("Unexpected bass retrigger");
}

void validateV9 (const Scene& scene, Violations& out)
{
    if (scene.reserved != 0 || ! hasGeneratedRoles (scene))
        out.emplace_back ("V9 requires Chords / Bass / Pattern");
    // Returns here because the rules below index kArpFigures and kHarmonyTemplates with these
    // fields; a wrong role layout alone does not stop the pass.
    if (! validV9Metadata (scene))
    {
        out.emplace_back ("Invalid V9 pattern metadata");
        return;
    }
    if (scene.patternSource != kArpFigures[static_cast<std::size_t> (scene.patternChoice)].family)
        out.emplace_back ("Pattern source/motif mismatch");
    checkV9Timeline (scene, out);
    checkV9Notes (scene, out);
    checkV9PatternBlocks (scene, out);
    checkV9Voicing (scene, out);
}

// harmonyVariant may equal kExplicitVoicingCount, unlike the other table limits, because 0 means
// no explicit voicing and n selects entry n - 1.
bool validV10Provenance (const Scene& scene) noexcept
{
    return ! unsignedAbove (scene.harmonySource, kProgressionCount - 1)
           && ! unsignedAbove (scene.harmonyVariant, kExplicitVoicingCount)
           && ! unsignedAbove (scene.patternSource, kPhrasePatternFamilyCount - 1)
           && ! unsignedAbove (scene.patternChoice, kPhrasePatternCount - 1) && ! unsignedAbove (scene.patternVariant, 3)
           && scene.patternGrid >= 1 && scene.patternGrid <= kTicksPerBar;
}

bool validColourPlacement (const Scene& scene) noexcept
{
    // Without an explicit voicing the position must be -1, which equals no context index, so
    // checkV10Context then expects the progression's own set everywhere.
    if (scene.harmonyVariant == 0)
        return scene.colourContext == -1;
    return scene.colourContext >= 0 && scene.colourContext < scene.contextCount;
}

// Rules 6 to 10 for context i.
void checkV10Context (const Scene& scene, const Progression& row, int i, Violations& out)
{
    const auto& context = contextAtIndex (scene, i);
    // The row index stays within the used slots because validateV10 returns earlier when the
    // context counts differ.
    const auto& slot = row.slots[static_cast<std::size_t> (i)];
    if (context.start != slot.start || context.length != slot.length || context.degree != slot.degree
        || context.root != slot.root)
        out.emplace_back ("V10 harmonic timing/root changed");
    // Only the coloured context may differ from the progression. With harmonyVariant 3 and
    // colourContext 2, context 2 must have the set of voicing entry 2, classes 0, 3 and 8 (1 + 8 +
    // 256 = 265), and the others keep their slot's set.
    const auto expected = i == scene.colourContext
                              ? kExplicitVoicings[static_cast<std::size_t> (scene.harmonyVariant - 1)].pitchClasses
                              : slot.pitchClasses;
    if (context.pitchClasses != expected)
        out.emplace_back ("V10 unrelated harmonic colours changed");
    // The root must belong to the context's own set. A set of the root alone passes here, whereas
    // version 9 asks for at least two classes.
    if (unsignedAbove (context.root, 11) || context.pitchClasses < 1 || context.pitchClasses > 4095
        || pitchClassCount (context.pitchClasses) > 5 || ! holdsClass (context.pitchClasses, context.root))
        out.emplace_back ("V10 invalid harmonic colour");
    if (openingChordClasses (scene, context) != context.pitchClasses)
        out.emplace_back ("V10 voicing omits harmonic colour");
    if (coveringRootCount (scene, context, context.root) != 1)
        out.emplace_back ("V10 bass root coverage");
}

void checkV10ChordNote (const Scene& scene, const SceneNote& note, Violations& out)
{
    if (outsideContextSet (scene, note))
        out.emplace_back ("V10 chord outside pitch group");
    if (crossesContextEnd (scene, note))
        out.emplace_back ("V10 chord crosses harmonic boundary");
}

void checkV10PatternNote (const Scene& scene, const ScenePart& pattern, int j, Violations& out)
{
    const auto& note = noteAt (pattern, j);
    // Unlike version 9, a pattern note may be held over a context end, as long as it stops by the
    // harmony run end for its pitch.
    if (noteEnd (note) > scene.harmonyRunEnd (note.start, note.pitch))
        out.emplace_back ("V10 held arp crosses incompatible harmony");
    // A note outside its chord is accepted as a passing tone only if it is in natural minor and at
    // most 480 ticks long: 480 passes, 481 is reported.
    if (outsideContextSet (scene, note)
        && (! holdsClass (kNaturalMinorSet, pitchClassOf (note.pitch)) || note.length > 480))
        out.emplace_back ("V10 uncontrolled passing tone");
    if (j > 0 && note.start < noteEnd (noteAt (pattern, j - 1)))
        out.emplace_back ("V10 overlapping arp voices");
}

// Runs in stages and returns when a failed one would make later lookups meaningless: provenance
// before the progression row is read, the count before slots are paired with contexts, the colour
// placement before the voicing table is indexed. Other violations are collected without stopping.
void validateV10 (const Scene& scene, Violations& out)
{
    if (scene.reserved != 0 || ! hasGeneratedRoles (scene))
        out.emplace_back ("V10 requires independent Chords / Bass / Pattern");
    if (! validV10Provenance (scene))
    {
        out.emplace_back ("Invalid V10 provenance");
        return;
    }
    const auto& row = kProgressions[static_cast<std::size_t> (scene.harmonySource)];
    if (scene.contextCount != row.count)
    {
        out.emplace_back ("V10 harmonic count mismatch");
        return;
    }
    // Must precede the context loop, which forms harmonyVariant - 1 at the coloured context.
    // Variant 0 with a colourContext of 2 would give index -1.
    if (! validColourPlacement (scene))
    {
        out.emplace_back ("V10 invalid chord-colour placement");
        return;
    }
    if (scene.patternSource != kPhrasePatterns[static_cast<std::size_t> (scene.patternChoice)].family)
        out.emplace_back ("V10 arp source mismatch");
    for (int i = 0; i < scene.contextCount; ++i)
        checkV10Context (scene, row, i, out);
    for (int k = 0; k < kScenePartCount; ++k)
    {
        if (! isIndependentLayer (scene, k))
            out.emplace_back ("V10 missing independent layer");
        const auto& part = scene.parts[static_cast<std::size_t> (k)];
        // Part 1 has no rule per note here; the bass is judged per context by its root coverage.
        for (int j = 0; j < part.usedNoteCount(); ++j)
        {
            if (k == 0)
                checkV10ChordNote (scene, noteAt (part, j), out);
            else if (k == 2)
                checkV10PatternNote (scene, part, j, out);
        }
    }
    if (scene.parts[2].noteCount > 128)
        out.emplace_back ("V10 unbounded arp density");
}
} // namespace

void validateFourBarRules (const Scene& scene, Violations& out)
{
    // Any version other than 9 gets the version 10 rules, so the caller must send only versions 9
    // and 10 here.
    if (scene.generatorVersion == 9)
        validateV9 (scene, out);
    else
        validateV10 (scene, out);
}
} // namespace tarvelo::onenote::validation
