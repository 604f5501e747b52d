/*
 * Runs the scene-building steps one at a time: starting a scene, choosing its palette, building
 * its effects and part sounds, and deriving the bass from its chords. Where a step is random, the
 * test opens the same labelled stream with streamSeed, repeats the draws in the same order and
 * compares the results exactly. This pins down stream labels, stream indexes and draw order along
 * with the values, so changing any of them changes what a seed produces and fails here. Inputs
 * that earlier steps would supply are mostly written straight into the scene.
 */
#include "phrases/GeneratorSteps.h"

#include "phrases/FxRecipeBuilder.h"
#include "phrases/GeneratorTexts.h"
#include "phrases/RandomStreams.h"
#include "phrases/SoundRecipeBuilder.h"
#include "phrases/StreamLabels.h"
#include "support/RandomStateSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvelo::onenote
{
using test::stateBeforeOutput;
using test::stepsBetween;

namespace
{
// Nothing is caught here, so an unsupported version reaches the caller as an exception, which the
// tests read through messageOf.
std::unique_ptr<Scene> startedScene (std::uint64_t seed, std::int32_t version, std::int32_t category)
{
    auto scene = std::make_unique<Scene>();
    startScene (*scene, { seed, version, category });
    return scene;
}

// Appends behind the chords already present, so later calls extend the timeline. The set 0x89 has
// bits 0, 3 and 7; it stays the same in all bass tests, where only degree and root vary.
void addContext (Scene& scene, std::int32_t start, std::int32_t length, std::int32_t degree, std::int32_t root)
{
    scene.contexts[static_cast<std::size_t> (scene.contextCount++)] = { start, length, degree, 0x89, root };
}

// A call that throws nothing gives an empty string. Exceptions other than std::runtime_error pass
// through and fail the test by themselves.
std::string messageOf (const std::function<void()>& call)
{
    try { call(); }
    catch (const std::runtime_error& e) { return e.what(); }
    return {};
}
} // namespace

TEST (OneNoteGeneratorSteps, ScenesStartBlankWithTheRequestAndTheVersionsBars)
{
    auto scene = startedScene (42, 11, 3);
    EXPECT_EQ (scene->seed, 42u);
    EXPECT_EQ (scene->generatorVersion, 11);
    EXPECT_EQ (scene->bars, 8);
    EXPECT_EQ (scene->category, -1); // version 11 keeps none
    EXPECT_EQ (scene->reserved, 0);

    for (const int version : { 12, 13, 15 })
        EXPECT_EQ (startedScene (42, version, 3)->category, 3);

    // The scene is dirtied first, with another request and a note. Whole-scene equality then shows
    // that startScene resets everything, even a note entry past the part's note count.
    auto reused = startedScene (1, 15, 2);
    reused->parts[2].notes[9].pitch = 5;
    startScene (*reused, { 42, 11, 3 });
    EXPECT_EQ (*reused, *scene);

    EXPECT_EQ (messageOf ([] { startedScene (1, 14, 0); }), texts::kUnsupportedGeneratorVersion);
}

TEST (OneNoteGeneratorSteps, PalettesFollowTheVersionsRule)
{
    // Indexed by category: 1 and 2 share palette 6, and 3 and 4 share palette 1.
    const std::int32_t byCategory[] { 0, 6, 6, 1, 1, 3 };
    for (std::int32_t category = 0; category < 6; ++category)
    {
        EXPECT_EQ (paletteForCategory (category), byCategory[category]);
        for (const int version : { 12, 13, 15 })
        {
            auto scene = startedScene (9, version, category);
            // A value no category maps to, so the check can pass only if the call really writes
            // the palette.
            scene->palette = -5;
            chooseScenePalette (*scene);
            EXPECT_EQ (scene->palette, byCategory[category]);
        }
    }
    EXPECT_EQ (messageOf ([] { (void) paletteForCategory (6); }), texts::kUnsupportedCategory);
    EXPECT_EQ (messageOf ([] { (void) paletteForCategory (-1); }), texts::kUnsupportedCategory);

    struct Drawn
    {
        int version;
        std::string_view label;
        std::uint32_t n;
        std::vector<std::int32_t> palettes;
    };
    // The draw is an index into the list, not the palette itself. Versions 10 and 11 skip palettes
    // 4 and 5, so a draw of 4 gives palette 6.
    const Drawn drawn[] {
        { 9, labels::kPocket, 7, { 0, 1, 2, 3, 4, 5, 6 } },
        { 10, labels::kV10DarkAtlSound, 5, { 0, 1, 2, 3, 6 } },
        { 11, labels::kV11DarkTrapSound, 5, { 0, 1, 2, 3, 6 } },
    };
    for (const auto& d : drawn)
        for (std::uint64_t seed = 0; seed < 40; ++seed)
        {
            auto scene = std::make_unique<Scene>();
            scene->seed = seed;
            scene->generatorVersion = d.version;
            chooseScenePalette (*scene);
            // A separate state replays the draw, which also proves that the palette is the first
            // thing taken from stream 0 of that label.
            auto state = streamSeed (seed, d.label, 0);
            EXPECT_EQ (scene->palette, d.palettes[boundedRandom (state, d.n)]) << d.version;
        }
}

// The division draw may be drawn again (outputs below 4 are rejected for n = 6); the float draws
// follow it: seven under palette 5, six otherwise.
TEST (OneNoteGeneratorSteps, TheEffectRecipeDrawsItsDivisionThenSixOrSevenFloats)
{
    // 3 is the largest rejected output and 4 the smallest accepted one, so both sides of the limit
    // are covered.
    for (const std::uint64_t firstOutput : { 3ull, 4ull, 0x123456789ull })
        for (const int palette : { 0, 3, 5, 6 })
        {
            const auto start = stateBeforeOutput (firstOutput);
            auto state = start;
            const auto fx = buildFxRecipe (palette, state);
            // A rejected first output costs one more step. Starting from 3, palette 5 takes 2 + 7
            // = 9 steps; starting from 4, palette 0 takes 1 + 6 = 7.
            const std::uint64_t divisionSteps = firstOutput < 4 ? 2 : 1;
            EXPECT_EQ (stepsBetween (start, state), divisionSteps + (palette == 5 ? 7 : 6)) << palette;

            // Replays from the same start, so the division must come first and amountA must be the
            // very next float.
            auto check = start;
            const auto division = boundedRandom (check, 6);
            EXPECT_EQ (fx.division, static_cast<std::int32_t> (division));
            const float timeBeats[] { 0.5f, 0.75f, 1.0f, 1.5f, 1.0f / 3.0f, 0.25f };
            EXPECT_EQ (fx.timeBeats, timeBeats[division]);
            const auto amountA = uniformRandom (check, 0.25f, 0.32f);
            // Palette 3 scales the value after drawing it, turning the range 0.25 to 0.32 into 0.2
            // to 0.256 without changing the number of draws.
            EXPECT_EQ (fx.amountA, palette == 3 ? amountA * 0.8f : amountA);
            if (palette == 5)
                EXPECT_LE (fx.amountC, 0.72f);
        }
}

TEST (OneNoteGeneratorSteps, TheSceneCopyScalesAmountAByVersionAndCapsAmountC)
{
    struct Case
    {
        int version;
        std::int32_t category;
        std::string_view label;
        std::uint32_t n;
        float scale;
    };
    // For versions 12, 13 and 15 the stream index n is the category; versions 9 to 11 always use
    // index 0 and accept a category of -1.
    const Case cases[] {
        { 9, -1, labels::kFx, 0, 0.75f },     { 10, -1, labels::kFx, 0, 0.75f },
        { 11, -1, labels::kFx, 0, 0.75f },    { 12, 2, labels::kV12Fx, 2, 0.7f },
        { 13, 0, labels::kV13Fx, 0, 0.7f },   { 15, 4, labels::kV15Fx, 4, 0.7f },
    };
    for (const auto& c : cases)
        for (const int palette : { 0, 5 })
            for (std::uint64_t seed = 1; seed <= 30; ++seed)
            {
                auto scene = std::make_unique<Scene>();
                scene->seed = seed;
                scene->generatorVersion = c.version;
                scene->category = c.category;
                scene->palette = palette;
                buildSceneFx (*scene);

                auto state = streamSeed (seed, c.label, c.n);
                auto expected = buildFxRecipe (palette, state);
                // Scaling and capping act on the finished recipe, not on the draws. Equality is
                // exact, so the product has to be formed in float in this same way.
                expected.amountA = expected.amountA * c.scale;
                expected.amountC = std::min (expected.amountC, 0.72f);
                EXPECT_EQ (scene->fx, expected) << c.version;
            }

    // Version 12 needs the category for its stream, so -1 has to be refused.
    auto scene = std::make_unique<Scene>();
    scene->generatorVersion = 12;
    scene->category = -1;
    EXPECT_EQ (messageOf ([&scene] { buildSceneFx (*scene); }), texts::kUnsupportedCategory);
}

TEST (OneNoteGeneratorSteps, PartSoundsTakeTheirRolesLayersStreamsAndTouches)
{
    for (const int version : { 9, 10, 11, 12, 13, 15 })
    {
        SCOPED_TRACE (version);
        auto scene = startedScene (77, version, 3);
        // Set by hand in place of the palette and effect steps, and passed again as 2 and 4 to
        // buildPartSound below; the two places must agree.
        scene->palette = 2;
        scene->fx.division = 4;
        buildScenePartSounds (*scene);

        // Versions 9 to 11 share one label, while each later version has its own and so draws
        // different sounds from the same seed.
        const std::string_view partLabel = version <= 11 ? labels::kPart
                                         : version == 12 ? labels::kV12Sound
                                         : version == 13 ? labels::kV13Sound
                                                         : labels::kV15Sound;
        for (int i = 0; i < kScenePartCount; ++i)
        {
            const auto& part = scene->parts[static_cast<std::size_t> (i)];
            EXPECT_EQ (part.role, kGeneratedPartRoles[static_cast<std::size_t> (i)]);
            // One layer bit for each part: part 0 has mask 1, part 1 mask 2, part 2 mask 4.
            EXPECT_EQ (part.layerMask, 1u << i);
            auto state = streamSeed (77, partLabel, static_cast<std::uint32_t> (i));
            // The sound before any touches. The part index selects the stream, so a part's draws
            // do not depend on those of the parts before it.
            const auto drawn = buildPartSound (part.role, 2, 4, state);
            if (i == 1)
            {
                EXPECT_EQ (part.sound, drawn); // the bass takes no touches
                continue;
            }
            EXPECT_LE (part.sound.resonance, version <= 11 ? 0.2f : 0.16f);
            EXPECT_EQ (part.sound.blend, drawn.blend * (version <= 11 ? 0.7f : 0.65f));
            EXPECT_EQ (part.sound.routes[0].amount, drawn.routes[0].amount * (version <= 11 ? 0.55f : 0.5f));
            // Only the first route is scaled; this one must come through unchanged.
            EXPECT_EQ (part.sound.routes[5], drawn.routes[5]);
            if (version == 15)
            {
                EXPECT_EQ (part.sound.gain, 1.04f);
                EXPECT_EQ (part.sound.auxOscLevel, 0.0f);
            }
            // Part 2 is monophonic in versions 9 and 10 and polyphonic from version 11 on.
            if (i == 2)
                EXPECT_EQ (part.sound.monophonic != 0, version <= 10);
        }
    }
}

TEST (OneNoteGeneratorSteps, TheBassFollowsRootsAndTiesOverRepeatedPitches)
{
    auto scene = startedScene (5, 11, -1);
    // The first two chords share root 5 and become one note of 7680 + 7680 = 15360 ticks. The
    // pitch is the root minus 24: 5 gives -19 and 7 gives -17.
    addContext (*scene, 0, 7680, 0, 5);
    addContext (*scene, 7680, 7680, 0, 5);
    addContext (*scene, 15360, 15360, 0, 7);
    scene->parts[1].appendNote (0, 10, 30, 0.5f, false); // replaced
    buildBassFromHarmony (*scene);

    const auto& bass = scene->parts[1];
    EXPECT_EQ (bass.rangeLow, -36);
    EXPECT_EQ (bass.rangeHigh, -13);
    ASSERT_EQ (bass.noteCount, 2);
    EXPECT_EQ (bass.notes[0].start, 0);
    EXPECT_EQ (bass.notes[0].length, 15360);
    EXPECT_EQ (bass.notes[0].pitch, -19);
    EXPECT_EQ (bass.notes[0].velocity, 0.7f);
    EXPECT_EQ (bass.notes[1].start, 15360);
    EXPECT_EQ (bass.notes[1].pitch, -17);
    // Ids count the notes written, not the chords: three chords leave two notes, and the second
    // has id 2.
    EXPECT_EQ (bass.notes[1].id, 2);
    EXPECT_EQ (bass.notes[2], SceneNote {});

    // A tie is not cut at the phrase end, while a new note is.
    addContext (*scene, 30000, 5000, 0, 7);
    addContext (*scene, 30700, 100, 0, 9);
    // A second run rebuilds the notes from all five chords, so lengths from the first run are not
    // added again.
    buildBassFromHarmony (*scene);
    // The tie adds the chord's length to the note and ignores its start, although 30000 lies
    // before the previous chord's end at 30720. The note becomes 20360 ticks long.
    EXPECT_EQ (bass.notes[1].length, 15360 + 5000);
    // Eight bars end at 8 × 3840 = 30720, so a note starting at 30700 keeps 20 of its 100 ticks.
    EXPECT_EQ (bass.notes[2].length, 20);
}

TEST (OneNoteGeneratorSteps, BassPitchesInRootAndDegreeForm)
{
    struct Case
    {
        int version;
        std::int32_t degree;
        std::int32_t root;
        std::int32_t pitch;
    };
    // From version 10 on the root counts, taken modulo 12: 12 gives -24 and 11 gives -13. Version
    // 9 ignores the root and reads the degree in natural minor, moving an octave for every seven
    // degrees: 4 gives 7 - 24 = -17, 7 gives -12, -1 gives 10 - 12 - 24 = -26 and 13 gives 10 + 12
    // - 24 = -2.
    const Case cases[] {
        { 11, 0, 12, -24 }, { 11, 0, 11, -13 }, { 15, 0, 0, -24 },  { 10, 0, 5, -19 },
        { 9, 4, -1, -17 },  { 9, 6, -1, -14 },  { 9, 0, 7, -24 },   { 9, 7, -1, -12 },
        { 9, -1, -1, -26 }, { 9, -7, -1, -36 }, { 9, 13, -1, -2 },
    };
    for (const auto& c : cases)
    {
        auto scene = startedScene (1, c.version == 10 ? 11 : c.version, -1);
        // The bass step reads the version from the scene, so this value decides between root and
        // degree form, whatever version the scene was started with.
        scene->generatorVersion = c.version;
        addContext (*scene, 0, 3840, c.degree, c.root);
        buildBassFromHarmony (*scene);
        ASSERT_EQ (scene->parts[1].noteCount, 1);
        EXPECT_EQ (scene->parts[1].notes[0].pitch, c.pitch) << c.version << " " << c.degree << " " << c.root;
    }
}
} // namespace tarvelo::onenote
