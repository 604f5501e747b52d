/*
 * Generates version 9 and version 10 scenes for 408 seeds and checks them against the tables and
 * spacing rules they follow. The two sampling tests build a scene per seed through generated(),
 * build it again to compare the two, and pass it to expectVersionNine or expectVersionTen. Both
 * helpers run expectCommonShape first and then add the rules of their version. Part 0 of a scene
 * holds the chords, part 1 the bass and part 2 the pattern. The remaining tests cover arpVariant
 * by itself and the version 9 scene that version 10 starts from.
 */
#include "phrases/FourBarGenerators.h"

#include "phrases/FourBarFigureTables.h"
#include "phrases/FourBarHarmonyTables.h"
#include "phrases/MinorScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Generated scenes of versions 9 and 10 over a sample of seeds: the same request gives the same
// scene, no message leaves the generators, and every scene keeps what its builders promise.
namespace tarvelo::onenote
{
namespace
{
constexpr std::int32_t kPhraseTicks = 15360;

std::vector<std::uint64_t> sampleSeeds()
{
    // Eight picked seeds, then 400 from a multiply and add sequence. Unsigned arithmetic wraps
    // modulo 2^64, so the list is the same in every run. Of the picked seeds, 700330 has arpeggio
    // variant 2, and 700018, 700045 and 700704 have variant 1.
    std::vector<std::uint64_t> seeds { 1, 2, 3, 700018, 700045, 700330, 700704, 0xFFFFFFFFFFFFFFFFull };
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 400; ++i)
        seeds.push_back (seed = seed * 6364136223846793005ull + 1442695040888963407ull);
    return seeds;
}

// Version 9 takes the arpeggio variant as an argument, version 10 gets the request alone. A
// version other than 9 ends up in the version 10 branch.
std::unique_ptr<Scene> generated (std::int32_t version, std::uint64_t seed)
{
    auto scene = std::make_unique<Scene>();
    if (version == 9)
        generateSceneV9 (*scene, { seed, 9, -1 }, arpVariant (seed));
    else
        generateSceneV10 (*scene, { seed, 10, -1 });
    return scene;
}

const HarmonyContext& contextOf (const Scene& scene, std::int32_t tick)
{
    return scene.contexts[static_cast<std::size_t> (scene.contextAt (tick))];
}

std::int32_t endOf (const HarmonyContext& context) { return context.start + context.length; }
std::int32_t endOf (const SceneNote& note) { return note.start + note.length; }
// The shift comes before the mask, since >> binds tighter than &. Bass pitches are below zero, so
// this relies on pitchClassOf giving 0 to 11 for them too; a negative shift count would be
// undefined.
bool holds (std::int32_t pitchClasses, std::int32_t pitch) { return (pitchClasses >> pitchClassOf (pitch) & 1) != 0; }

// Octave doublings fall on the same bit, so the result tells which classes sound but not how many
// notes.
std::int32_t classesStartingAt (const ScenePart& part, std::int32_t start)
{
    std::int32_t classes = 0;
    for (int i = 0; i < part.noteCount; ++i)
        if (part.notes[static_cast<std::size_t> (i)].start == start)
            classes |= 1 << pitchClassOf (part.notes[static_cast<std::size_t> (i)].pitch);
    return classes;
}

void expectInsideTheirChords (const Scene& scene, const ScenePart& part)
{
    for (int i = 0; i < part.noteCount; ++i)
    {
        const auto& note = part.notes[static_cast<std::size_t> (i)];
        EXPECT_LE (endOf (note), endOf (contextOf (scene, note.start)));
    }
}

void expectCommonShape (const Scene& scene)
{
    EXPECT_EQ (scene.bars, 4);
    EXPECT_EQ (scene.reserved, 0);
    EXPECT_EQ (scene.category, -1);
    // Walks the contexts as a chain: each has to start where the one before ended, and the last
    // has to end at 15360, which rules out gaps and overlaps.
    std::int32_t end = 0;
    for (int i = 0; i < scene.contextCount; ++i)
    {
        EXPECT_EQ (scene.contexts[static_cast<std::size_t> (i)].start, end);
        end = endOf (scene.contexts[static_cast<std::size_t> (i)]);
    }
    EXPECT_EQ (end, kPhraseTicks);
    for (int k = 0; k < kScenePartCount; ++k)
    {
        const auto& part = scene.parts[static_cast<std::size_t> (k)];
        EXPECT_EQ (part.role, kGeneratedPartRoles[static_cast<std::size_t> (k)]);
        EXPECT_EQ (part.layerMask, 1u << k);
        EXPECT_GT (part.noteCount, 0) << k;
        for (int i = 0; i < part.noteCount; ++i)
        {
            const auto& note = part.notes[static_cast<std::size_t> (i)];
            EXPECT_EQ (note.id, i + 1);
            EXPECT_TRUE (note.pitch >= part.rangeLow && note.pitch <= part.rangeHigh) << k << " " << note.pitch;
            EXPECT_TRUE (note.start >= 0 && note.length >= 1 && endOf (note) <= kPhraseTicks) << k;
            EXPECT_TRUE (i == 0 || note.start >= part.notes[static_cast<std::size_t> (i - 1)].start);
            for (int j = 0; j < i; ++j)
            {
                const auto& earlier = part.notes[static_cast<std::size_t> (j)];
                // Starts do not decrease, so two notes of one pitch overlap when the later begins
                // before the earlier ends. A repeat may begin on the very tick where the first one
                // stops.
                EXPECT_FALSE (earlier.pitch == note.pitch && note.start < endOf (earlier)) << "repeated pitch " << k;
            }
        }
    }
    expectInsideTheirChords (scene, scene.parts[0]);
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        // Equality works both ways: no class of the chord may be missing at its start, and no
        // foreign class may sound there.
        EXPECT_EQ (classesStartingAt (scene.parts[0], context.start), context.pitchClasses) << i;
    }
}

