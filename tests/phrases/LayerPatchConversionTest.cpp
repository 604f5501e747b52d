/*
 * Tests how stored layer presets and sound recipes become a dsp::VoicePatch. Preset values are a
 * flat float array in parameter order; the helpers start from the parameter defaults and replace
 * entries by parameter id, and convertLayerPresetValues turns the array into a patch. The first
 * tests check the preset table and its lookup, the next ones the conversion with its clamping. The
 * recipe tests cover applyRecipeToPatch, which changes a patch the caller supplies, and the last
 * test covers the release time and curve taken from either kind.
 */
#include "phrases/LayerPatchConversion.h"

#include "engine/render/ParameterReader.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
using Values = std::array<float, kLayerPresetValueCount>;

// Copies the leading entries of the parameter defaults, which works because a preset stores its
// values in the same order as the parameter table.
Values defaults()
{
    Values v {};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = state::kParameterDefaults[i];
    return v;
}

// Values are written raw, with no range check, so a test can hand the conversion numbers outside
// the parameter limits.
Values with (std::initializer_list<std::pair<const char*, float>> settings)
{
    auto v = defaults();
    for (const auto& [id, value] : settings)
    {
        const auto index = dsp::ParameterReader::indexOf (id);
        // An id that is not found, or that lies past the preset values, fails the test by name;
        // the condition after it is still needed because EXPECT_TRUE carries on and the write
        // would go out of bounds.
        EXPECT_TRUE (index >= 0 && index < kLayerPresetValueCount) << id;
        if (index >= 0 && index < kLayerPresetValueCount)
            v[static_cast<std::size_t> (index)] = value;
    }
    return v;
}

