/*
 * Runs the scene generators of versions 11, 12, 13 and 15 and checks the finished scenes against
 * the source rows they chose. The sampled test sends 432 requests through the generators and
 * passes each scene to the helpers, which read part 0 as chords, part 1 as bass and part 2 as
 * pattern. The smaller tests cover rejected categories, a caller's own source table and the two
 * mood functions. Those compare the random state before and after a call to count how many numbers
 * it drew.
 */
#include "phrases/EightBarGenerators.h"

#include "phrases/EightBarTexts.h"
#include "phrases/GeneratorTexts.h"
#include "phrases/MoodSounds.h"
#include "phrases/RegisterCell.h"
#include "phrases/SourceHarmony.h"
#include "phrases/SourceTexts.h"
#include "support/FailureText.h"
#include "support/SourceRowFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
using tarvelo::test::failureOf;
using Generator = void (*) (Scene&, const SceneRequest&);

// Keeps together what has to agree in one run: the number put in the request, the source library
// used to look up the chosen rows, and the generator itself. The categories are the ones sampled
// for that version; category 1, for example, is left out for version 12, which rejects it.
struct VersionCase
{
    std::int32_t version;
    SourceVersion sources;
    Generator generate;
    std::vector<std::int32_t> categories;
};

const std::vector<VersionCase> kVersionCases {
    { 11, SourceVersion::v11, generateSceneV11, { -1, 0, 3 } },
    { 12, SourceVersion::v12, generateSceneV12, { 2, 3, 4, 5 } },
    { 13, SourceVersion::v13, generateSceneV13, { 0, 1, 2, 3, 4, 5 } },
    { 15, SourceVersion::v15, generateSceneV15, { 1, 2, 3, 4, 5 } },
};

constexpr int kSeedsPerCategory = 24;
// Bit n stands for pitch class n. The set bits are 0, 2, 3, 5, 7, 8 and 10, the natural minor
// scale on 0.
constexpr std::uint32_t kMinorScaleClasses = 0b0101'1010'1101;

// Gives each request a fixed, well-spread seed, so a failing case can be run again. Multiplying by
// an odd constant keeps different indices apart modulo 2^64. The + 1 on the index avoids a zero
// product for index 0, and the one on the category maps -1 to 0 before the cast to unsigned.
std::uint64_t sampleSeed (int index, std::int32_t version, std::int32_t category)
{
    return (static_cast<std::uint64_t> (index) + 1) * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t> (version) << 40)
           ^ static_cast<std::uint64_t> (category + 1);
}

// The texts the generators may throw: the strict append, the category checks and the messages
// of the generator, source choice, register fitting and pattern builders.
const std::set<std::string>& allowedMessages()
{
    static const std::set<std::string> messages {
        texts::kV15EventCapacity,    texts::kV12Categories,      texts::kV13Categories,      texts::kV15Categories,
        texts::kV11ContextCapacity,  texts::kContextCapacity,    texts::kV15ContextCapacity, texts::kV11ChordCapacity,
        texts::kChordCapacity,       texts::kHeldPolyphony,      texts::kPatternCapacity,    texts::kV11HeldPolyphony,
        texts::kV11PatternCapacity,  texts::kV11EmptyInterval,   texts::kV15Polyphony,       texts::kNoSourcesForCategory,
        texts::kNoV15SourceForCategory, texts::kV11RegisterFit,  texts::kSourceRegisterFit,  texts::kV15RegisterFit,
    };
    return messages;
}

// The chord part is the source's notes, repeated to eight bars and moved by one octave multiple.
void expectChordPerformance (const Scene& scene, const SourcePhrase& source, bool checkVelocity)
{
    const auto& part = scene.parts[0];
    // A two-bar source with 3 notes has to give 8 / 2 * 3 = 12 notes. The ASSERT leaves only this
    // helper, and it keeps the indexing below within the notes that were written.
    ASSERT_EQ (part.noteCount, (8 / source.bars) * source.noteCount);
    // The first note sets the shift, and every later note must have moved by the same amount.
    const auto shift = part.notes[0].pitch - source.notes[0].pitch;
    EXPECT_EQ (shift % 12, 0);
    std::size_t next = 0;
    // Notes are compared by position, so the part must hold them repeat by repeat, in the order of
    // the source.
    for (std::int32_t offset = 0; offset < kTimelineTicks; offset += source.loopTicks())
        for (int i = 0; i < source.noteCount; ++i)
        {
            const auto& expected = source.notes[i];
            const auto& note = part.notes[next++];
            EXPECT_EQ (note.start, offset + expected.start);
            EXPECT_EQ (note.length, expected.length);
            EXPECT_EQ (note.pitch, expected.pitch + shift);
            // Source velocities run to 127 and are scaled by 0.74, so 100 becomes about 0.583.
            // Only callers that expect this plain scaling ask for the check.
            if (checkVelocity)
                EXPECT_LE (std::fabs (note.velocity - static_cast<float> (expected.velocity) / 127.0f * 0.74f), 1e-6f);
        }
}