// One figure per bar a context plays: gaps before each next note, E before the bar's end.
void expectFigureSpacing (const Scene& scene)
{
    const auto& part = scene.parts[2];
    const auto grid = scene.patternGrid;
    for (int c = 0; c < scene.contextCount; ++c)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (c)];
        for (std::int32_t v = 0; v < context.length; v += kTicksPerBar)
        {
            // The last window of a chord can be shorter than a bar: a context of 5760 ticks gives
            // one of 3840 and one of 1920.
            const auto w = std::min (context.length - v, kTicksPerBar);
            // Silence at the end of the window: half a grid, at most an eighth of the window, but
            // at least 40 ticks. Grid 240 in a full bar gives min(120, 480) = 120; grid 480 in
            // 1280 ticks gives min(240, 160) = 160.
            const auto gap = std::max (40, std::min (grid / 2, w / 8));
            std::vector<const SceneNote*> figure;
            for (int i = 0; i < part.noteCount; ++i)
            {
                const auto& note = part.notes[static_cast<std::size_t> (i)];
                if (note.start >= context.start + v && note.start < context.start + v + w)
                    figure.push_back (&note);
            }
            // Only the first bar of a chord has to carry notes, beginning on the chord's start. A
            // later bar may be empty, and then the loop below has nothing to check.
            EXPECT_TRUE (v > 0 || (! figure.empty() && figure.front()->start == context.start)) << "downbeat " << c;
            for (std::size_t i = 0; i < figure.size(); ++i)
            {
                // The grid restarts with each bar of the chord, hence the bar modulo first. With a
                // grid of 360, which does not divide 3840, a note opening the chord's second bar
                // would otherwise leave 240.
                EXPECT_EQ ((figure[i]->start - context.start) % kTicksPerBar % grid, 0);
                if (i + 1 < figure.size())
                {
                    EXPECT_GE (figure[i + 1]->start - figure[i]->start, grid);
                    // The gap between notes is a 24th of the grid but at least 8 ticks: 10 for
                    // grid 240, 8 for grid 160.
                    EXPECT_LE (endOf (*figure[i]), figure[i + 1]->start - std::max (8, grid / 24));
                }
                else
                    EXPECT_LE (endOf (*figure[i]), context.start + v + w - gap);
            }
        }
    }
}

