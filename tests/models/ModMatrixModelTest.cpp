/*
 * Tests the modulation matrix through the processor's public calls. Edits such as setRow and
 * setDepth end up in parameters, and getRows builds its rows from those parameters while taking
 * the source values from modulationSnapshot. The tests stand in for the audio thread by publishing
 * snapshot contents themselves. Rows count from 0 in calls but from 1 in parameter ids, so row 2
 * is matrix03.
 */
#include "parameters/ParameterLookup.h"
#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Returns the value in the parameter's own unit, not 0..1. The id must exist, since the pointer is
// used unchecked.
float plain (TarveloAudioProcessor& p, const char* id)
{
    return p.parameters.getRawParameterValue (id)->load();
}

// The notifying setter takes 0..1, so the plain value is converted first.
void setPlain (TarveloAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

TEST (ModMatrixModel, SetRowWritesTheSplitDestinationAndItsCleanUps)
{
    TarveloAudioProcessor p;
    // The row's destination parameters get non-zero values first, so that a missed clean-up shows.
    setPlain (p, "matrix03.dest", 12.0f);
    setPlain (p, "matrix03.dest.extended", 2.0f);
    setPlain (p, "matrix03.dest.semitone", 1.0f);
    setPlain (p, "matrix03.dest.modulator", 5.0f);
    setPlain (p, "matrix03.dest.aftertouch", 1.0f);

    // Destination 65 is stored as 2 in the filter3 parameter, and the semitone, modulator and
    // aftertouch parts are reset.
    p.setRow (2, { 3, 65, 40.0f, true });
    EXPECT_FLOAT_EQ (plain (p, "matrix03.dest.filter3"), 2.0f);
    EXPECT_FLOAT_EQ (plain (p, "matrix03.dest.semitone"), 0.0f);
    EXPECT_FLOAT_EQ (plain (p, "matrix03.dest.modulator"), 0.0f);
    EXPECT_FLOAT_EQ (plain (p, "matrix03.dest.aftertouch"), 0.0f);
    EXPECT_FLOAT_EQ (plain (p, "matrix03.dest"), 12.0f);         // untouched
    EXPECT_FLOAT_EQ (plain (p, "matrix03.dest.extended"), 2.0f); // untouched

    // The row reads back as 65 although two older destination parameters keep their values, so the
    // filter3 part must take precedence over them.
    const auto row = p.getRows().rows[2];
    EXPECT_EQ (row.source, 3);
    EXPECT_EQ (row.destination, 65);
    EXPECT_NEAR (row.depth, 40.0f, 0.05f);
    EXPECT_TRUE (row.mode);
}

TEST (ModMatrixModel, SetRowWritesExtendedSourcesAlone)
{
    TarveloAudioProcessor p;
    setPlain (p, "matrix01.source", 4.0f);
    p.setRow (0, { 17, 0, 0.0f, false });
    // Source 17 is stored as 2 in this parameter. The plain source keeps its 4, yet getRows
    // reports 17, so the extended part wins.
    EXPECT_FLOAT_EQ (plain (p, "matrix01.source.extended046"), 2.0f);
    EXPECT_FLOAT_EQ (plain (p, "matrix01.source"), 4.0f);
    EXPECT_FLOAT_EQ (plain (p, "matrix01.source.filterB"), 0.0f);
    EXPECT_EQ (p.getRows().rows[0].source, 17);
}

TEST (ModMatrixModel, DepthIsClampedAndNonFiniteBecomesZero)
{
    TarveloAudioProcessor p;
    struct Case { float in, stored; };
    for (const auto c : { Case { 150.0f, 100.0f }, Case { -250.0f, -100.0f }, Case { NAN, 0.0f }, Case { 12.5f, 12.5f } })
    {
        p.setDepth (5, c.in);
        EXPECT_NEAR (plain (p, "matrix06.depth"), c.stored, 0.05f) << c.in;
    }
    p.setDepth (24, 50.0f); // out of range rows are ignored
    p.setDepth (-1, 50.0f);
}

TEST (ModMatrixModel, FindFreeRowSkipsRowsWithAnExtendedSource)
{
    TarveloAudioProcessor p;
    EXPECT_EQ (p.findFreeRow(), 0);
    // The plain source of this row was never set; the filterB part alone makes the row count as
    // used.
    setPlain (p, "matrix01.source.filterB", 1.0f);
    EXPECT_EQ (p.findFreeRow(), 1);
    setPlain (p, "matrix02.source", 6.0f);
    EXPECT_EQ (p.findFreeRow(), 2);
    // Rows 0 and 1 are already taken, so filling 2 to 23 leaves none free.
    for (int row = 2; row < 24; ++row)
        p.setRow (row, { 1, 0, 0.0f, false });
    EXPECT_EQ (p.findFreeRow(), -1);
    p.clearRow (7);
    EXPECT_EQ (p.findFreeRow(), 7);
}

TEST (ModMatrixModel, DestinationForParameterPrefersExactIds)
{
    TarveloAudioProcessor p;
    const auto at = [&] (const char* id) { return p.destinationForParameter (tarvelo::state::parameterIndexOf (juce::String (id))); };
    EXPECT_EQ (at ("filter.frequency"), 0);
    EXPECT_EQ (at ("osc3.pan"), 45);     // "OSC3 PAN" matches exactly before the "osc*.pan" row
    EXPECT_EQ (at ("osc2.semitone"), 69); // "OSC2 SEMITONE", not the "osc*.semitone" row
    EXPECT_EQ (at ("osc1.type"), -1);
    EXPECT_EQ (p.destinationForParameter (506), -1);
    EXPECT_EQ (p.destinationForParameter (-1), -1);
}

TEST (ModMatrixModel, BeforeTheAudioThreadRunsRowsHaveZeroSourcesAndValuesArePlain)
{
    TarveloAudioProcessor p;
    p.setRow (0, { 1, 0, 50.0f, false });
    const auto view = p.getRows();
    for (auto value : view.sourceValues)
        EXPECT_EQ (value, 0.0f);
    EXPECT_EQ (view.rows[0].source, 1);
    const auto cutoff = tarvelo::state::parameterIndexOf (juce::String ("filter.frequency"));
    // The row set above targets this parameter, but without a publication the result is the plain
    // normalised value.
    EXPECT_FLOAT_EQ (p.getModulatedValue (cutoff), p.parameters.getParameter ("filter.frequency")->getValue());
    EXPECT_EQ (p.getModulatedValue (600), 0.0f);
}

namespace
{
int indexOf (const char* id)
{
    return tarvelo::state::parameterIndexOf (juce::String (id));
}

// What the audio thread would publish: every destination slot at `slotValue`, sources at `source`.
tarvelo::dsp::ModulationSnapshot::Contents publishedContents (float slotValue, float source = 0.0f)
{
    // Filling the slots with one value frees a test from knowing which slot a parameter reads.
    tarvelo::dsp::ModulationSnapshot::Contents contents;
    contents.values.slots.fill (slotValue);
    contents.sources.fill (source);
    return contents;
}
} // namespace

TEST (ModMatrixModel, RowsCarryThePublishedSourceValuesAndTheRoutingRevision)
{
    TarveloAudioProcessor p;
    p.setRow (4, { 12, 0, 25.0f, false });
    // 0.25 is exact in binary floating point, so the test can compare for equality.
    auto contents = publishedContents (0.0f, 0.25f);
    contents.rows[4] = { 3, 7, 90.0f, true }; // the parameters win over the published rows
    p.modulationSnapshot.publish (contents);
    p.modulationRoutingRevision.store (17);

    const auto view = p.getRows();
    for (auto value : view.sourceValues)
        EXPECT_EQ (value, 0.25f);
    EXPECT_EQ (view.routingRevision, 17);
    EXPECT_EQ (view.rows[4].source, 12);
    EXPECT_EQ (view.rows[4].destination, 0);
    EXPECT_FALSE (view.rows[4].mode);
}

TEST (ModMatrixModel, ModulatedValuesUseTheDisplayScale)
{
    // plainShown is in the parameter's unit and is converted to 0..1 for the comparison. For the
    // glides the shown value is the root of half the slot: 0.5 gives sqrt(0.25) = 0.5, thus 50,
    // and 4.0 is clamped to 2 and gives 100.
    struct Case { const char* id; float slotValue; float plainShown; };
    const Case cases[] = {
        { "voice.glide", 0.5f, 50.0f },        // square root of half the curve position
        { "osc2.glide", 4.0f, 100.0f },        // the curve position is clamped to 0..2
        { "osc1.pan", -0.5f, -50.0f },
        { "osc3.unison", 0.3f, 30.0f },
        { "engine.drift.rate", 0.75f, 75.0f },
        { "filter3.resonance", 0.4f, 40.0f },
        { "filter.frequency", 1000.0f, 1000.0f }, // already in the parameter's unit
    };
    for (const auto& c : cases)
    {
        TarveloAudioProcessor p;
        p.modulationSnapshot.publish (publishedContents (c.slotValue));
        auto* parameter = p.parameters.getParameter (c.id);
        EXPECT_NEAR (p.getModulatedValue (indexOf (c.id)), parameter->convertTo0to1 (c.plainShown), 1e-4f) << c.id;
    }
}

TEST (ModMatrixModel, ModulatedValueFallsBackToThePlainValue)
{
    TarveloAudioProcessor p;
    // With NaN in the slots, any value taken from the snapshot would show up in the result.
    p.modulationSnapshot.publish (publishedContents (NAN));
    const auto cutoff = indexOf ("filter.frequency");
    EXPECT_FLOAT_EQ (p.getModulatedValue (cutoff), p.getValue (std::uint16_t (cutoff))); // slot not finite
    const auto type = indexOf ("osc1.type");
    EXPECT_FLOAT_EQ (p.getModulatedValue (type), p.getValue (std::uint16_t (type))); // no destination
}

// The audio thread publishes while the editor reads: every view is one whole publication.
TEST (ModMatrixModelConcurrency, RowsReadWhilePublishingAreNeverTorn)
{
    TarveloAudioProcessor p;
    // Published before the writer starts, so that the first read already finds uniform sources.
    p.modulationSnapshot.publish (publishedContents (0.0f, 1.0f));
    std::atomic<bool> stop { false };
    std::thread writer ([&]
    {
        // One publication gives the sources a single value, so two different values in a view mean
        // that it mixes publications. Whole numbers below 1000 are exact as floats.
        for (int k = 1; ! stop.load(); ++k)
            p.modulationSnapshot.publish (publishedContents (0.0f, float (k % 1000)));
    });
    int consistent = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const auto view = p.getRows();
        const bool whole = std::all_of (view.sourceValues.begin(), view.sourceValues.end(),
                                        [&] (float v) { return v == view.sourceValues[0]; });
        // An expectation rather than an assertion: returning early would destroy a thread that is
        // still joinable, which ends the program.
        EXPECT_TRUE (whole) << i;
        consistent += whole ? 1 : 0;
    }
    // The writer loops until this flag is set, so joining first would never return.
    stop.store (true);
    writer.join();
    EXPECT_EQ (consistent, 2000);
}

TEST (ModMatrixModel, ADepthGestureIsOneUndoStep)
{
    TarveloAudioProcessor p;
    p.setRow (7, { 2, 4, 20.0f, false });
    // Drops the step made by the set-up, so that only the gesture is counted.
    p.clearEditHistory();
    p.beginDepthEdit (7);
    for (const float depth : { 30.0f, 45.0f, -60.0f })
        p.setDepth (7, depth);
    p.endDepthEdit (7);
    EXPECT_NEAR (plain (p, "matrix08.depth"), -60.0f, 0.05f);
    EXPECT_EQ (p.getEditHistory().undoSize(), 1u);
    ASSERT_TRUE (p.undo());
    // Undo returns to the depth from before the gesture, 20, not to the intermediate 45.
    EXPECT_NEAR (plain (p, "matrix08.depth"), 20.0f, 0.05f);

    // The only step has just been undone, so canUndo would be true here only if this gesture had
    // recorded one.
    p.beginDepthEdit (24); // rows outside 0..23 open nothing
    p.endDepthEdit (24);
    EXPECT_FALSE (p.getEditHistory().canUndo());
}
