/*
 * Runs the processor's state reader on synthetic parameter trees and checks what it accepts, what
 * it fills in for older versions and what it refuses. Each test builds a tree with the fixture
 * helpers and passes it through read(), which prefills the values with a marker so that a write by
 * a refused read shows up. Comparisons are exact, since the expected numbers are defaults or
 * values set in the tree. The mode flag decides whether the tree is judged as host state or as a
 * preset.
 */
#include "support/RejectedStateTrees.h"
#include "support/StateTreeFixture.h"

#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include "support/PerformanceTexts.h"

namespace tarvelo::state
{
using test::versionTree;
using test::withProperty;

namespace
{
// Indices into the parameter value array. A matrix row takes three in a row: source, destination,
// depth, so row 1 uses 109, 110 and 111.
constexpr int kFilterEnvAmount = 49, kVoiceMode = 50, kLfo2Depth = 85, kLfo2Dest = 87, kVoiceGlideMode = 205,
              kOsc2Glide = 207, kPolyGlide = 221, kFilter3EnvSource = 388, kMatrix01Source = 109;
constexpr int kGlideDestination = 53; // the modulation destination of voice.glide

// The values and order mean something only when accepted is true; after a refusal the values
// should still hold the marker from read().
struct ReadResult
{
    bool accepted;
    std::array<float, kNumParameters> values;
    dsp::RackOrder order;
};

ReadResult read (const juce::ValueTree& tree, bool presetMode = false)
{
    ReadResult r {};
    // A marker that no test expects from an accepted read. A reader that leaves a parameter unset,
    // or writes before it refuses, is caught by it.
    r.values.fill (-12345.0f);
    SharedOneShotBundle oneShots, wavetables;
    r.accepted = TarveloAudioProcessor::readAndMigrateState (tree, r.values, r.order, presetMode, &oneShots, &wavetables);
    // Acceptance must also hand back both bundles, even for trees that name no one-shots or
    // wavetables. A refused read is not held to this.
    if (r.accepted)
    {
        EXPECT_NE (oneShots, nullptr);
        EXPECT_NE (wavetables, nullptr);
    }
    return r;
}
} // namespace

TEST (ProcessorStateReader, AcceptsEveryReleaseAndMigratesItToTheCurrentParameters)
{
    for (const auto& release : test::allReleases())
    {
        SCOPED_TRACE (release.product);
        const auto r = read (versionTree (release.version, {}, release.product));
        ASSERT_TRUE (r.accepted);
        // How many parameters that version stored. Indices from count upward are absent from its
        // tree, so the reader has to supply them.
        const int count = parameterCountForVersion (release.version);
        for (int i = 0; i < kNumParameters; ++i)
        {
            // Starts from today's default; the two cases below are the parameters where an old
            // state must get another value to migrate correctly. The source at index 388 becomes 1
            // only if the release had 388 parameters or fewer, so a release that already stored it
            // keeps the default.
            auto expected = kParameterDefaults[size_t (i)];
            if (i == kFilter3EnvSource && count <= kFilter3EnvSource)
                expected = 1.0f;
            if (release.version == 1 && i == kFilterEnvAmount)
                expected = 100.0f;
            ASSERT_EQ (r.values[size_t (i)], expected) << "parameter " << i;
        }
        EXPECT_EQ (r.order, dsp::defaultRackOrder());
    }
}

TEST (ProcessorStateReader, DerivesPolyGlideOnlyForOlderPolyStatesThatUseGlide)
{
    struct Case
    {
        const char* what;
        int version;
        std::vector<std::pair<int, double>> values;
        float polyGlide;
    };
    // Values not listed stay at the fixture's own. The pairs differ in one condition: LFO 2 aimed
    // at 53 with depth 20 gives poly glide 1, but the same routing in MONO or without the depth
    // gives 0. Version 8 with glide time 10 gives 0, whereas version 4 gives 1, because only older
    // states are derived.
    const Case cases[] {
        { "LFO 2 on glide", 5, { { kLfo2Depth, 20.0 }, { kLfo2Dest, kGlideDestination } }, 1.0f },
        { "LFO 2 on glide in MONO", 5, { { kVoiceMode, 0.0 }, { kLfo2Depth, 20.0 }, { kLfo2Dest, kGlideDestination } }, 0.0f },
        { "LFO 2 on glide at depth 0", 5, { { kLfo2Dest, kGlideDestination } }, 0.0f },
        { "glide time", 4, { { 91, 10.0 } }, 1.0f },
        { "individual oscillator glide", 7, { { kVoiceGlideMode, 1.0 }, { kOsc2Glide, 5.0 } }, 1.0f },
        { "individual mode ignores the shared glide", 7, { { kVoiceGlideMode, 1.0 }, { 91, 10.0 } }, 0.0f },
        { "matrix row on glide", 5, { { kMatrix01Source, 1.0 }, { kMatrix01Source + 1, kGlideDestination }, { kMatrix01Source + 2, 10.0 } }, 1.0f },
        { "matrix row without depth", 5, { { kMatrix01Source, 1.0 }, { kMatrix01Source + 1, kGlideDestination } }, 0.0f },
        { "newer states keep their own", 8, { { 91, 10.0 } }, 0.0f },
    };
    for (const auto& c : cases)
    {
        const auto r = read (versionTree (c.version, c.values));
        ASSERT_TRUE (r.accepted) << c.what;
        EXPECT_EQ (r.values[kPolyGlide], c.polyGlide) << c.what;
    }
}

TEST (ProcessorStateReader, ReadsTheEffectOrderAndTheStepGrid)
{
    // The reversed-looking default is not assumed: the text is parsed and compared element by
    // element with the order it spells.
    const auto r = read (withProperty (versionTree (17), "rackOrder", "0,1,2,3,4"));
    ASSERT_TRUE (r.accepted);
    EXPECT_EQ (r.order, (dsp::RackOrder { 0, 1, 2, 3, 4 }));

    // filter.env.amount: minimum -100, step 0.1
    EXPECT_TRUE (read (versionTree (17, { { kFilterEnvAmount, -99.8999995 } })).accepted);
    // Values must sit on the step grid within a small tolerance. The one above misses -99.9 by
    // 0.0000005 and passes; -99.85 lies halfway between -99.9 and -99.8 and is refused.
    EXPECT_FALSE (read (versionTree (17, { { kFilterEnvAmount, -99.85 } })).accepted);
    // osc1.type as a bool and as a 64-bit integer
    auto tree = versionTree (17);
    // Child 0 holds parameter 0, as the read of values[0] below shows. Setting the property again
    // replaces the bool, so one tree serves both types.
    tree.getChild (0).setProperty ("value", true, nullptr);
    EXPECT_TRUE (read (tree).accepted);
    tree.getChild (0).setProperty ("value", juce::int64 (3), nullptr);
    EXPECT_EQ (read (tree).values[0], 3.0f);
}

TEST (ProcessorStateReader, RejectsEveryRuleBreach)
{
    // Proves that the plain version 17 tree is accepted, so a refusal below comes from the breach
    // and not from the base tree.
    ASSERT_TRUE (read (versionTree (17)).accepted);
    for (const auto& [what, make] : test::rejectedStateTrees())
    {
        const auto r = read (make());
        EXPECT_FALSE (r.accepted) << what;
        EXPECT_EQ (r.values[0], -12345.0f) << what << ": values written by a rejected read";
    }
}

TEST (ProcessorStateReader, SeparatesHostAndPresetProperties)
{
    const auto v17 = [] { return versionTree (17); };
    EXPECT_TRUE (read (withProperty (v17(), "name", "Bass"), true).accepted);
    EXPECT_TRUE (read (withProperty (v17(), "macroNamesV1", "[\"A\",\"B\",\"C\",\"D\"]"), true).accepted);
    // Each of these belongs to the host's state alone: the same tree must pass in host mode and
    // fail in preset mode.
    for (const auto* hostOnly : { "lightCpuMode", "oneNoteV13", "performanceModWheel" })
    {
        // The names are compared as juce::String because comparing the char pointers would compare
        // addresses. Each property gets a value of its own type, so that the refusal in preset
        // mode is due to the mode.
        const juce::var value = juce::String (hostOnly) == "lightCpuMode" ? juce::var (true)
                              : juce::String (hostOnly) == "oneNoteV13"   ? juce::var (tarvelo::test::enginePerformanceText (60))
                                                                          : juce::var (0.5);
        EXPECT_TRUE (read (withProperty (v17(), hostOnly, value), false).accepted) << hostOnly;
        EXPECT_FALSE (read (withProperty (v17(), hostOnly, value), true).accepted) << hostOnly;
    }
    PresetSelection selection;
    selection.hasPreset = true;
    selection.name = "Bass";
    selection.category = "BASS";
    const auto encoded = encodePresetSelection (selection);
    // Shows that the encoded text is well formed before it is used to test the mode rule.
    ASSERT_TRUE (decodePresetSelection (encoded, selection));
    EXPECT_TRUE (read (withProperty (v17(), "presetSelection", encoded), false).accepted);
    EXPECT_FALSE (read (withProperty (v17(), "presetSelection", encoded), true).accepted);
}
} // namespace tarvelo::state