void expectVersionNine (const Scene& scene)
{
    expectCommonShape (scene);
    EXPECT_EQ (scene.generatorVersion, 9);
    // A failed fatal assertion leaves only this helper, before the value is used as a table index;
    // the calling test goes on with the next seed.
    ASSERT_TRUE (scene.harmonySource >= 0 && scene.harmonySource < kHarmonyTemplateCount);
    EXPECT_EQ (scene.contextCount, kHarmonyTemplates[static_cast<std::size_t> (scene.harmonySource)].count);
    EXPECT_TRUE (scene.harmonyVariant >= 0 && scene.harmonyVariant <= 4);
    ASSERT_TRUE (scene.patternChoice >= 0 && scene.patternChoice < kArpFigureCount);
    EXPECT_EQ (kArpFigures[static_cast<std::size_t> (scene.patternChoice)].family, scene.patternSource);
    EXPECT_EQ (scene.colourContext, -1);
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        EXPECT_EQ (context.root, -1);
        EXPECT_TRUE (pitchClassCount (context.pitchClasses) >= 2 && pitchClassCount (context.pitchClasses) <= 5);
        EXPECT_EQ (context.pitchClasses & ~kNaturalMinorSet, 0);
    }
    // Version 9 allows no passing tones: a note in any part has to belong to the chord under its
    // start.
    for (const auto& part : scene.parts)
        for (int i = 0; i < part.noteCount; ++i)
            EXPECT_TRUE (holds (contextOf (scene, part.notes[static_cast<std::size_t> (i)].start).pitchClasses,
                                part.notes[static_cast<std::size_t> (i)].pitch));
    EXPECT_LE (scene.parts[2].noteCount, 48);
    expectInsideTheirChords (scene, scene.parts[2]);
    expectFigureSpacing (scene);

    // Pattern notes never overlap, and within a chord they stand a grid apart.
    const auto& pattern = scene.parts[2];
    for (int i = 1; i < pattern.noteCount; ++i)
    {
        const auto& note = pattern.notes[static_cast<std::size_t> (i)];
        const auto& previous = pattern.notes[static_cast<std::size_t> (i - 1)];
        EXPECT_GE (note.start, endOf (previous));
        // Across a chord change the distance may be smaller, because the new chord counts its grid
        // from its own start.
        if (scene.contextAt (note.start) == scene.contextAt (previous.start))
            EXPECT_GE (note.start - previous.start, scene.patternGrid);
    }

    // One bass note per run of equal degrees; it covers each of their chords with the degree's
    // root, below every chord note.
    int runs = 0;
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        // The comparison adds 0 or 1. Degrees 0, 0, 6, 4 make three runs, so one bass note is held
        // over the first two chords.
        runs += i == 0 || context.degree != scene.contexts[static_cast<std::size_t> (i - 1)].degree;
        int covering = 0;
        for (int n = 0; n < scene.parts[1].noteCount; ++n)
        {
            const auto& bass = scene.parts[1].notes[static_cast<std::size_t> (n)];
            // Passes over bass notes that do not span the whole chord, are not below -12 or lack
            // the degree's root. The pitch difference is reduced to a class, so the octave of the
            // bass does not matter.
            if (bass.start > context.start || endOf (bass) < endOf (context) || bass.pitch >= -12
                || pitchClassOf (bass.pitch - scaleDegreePitch (context.degree)) != 0)
                continue;
            ++covering;
            for (int c = 0; c < scene.parts[0].noteCount; ++c)
                if (scene.parts[0].notes[static_cast<std::size_t> (c)].start == context.start)
                    EXPECT_LT (bass.pitch, scene.parts[0].notes[static_cast<std::size_t> (c)].pitch);
        }
        EXPECT_EQ (covering, 1) << i;
    }
    // A chord that repeats the degree before it must not strike a new bass note, so the count
    // follows the runs and not the chords.
    EXPECT_EQ (scene.parts[1].noteCount, runs);
}