// Builds the harmony again in a fresh scene from the source row alone. Equal contexts show that
// the harmony depends on nothing but row and version, and that no later stage of the generator
// changed it.
void expectRebuiltHarmony (const Scene& scene, const SourcePhrase& source, SourceVersion version)
{
    auto rebuilt = std::make_unique<Scene>();
    rebuilt->bars = 8;
    buildSourceHarmony (*rebuilt, source, version);
    EXPECT_TRUE (sameHarmony (rebuilt->contexts, scene.contexts));
    EXPECT_EQ (rebuilt->contextCount, scene.contextCount);
}

// Every held pattern note keeps a pitch class all contexts it sounds over share.
void expectHeldPatternHarmony (const Scene& scene)
{
    const auto& part = scene.parts[2];
    for (int n = 0; n < part.noteCount; ++n)
    {
        const auto& note = part.notes[static_cast<std::size_t> (n)];
        // Starts with all twelve classes and drops those missing from any context under the note.
        // Over {0, 3, 7} followed by {3, 7, 10}, only 3 and 7 remain, so a held 0 would fail.
        std::uint32_t shared = 0xFFF;
        for (int i = 0; i < scene.contextCount; ++i)
        {
            const auto& context = scene.contexts[static_cast<std::size_t> (i)];
            // Stopping here relies on the contexts being sorted by start. Both comparisons treat
            // spans as half-open, so a context that merely touches the note does not count.
            if (context.start >= note.start + note.length)
                break;
            if (context.start + context.length > note.start)
                shared &= static_cast<std::uint32_t> (context.pitchClasses);
        }
        EXPECT_NE (shared >> pitchClassOf (note.pitch) & 1u, 0u) << "pattern note " << n;
    }
}

void expectExactTimePattern (const Scene& scene)
{
    const auto cells = buildRegisterCells (scene, 0);
    for (int n = 0; n < scene.parts[2].noteCount; ++n)
    {
        const auto& note = scene.parts[2].notes[static_cast<std::size_t> (n)];
        // The range must be asserted first, because cellEntry() turns the pitch into an index into
        // the cell's arrays.
        ASSERT_GE (note.pitch, kCellLowestPitch);
        ASSERT_LE (note.pitch, kCellHighestPitch);
        // A note may cross several cells, and its pitch has to be allowed and free of clashes in
        // each of them, not just where it starts.
        for (const auto& cell : cells)
            if (cell.start < note.start + note.length && note.start < cell.end)
            {
                EXPECT_TRUE (cell.allowed[cellEntry (note.pitch)]) << "pattern note " << n;
                EXPECT_FALSE (cell.clash[cellEntry (note.pitch)]) << "pattern note " << n;
            }
    }
}

// Each context needs exactly one bass note that spans it completely, lies below -12 and is an
// octave of the root. Other bass notes may exist as long as they miss one of these conditions.
void expectBassRoots (const Scene& scene)
{
    const auto& bass = scene.parts[1];
    for (int i = 0; i < scene.contextCount; ++i)
    {
        const auto& context = scene.contexts[static_cast<std::size_t> (i)];
        int covering = 0;
        for (int n = 0; n < bass.noteCount; ++n)
        {
            const auto& note = bass.notes[static_cast<std::size_t> (n)];
            // The remainder test also works for negative differences: root 5 and pitch -19 differ
            // by -24, which leaves 0.
            if (note.start <= context.start && note.start + note.length >= context.start + context.length
                && note.pitch < -12 && (note.pitch - context.root) % 12 == 0)
                ++covering;
        }
        EXPECT_EQ (covering, 1) << "context " << i;
    }
}
} // namespace

