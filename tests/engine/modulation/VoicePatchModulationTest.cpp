/*
 * Checks the trip from a patch to the flat array of modulation values and back, and the muting of
 * oscillators by layer channel. buildModulationBase fills the array, a test may change entries,
 * and applyModulatedValuesToPatch writes them over a copy of the source patch's settings. The
 * numeric indices are the destination numbers, so a renumbering breaks these tests.
 */
#include "engine/modulation/VoicePatchModulation.h"

#include <gtest/gtest.h>

namespace tarvelo::dsp
{
TEST (VoicePatchModulation, BaseValuesComeFromThePatchAndGoBackUnchanged)
{
    VoicePatch patch;
    patch.filter1Cutoff = 1300.0;
    patch.filter3Drive = 6.0;
    patch.oscillators[1].pan = -0.5;
    patch.oscillators[2].octave = -2;
    patch.oscillators[0].wavetablePosition = 0.25f;
    patch.oscGlideSeconds[2] = 0.125;
    patch.env2.release = 3.0f;

    ModulationValues values;
    buildModulationBase (values, patch);
    EXPECT_EQ (values[0], 1300.0f);
    EXPECT_EQ (values[66], 6.0f);
    EXPECT_EQ (values[7], -0.5f);
    EXPECT_EQ (values[101], -2.0f);
    EXPECT_EQ (values[61], 0.25f);
    EXPECT_EQ (values[56], 0.125f);
    EXPECT_EQ (values[97], 3.0f);
    // The array stores floats, so the double default is narrowed first; otherwise the exact
    // comparison would fail.
    EXPECT_EQ (values[9], static_cast<float> (0.71320194));
    EXPECT_EQ (values[74], 0.01f); // amp attack

    VoicePatch out;
    applyModulatedValuesToPatch (out, values, patch, { true, true });
    EXPECT_EQ (out.filter1Cutoff, 1300.0);
    EXPECT_EQ (out.oscillators[2].octave, -2);
    EXPECT_EQ (out.env2.release, 3.0f);
}

TEST (VoicePatchModulation, ModulatedValuesReplaceTheFieldsAndFlagsGateTimesAndOctaves)
{
    VoicePatch patch;
    ModulationValues values;
    buildModulationBase (values, patch);
    values[0] = 4000.0f;  // filter 1 cutoff
    values[13] = 12.5f;   // osc 2 fine
    values[53] = 1.5f;    // glide
    values[75] = 2.0f;    // amp decay
    values[100] = 1.6f;   // osc 2 octave
    values[99] = -3.0f;   // osc 1 octave beyond the range

    VoicePatch out;
    // With both flags off, cutoff, fine and glide still follow the array, but the envelope time
    // and the octave keep the patch's values.
    applyModulatedValuesToPatch (out, values, patch, {});
    EXPECT_EQ (out.filter1Cutoff, 4000.0);
    EXPECT_EQ (out.oscillators[1].fineCents, 12.5);
    EXPECT_EQ (out.glideSeconds, 1.5);
    EXPECT_EQ (out.ampEnv.decay, patch.ampEnv.decay);
    EXPECT_EQ (out.oscillators[1].octave, 0);

    applyModulatedValuesToPatch (out, values, patch, { true, true });
    EXPECT_EQ (out.ampEnv.decay, 2.0f);
    // Octaves are rounded, not truncated: 1.6 becomes 2.
    EXPECT_EQ (out.oscillators[1].octave, 2);
    // -3 is limited to the lowest octave, -2.
    EXPECT_EQ (out.oscillators[0].octave, -2);
}

TEST (VoicePatchModulation, RoleRoutingKeepsOneOscillatorPerLayerChannel)
{
    const VoicePatch patch;
    // Pairs of layer channel and the oscillator index that stays audible; channels 1 and 2 are
    // crossed, so the index is not simply channel minus one.
    const std::pair<int, int> cases[] = { { 1, 1 }, { 2, 0 }, { 3, 2 } };
    for (const auto& [channel, kept] : cases)
    {
        VoicePatch routed = patch;
        applyOneNoteRoleRouting (channel, routed);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ (routed.oscillators[static_cast<std::size_t> (n)].level, n == kept ? patch.oscillators[static_cast<std::size_t> (n)].level : 0.0)
                << channel << " " << n;
    }
    // A channel without a role must leave the level alone.
    VoicePatch other = patch;
    applyOneNoteRoleRouting (4, other);
    EXPECT_EQ (other.oscillators[0].level, patch.oscillators[0].level);
}
} // namespace tarvelo::dsp
