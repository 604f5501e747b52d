/*
 * Checks how one global set of sources is derived from the controllers and the records of the
 * voices. The global update picks the active voice with the newest stamp and copies its sources,
 * and it keeps following that record after the voice ends. Until a voice has been chosen, or after
 * a reset, the mod wheel and macros come straight from the controllers. Macro values and the key
 * tracking centre are updated by a separate call, which the tests make before the global update.
 */
#include "engine/modulation/ModulationSourceSet.h"

#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvelo::dsp
{
namespace
{
using S = ModulationSources;
using Voices = std::array<ModulationSourceSet::VoiceActivity, ModulationSourceSet::kVoices>;
// LFO outputs run from -1 to 1 and are stored as 0 to 1, so an output of 0 becomes 0.5.
constexpr std::array<float, 3> kCentredLfos { 0.0f, 0.0f, 0.0f };
} // namespace

TEST (ModulationSourceSet, WithoutAVoiceTheControllersAreFollowedDirectly)
{
    ModulationSourceSet set;
    ASSERT_TRUE (set.prepare (48000.0));
    // Macros arrive as percentages and are clamped: 50 gives 0.5, 150 gives 1, -5 gives 0, and NaN
    // counts as 0.
    set.updateMacroAndKeyTrack ({ 50.0f, 150.0f, -5.0f, std::numeric_limits<float>::quiet_NaN() }, 60.0f);
    set.updateGlobal ({ 1.0f, -1.0f, std::numeric_limits<float>::infinity() }, Voices {}, 0.3f);

    const auto& g = set.global();
    EXPECT_EQ (set.chosenVoice(), -1);
    EXPECT_EQ (g[S::kLfo1], 1.0f);
    EXPECT_EQ (g[S::kLfo2], 0.0f);
    EXPECT_EQ (g[S::kLfo3], 0.5f); // a non-finite output
    EXPECT_FLOAT_EQ (g[S::kModWheel], 0.3f);
    EXPECT_FLOAT_EQ (g[S::kModWheelTarget], 0.3f);
    EXPECT_FLOAT_EQ (g[S::kMacro1], 0.5f);
    EXPECT_EQ (g[S::kMacro1 + 1], 1.0f);
    EXPECT_EQ (g[S::kMacro1 + 2], 0.0f);
    EXPECT_EQ (g[S::kMacroTarget1 + 3], 0.0f);

    set.setComputedMacroValues ({ 0.9f, 0.0f, 0.0f, 0.0f });
    set.updateMacroAndKeyTrack ({ 10.0f, 0.0f, 0.0f, 0.0f }, 60.0f);
    set.updateGlobal (kCentredLfos, Voices {}, 0.3f);
    EXPECT_FLOAT_EQ (set.global()[S::kMacro1], 0.9f); // computed values win over the parameter
}

TEST (ModulationSourceSet, TheNewestActiveVoiceIsFollowedAndRememberedAfterItEnds)
{
    ModulationSourceSet set;
    set.prepare (48000.0);
    set.updateMacroAndKeyTrack ({}, 60.0f);
    // The two velocities differ, 0.2 and 0.5, which shows whose record was copied. The amp value
    // of 2 lies out of range on purpose and must arrive as 1.
    for (int v : { 2, 5 })
    {
        auto& record = set.voice (v);
        record[S::kVelocity] = 0.1f * static_cast<float> (v);
        record[S::kAftertouch] = 0.2f;
        record[S::kModWheel] = 0.7f;
        record[S::kMacro1 + 2] = 0.4f;
        record[S::kAmp] = 2.0f;
        record.setNote (84, 99);
    }
    set.voice (5)[S::kEnv2] = std::numeric_limits<float>::quiet_NaN();

    Voices voices {};
    voices[2] = { true, 7 };
    voices[5] = { true, 7 }; // equal stamps: the higher voice
    set.updateGlobal (kCentredLfos, voices, 0.0f);
    const auto& g = set.global();
    EXPECT_EQ (set.chosenVoice(), 5);
    EXPECT_FLOAT_EQ (g[S::kVelocity], 0.5f);
    EXPECT_EQ (g[S::kAmp], 1.0f);
    EXPECT_EQ (g[S::kEnv2], 0.0f); // non-finite keeps the previous value
    EXPECT_FLOAT_EQ (g[S::kAftertouch], 0.2f);
    // The wheel value comes from the voice's record, not from the 0 passed to the update.
    EXPECT_FLOAT_EQ (g[S::kModWheel], 0.7f);
    EXPECT_FLOAT_EQ (g[S::kMacro1 + 2], 0.4f);
    // Note 84 lies 24 above the centre of 60, which gives 0.5 + 24 / 48 = 1.
    EXPECT_EQ (g[S::kKeyTrack], 1.0f);
    EXPECT_EQ (g[S::kRandom], set.voice (5)[S::kRandom]);

    // Stamp 8 is newer than 7, so the lower voice now wins; the voice index matters just for ties.
    voices[2] = { true, 8 };
    {
        tarvelo::test::RealtimeGuard guard;
        set.updateMacroAndKeyTrack ({}, 61.0f);
        set.updateGlobal (kCentredLfos, voices, 0.0f);
        EXPECT_EQ (guard.counts().allocations, 0u);
        EXPECT_EQ (guard.counts().locks, 0u);
    }
    EXPECT_EQ (set.chosenVoice(), 2);

    set.voice (2)[S::kVelocity] = 0.9f;
    // The record is read again on each update, so the new velocity arrives although the voice has
    // ended. The wheel argument of 1 is still ignored.
    set.updateGlobal (kCentredLfos, Voices {}, 1.0f); // all ended: still voice 2's record
    EXPECT_EQ (set.chosenVoice(), 2);
    EXPECT_FLOAT_EQ (set.global()[S::kVelocity], 0.9f);
    EXPECT_FLOAT_EQ (set.global()[S::kModWheel], 0.7f);

    // Forgets the chosen voice, after which the wheel argument is followed again.
    set.reset();
    set.updateGlobal (kCentredLfos, Voices {}, 1.0f);
    EXPECT_EQ (set.chosenVoice(), -1);
    EXPECT_EQ (set.global()[S::kModWheel], 1.0f);
}

TEST (ModulationSourceSet, TheKeyTrackingCentreReachesEveryRecord)
{
    ModulationSourceSet set;
    // The note is set before the centre, so the later update has to recompute key tracking. The
    // centre 47.6 rounds to 48, and 0.5 + 24 / 48 = 1. A NaN centre falls back to 60, giving 0.5 +
    // 12 / 48 = 0.75.
    set.voice (1).setNote (72, 0);
    set.updateMacroAndKeyTrack ({}, 47.6f);
    EXPECT_EQ (set.voice (1).keyTrackCentre, 48);
    EXPECT_FLOAT_EQ (set.voice (1)[S::kKeyTrack], 1.0f);
    EXPECT_EQ (set.global().keyTrackCentre, 48);
    set.updateMacroAndKeyTrack ({}, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (set.voice (1).keyTrackCentre, 60);
    EXPECT_FLOAT_EQ (set.voice (1)[S::kKeyTrack], 0.75f);
}
} // namespace tarvelo::dsp
