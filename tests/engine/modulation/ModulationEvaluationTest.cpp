/*
 * Checks how modulation routes turn into changes of parameter values. buildModulationContributions
 * flattens the LFO routes and the matrix rows into one list, and applyModulationContributions adds
 * that list to a set of base values in place. A destination number picks the scale and the slot or
 * slots to change, and it often differs from the slot number. Most tests feed contributions in
 * directly, so the arithmetic is checked apart from the list building.
 */
#include "engine/modulation/ModulationEvaluation.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

ModulationContribution route (float source, float depth, int destination, bool bipolar = false, int snap = 0)
{
    return { source, depth, destination, bipolar, snap };
}

// Seeds one slot and leaves the others at their defaults, so a case sees just the effect on the
// slot it names.
float evaluate (std::vector<ModulationContribution> contributions, std::size_t slot, float base)
{
    ModulationValues values;
    values[slot] = base;
    applyModulationContributions (values, contributions.data(), static_cast<int> (contributions.size()));
    return values[slot];
}
} // namespace

TEST (ModulationEvaluation, ArithmeticByScaleKind)
{
    // The slot is given apart from the route's destination because the two are numbered
    // differently: destination 16 lands in slot 19, and destination 68 in slot 3.
    struct Case
    {
        const char* what;
        std::vector<ModulationContribution> contributions;
        std::size_t slot;
        float base, expected;
    };
    // Pitch squares the depth but keeps its sign: 0.5 becomes 0.25, or 3 semitones at full source.
    // Snap rounds that offset, so 0.9 semitones becomes 1. Cutoff scales by powers of two, 1000 *
    // 2^4 = 16000. Destination 16 adds 50 at full source and depth; in bipolar mode 0.5 is
    // subtracted from the source first, giving a swing of 25 either way. For gain, a source of 0
    // at full depth halves the value, so two routes leave 0.25.
    const Case cases[] = {
        { "pitch, semitone snap: round (0.25 x 12 x 0.3)", { route (0.3f, 0.5f, 68, false, 1) }, 3, 0.0f, 1.0f },
        { "pitch, octave snap: round (0.075) x 12", { route (0.3f, 0.5f, 68, false, 2) }, 3, 0.0f, 0.0f },
        { "pitch unsnapped, negative depth squares to -0.25", { route (1.0f, -0.5f, 69) }, 4, 2.0f, -1.0f },
        { "gain 0.5 and 0.5 accumulate to 0.75", { route (0.0f, 1.0f, 5), route (0.0f, 1.0f, 5) }, 10, 1.0f, 0.25f },
        { "cutoff four octaves up", { route (1.0f, 1.0f, 0) }, 0, 1000.0f, 16000.0f },
        { "cutoff clamped to 20 kHz", { route (1.0f, 1.0f, 0) }, 0, 2000.0f, 20000.0f },
        { "linear unipolar", { route (1.0f, 1.0f, 16) }, 19, 10.0f, 60.0f },
        { "linear bipolar at 0.5 adds nothing", { route (0.5f, 1.0f, 16, true) }, 19, 10.0f, 10.0f },
        { "linear bipolar at 1 adds half", { route (1.0f, 1.0f, 16, true) }, 19, 10.0f, 35.0f },
        { "linear bipolar at 0 subtracts half", { route (0.0f, 1.0f, 16, true) }, 19, 40.0f, 15.0f },
        { "resonance", { route (1.0f, 0.5f, 1) }, 1, 0.5f, 0.75f },
        { "fine under semitone snap rounds to whole semitones", { route (1.0f, 1.0f, 10, false, 1) }, 12, 5.0f, 5.0f },
        { "fine without snap", { route (1.0f, 1.0f, 10) }, 12, 5.0f, 30.0f },
        { "linear contributions add", { route (1.0f, 0.2f, 16), route (0.5f, 0.4f, 16) }, 19, 0.0f, 20.0f },
        { "a non-finite base starts from the minimum", { route (1.0f, 0.5f, 16) }, 19, kNaN, 25.0f },
        { "a non-finite source contributes nothing", { route (kNaN, 1.0f, 16) }, 19, 10.0f, 10.0f },
        { "a non-finite depth contributes nothing", { route (1.0f, kNaN, 16) }, 19, 10.0f, 10.0f },
        { "a destination above 109 contributes nothing", { route (1.0f, 1.0f, 110) }, 19, 10.0f, 10.0f },
        { "sources beyond 1 count as 1", { route (3.0f, 1.0f, 16) }, 19, 10.0f, 60.0f },
        { "PITCH and OSC1 SEMITONE share slot 3", { route (1.0f, 0.5f, 3), route (1.0f, 0.5f, 68) }, 3, 0.0f, 6.0f },
        { "master gain reaches silence", { route (0.0f, 1.0f, 42), route (0.0f, 1.0f, 42) }, 45, 1.0f, 0.25f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (evaluate (c.contributions, c.slot, c.base), c.expected) << c.what;
}

TEST (ModulationEvaluation, PitchRoutesMoveAllThreeOscillators)
{
    // Destination 3 fans out to slots 3, 4 and 5. Slot 3 would reach 11 + 12 = 23 and is held at
    // 12, while slot 6, just past the group, must stay untouched.
    ModulationValues values;
    values[3] = 11.0f;
    const auto entry = route (1.0f, 1.0f, 3);
    applyModulationContributions (values, &entry, 1);
    EXPECT_EQ (values[3], 12.0f); // clamped
    EXPECT_EQ (values[4], 12.0f);
    EXPECT_EQ (values[5], 12.0f);
    EXPECT_EQ (values[6], 0.0f);
}

TEST (ModulationEvaluation, NoSourcesAndNoDepthsLeaveTheBaseValues)
{
    // Each slot gets a different value, so a write to the wrong slot would show in the final
    // comparison.
    ModulationValues base;
    for (std::size_t s = 0; s < ModulationValues::kSlots; ++s)
        base[s] = static_cast<float> (s) * 0.25f;
    ModulationSources sources;
    std::array<MatrixRow, 24> rows {};
    std::array<int, 24> list {};
    for (int r = 0; r < 24; ++r)
        list[static_cast<std::size_t> (r)] = r;
    std::array<ModulationContribution, kMaxContributions> contributions;
    const int count = buildModulationContributions (sources, rows, list.data(), 24, {}, contributions.data());
    // The list holds 3 LFO entries followed by 24 rows. Rows without a source still take an entry,
    // which adds nothing.
    EXPECT_EQ (count, 27);

    ModulationValues values = base;
    // The guard starts after the setup, so it counts allocations made while applying the
    // contributions and not those of the test itself.
    tarvelo::test::RealtimeGuard guard;
    applyModulationContributions (values, contributions.data(), count);
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (values, base);
}

TEST (ModulationEvaluation, ContributionsFromRowsAndLfoRoutes)
{
    ModulationSources sources;
    sources[ModulationSources::kLfo3] = 0.75f;
    sources[ModulationSources::kVelocity] = 0.6f;
    std::array<MatrixRow, 24> rows {};
    rows[2] = { 17, 68, 50.0f, true };   // LFO 3 to OSC1 SEMITONE: takes LFO 3's snap
    rows[5] = { 6, 16, -250.0f, false }; // depth clamped to -1
    rows[7] = { 19, 16, 100.0f, false }; // no such source
    const int list[] = { 2, 5, 7 };
    // Each entry holds source value, depth, destination and pitch snap. The three LFO routes come
    // first in the output, so the matrix rows begin at index 3.
    const std::array<LfoRoute, 3> lfos { { { 0.3f, 0.5f, 68, 1 }, { -1.0f, 0.0f, 0, 0 }, { 0.2f, 1.0f, 42, 2 } } };
    std::array<ModulationContribution, kMaxContributions> out;
    ASSERT_EQ (buildModulationContributions (sources, rows, list, 3, lfos, out.data()), 6);

    EXPECT_EQ (out[0].sourceValue, 0.3f);
    EXPECT_EQ (out[0].pitchSnap, 1);
    EXPECT_FALSE (out[0].bipolar);
    EXPECT_EQ (out[2].destination, 42);
    EXPECT_EQ (out[3].sourceValue, 0.75f);
    EXPECT_EQ (out[3].depth, 0.5f);
    EXPECT_TRUE (out[3].bipolar);
    // The row has no snap setting of its own. Its source is LFO 3, so it takes the 2 from the
    // third LFO route; the velocity row below gets 0.
    EXPECT_EQ (out[3].pitchSnap, 2);
    EXPECT_EQ (out[4].sourceValue, 0.6f);
    EXPECT_EQ (out[4].depth, -1.0f);
    EXPECT_EQ (out[4].pitchSnap, 0);
    // The row with the unknown source keeps its place in the list, but with zero depth and zero
    // source, so the count stays 6.
    EXPECT_EQ (out[5].depth, 0.0f);
    EXPECT_EQ (out[5].sourceValue, 0.0f);
}

TEST (ModulationEvaluation, PerVoiceDestinationsHaveOnlyInterpolatedSlots)
{
    for (int d : { 0, 1, 2, 4, 5, 7, 43, 57, 58, 59, 61, 63, 64, 65, 66 })
        EXPECT_TRUE (isPerVoiceDestination (d)) << d;
    // Numbers outside the range 0 to 109 must answer false here, as -1 and 110 do.
    for (int d : { -1, 3, 10, 13, 14, 16, 42, 53, 68, 77, 110 })
        EXPECT_FALSE (isPerVoiceDestination (d)) << d;
}
} // namespace tarvelo::dsp
