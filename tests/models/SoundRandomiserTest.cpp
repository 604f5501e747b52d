/*
 * Checks which parameters the sound randomiser picks and which values it rolls for them. The first
 * test looks at the list of parameter indices, the second at whole rolls made from seeds. rangeOf
 * states the limits a second time, apart from the code under test, so a changed range has to be
 * changed here as well.
 */
#include "models/SoundRandomiser.h"

#include "parameters/ParameterLookup.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace tarvelo::state
{
namespace
{
struct Range
{
    float low, high;
};

// Each randomised id's drawing range, by the shape of its id.
Range rangeOf (const std::string& id)
{
    // The size test comes first because the subtraction would wrap round for an id shorter than
    // the suffix.
    const auto ends = [&] (const std::string& suffix)
    { return id.size() >= suffix.size() && id.compare (id.size() - suffix.size(), suffix.size(), suffix) == 0; };
    if (ends (".type")) return { 0, 7 };
    if (ends (".octave")) return { -1, 1 };
    if (ends (".fine")) return { -12, 12 };
    if (ends (".pan")) return { -30, 30 };
    if (ends (".unison")) return { 0, 45 };
    if (ends (".spread")) return { 0, 15 };
    if (ends (".level")) return { 0.25f, 0.65f };
    if (ends (".wavetable.position")) return { 0, 1 };
    if (ends (".frequency")) return { 180, 12000 };
    if (ends (".attack")) return { 0.003f, 0.8f };
    if (ends (".decay")) return { 0.05f, 1.5f };
    if (ends (".sustain")) return { 0.2f, 0.9f };
    if (ends (".release")) return { 0.08f, 1.6f };
    if (ends (".rate")) return { 0.25f, 8 };
    // Any ending not matched above arrives here, so a new kind of randomised id needs a line of
    // its own or it is held to 0 to 35.
    return { 0, 35 }; // LFO depth
}
} // namespace

TEST (SoundRandomiser, DrawsTheFiftySevenSoundParametersInTableOrder)
{
    const auto indices = SoundRandomiser::randomisedParameters();
    ASSERT_EQ (indices.size(), size_t (SoundRandomiser::kNumRandomisedParameters));
    EXPECT_TRUE (std::is_sorted (indices.begin(), indices.end()));
    // A matching ending is not enough to be drawn: filter.env.curve.attack is kept although
    // amp.attack is randomised.
    for (const char* kept : { "filter.env.curve.attack", "osc1.semitone", "osc1.voices", "filter.env.amount",
                              "delay.mix", "reverb.decay", "matrix01.depth", "macro1.value", "osc1.mode", "lfo1.shape" })
        EXPECT_EQ (std::count (indices.begin(), indices.end(), parameterIndexOf (juce::String (kept))), 0) << kept;
    for (const char* drawn : { "osc3.wavetable.position", "filter3.frequency", "aux2.env.release", "amp.attack", "lfo3.depth" })
        EXPECT_EQ (std::count (indices.begin(), indices.end(), parameterIndexOf (juce::String (drawn))), 1) << drawn;
}

TEST (SoundRandomiser, EachSeedGivesOneRollWithinTheRanges)
{
    EXPECT_EQ (SoundRandomiser::roll (42).size(), size_t (SoundRandomiser::kNumRandomisedParameters));
    int differing = 0;
    for (std::int64_t seed : { 0ll, 1ll, 42ll, -7ll, 0x7fffffffffffll })
    {
        const auto a = SoundRandomiser::roll (seed);
        const auto b = SoundRandomiser::roll (seed);
        const auto other = SoundRandomiser::roll (seed + 1);
        for (size_t k = 0; k < a.size(); ++k)
        {
            EXPECT_EQ (a[k].parameterIndex, b[k].parameterIndex);
            EXPECT_EQ (a[k].plainValue, b[k].plainValue);
            differing += a[k].plainValue != other[k].plainValue ? 1 : 0;
            const auto id = std::string (kParameterIds[size_t (a[k].parameterIndex)]);
            const auto range = rangeOf (id);
            // The allowance grows with the bound: 0.12 at 12000, but 0.00001 for bounds up to 1.
            const auto slack = [] (float bound) { return 1e-5f * std::max (1.0f, std::abs (bound)); };
            EXPECT_GE (a[k].plainValue, range.low - slack (range.low)) << id;
            EXPECT_LE (a[k].plainValue, range.high + slack (range.high)) << id;
            if (id.find (".type") != std::string::npos || id.find (".octave") != std::string::npos)
                EXPECT_EQ (a[k].plainValue, std::round (a[k].plainValue)) << id;
        }
    }
    // Five seeds with 57 draws each give 285 comparisons, of which more than 200 must differ.
    // Types and octaves are whole numbers from short ranges, so some repeats are expected.
    EXPECT_GT (differing, 5 * 40); // neighbouring seeds differ almost everywhere
}
} // namespace tarvelo::state