TEST (EightBarGenerators, CategoryChecksComeBeforeAnyDraw)
{
    const struct
    {
        Generator generate;
        std::int32_t version;
        std::int32_t category;
        const char* message;
    } cases[] {
        { generateSceneV12, 12, 1, texts::kV12Categories },  { generateSceneV12, 12, 0, texts::kV12Categories },
        { generateSceneV12, 12, -1, texts::kV12Categories }, { generateSceneV13, 13, -1, texts::kV13Categories },
        { generateSceneV13, 13, 6, texts::kV13Categories },  { generateSceneV15, 15, 0, texts::kV15Categories },
        { generateSceneV15, 15, -1, texts::kV15Categories },
    };
    for (const auto& c : cases)
    {
        auto scene = std::make_unique<Scene>();
        // A marker that differs from the requested seed 5. If it survives the throw, the category
        // was rejected before the generator wrote its seed to the scene.
        scene->seed = 777;
        EXPECT_EQ (failureOf ([&] { c.generate (*scene, { 5, c.version, c.category }); }), c.message);
        EXPECT_EQ (scene->seed, 777u); // the scene was never started
    }
}

TEST (EightBarGenerators, AHandedLibraryIsTheOnlySourceOfRows)
{
    test::FixtureTable table;
    // Adds the harmony row first, so it becomes row 0 and the pattern row 1. With one candidate
    // for each role, the chosen indices below are certain whatever the seed.
    for (const bool harmony : { true, false })
    {
        test::FixtureRowSpec row;
        row.isHarmony = harmony;
        row.notes = { { 0, 960, 0, 100 }, { 960, 960, 7, 100 } };
        row.contexts = test::evenContexts (2, 4);
        table.add (row);
    }
    for (const auto version : { SourceVersion::v12, SourceVersion::v13, SourceVersion::v15 })
    {
        const std::int32_t number = version == SourceVersion::v12 ? 12 : version == SourceVersion::v13 ? 13 : 15;
        auto scene = std::make_unique<Scene>();
        generateSourceScene (*scene, { 9, number, 3 }, { version, table.table(), {}, {} });
        EXPECT_EQ (scene->harmonySource, 0);
        EXPECT_EQ (scene->patternSource, 1);
        // The source has two contexts and two notes in each row; repeated once to fill eight bars,
        // they give four of each.
        EXPECT_EQ (scene->contextCount, 4);
        EXPECT_EQ (scene->parts[0].noteCount, 4);
        EXPECT_EQ (scene->parts[2].noteCount, 4);

        // Picks a number that never matches the library's version: 13 for version 12, otherwise
        // 12. The request and the sources must agree, or generation throws.
        const auto otherVersion = number == 12 ? 13 : 12;
        EXPECT_EQ (failureOf ([&] { generateSourceScene (*scene, { 9, otherVersion, 3 }, { version, table.table(), {}, {} }); }),
                   texts::kUnsupportedGeneratorVersion);
    }
}

TEST (EightBarGenerators, Version15InSmoothKeepsTheFixedGainAndVersion13SetsItInTheFinish)
{
    // Several seeds are tried because the gain must be the same for each of them: in category 2 it
    // may not depend on a drawn number.
    for (std::uint64_t seed = 1; seed < 6; ++seed)
        for (const auto& [generate, version] : { std::pair { generateSceneV13, 13 }, std::pair { generateSceneV15, 15 } })
        {
            auto scene = std::make_unique<Scene>();
            generate (*scene, { seed, version, 2 });
            EXPECT_EQ (scene->parts[0].sound.gain, 1.04f);
            EXPECT_EQ (scene->parts[2].sound.gain, 1.04f);
            EXPECT_EQ (scene->parts[0].sound.auxOscLevel, 0.0f);
        }
}

TEST (EightBarGenerators, TheVersion13FinishOfAnUnpairedChordSourceOnlyClearsTheAuxOscillator)
{
    auto scene = std::make_unique<Scene>();
    scene->category = 5;
    for (auto& part : scene->parts)
        part.sound.auxOscLevel = 0.4f;
    // Copied after the levels are set, so the comparison covers the whole scene. Part 1 has to
    // keep its 0.4, as only parts 0 and 2 are cleared.
    auto expected = std::make_unique<Scene> (*scene);
    expected->parts[0].sound.auxOscLevel = 0.0f;
    expected->parts[2].sound.auxOscLevel = 0.0f;
    std::uint64_t state = 99;
    applyV13MoodFinish (*scene, 0, state);
    EXPECT_EQ (*scene, *expected);
    EXPECT_EQ (state, 99u);

    // Pair group 1 draws twice a part.
    applyV13MoodFinish (*scene, 1, state);
    EXPECT_EQ (scene->parts[0].sound.waveform, 3u);
    EXPECT_EQ (scene->parts[2].sound.waveform, 1u);
    EXPECT_GE (scene->parts[2].sound.gain, 1.35f);
    EXPECT_LT (scene->parts[2].sound.gain, 1.6f);
    // Each draw advances the state by this constant, so the distance from the start counts the
    // draws: two for each of parts 0 and 2.
    EXPECT_EQ (state, 99u + 4 * 0x9E3779B97F4A7C15ull);
}