// Reads one digest per line. A missing file gives an empty list, which the size ASSERT in the
// caller turns into a failure before an element is read.
std::vector<std::string> committedDigests()
{
    std::ifstream in (QUORVANE_TEST_FIXTURES "/../../tools/layer_preset_digests.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline (in, line);)
        lines.push_back (line);
    return lines;
}

// Tells whether value is low plus a whole number of steps. With low 0 and step 0.5, 1.5 gives k =
// 3 and passes, 1.6 gives 3.2 and fails. The tolerance of 0.001 step absorbs float rounding.
bool onGrid (float value, float low, float step)
{
    // A step of zero or less means a continuous parameter, and the early return also avoids
    // dividing by zero.
    if (step <= 0.0f)
        return true;
    const auto k = (value - low) / step;
    return std::abs (k - std::round (k)) <= 0.001f;
}

TEST (LayerSoundPresets, RowsHoldValidValuesAndTheCommittedDigests)
{
    const auto digests = committedDigests();
    ASSERT_EQ (digests.size(), kLayerSoundPresets.size());
    std::set<std::string> seenDigests;
    std::set<std::pair<int, std::string>> seenNames;
    for (std::size_t r = 0; r < kLayerSoundPresets.size(); ++r)
    {
        const auto& preset = kLayerSoundPresets[r];
        // The table is sorted by layer: rows 0 to 9 are layer 0, 10 to 19 layer 1, and the rest
        // layer 2. The lookup by 10 * layer + row depends on this.
        EXPECT_EQ (preset.layer, static_cast<int> (r < 10 ? 0 : (r < 20 ? 1 : 2))) << r;
        EXPECT_EQ (preset.digest, digests[r]) << r;
        EXPECT_EQ (preset.digest.size(), 64u) << r;
        // Lower case hex is required, so a digest written in upper case fails here.
        EXPECT_EQ (preset.digest.find_first_not_of ("0123456789abcdef"), std::string_view::npos) << r;
        EXPECT_TRUE (seenDigests.insert (std::string (preset.digest)).second) << r;
        // Names have to be unique within a layer; two layers may share one.
        EXPECT_TRUE (seenNames.insert ({ preset.layer, std::string (preset.name) }).second) << r;
        for (std::size_t i = 0; i < preset.values.size(); ++i)
        {
            const auto v = preset.values[i];
            // The finite check comes first so that a NaN or infinity stops the chain before the
            // range and grid checks.
            EXPECT_TRUE (std::isfinite (v) && v >= state::kParameterMinima[i] && v <= state::kParameterMaxima[i]
                         && onGrid (v, state::kParameterMinima[i], state::kParameterSteps[i]))
                << "preset " << r << " parameter " << state::kParameterIds[i];
        }
    }
}

TEST (LayerSoundPresets, RowRangesPerLayer)
{
    const dsp::VoicePatch untouched {};
    struct Case { int layer, row; bool converts; };
    // Layer 2 has eleven rows and the others ten. The refused rows matter because their plain
    // index would still hit the table: layer 0 row 10 gives 10, the first row of layer 1, and
    // layer 3 row 0 gives 30, the last row of layer 2.
    for (const auto& c : { Case { 2, 10, true }, Case { 0, 10, false }, Case { 1, 10, false }, Case { 3, 0, false },
                           Case { -1, 0, false }, Case { 0, -1, false }, Case { 1, 9, true }, Case { 0, 0, true } })
    {
        auto patch = untouched;
        patch.drift = 0.123; // a marker the conversion would overwrite
        EXPECT_EQ (fillPatchFromLayerPreset (c.layer, c.row, patch), c.converts) << c.layer << "/" << c.row;
        if (c.converts)
            EXPECT_EQ (patch.drift, convertLayerPresetValues (kLayerSoundPresets[static_cast<std::size_t> (10 * c.layer + c.row)].values).drift);
        else
            EXPECT_EQ (patch.drift, 0.123);
    }
    for (int layer = 0; layer < 3; ++layer)
        for (int row = 0; row <= (layer == 2 ? 10 : 9); ++row)
        {
            dsp::VoicePatch patch;
            EXPECT_TRUE (fillPatchFromLayerPreset (layer, row, patch));
        }
}

TEST (LayerPatchConversion, FilterModesSourcesAndGlide)
{
    // The result for filter 2 depends on the mode of filter 1: the same filter2.mode of 1 becomes
    // 0 when filter.mode is 1 and stays 1 when it is 0.
    EXPECT_EQ (convertLayerPresetValues (with ({ { "filter.mode", 1 }, { "filter2.mode", 1 } })).filter2Mode, 0);
    EXPECT_EQ (convertLayerPresetValues (with ({ { "filter.mode", 0 }, { "filter2.mode", 1 } })).filter2Mode, 1);
    // Source 0 defers to the link switch, giving 1 when linked and 2 when not. Other sources skip
    // the switch: 4 becomes 3.
    EXPECT_EQ (convertLayerPresetValues (with ({ { "filter2.env.source", 0 }, { "filter2.env.link", 1 } })).filter2EnvSource, 1);
    EXPECT_EQ (convertLayerPresetValues (with ({ { "filter2.env.source", 0 }, { "filter2.env.link", 0 } })).filter2EnvSource, 2);
    EXPECT_EQ (convertLayerPresetValues (with ({ { "filter2.env.source", 4 } })).filter2EnvSource, 3);
    // Glide is not linear: both points lie on 2 * (v / 100)^2, which is 0.5 at 50 and 2.0 at 100.
    EXPECT_DOUBLE_EQ (convertLayerPresetValues (with ({ { "voice.glide", 50 } })).glideSeconds, 0.5);
    EXPECT_DOUBLE_EQ (convertLayerPresetValues (with ({ { "voice.glide", 100 } })).glideSeconds, 2.0);
    EXPECT_DOUBLE_EQ (convertLayerPresetValues (with ({ { "osc2.glide", 50 } })).oscGlideSeconds[1], 0.5);
}

TEST (LayerPatchConversion, OutOfRangeValuesAreClamped)
{
    const auto high = convertLayerPresetValues (with ({ { "osc1.type", 11 }, { "osc1.octave", 5 }, { "osc1.pan", 300 },
        { "osc1.voices", 20 }, { "osc1.level", 4 }, { "filter.frequency", 90000 }, { "filter.drive", 80 },
        { "filter3.mode", 12 }, { "filter3.resonance", 500 }, { "amp.attack", 30 }, { "amp.sustain", 2 },
        { "filter.env.source", 9 }, { "engine.drift.rate", 400 }, { "voice.glide", 300 } }));
    EXPECT_EQ (high.oscillators[0].type, 7);
    EXPECT_EQ (high.oscillators[0].octave, 2);
    EXPECT_DOUBLE_EQ (high.oscillators[0].pan, 1.0);
    EXPECT_EQ (high.oscillators[0].unisonVoices, 8);
    // The level is in decibels and stops at +2: 10^(2 / 20) is 1.2589254.
    EXPECT_NEAR (high.oscillators[0].level, 1.2589254, 1e-7);
    EXPECT_DOUBLE_EQ (high.filter1Cutoff, 20000.0);
    EXPECT_DOUBLE_EQ (high.filter1Drive, 36.0);
    EXPECT_EQ (high.filter3Mode, 9);
    EXPECT_DOUBLE_EQ (high.filter3Resonance, 1.0);
    EXPECT_FLOAT_EQ (high.ampEnv.attack, 10.0f);
    EXPECT_FLOAT_EQ (high.ampEnv.sustain, 1.0f);
    EXPECT_EQ (high.filter1EnvSource, 5);
    EXPECT_DOUBLE_EQ (high.driftRate, 1.0);
    // 300 gives the same 2.0 seconds as 100, so the limit applies before the curve; squaring 300
    // first would give 18.
    EXPECT_DOUBLE_EQ (high.glideSeconds, 2.0);
    const auto low = convertLayerPresetValues (with ({ { "osc1.type", -3 }, { "osc1.voices", -2 },
        { "filter.frequency", 1 }, { "amp.release", -1 }, { "filter2.env.source", -4 }, { "filter2.env.link", 0 } }));
    EXPECT_EQ (low.oscillators[0].type, 0);
    EXPECT_EQ (low.oscillators[0].unisonVoices, 1);
    EXPECT_DOUBLE_EQ (low.filter1Cutoff, 20.0);
    EXPECT_FLOAT_EQ (low.ampEnv.release, 0.0f);
    // -4 is treated as source 0, so the link switch decides, and with the link off the answer is
    // 2.
    EXPECT_EQ (low.filter2EnvSource, 2);
}

TEST (LayerPatchConversion, TheModSourceFlagsAreOffAndTheVintageBytesKeepTheirDefaults)
{
    const auto p = convertLayerPresetValues (with ({ { "filter.mode", 2 } }));
    EXPECT_FALSE (p.filter3EnvIsModSource || p.env1IsModSource || p.env2IsModSource);
    // The vintage members are compared with a fresh patch, not with fixed numbers, so a change of
    // the defaults does not break this test.
    EXPECT_EQ (p.filter1Vintage, dsp::VoicePatch {}.filter1Vintage);
    EXPECT_EQ (p.filter2Vintage, dsp::VoicePatch {}.filter2Vintage);
}

TEST (RecipePatchMapping, DetuneAndGain)
{
    // The same recipe and patch go through several calls, so each step starts from what the one
    // before it left.
    SoundRecipe recipe;
    recipe.detune = 0.0f;
    recipe.oscLevel = 0.3f;
    dsp::VoicePatch patch;
    applyRecipeToPatch (recipe, layerGainDb (recipe), patch);
    // Without detune the second oscillator is silent, at exactly zero.
    EXPECT_EQ (patch.oscillators[1].level, 0.0);
    recipe.detune = 10.0f;
    applyRecipeToPatch (recipe, 0.0f, patch);
    // The detune is split evenly around the pitch: 10 cents become -5 and +5. The second
    // oscillator, silenced by the call before, gets its level back.
    EXPECT_DOUBLE_EQ (patch.oscillators[0].fineCents, -5.0);
    EXPECT_DOUBLE_EQ (patch.oscillators[1].fineCents, 5.0);
    EXPECT_NEAR (patch.oscillators[1].level, 0.45, 1e-6);
    recipe.gain = 2.0f;
    applyRecipeToPatch (recipe, layerGainDb (recipe), patch);
    // A gain of 2 is 20 * log10(2) = 6.0206 dB, and this number arrives as the drive of filter 1.
    EXPECT_NEAR (patch.filter1Drive, 6.0206, 1e-4);
    recipe.gain = 0.5f;
    // Half gain would be about -6 dB; the result is held at 0, so a quiet recipe gives no negative
    // drive.
    EXPECT_EQ (layerGainDb (recipe), 0.0f);
}

TEST (RecipePatchMapping, MembersItDoesNotNameStayAsTheCallersPatchHadThem)
{
    // The members below get unusual values so that a mapping which started from a fresh patch
    // would show up at once.
    dsp::VoicePatch caller;
    caller.oscillators[0].wavetableIndex = 4;
    caller.oscillators[1].wavetablePosition = 0.25f;
    caller.drift = 0.7;
    caller.glideSeconds = 1.5;
    caller.filter2Mode = 2;
    caller.filter2Cutoff = 321.0;
    caller.filter3Mode = 6;
    caller.filter2Env.attack = 3.0f;
    caller.env1.decay = 4.0f;
    caller.filter2EnvSource = 5;
    caller.env2IsModSource = true;
    auto mapped = caller;
    SoundRecipe recipe;
    recipe.detune = 4.0f;
    applyRecipeToPatch (recipe, 2.0f, mapped);
    EXPECT_EQ (mapped.oscillators[0].wavetableIndex, 4);
    EXPECT_EQ (mapped.oscillators[1].wavetableIndex, 4); // oscillator 2 starts as a copy of oscillator 1
    EXPECT_EQ (mapped.oscillators[2].wavetablePosition, caller.oscillators[2].wavetablePosition);
    EXPECT_EQ (mapped.drift, 0.7);
    EXPECT_EQ (mapped.glideSeconds, 1.5);
    EXPECT_EQ (mapped.filter2Mode, 2);
    EXPECT_EQ (mapped.filter2Cutoff, 321.0);
    EXPECT_EQ (mapped.filter3Mode, 6);
    EXPECT_EQ (mapped.filter2Env.attack, 3.0f);
    EXPECT_EQ (mapped.env1.decay, 4.0f);
    EXPECT_EQ (mapped.filter2EnvSource, 5);
    EXPECT_TRUE (mapped.env2IsModSource);
    // From here on the members are ones the mapping does set, with fixed values or, for the
    // release, with the value of the recipe.
    EXPECT_EQ (mapped.oscillators[2].type, 5);
    EXPECT_EQ (mapped.filter1EnvSource, 1);
    EXPECT_FLOAT_EQ (mapped.filter1Env.attack, 0.001f);
    EXPECT_FLOAT_EQ (mapped.filter1Env.release, recipe.release);
}

TEST (LayerRelease, FromPresetAndRecipe)
{
    dsp::VoicePatch patch;
    patch.ampEnv.release = 1.25f;
    patch.ampEnv.releaseCurve = -0.5f;
    EXPECT_EQ (releaseOfPreset (patch).seconds, 1.25f);
    EXPECT_EQ (releaseOfPreset (patch).curve, -0.5f);
    SoundRecipe recipe;
    recipe.release = 0.8f;
    EXPECT_EQ (releaseOfRecipe (recipe).seconds, 0.8f);
    // The release curve comes out as 0 for a recipe, while a preset hands on the curve of its amp
    // envelope.
    EXPECT_EQ (releaseOfRecipe (recipe).curve, 0.0f);
}
} // namespace
} // namespace tarvelo::onenote