void expectVersionTen (const Scene& scene)
{
    expectCommonShape (scene);
    EXPECT_EQ (scene.generatorVersion, 10);
    ASSERT_TRUE (scene.harmonySource >= 0 && scene.harmonySource < kProgressionCount);
    const auto& row = kProgressions[static_cast<std::size_t> (scene.harmonySource)];
    ASSERT_EQ (scene.contextCount, row.count);
    EXPECT_TRUE (scene.harmonyVariant >= 0 && scene.harmonyVariant <= kExplicitVoicingCount);
    EXPECT_EQ (scene.colourContext == -1, scene.harmonyVariant == 0);
    ASSERT_TRUE (scene.patternChoice >= 0 && scene.patternChoice < kPhrasePatternCount);
    EXPECT_EQ (kPhrasePatterns[static_cast<std::size_t> (scene.patternChoice)].family, scene.patternSource);
    const std::set<std::int32_t> palettes { 0, 1, 2, 3, 6 };
    EXPECT_EQ (palettes.count (scene.palette), 1u);

    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        // The variant counts from one, so variant 2 reads row 1 of the voicings. At variant 0 the
        // colour context is -1 and matches no chord, so the lookup at variant - 1 is not
        // evaluated.
        const auto expected = i == scene.colourContext ? kExplicitVoicings[static_cast<std::size_t> (scene.harmonyVariant - 1)].pitchClasses
                                                       : row.slots[static_cast<std::size_t> (i)].pitchClasses;
        EXPECT_EQ (context.pitchClasses, expected) << i;
        EXPECT_EQ (context.root, row.slots[static_cast<std::size_t> (i)].root);
        EXPECT_TRUE (holds (context.pitchClasses, context.root));

        int covering = 0;
        for (int n = 0; n < scene.parts[1].noteCount; ++n)
        {
            const auto& bass = scene.parts[1].notes[static_cast<std::size_t> (n)];
            // Here the bass follows the context's root, not the scale degree as in version 9. One
            // bass note counts for several chords if it spans them.
            covering += bass.start <= context.start && endOf (bass) >= endOf (context) && bass.pitch < -12
                        && pitchClassOf (bass.pitch - context.root) == 0;
        }
        EXPECT_EQ (covering, 1) << i;
    }
    for (int i = 0; i < scene.parts[0].noteCount; ++i)
        EXPECT_TRUE (holds (contextOf (scene, scene.parts[0].notes[static_cast<std::size_t> (i)].start).pitchClasses,
                            scene.parts[0].notes[static_cast<std::size_t> (i)].pitch));

    const auto& pattern = scene.parts[2];
    EXPECT_LE (pattern.noteCount, 128);
    for (int i = 0; i < pattern.noteCount; ++i)
    {
        const auto& note = pattern.notes[static_cast<std::size_t> (i)];
        // A pattern note may run on over a chord change while its pitch stays in the harmony, so
        // the limit is harmonyRunEnd and not the chord's end, and at the latest 24 ticks before
        // the phrase ends.
        EXPECT_LE (endOf (note), std::min (scene.harmonyRunEnd (note.start, note.pitch), 15336));
        // A pitch outside the chord is accepted only as a tone of the natural minor scale lasting
        // at most 480 ticks.
        if (! holds (contextOf (scene, note.start).pitchClasses, note.pitch))
            EXPECT_TRUE (holds (kNaturalMinorSet, note.pitch) && note.length <= 480) << "passing tone " << i;
        if (i + 1 < pattern.noteCount)
            EXPECT_LE (endOf (note), pattern.notes[static_cast<std::size_t> (i + 1)].start - 8);
    }
}
} // namespace

TEST (OneNoteFourBarGenerators, ArpeggioVariantsOfTheListedSeeds)
{
    EXPECT_EQ (arpVariant (700330), 2);
    for (const std::uint64_t seed : { 700018, 700045, 700064, 700114, 700242, 700307, 700426, 700544, 700601, 700704 })
        EXPECT_EQ (arpVariant (seed), 1) << seed;
    // 700019 and 700331 sit right next to listed seeds, which shows that single seeds are matched
    // and not a range.
    for (const std::uint64_t seed : { 0ull, 1ull, 700000ull, 700331ull, 700019ull, 0xFFFFFFFFFFFFFFFFull })
        EXPECT_EQ (arpVariant (seed), 0) << seed;
}