TEST (EightBarGenerators, MoodTouchesShapeCategories4And5)
{
    SoundRecipe chords;
    chords.cutoff = 2000.0f;
    std::uint64_t state = 7;
    // For chords in category 4 the touches are fixed values, so the state has to stay at 7.
    applyMoodTouches (chords, 4, 0, state);
    EXPECT_EQ (chords.cutoff, 1500.0f);
    EXPECT_EQ (chords.attack, 0.045f);
    EXPECT_EQ (chords.gain, 1.05f);
    EXPECT_EQ (state, 7u);

    SoundRecipe untouched;
    applyMoodTouches (untouched, 5, 0, state);
    EXPECT_EQ (untouched, SoundRecipe {});

    SoundRecipe pattern;
    applyMoodTouches (pattern, 5, 2, state);
    EXPECT_EQ (pattern.release, 0.09f);
    EXPECT_GE (pattern.cutoff, 900.0f);
    EXPECT_LT (pattern.cutoff, 3100.0f);
    EXPECT_LE (std::fabs (pattern.oscBipolar), 0.225f);
    // The state is carried through all three calls. Three steps in total therefore belong to the
    // pattern alone and also show that the category 5 chord call drew nothing.
    EXPECT_EQ (state, 7u + 3 * 0x9E3779B97F4A7C15ull);
}

TEST (EightBarGenerators, SampledScenesAreRepeatableAndFollowTheirSources)
{
    int generated = 0;
    for (const auto& version : kVersionCases)
    {
        const auto sources = builtInSources (version.sources);
        for (const auto category : version.categories)
            for (int i = 0; i < kSeedsPerCategory; ++i)
            {
                const SceneRequest request { sampleSeed (i, version.version, category), version.version, category };
                SCOPED_TRACE (testing::Message() << "version " << version.version << " category " << category
                                                 << " seed " << request.seed);
                auto scene = std::make_unique<Scene>();
                // Catches the exception text, so that one failing request is reported with its
                // version, category and seed and the sampling goes on.
                const auto failure = failureOf ([&] { version.generate (*scene, request); });
                if (! failure.empty())
                {
                    // A failure fails the test in any case; this line adds whether the message is
                    // one the generators are known to throw. The scene may be half built by then,
                    // so its checks are skipped.
                    EXPECT_EQ (allowedMessages().count (failure), 1u) << failure;
                    ADD_FAILURE() << "generation failed: " << failure;
                    continue;
                }
                ++generated;
                auto again = std::make_unique<Scene>();
                // A second run into a fresh scene must match in full, which would reveal state
                // kept between calls.
                version.generate (*again, request);
                EXPECT_TRUE (*scene == *again);

                const auto& chordSource = sourceRow (sources.table, scene->harmonySource);
                // Version 11 may take its chords from a row not marked as harmony; the other
                // versions may not.
                EXPECT_TRUE (chordSource.isHarmony || version.sources == SourceVersion::v11);
                expectRebuiltHarmony (*scene, chordSource, version.sources);
                expectChordPerformance (*scene, chordSource, version.sources == SourceVersion::v15);
                expectBassRoots (*scene);
                EXPECT_GT (scene->parts[2].noteCount, 0);
                // Version 15 is checked cell by cell against the sounding parts, while the earlier
                // versions hold a pattern note on a class shared by its contexts.
                if (version.sources == SourceVersion::v15)
                    expectExactTimePattern (*scene);
                else
                    expectHeldPatternHarmony (*scene);
                for (const auto& part : scene->parts)
                    for (int n = 0; n < part.noteCount; ++n)
                    {
                        const auto& note = part.notes[static_cast<std::size_t> (n)];
                        EXPECT_LE (note.start + note.length, kTimelineTicks);
                        // Only version 11 is held to the scale on 0.
                        if (version.sources == SourceVersion::v11)
                            EXPECT_NE (kMinorScaleClasses >> pitchClassOf (note.pitch) & 1u, 0u)
                                << "note outside the key, part " << static_cast<int> (part.role);
                    }
            }
    }
    // Without this, an emptied case table would pass with nothing checked.
    EXPECT_GT (generated, 0);
}
} // namespace tarvelo::onenote
