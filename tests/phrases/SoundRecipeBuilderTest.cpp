/*
 * Checks the sound recipes built for a part, both by their field values and by how many random
 * draws they take. The builders receive a 64-bit random state by reference and advance it, so a
 * test that keeps a copy of the start state can measure the draws with stepsBetween. Two builds
 * that start from equal states read the same draws, which leaves the palette or the division as
 * the sole cause of a difference. Exact values are expected for fixed settings, ranges for drawn
 * ones.
 */
#include "phrases/SoundRecipeBuilder.h"

#include "phrases/RandomStreams.h"
#include "phrases/StreamLabels.h"
#include "support/RandomStateSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace tarvelo::onenote
{
using test::stepsBetween;

namespace
{
std::uint64_t partStream (std::uint64_t seed, int part)
{
    return streamSeed (seed, labels::kPart, static_cast<std::uint32_t> (part));
}
} // namespace

TEST (OneNoteSoundRecipe, TheBassIsFinishedAfterTwelveDrawsWithItsFixedRoutes)
{
    // Palette 5 and division 2 change the other roles in the tests below; the bass must keep the
    // same routes and mode under them.
    for (const int division : { 0, 2, 5 })
        for (std::uint64_t seed = 1; seed <= 20; ++seed)
        {
            const auto start = partStream (seed, 1);
            auto state = start;
            const auto bass = buildPartSound (PartRole::Bass, 5, division, state);
            // The count is pinned because one draw more or less would shift whatever is read from
            // the same stream afterwards.
            EXPECT_EQ (stepsBetween (start, state), 12u);
            EXPECT_EQ (bass.routeCount, 2);
            EXPECT_EQ (bass.routes[0], (ModulationRoute { 0, 0, 0.25f, 1 }));
            EXPECT_EQ (bass.routes[1], (ModulationRoute { 2, 0, 0.45f, 0 }));
            // The slot after the last counted route must stay default-constructed.
            EXPECT_EQ (bass.routes[2], ModulationRoute {});
            EXPECT_EQ (bass.detune, 0.0f);
            EXPECT_EQ (bass.depth, 0.0f);
            EXPECT_EQ (bass.blend, 0.0f);
            EXPECT_EQ (bass.resonance, 0.08f);
            EXPECT_EQ (bass.mode, 0u);
            EXPECT_EQ (bass.modeAmount, 8.0f);
            EXPECT_GE (bass.gain, 1.1f);
            EXPECT_LT (bass.gain, 1.7f);
        }
}

TEST (OneNoteSoundRecipe, PaletteFiveGivesChordsTheNegativeFifthRouteMoreGainAndABrighterCutoff)
{
    for (std::uint64_t seed = 1; seed <= 50; ++seed)
    {
        auto plain = partStream (seed, 0);
        // Copied before the first build advances plain, so both builds read the same draws.
        auto bright = plain;
        const auto reference = buildPartSound (PartRole::Chords, 0, 1, plain);
        const auto chords = buildPartSound (PartRole::Chords, 5, 1, bright);

        ASSERT_EQ (chords.routeCount, 5);
        // Open at the low end and closed at the high one, which is what negating a value from [3,
        // 7) gives.
        EXPECT_GT (chords.routes[4].amount, -7.0f);
        EXPECT_LE (chords.routes[4].amount, -3.0f);
        EXPECT_EQ (chords.routes[4].source, 0u);
        EXPECT_EQ (chords.routes[4].destination, 3u);
        EXPECT_EQ (chords.routes[4].routeFlag, 0);
        EXPECT_GE (chords.gain, 2.2f);
        EXPECT_LT (chords.gain, 3.4f);
        // The same stream up to the last route: the cutoff is the drawn one, 25 % up.
        EXPECT_EQ (chords.cutoff, reference.cutoff * 1.25f);
        EXPECT_EQ (stepsBetween (plain, bright), 1u); // the gain draw
    }
}

TEST (OneNoteSoundRecipe, DivisionsChooseTheModeAndTheFifthRoute)
{
    const float modeAmounts[] { 4, 8, 2, 1, 6, 3 };
    for (int division = 0; division < 6; ++division)
    {
        SCOPED_TRACE (division);
        auto state = partStream (7, 2);
        auto reference = state;
        const auto pattern = buildPartSound (PartRole::Pattern, 0, division, state);
        EXPECT_EQ (pattern.modeAmount, modeAmounts[division]);
        // Divisions 4 and 5 wrap round to modes 0 and 1, but their amounts 6 and 3 still differ
        // from those of divisions 0 and 1.
        EXPECT_EQ (pattern.mode, static_cast<std::uint32_t> (division % 4));
        ASSERT_EQ (pattern.routeCount, 5);

        // Same stream with division 0, to show that the negative route arrives here without the
        // gain and cutoff changes palette 5 brings to chords.
        const auto base = buildPartSound (PartRole::Pattern, 0, 0, reference);
        const auto& fifth = pattern.routes[4];
        if (division == 2 || division == 3)
        {
            EXPECT_EQ (fifth.destination, 3u);
            EXPECT_LE (fifth.amount, -3.0f);
            EXPECT_EQ (pattern.gain, base.gain);     // no palette 5 change
            EXPECT_EQ (pattern.cutoff, base.cutoff);
        }
        else
        {
            // The amount is taken from the result itself, so this equality tests just the other
            // three fields; the range follows.
            EXPECT_EQ (fifth, (ModulationRoute { 0, 2, fifth.amount, 1 }));
            EXPECT_GE (fifth.amount, 0.12f);
            EXPECT_LT (fifth.amount, 0.32f);
        }
    }
    std::uint64_t state = 1;
    EXPECT_THROW ((void) buildPartSound (PartRole::Chords, 0, 6, state), std::out_of_range);
    EXPECT_THROW ((void) buildPartSound (PartRole::Chords, 0, -1, state), std::out_of_range);
}

TEST (OneNoteSoundRecipe, WaveformsVoicingAndFilterDecayFollowTheRole)
{
    struct Role
    {
        PartRole role;
        int part;
        std::set<std::uint32_t> waveforms;
        bool monophonic;
        float filterEnvDecay;
    };
    const Role roles[] {
        { PartRole::Chords, 0, { 1, 2, 3 }, false, 0.3f },
        { PartRole::Bass, 1, { 0, 2 }, true, 0.17f },
        { PartRole::Pattern, 2, { 1, 2 }, false, 0.13f },
    };
    for (const auto& r : roles)
    {
        std::set<std::uint32_t> seen;
        // 7 and 6 share no factor, so the two remainders run through all 42 palette and division
        // pairs, at least nine times in 400 seeds.
        for (std::uint64_t seed = 0; seed < 400; ++seed)
        {
            auto state = partStream (seed, r.part);
            const auto recipe = buildPartSound (r.role, static_cast<int> (seed % 7), static_cast<int> (seed % 6), state);
            seen.insert (recipe.waveform);
            EXPECT_EQ (recipe.monophonic != 0, r.monophonic);
            EXPECT_EQ (recipe.filterEnvDecay, r.filterEnvDecay);
        }
        // Set equality works both ways: no other waveform appeared, and each listed one was drawn
        // at least once.
        EXPECT_EQ (seen, r.waveforms);
    }
}

TEST (OneNoteSoundRecipe, TheBaseRecipeMakesFourCommonDrawsThenTheRolesOwn)
{
    struct Case
    {
        PartRole role;
        std::uint64_t draws;
    };
    // Bass adds two draws to the common four, chords one, and the pattern none.
    for (const auto& c : { Case { PartRole::Bass, 6 }, Case { PartRole::Chords, 5 }, Case { PartRole::Pattern, 4 },
                           Case { PartRole {}, 4 } })
    {
        const auto start = partStream (3, 0);
        auto state = start;
        const auto recipe = baseSoundRecipe (c.role, state);
        EXPECT_EQ (stepsBetween (start, state), c.draws);
        EXPECT_EQ (recipe.routeCount, 0);
    }

    auto state = partStream (3, 0);
    // Unlike a bad division in buildPartSound, this role value must not throw: it gets a fixed
    // level and decay, with the cutoff and oscBipolar inside the ranges below.
    const auto other = baseSoundRecipe (static_cast<PartRole> (12), state);
    EXPECT_EQ (other.oscLevel, 0.13f);
    EXPECT_EQ (other.filterEnvDecay, 0.2f); // the blank decay
    EXPECT_GE (other.cutoff, 1500.0f);
    EXPECT_LT (other.cutoff, 6000.0f);
    EXPECT_GE (other.oscBipolar, -0.25f);
    EXPECT_LT (other.oscBipolar, 0.25f);
}
} // namespace tarvelo::onenote
