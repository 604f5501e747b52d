/*
 * Runs pickSource on a small fixture and on the built-in phrase tables, checking both the row it
 * returns and how far it moves the random state. The state is advanced in place, so one draw too
 * many or too few would alter whatever is drawn after it. Several tests therefore give one seed to
 * two variables, drive the second with nextRandom, boundedRandom or another pick, and compare the
 * end values. Returned ids double as indices into the built-in tables.
 */
#include "phrases/SourcePick.h"

#include "phrases/RandomStreams.h"
#include "phrases/SourcePhraseTables.h"
#include "phrases/SourceTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

namespace tarvelo::onenote
{
namespace
{
constexpr SourceNote kNote { 0, 960, 12, 100 };
constexpr HarmonyContext kContext { 0, 4 * kTicksPerBar, 0, 0x089, 0 };

// All rows point at the one kNote and kContext, whose static storage lets their addresses appear
// in constexpr rows.
constexpr SourcePhrase fixtureRow (std::int32_t id, std::int32_t category, bool harmony, bool curated,
                                   std::int32_t origin)
{
    return { id, category, 4, 1, 1, harmony, curated, false, 0, -1, 0, origin, &kNote, &kContext };
}

// Category 3: one chord row and four pattern rows, none curated, one of origin 1500.
constexpr std::array<SourcePhrase, 5> kFixture { fixtureRow (0, 3, true, false, 1500), fixtureRow (1, 3, false, false, 0),
                                                 fixtureRow (2, 3, false, false, 1500), fixtureRow (3, 3, false, false, 0),
                                                 fixtureRow (4, 3, false, false, 1200) };

std::string messageOf (const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "no error";
}
} // namespace

TEST (SourcePick, RequireCuratedWithoutACuratedRowMakesTheDrawsOfTheFlagOffCall)
{
    for (std::uint64_t seed = 1; seed < 200; ++seed)
    {
        // Multiplying by an odd constant modulo 2^64 keeps the states distinct while spreading
        // small seeds over the high bits.
        std::uint64_t curated = seed * 0x9E3779B97F4A7C15ull;
        auto plain = curated;
        // With no curated row in category 3 the requirement is dropped rather than failed. Origin
        // 1200 matches row 4, so the preference draw is part of the comparison too.
        EXPECT_EQ (pickSource (kFixture, 3, false, curated, true, 1200), pickSource (kFixture, 3, false, plain, false, 1200));
        EXPECT_EQ (curated, plain);

        // The built-in table has no curated pattern row in category 1.
        auto builtIn = curated;
        auto builtInPlain = curated;
        EXPECT_EQ (pickSource (kSourcePhrasesV15, 1, false, builtIn, true, 0),
                   pickSource (kSourcePhrasesV15, 1, false, builtInPlain, false, 0));
        EXPECT_EQ (builtIn, builtInPlain);
    }
}

TEST (SourcePick, AnUnmatchedOriginMakesNoExtraDrawAndAMatchedOneWinsThreeInFour)
{
    std::uint64_t unmatched = 77;
    std::uint64_t none = 77;
    EXPECT_EQ (pickSource (kFixture, 3, false, unmatched, false, 1999), pickSource (kFixture, 3, false, none, false, 0));
    EXPECT_EQ (unmatched, none);

    std::uint64_t preferred = 77;
    pickSource (kFixture, 3, false, preferred, false, 1500);
    // A row of the wanted origin adds one draw to the one that picks a row.
    auto twoDraws = std::uint64_t { 77 };
    nextRandom (twoDraws);
    nextRandom (twoDraws);
    EXPECT_EQ (preferred, twoDraws);

    constexpr int kTrials = 40000;
    int hits = 0;
    for (int i = 0; i < kTrials; ++i)
    {
        auto state = streamSeed (static_cast<std::uint64_t> (i), "origin trial", 0);
        hits += pickSource (kFixture, 3, false, state, false, 1500) == 2 ? 1 : 0;
    }
    // Row 2 wins outright three times in four; otherwise it is one of four equal candidates,
    // giving 0.75 + 0.0625 = 0.8125. Over 40000 trials the standard deviation is about 0.002, so
    // the tolerance spans five of them.
    const double expected = 0.75 + 0.25 / 4.0;
    EXPECT_NEAR (double (hits) / kTrials, expected, 0.01);
}

TEST (SourcePick, TheDrawIndexesTheCandidatesInRowOrder)
{
    for (std::uint64_t seed = 0; seed < 50; ++seed)
    {
        auto expected = seed;
        const auto index = boundedRandom (expected, 4);
        auto state = seed;
        // Row 0 is the chord row and is passed over, so index 0 means id 1 and index 2 means id 3.
        EXPECT_EQ (pickSource (kFixture, 3, false, state), static_cast<std::int32_t> (index) + 1);
        EXPECT_EQ (state, expected);
        state = seed;
        // Rows 1 and 3 have origin 0, yet the result matches the short call: 0 asks for no
        // preference.
        EXPECT_EQ (pickSource (kFixture, 3, false, state, false, 0), static_cast<std::int32_t> (index) + 1);
    }
}

TEST (SourcePick, PreferredRowsMustAlsoBeCuratedWhenCuratedRowsAreRequired)
{
    // Pattern row 0 is curated; row 1 carries the origin but is not.
    constexpr std::array<SourcePhrase, 2> mixed { fixtureRow (0, 4, false, true, 0), fixtureRow (1, 4, false, false, 1500) };
    for (std::uint64_t seed = 0; seed < 50; ++seed)
    {
        auto state = seed;
        // Row 1 is ruled out before its origin can count, leaving row 0 as the sole candidate and
        // no match for 1500, hence a single draw.
        EXPECT_EQ (pickSource (mixed, 4, false, state, true, 1500), 0);
        auto once = seed;
        nextRandom (once);
        EXPECT_EQ (state, once);
    }
}

TEST (SourcePick, VersionThirteenKeepsToThePairGroupAndCuratedRows)
{
    for (std::uint64_t seed = 0; seed < 300; ++seed)
    {
        auto state = seed;
        const auto id = pickSource (kSourcePhrasesV13, 5, false, state, 2);
        EXPECT_EQ (kSourcePhrasesV13[static_cast<std::size_t> (id)].pairGroup, 2);
        EXPECT_FALSE (kSourcePhrasesV13[static_cast<std::size_t> (id)].isHarmony);

        auto chordState = seed;
        const auto& chord = kSourcePhrasesV13[static_cast<std::size_t> (pickSource (kSourcePhrasesV13, 0, true, chordState, -1))];
        EXPECT_TRUE (chord.curated);
        EXPECT_EQ (chord.category, 0);
    }
}

TEST (SourcePick, ASingleCandidateStillTakesOneDraw)
{
    std::uint64_t state = 5;
    EXPECT_EQ (pickSource (kFixture, 3, true, state), 0);
    std::uint64_t once = 5;
    nextRandom (once);
    EXPECT_EQ (state, once);

    state = 5;
    EXPECT_EQ (pickSource (kFixture, 3, true, state, true, 1500), 0); // preferred and only: two draws
    // This variable already stands one draw past 5, so one more makes two.
    nextRandom (once);
    EXPECT_EQ (state, once);
}

TEST (SourcePick, EmptyChoicesThrowTheirMessages)
{
    // One state serves all the failing calls and must still be 9 at the end: the throw comes
    // before any draw.
    std::uint64_t state = 9;
    for (const std::int32_t category : { 0, 1 })
        for (const bool harmony : { true, false })
            EXPECT_EQ (messageOf ([&] { pickSource (kSourcePhrasesV12, category, harmony, state); }), texts::kNoSourcesForCategory);
    EXPECT_EQ (messageOf ([&] { pickSource (kSourcePhrasesV13, 2, false, state, 3); }), texts::kNoSourcesForCategory);
    EXPECT_EQ (messageOf ([&] { pickSource (kSourcePhrasesV15, 0, true, state, false, 0); }), texts::kNoV15SourceForCategory);
    EXPECT_EQ (messageOf ([&] { pickSource (kSourcePhrasesV15, 0, false, state, true, 0); }), texts::kNoV15SourceForCategory);
    EXPECT_EQ (state, 9u);
}

TEST (SourcePick, AfterAnUncuratedChordRowVersionFifteenPatternsAreCurated)
{
    for (std::int32_t category = 2; category <= 5; ++category)
        for (std::uint64_t seed = 0; seed < 200; ++seed)
        {
            auto state = streamSeed (seed, "v15 source harmony", static_cast<std::uint32_t> (category));
            // The pattern pick below continues from the state this pick leaves and prefers the
            // chord's own origin.
            const auto& chord = kSourcePhrasesV15[static_cast<std::size_t> (pickSource (kSourcePhrasesV15, category, true, state, false, 0))];
            if (chord.curated)
                continue;
            const auto& pattern = kSourcePhrasesV15[static_cast<std::size_t> (
                pickSource (kSourcePhrasesV15, category, false, state, true, chord.originPhrase))];
            // The curated requirement gives way silently where a category has no such row, so this
            // also guards the table's contents for categories 2 to 5.
            EXPECT_TRUE (pattern.curated) << "category " << category << " seed " << seed;
            EXPECT_EQ (pattern.category, category);
        }
}
} // namespace tarvelo::onenote
