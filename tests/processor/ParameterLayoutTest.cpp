/*
 * Pins down what the parameter tree exposes to a host: index order, range mappings, defaults,
 * choice lists, display names and value texts. Each test builds its own ParameterTreeHost, turns
 * an id string into an index with indexOf and inspects the parameter object at that index. Most
 * tests walk a local table of cases, and the id is streamed into the failure message so a broken
 * row can be told from its neighbours. No state passes from one test to another.
 */
#include "processor/ParameterLayout.h"

#include "support/ParameterTreeHost.h"
#include "parameters/ParameterChoices.h"
#include "parameters/ParameterLookup.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

namespace tarvelo::state::test
{
namespace
{
// The result goes straight into host.parameter and array subscripts without a check, so an id used
// in these tests has to exist in the parameter table.
int indexOf (const char* id)
{
    return parameterIndexOf (std::string_view (id));
}
} // namespace

// The size is asserted rather than expected because the loop below dereferences the entry at every
// index up to kNumParameters.
TEST (ParameterLayout, TreeHoldsEveryParameterInIndexOrderUnderItsId)
{
    ParameterTreeHost host;
    ASSERT_EQ (host.getParameters().size(), kNumParameters);
    for (int i = 0; i < kNumParameters; ++i)
    {
        const auto id = parameterIdText (i);
        EXPECT_EQ (host.getParameters()[i]->getParameterIndex(), i);
        // Compares addresses, so looking a parameter up by id and by index must reach the same
        // object, not merely two with equal values.
        EXPECT_EQ (host.tree.getParameter (id), &host.parameter (i)) << "index " << i;
        EXPECT_NE (host.tree.getRawParameterValue (id), nullptr) << "index " << i;
        EXPECT_TRUE (host.parameter (i).isAutomatable());
        EXPECT_FALSE (host.parameter (i).isMetaParameter());
        EXPECT_FALSE (host.parameter (i).isOrientationInverted());
        EXPECT_EQ (host.parameter (i).getCategory(), juce::AudioProcessorParameter::genericParameter);
    }
}

// Position 0.5 tells a curved range from a linear one, which the end points alone cannot do.
// Tolerances grow with the expected value because float rounding does; a tolerance of 0 demands
// exactly zero, so the centre of those bipolar ranges may not drift.
TEST (ParameterLayout, MappingsAtTheMiddlePosition)
{
    ParameterTreeHost host;
    struct Case { const char* id; float atHalf; float tolerance; };
    for (const auto c : { Case { "amp.attack", 0.0990099f, 1.0e-6f },
                          Case { "filter2.frequency", 632.456f, 1.0e-3f },
                          Case { "filter3.frequency", 632.456f, 1.0e-3f },
                          Case { "reverb.damp", 3464.10f, 1.0e-2f },
                          Case { "filter.frequency", 1268.75f, 1.0e-3f },
                          Case { "delay.time", 375.0f, 1.0e-3f },
                          Case { "reverb.decay", 3.0f, 1.0e-4f },
                          Case { "mod.rate", 1.0f, 1.0e-4f },
                          Case { "lfo1.rate", 2.0f, 1.0e-4f },
                          Case { "lfo3.rate", 2.0f, 1.0e-4f },
                          Case { "arp.rateHz", 8.0f, 1.0e-4f },
                          Case { "filter.env.amount", 0.0f, 0.0f },
                          Case { "osc1.fine", 0.0f, 0.0f },
                          Case { "lfo2.phase.position", 180.0f, 1.0e-4f } })
        EXPECT_NEAR (host.parameter (indexOf (c.id)).convertFrom0to1 (0.5f), c.atHalf, c.tolerance) << c.id;

    // This range uses the framework's plain skew, where the proportion is raised to 1 / skew. At
    // 0.5 that is 0.5^(1 / 0.3), about 0.0992, and 1000 + 19000 * 0.0992 gives roughly 2885.
    const auto& tone = host.parameter (indexOf ("reverb.tone")).getNormalisableRange();
    EXPECT_FLOAT_EQ (tone.skew, 0.3f);
    EXPECT_FALSE (tone.symmetricSkew);
    EXPECT_NEAR (tone.convertFrom0to1 (0.5f), 1000.0f + 19000.0f * std::pow (0.5f, 1.0f / 0.3f), 1.0e-2f);
}

// The envelope time curve has to hit both ends exactly, 0 to 0 and 1 to 10, in both directions.
// Times beyond the end clamp, so 25 gives position 1.
TEST (ParameterLayout, EnvelopeTimeEnds)
{
    ParameterTreeHost host;
    const auto& release = host.parameter (indexOf ("aux2.env.release"));
    EXPECT_FLOAT_EQ (release.convertFrom0to1 (1.0f), 10.0f);
    EXPECT_FLOAT_EQ (release.convertFrom0to1 (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (release.convertTo0to1 (10.0f), 1.0f);
    EXPECT_FLOAT_EQ (release.convertTo0to1 (0.0f), 0.0f);
    // NaN needs its own handling: comparisons with it are false, so a clamp built on less-than
    // would pass it through to the host.
    EXPECT_FLOAT_EQ (release.convertTo0to1 (std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_FLOAT_EQ (release.convertTo0to1 (25.0f), 1.0f);
    // An interval of 0 means no step, so times are not snapped to a grid.
    EXPECT_EQ (release.getNormalisableRange().interval, 0.0f);
}

// These are the values a newly built parameter object holds, read in plain units rather than as a
// normalised position.
TEST (ParameterLayout, DefaultsOfTheParameterObjects)
{
    ParameterTreeHost host;
    struct Case { const char* id; float plain; };
    for (const auto c : { Case { "osc1.type", 1.0f }, Case { "osc2.type", 2.0f }, Case { "osc3.type", 0.0f },
                          Case { "osc1.fine", -7.0f }, Case { "osc3.fine", 7.0f }, Case { "osc1.level", 0.71320194f },
                          Case { "filter.frequency", 1300.0f }, Case { "voice.poly.glide", 1.0f }, Case { "filter2.env.source", 3.0f },
                          Case { "filter3.env.source", 3.0f }, Case { "filter.env.source", 1.0f }, Case { "delay.active", 1.0f },
                          Case { "reverb.mode", 11.0f }, Case { "lfo2.dest", 3.0f }, Case { "macro3.midi.cc", -1.0f },
                          Case { "osc2.key.high", 127.0f }, Case { "osc3.fx.mod", 1.0f }, Case { "aftertouch.amount", 100.0f },
                          Case { "amp.release", 0.03f }, Case { "reverb.damp", 6000.0f } })
    {
        const auto i = indexOf (c.id);
        // The tolerance is relative plus a small absolute part, because the value has been through
        // the normalised range. For 1300 it is about 0.0013, and for a default of 0 it is
        // 0.000002.
        EXPECT_NEAR (host.plainValue (i), c.plain, 1.0e-6f * (1.0f + std::abs (c.plain)) + 1.0e-6f) << c.id;
    }
    // The default table and the parameter objects disagree on purpose here: the cutoff is 1000 in
    // the table but 1300 in the object. Replacing one source with the other would change what a
    // fresh instance starts with.
    EXPECT_EQ (kParameterDefaults[(size_t) indexOf ("filter.frequency")], 1000.0f);
    EXPECT_EQ (kParameterDefaults[(size_t) indexOf ("voice.poly.glide")], 0.0f);
    EXPECT_EQ (kParameterDefaults[(size_t) indexOf ("filter2.env.source")], 0.0f);
}

TEST (ParameterLayout, ChoiceTextsAndLists)
{
    ParameterTreeHost host;
    struct Case { const char* id; int size; int index; const char* text; };
    // Many rows take the last entry, so an item inserted or dropped anywhere in the list shows up
    // in the size or in the text. Index 19 of the 20 delay divisions, for example, must be "1/1D".
    for (const auto c : { Case { "osc1.type", 8, 3, "Wide ~29%" }, Case { "delay.division", 20, 19, "1/1D" },
                          Case { "delay.sync", 2, 1, "Sync" }, Case { "lfo1.sync", 2, 1, "SYNC" },
                          Case { "mod.flux.shape", 7, 6, "SMOOTH" }, Case { "reverb.mode", 22, 21, "RETRO HALL" },
                          Case { "matrix01.source", 15, 3, "ENV 1" }, Case { "lfo1.dest", 61, 0, "CUTOFF" },
                          Case { "matrix24.dest", 61, 60, "F2 ENV AMT" }, Case { "lfo3.dest.extended", 4, 2, "OSC2 WT POS" },
                          Case { "matrix05.dest.filter3", 5, 4, "F3 ENV AMT" }, Case { "lfo2.dest.semitone", 4, 0, "Legacy route" },
                          Case { "matrix09.dest.modulator", 39, 1, "LFO 1 RATE" }, Case { "matrix09.dest.modulator", 39, 38, "MACRO 4" },
                          Case { "matrix12.source.extended046", 4, 3, "FILTER ENV 3" }, Case { "filter3.mode", 10, 9, "Notch 4-pole" },
                          Case { "filter.env.source", 6, 5, "ENV2" }, Case { "filter2.env.source", 7, 0, "LINK FILTER 1 (legacy)" },
                          Case { "filter2.env.source", 7, 3, "FILTER ENV 2" }, Case { "osc1.wavetable.table", 10, 0, "Sine / Triangle" },
                          Case { "lfo3.pitch.snap", 3, 2, "Octave" }, Case { "voice.mode", 2, 0, "MONO" },
                          Case { "mod.flux.stereo", 2, 1, "QUAD" }, Case { "osc2.mode", 2, 1, "Wavetable" },
                          Case { "filter.mode", 3, 2, "SOVIET BP" } })
    {
        const auto* list = choiceListOf (&host.parameter (indexOf (c.id)));
        // Stops the test here, since the following lines dereference the pointer.
        ASSERT_NE (list, nullptr) << c.id;
        EXPECT_EQ (list->size(), c.size) << c.id;
        EXPECT_EQ ((*list)[c.index], juce::String (c.text)) << c.id;
    }
    EXPECT_EQ (choiceListOf (&host.parameter (indexOf ("filter2.mode")))->joinIntoString (","), "LADDER,SOVIET LP,SOVIET BP");
    // Numeric and on/off parameters have no list, so callers must be ready for a null result; a
    // null parameter gives null as well.
    for (const auto* id : { "osc1.level", "osc1.octave", "delay.active", "matrix01.source.filterB" })
        EXPECT_EQ (choiceListOf (&host.parameter (indexOf (id))), nullptr) << id;
    EXPECT_EQ (choiceListOf (nullptr), nullptr);
}

// The names follow no single pattern: "OSC 3 Voices" stands beside "Osc 3 Glide", matrix numbers
// keep their leading zero, and some parameters simply show their id. They therefore cannot be
// regenerated from the ids by one rule.
TEST (ParameterLayout, DisplayNamesAndLabels)
{
    ParameterTreeHost host;
    struct Case { const char* id; const char* name; const char* label; };
    for (const auto c : { Case { "osc1.type", "OSC 1 Type", "" }, Case { "osc3.voices", "OSC 3 Voices", "" },
                          Case { "lfo2.sync", "LFO 2 Free / Sync", "" }, Case { "lfo3.phase.position", "LFO 3 Phase Position", "degrees" },
                          Case { "lfo1.phase.position", "LFO 1 Phase Position", "degrees" },
                          Case { "matrix07.depth", "Matrix 07 Depth", "" }, Case { "matrix24.mode", "Matrix 24 Mode", "" },
                          Case { "macro2.value", "Macro 2", "" }, Case { "osc3.glide", "Osc 3 Glide", "" },
                          Case { "osc2.filter", "Osc 2 Filter", "" }, Case { "filter.env.amount", "Filter Env Amount", "%" },
                          Case { "filter2.env.amount", "Filter 2 Envelope Amount", "" }, Case { "reverb.damp", "Reverb Damp", "Hz" },
                          Case { "filter.mode", "Filter Mode", "" }, Case { "filter2.mode", "Filter 2 Mode", "" },
                          Case { "voice.poly.glide", "Poly Glide", "" }, Case { "osc1.mode", "osc1.mode", "" },
                          Case { "filter3.env.curve.release", "filter3.env.curve.release", "" }, Case { "arp.sync", "ARP Tempo Sync", "" },
                          Case { "stability.rate", "Delay Drift Rate", "" }, Case { "aftertouch.amount", "aftertouch.amount", "" } })
    {
        const auto& parameter = host.parameter (indexOf (c.id));
        // A maximum length of 100 is longer than the names listed, so none of them is cut short.
        EXPECT_EQ (parameter.getName (100), juce::String (c.name)) << c.id;
        EXPECT_EQ (parameter.getLabel(), juce::String (c.label)) << c.id;
    }
}

TEST (ParameterLayout, ValueTextsOfEachKind)
{
    ParameterTreeHost host;
    // Goes from plain value to normalised position to text, the way a host asks for it. The 0 sets
    // no length limit.
    auto textOf = [&host] (const char* id, float plain)
    {
        auto& parameter = host.parameter (indexOf (id));
        return parameter.getText (parameter.convertTo0to1 (plain), 0);
    };
    // The reverse path: the parsed text becomes a normalised position, then a plain value, so the
    // result cannot leave the parameter's range.
    auto valueOf = [&host] (const char* id, const char* text)
    {
        auto& parameter = host.parameter (indexOf (id));
        return parameter.convertFrom0to1 (parameter.getValueForText (text));
    };

    EXPECT_EQ (textOf ("filter.env.amount", 12.5f), "+12.5%");
    EXPECT_EQ (textOf ("filter.env.amount", -3.0f), "-3.0%");
    // A plus sign marks positive amounts only; zero carries no sign.
    EXPECT_EQ (textOf ("filter.env.amount", 0.0f), "0.0%");
    // Typed text beyond the range lands on its end, so 150 becomes 100.
    EXPECT_FLOAT_EQ (valueOf ("filter.env.amount", "150%"), 100.0f);
    EXPECT_FLOAT_EQ (valueOf ("filter.env.amount", "+7%"), 7.0f);
    EXPECT_EQ (textOf ("lfo1.phase.position", 90.0f), "90.0 degrees");
    EXPECT_FLOAT_EQ (valueOf ("lfo2.phase.position", "45 DEG"), 45.0f);

    // Without a unit, the number of decimals depends on the parameter: one for the delay time, two
    // for fine tuning, none for octaves.
    EXPECT_EQ (textOf ("delay.time", 375.0f), "375.0");
    EXPECT_EQ (textOf ("osc1.fine", -7.0f), "-7.00");
    EXPECT_EQ (textOf ("filter2.env.amount", -12.3f), "-12.3");
    EXPECT_EQ (textOf ("osc2.octave", -1.0f), "-1");
    EXPECT_EQ (textOf ("delay.active", 1.0f), "On");
    EXPECT_EQ (textOf ("reverb.mode", 11.0f), "SILK PLATE");
    EXPECT_EQ (textOf ("filter2.mode", 1.0f), "SOVIET LP");
    EXPECT_FLOAT_EQ (valueOf ("delay.feedback", "42.5"), 42.5f);
    // Choice texts are parsed back to their index in the list, here 4, not evaluated as a
    // fraction.
    EXPECT_FLOAT_EQ (valueOf ("lfo1.division", "1/2"), 4.0f);
}

TEST (ParameterLayout, EnvelopeAmountSnapsToTenthsWithoutNegativeZero)
{
    ParameterTreeHost host;
    const auto& range = host.parameter (indexOf ("filter3.env.amount")).getNormalisableRange();
    // 12.345 is 123.45 tenths, which rounds to 123 and gives 12.3.
    EXPECT_FLOAT_EQ (range.snapToLegalValue (12.345f), 12.3f);
    const auto zero = range.snapToLegalValue (-0.04f);
    EXPECT_EQ (zero, 0.0f);
    // Rounding -0.04 to tenths can yield negative zero, which compares equal to 0, so only the
    // sign bit reveals it.
    EXPECT_FALSE (std::signbit (zero));
    EXPECT_FLOAT_EQ (range.snapToLegalValue (-250.0f), -100.0f);
    EXPECT_FLOAT_EQ (range.convertTo0to1 (-100.0f), 0.0f);
    // The range runs linearly from -100 to 100: (50 + 100) / 200 is 0.75, and 0.25 * 200 - 100 is
    // -50.
    EXPECT_FLOAT_EQ (range.convertTo0to1 (50.0f), 0.75f);
    EXPECT_FLOAT_EQ (range.convertFrom0to1 (0.25f), -50.0f);
    EXPECT_FLOAT_EQ (range.interval, 0.1f);
}
} // namespace tarvelo::state::test
