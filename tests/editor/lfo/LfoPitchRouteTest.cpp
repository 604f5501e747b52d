/*
 * Checks how an LFO's pitch routing is described and chosen, and how a built-in waveform becomes
 * an editable two-point shape. The first three tests turn a destination, depth and route into a
 * scale, offset and label, look destinations up by index, and pick a route when the user has not
 * chosen one. The last two build shapes from a waveform index and derive the edge smoothing from
 * LFO rate and sample rate. The tests share no state.
 */
#include "editor/lfo/LfoBuiltinShape.h"
#include "editor/lfo/LfoPitchRoute.h"

#include "engine/modulation/LfoShapes.h"
#include "parameters/ModulationDestinations.h"

#include <gtest/gtest.h>

namespace tarvelo::ui044::test
{
namespace
{
// The middle dot is not ASCII, so its two bytes have to be decoded as UTF-8 before they are joined
// to other text.
const juce::String dot = juce::String::fromUTF8 (" \xc2\xb7 ");
} // namespace

TEST (LfoPitchRoute, ReadoutsCoverTheirRouteRange)
{
    // The printed range is offset - scale to offset + scale: scale 6 with offset 6 reads 0.00 to
    // 12.00, and scale -3 with offset 0 reads 3.00 to -3.00.
    struct Case
    {
        const char* name;
        PitchDestination destination;
        float h;
        int route;
        bool bipolar;
        float scale, offset;
        juce::String text;
    };
    // Fields are pitch, cents and span. At full direct depth 100 cents gives 1 semitone each way,
    // while a 12 semitone span gives half the span times the depth: 12 / 2 * 0.5 = 3.
    const PitchDestination cents100 { true, true, 100.0f };
    const PitchDestination semitones12 { true, false, 12.0f };
    // Matrix routes count from 0 but are labelled from 1, so route 4 reads MATRIX 5. A unipolar
    // row covers 0 to 12; a bipolar one centres the same span on zero.
    const Case cases[] {
        { "cents at full direct depth", cents100, 1.0f, kRouteDirect, false, 1.0f, 0.0f,
          "DIRECT" + dot + "100.0%" + dot + "-1.00 to 1.00 st" },
        { "semitones at half direct depth", semitones12, 0.5f, kRouteDirect, false, 3.0f, 0.0f,
          "DIRECT" + dot + "50.0%" + dot + "-3.00 to 3.00 st" },
        { "unipolar matrix row", semitones12, 1.0f, 4, false, 6.0f, 6.0f,
          "MATRIX 5" + dot + "100.0%" + dot + "0.00 to 12.00 st" },
        { "bipolar matrix row", semitones12, 1.0f, 4, true, 6.0f, 0.0f,
          "MATRIX 5" + dot + "100.0%" + dot + "-6.00 to 6.00 st" },
        { "negative semitone depth keeps its sign", semitones12, -0.5f, kRouteDirect, false, -3.0f, 0.0f,
          "DIRECT" + dot + "-50.0%" + dot + "3.00 to -3.00 st" },
        { "no pitch destination", { false, false, 12.0f }, 1.0f, kRouteDirect, false, 0.0f, 0.0f,
          "No pitch route selected" },
    };
    for (const auto& c : cases)
    {
        const auto readout = describePitchRoute (c.destination, c.h, c.route, c.bipolar, 12.0f);
        EXPECT_FLOAT_EQ (readout.scale, c.scale) << c.name;
        EXPECT_FLOAT_EQ (readout.offset, c.offset) << c.name;
        EXPECT_EQ (readout.text, c.text) << c.name;
        // The step passed in comes back unchanged for a pitch destination and as 0 when there is
        // none.
        EXPECT_EQ (readout.step, c.destination.pitch ? 12.0f : 0.0f) << c.name;
    }
}

TEST (LfoPitchRoute, PitchDestinationsAreSemitoneKindsOrFineIds)
{
    for (int d = 0; d < state::kNumModulationDestinations; ++d)
    {
        const auto& row = state::kModulationDestinations[static_cast<std::size_t> (d)];
        // Fine tuning is recognised by its parameter id, so it counts as pitch whatever its scale
        // kind.
        const bool fine = row.parameterId.find (".fine") != std::string_view::npos;
        const auto found = pitchDestinationOf (d);
        EXPECT_EQ (found.pitch, fine || row.scaleKind == state::ScaleKind::pitch) << d;
        EXPECT_EQ (found.span, row.span) << d;
    }
    EXPECT_TRUE (pitchDestinationOf (10).cents);   // osc1.fine
    EXPECT_FALSE (pitchDestinationOf (68).cents);  // osc1.semitone
    // Index 500 has to give the same span as entry 109.
    EXPECT_EQ (pitchDestinationOf (500).span, pitchDestinationOf (109).span);
}

TEST (LfoPitchRoute, AnUnchosenRoutePrefersThePitchDirectDestinationThenThisSourcesFirstPitchRow)
{
    // Rows hold source, destination, depth and a flag. The source is compared with the third
    // argument of choosePitchRoute.
    preview::ModMatrixModel::RowsView rows;
    rows.rows[2] = { 2, 68, 50.0f, false };  // another LFO
    rows.rows[5] = { 1, 0, 50.0f, false };   // not a pitch destination
    rows.rows[7] = { 1, 69, 50.0f, false };
    rows.rows[9] = { 1, 70, 50.0f, false };
    EXPECT_EQ (choosePitchRoute (kRouteNotChosen, 68, 1, rows), kRouteDirect);
    // Destination 0 is not pitch, so the rows are searched: row 2 has another source, row 5 no
    // pitch destination, and row 7 comes before row 9.
    EXPECT_EQ (choosePitchRoute (kRouteNotChosen, 0, 1, rows), 7);
    // Source 17 has no row, so the choice falls back to the direct route.
    EXPECT_EQ (choosePitchRoute (kRouteNotChosen, 0, 17, rows), kRouteDirect);
    // An explicit choice wins, even though row 3 was not filled in above.
    EXPECT_EQ (choosePitchRoute (3, 68, 1, rows), 3);
    EXPECT_EQ (pitchSnapStep (0), 0.0f);
    EXPECT_EQ (pitchSnapStep (1), 1.0f);
    EXPECT_EQ (pitchSnapStep (2), 12.0f);
}

TEST (LfoBuiltinShape, TwoPointsAtTheWaveformsEndsWithClampedSmoothingAndBaseline)
{
    struct Case
    {
        int index;
        float smoothing, baseline;
        int mode;
        float smoothingOut, baselineOut;
    };
    // The mode is the waveform index plus one. Smoothing is held between 1e-9 and 0.49, and the
    // baseline between -1 and 1.
    const Case cases[] {
        { 0, 0.01f, 0.0f, 1, 0.01f, 0.0f },   { 2, 0.0f, 0.0f, 3, 1.0e-9f, 0.0f },
        { 4, 0.9f, 0.0f, 5, 0.49f, 0.0f },    { 5, 0.01f, 0.5f, 6, 0.01f, 0.5f },
        { 5, 0.01f, 3.0f, 6, 0.01f, 1.0f },   { 5, 0.01f, -3.0f, 6, 0.01f, -1.0f },
    };
    for (const auto& c : cases)
    {
        const auto shape = makeBuiltinShape (c.index, c.smoothing, c.baseline);
        EXPECT_EQ (shape.baselineShape, c.mode) << c.index;
        EXPECT_FLOAT_EQ (shape.smoothing, c.smoothingOut) << c.index;
        EXPECT_FLOAT_EQ (shape.baselineValue, c.baselineOut) << c.index;
        ASSERT_EQ (shape.count, 2u) << c.index;
        EXPECT_EQ (shape.points[0].x, 0.0f);
        EXPECT_EQ (shape.points[1].x, 1.0f);
        // The end points must match the evaluated curve exactly, so drawn points and sound agree
        // at both ends.
        EXPECT_EQ (shape.points[0].y, dsp::evaluateLfoShape (shape, 0.0)) << c.index;
        EXPECT_EQ (shape.points[1].y, dsp::evaluateLfoShape (shape, 1.0)) << c.index;
        // Sanitizing must change nothing, which shows the built shape already keeps the format's
        // rules.
        EXPECT_EQ (shape, dsp::mod::EditableShape::sanitize (shape)) << c.index;
    }
    EXPECT_EQ (makeBuiltinShape (5, 0.01f, 0.5f).points[0].y, 0.5f);
}

TEST (LfoBuiltinShape, TheEdgeIsOneMillisecondOfTheCycleAtLeastOneSample)
{
    // At 2 Hz one millisecond is 2 * 0.001 = 0.002 of a cycle. At a 500 Hz sample rate one sample
    // is longer, 2 / 500 = 0.004, and wins.
    EXPECT_FLOAT_EQ (builtinEdgeSmoothing (2.0, 48000.0), 0.002f);
    EXPECT_FLOAT_EQ (builtinEdgeSmoothing (2.0, 500.0), 2.0f / 500.0f);
    // 1000 Hz would give a whole cycle, so the upper limit of 0.49 applies. A zero rate or zero
    // sample rate gives the lower limit.
    EXPECT_FLOAT_EQ (builtinEdgeSmoothing (1000.0, 48000.0), 0.49f);
    EXPECT_FLOAT_EQ (builtinEdgeSmoothing (0.0, 48000.0), 1.0e-9f);
    EXPECT_FLOAT_EQ (builtinEdgeSmoothing (2.0, 0.0), 1.0e-9f);
}
} // namespace tarvelo::ui044::test