TEST (OneNoteFourBarGenerators, VersionNineScenesAreRepeatableAndKeepTheirRules)
{
    std::set<std::int32_t> templates, families;
    for (const auto seed : sampleSeeds())
    {
        SCOPED_TRACE (seed);
        std::unique_ptr<Scene> scene;
        ASSERT_NO_THROW (scene = generated (9, seed));
        EXPECT_EQ (*scene, *generated (9, seed));
        expectVersionNine (*scene);
        templates.insert (scene->harmonySource);
        families.insert (scene->patternSource);
    }
    // The sample has to reach all templates and families. That depends on the fixed seeds as well:
    // a shorter list could fail here with the generator unchanged.
    EXPECT_EQ (templates.size(), static_cast<std::size_t> (kHarmonyTemplateCount));
    EXPECT_EQ (families.size(), static_cast<std::size_t> (kArpFamilyCount));
}

TEST (OneNoteFourBarGenerators, VersionTenScenesAreRepeatableAndKeepTheirRules)
{
    int explicitVoicings = 0, categoryOne = 0;
    std::set<std::int32_t> families;
    for (const auto seed : sampleSeeds())
    {
        SCOPED_TRACE (seed);
        std::unique_ptr<Scene> scene;
        ASSERT_NO_THROW (scene = generated (10, seed));
        EXPECT_EQ (*scene, *generated (10, seed));
        expectVersionTen (*scene);
        explicitVoicings += scene->harmonyVariant > 0;
        categoryOne += progressionCategory (kProgressions[static_cast<std::size_t> (scene->harmonySource)].identifier) == 1;
        families.insert (scene->patternSource);
    }
    EXPECT_GT (explicitVoicings, 60); // three in four draws, when a root fits
    EXPECT_GT (categoryOne, 3);
    EXPECT_EQ (families.size(), static_cast<std::size_t> (kPhrasePatternFamilyCount));
}

TEST (OneNoteFourBarGenerators, VersionTenBuildsOnTheVersionNineSceneOfItsArpeggioVariant)
{
    auto base = std::make_unique<Scene>();
    startSceneV10 (*base, { 700330, 10, -1 });

    // Rebuilds by hand what startSceneV10 has to leave: the version 9 scene for variant 2, which
    // arpVariant gives for 700330, with the new version number and with contexts and notes
    // emptied. The pattern fields are still those of version 9.
    auto expected = std::make_unique<Scene>();
    generateSceneV9 (*expected, { 700330, 9, -1 }, 2);
    expected->generatorVersion = 10;
    expected->contexts.fill (HarmonyContext {});
    expected->contextCount = 0;
    for (auto& part : expected->parts)
        part.clearNotes();
    EXPECT_EQ (*base, *expected);

    // Backs up the check above: variant 0 has to give a different pattern, or the comparison could
    // not tell which variant was used.
    auto plain = std::make_unique<Scene>();
    generateSceneV9 (*plain, { 700330, 9, -1 }, 0);
    EXPECT_NE (std::make_tuple (plain->patternSource, plain->patternChoice, plain->patternVariant, plain->patternGrid),
               std::make_tuple (base->patternSource, base->patternChoice, base->patternVariant, base->patternGrid));

    // Roles, layers and ranges stay from version 9; everything else is rebuilt.
    auto scene = std::make_unique<Scene>();
    // The request ends in 3 here instead of -1, and the scene still has to report category -1.
    generateSceneV10 (*scene, { 700330, 10, 3 });
    EXPECT_EQ (scene->category, -1);
    for (int k = 0; k < kScenePartCount; ++k)
    {
        EXPECT_EQ (scene->parts[static_cast<std::size_t> (k)].role, base->parts[static_cast<std::size_t> (k)].role);
        EXPECT_EQ (scene->parts[static_cast<std::size_t> (k)].layerMask, base->parts[static_cast<std::size_t> (k)].layerMask);
    }
    EXPECT_EQ (scene->parts[1].rangeLow, -36);
    EXPECT_EQ (scene->seed, 700330u);
}
} // namespace tarvelo::onenote
