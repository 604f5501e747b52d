/*
 * Sends mouse and wheel events to the waveform editor and checks the settings, the view and the
 * list of changes it reports. A press picks a marker, drags report uncommitted changes and the
 * release reports one committed change; the wheel zooms, or pans with Shift. Positions are
 * fractions of the sample, which the rig turns into pixels through the current view, so a pixel
 * must be computed after the last zoom. Expected marker moves come from the shared range rules
 * instead of being written out again.
 */
#include "pages/oneshot/OneShotEditorRig.h"
#include "pages/oneshot/OneShotRangeRules.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::EditorRig;
using test::kShift;
using test::rangeOf;
using test::sampleRecord;

// Mouse positions pass through float pixels, so fractions do not come back exactly. On a plot 608
// wide this is less than a thousandth of a pixel.
constexpr double kTolerance = 1e-6;
} // namespace

TEST (OneShotWaveformEditor, PlotAreaLeavesRoomForKnobsAndLabels)
{
    OneShotWaveformEditor editor;
    // The plot is in the editor's own coordinates, so the offset 5, 7 does not appear. Margins of
    // 10 at the sides and 23 above and below leave 628 - 20 = 608 by 133 - 46 = 87.
    editor.setBounds (5, 7, 628, 133);
    EXPECT_EQ (editor.plotArea(), juce::Rectangle<float> (10.0f, 23.0f, 608.0f, 87.0f));
    // Smaller than the margins: 12 - 20 and 30 - 46 are negative, and the size has to stop at
    // zero.
    editor.setSize (12, 30);
    EXPECT_EQ (editor.plotArea(), juce::Rectangle<float> (10.0f, 23.0f, 0.0f, 0.0f));
}

TEST (OneShotWaveformEditor, APressPicksTheNearerMarkerOfItsPair)
{
    // The half of the plot chooses the pair first, and only then does distance count. In the last
    // row LOOP OUT at 0.7 is closest to 0.65, yet the upper half leaves START and END, and END
    // wins. With the loop off, both halves mean START and END. A tie goes to the earlier marker of
    // the pair.
    const struct
    {
        const char* name;
        dsp::oneshot::PlaybackSettings settings;
        double at;  // fraction under the mouse
        bool lower; // below the plot's centre
        OneShotMarker picked;
    } cases[] {
        { "loop off, lower half, near END", rangeOf (0.2, 0.8), 0.75, true, OneShotMarker::end },
        { "loop off, lower half, near START", rangeOf (0.2, 0.8), 0.3, true, OneShotMarker::start },
        { "exactly between START and END", rangeOf (0.2, 0.6), 0.4, false, OneShotMarker::start },
        { "loop on, lower half, near LOOP OUT", rangeOf (0.0, 1.0, 1, 0.3, 0.7), 0.65, true, OneShotMarker::loopOut },
        { "loop on, lower half, near LOOP IN", rangeOf (0.0, 1.0, 2, 0.3, 0.7), 0.35, true, OneShotMarker::loopIn },
        { "loop on, exactly between the loop points", rangeOf (0.0, 1.0, 1, 0.3, 0.7), 0.5, true, OneShotMarker::loopIn },
        { "loop on, upper half, near END", rangeOf (0.0, 1.0, 1, 0.3, 0.7), 0.65, false, OneShotMarker::end },
    };
    for (const auto& c : cases)
    {
        EditorRig rig;
        rig.show (c.settings);
        const juce::Point<float> at (rig.xOf (c.at), c.lower ? rig.lowerY() : rig.upperY());
        rig.mouse.press ({}, at);
        ASSERT_EQ (rig.changes.size(), 1u) << c.name << ": a plain press jumps the marker at once";
        EXPECT_FALSE (rig.changes[0].commit) << c.name;
        // Reads the position actually reached, so the comparison below can be exact although the
        // pixel was rounded.
        const auto moved = markerValue (rig.editor.getSettings(), c.picked);
        EXPECT_NEAR (moved, c.at, kTolerance) << c.name;
        EXPECT_EQ (rig.editor.getSettings(), moveOneShotMarker (c.settings, c.picked, moved))
            << c.name << ": only the picked marker moved";
    }
}

TEST (OneShotWaveformEditor, AMarkerOutOfViewCanStillBeTheNearerOne)
{
    EditorRig rig;
    rig.show (rangeOf (0.1, 0.99));
    const auto plot = rig.editor.plotArea();
    // The point under the mouse stays in place while zooming, so a zoom at the right edge gives
    // the view 0.5 to 1.
    rig.wheel (0.25f, { plot.getRight(), rig.upperY() }); // half the sample, its right end kept
    ASSERT_NEAR (rig.editor.getView().getStart(), 0.5, kTolerance);
    ASSERT_LT (rig.xOf (0.1), plot.getX());

    // Five pixels in is about 0.504. START at 0.1 is 0.404 away and END at 0.99 is 0.486 away, so
    // START is picked although it lies left of the plot.
    rig.mouse.press ({}, { plot.getX() + 5.0f, rig.upperY() });
    EXPECT_NEAR (rig.editor.getSettings().start, 0.5 + 5.0 / 608.0 * 0.5, kTolerance);
    EXPECT_EQ (rig.editor.getSettings().end, 0.99);
}

TEST (OneShotWaveformEditor, ShiftMovesAMarkerAtATenthAndNeverJumpsIt)
{
    const auto start = rangeOf (0.2, 0.8);
    EditorRig plain;
    plain.show (start);
    const juce::Point<float> at (plain.xOf (0.3), plain.upperY());
    plain.mouse.press ({}, at);
    // Taken after the press, because a plain press has already moved START from 0.2 to the mouse.
    const auto pressed = plain.editor.getSettings().start;
    plain.mouse.dragTo (at.translated (100.0f, 0.0f));
    const auto plainMove = plain.editor.getSettings().start - pressed;

    EditorRig fine;
    fine.show (start);
    fine.mouse.press (kShift, at);
    EXPECT_EQ (fine.editor.getSettings(), start) << "a Shift press does not move the marker";
    EXPECT_TRUE (fine.changes.empty());
    EXPECT_TRUE (fine.editor.isDragging());
    fine.mouse.dragTo (at.translated (100.0f, 0.0f));
    // Measured from 0.2, as the Shift press left START there. 100 pixels are about 0.164 plain and
    // 0.016 with Shift.
    const auto fineMove = fine.editor.getSettings().start - 0.2;

    EXPECT_NEAR (plainMove, 100.0 / 608.0, kTolerance);
    EXPECT_NEAR (fineMove, plainMove * 0.1, kTolerance);
}

TEST (OneShotWaveformEditor, CommitsOnceAtTheReleaseAndNotAfterACancel)
{
    EditorRig rig;
    rig.show (rangeOf (0.2, 0.8));
    const juce::Point<float> at (rig.xOf (0.3), rig.upperY());
    rig.mouse.press ({}, at);
    for (const auto dx : { 10.0f, 20.0f, 30.0f })
        rig.mouse.dragTo (at.translated (dx, 0.0f));
    rig.mouse.release();
    // A second release without a press must add nothing: one press, three drags and one commit
    // make five changes.
    rig.mouse.release();
    ASSERT_EQ (rig.changes.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE (rig.changes[i].commit) << i;
    EXPECT_TRUE (rig.changes[4].commit);
    // The release only commits the last drag's settings; it does not move the marker again.
    EXPECT_EQ (rig.changes[4].settings, rig.changes[3].settings);
    EXPECT_EQ (rig.changes[4].settings, rig.editor.getSettings());
    EXPECT_FALSE (rig.editor.isDragging());

    rig.changes.clear();
    rig.mouse.press ({}, at);
    rig.mouse.dragTo (at.translated (40.0f, 0.0f));
    rig.editor.cancelDrag();
    // Read after the cancel, so this checks that later mouse events change nothing, not which
    // position a cancel leaves.
    const auto cancelled = rig.editor.getSettings();
    rig.mouse.dragTo (at.translated (80.0f, 0.0f));
    rig.mouse.release();
    ASSERT_EQ (rig.changes.size(), 2u) << "the press and one drag step, nothing after the cancel";
    EXPECT_FALSE (rig.changes[1].commit);
    EXPECT_EQ (rig.editor.getSettings(), cancelled);
}

TEST (OneShotWaveformEditor, ZoomStopsAtASixtyFourthAndPanStopsAtBothEnds)
{
    EditorRig rig;
    rig.show (rangeOf (0.0, 1.0));
    const auto plot = rig.editor.plotArea();
    const juce::Point<float> centre (plot.getCentreX(), rig.upperY());
    // A step of 0.5 quarters the view, so three steps reach 1/64 and the other seventeen push
    // against the limit.
    for (int i = 0; i < 20; ++i)
        rig.wheel (0.5f, centre);
    EXPECT_NEAR (rig.editor.getView().getLength(), 1.0 / 64.0, 1e-12);
    EXPECT_NEAR (rig.editor.getView().getStart(), 0.5 - 0.5 / 64.0, kTolerance) << "zoomed around the mouse";

    // Each step of -0.25 doubles the length: 1/64 x 16 = 1/4.
    for (int i = 0; i < 4; ++i)
        rig.wheel (-0.25f, centre);
    EXPECT_NEAR (rig.editor.getView().getLength(), 1.0 / 4.0, 1e-12);

    // Far more than the view can travel, so it must stop at the end with its length kept at 0.25.
    rig.wheel (-40.0f, centre, kShift);
    EXPECT_NEAR (rig.editor.getView().getStart(), 0.75, 1e-12);
    EXPECT_NEAR (rig.editor.getView().getEnd(), 1.0, 1e-12);
    // The movement comes in the other wheel direction here and has to pan as well, back to the
    // start.
    rig.wheel (0.0f, centre, kShift, 40.0f);
    EXPECT_EQ (rig.editor.getView().getStart(), 0.0);
    EXPECT_NEAR (rig.editor.getView().getEnd(), 0.25, 1e-12);
    // Half the span of 0.25 is 0.125 per unit, and half a unit moves the view by 0.0625.
    rig.wheel (-0.5f, centre, kShift);
    EXPECT_NEAR (rig.editor.getView().getStart(), 0.0625, 1e-12) << "a pan by half the span per unit";

    // One step already multiplies the length by 16, so the rest check that the view stays exactly
    // at the whole sample.
    for (int i = 0; i < 10; ++i)
        rig.wheel (-1.0f, centre);
    EXPECT_EQ (rig.editor.getView(), juce::Range<double> (0.0, 1.0)) << "zooming out stops at the whole sample";
}

TEST (OneShotWaveformEditor, TheViewFollowsTheSampleNotItsSettings)
{
    EditorRig rig;
    rig.show (rangeOf (0.0, 1.0));
    const auto centre = juce::Point<float> (rig.editor.plotArea().getCentreX(), rig.upperY());
    // Zooms in before each stage, so that a reset to 0..1 can be told from a view that was kept.
    const auto zoomed = [&] {
        rig.wheel (0.25f, centre);
        return rig.editor.getView();
    };

    auto view = zoomed();
    rig.show (rangeOf (0.2, 0.7), sampleRecord ("kick"));
    EXPECT_EQ (rig.editor.getView(), view) << "a new record of the same sample keeps the zoom";
    EXPECT_EQ (rig.editor.getSettings(), rangeOf (0.2, 0.7));

    rig.show (rangeOf (0.2, 0.7), sampleRecord ("snare"));
    EXPECT_EQ (rig.editor.getView(), juce::Range<double> (0.0, 1.0)) << "another sample resets it";

    view = zoomed();
    rig.mouse.doubleClick ({}, centre);
    EXPECT_EQ (rig.editor.getView(), juce::Range<double> (0.0, 1.0)) << "a double-click resets it";

    view = zoomed();
    // The editor has to remember the last sample across an empty record, or the same sample coming
    // back would reset the zoom.
    rig.editor.setSample (nullptr, rangeOf (0.0, 1.0));
    EXPECT_EQ (rig.editor.getView(), view) << "no record in between is no other sample";
    rig.show (rangeOf (0.0, 1.0), sampleRecord ("snare"));
    EXPECT_EQ (rig.editor.getView(), view);
}

TEST (OneShotWaveformEditor, WithoutASampleTheMouseAndWheelChangeNothing)
{
    // Covers both ways of having no sample: no record at all, and a record that says it has none.
    for (const auto& record : { std::shared_ptr<preview::OneShotPreview>(), sampleRecord ("kick", false) })
    {
        EditorRig rig;
        rig.show (rangeOf (0.0, 1.0));
        const juce::Point<float> at (rig.xOf (0.4), rig.upperY());
        // Zooms while a sample is still shown. With a partial view a zoom, a pan or a double-click
        // reset would each be visible afterwards.
        rig.wheel (0.25f, at);
        const auto view = rig.editor.getView();
        rig.show (rangeOf (0.2, 0.8), record);

        rig.wheel (0.5f, at);
        rig.wheel (-1.0f, at, kShift);
        rig.mouse.doubleClick ({}, at);
        rig.mouse.press ({}, at);
        rig.mouse.dragTo (at.translated (50.0f, 0.0f));
        rig.mouse.release();
        EXPECT_EQ (rig.editor.getView(), view);
        EXPECT_EQ (rig.editor.getSettings(), rangeOf (0.2, 0.8));
        EXPECT_TRUE (rig.changes.empty());
    }
}

TEST (OneShotWaveformEditor, ADisabledEditorOrAMarkerDragIgnoresFurtherInput)
{
    EditorRig disabled;
    disabled.show (rangeOf (0.2, 0.8));
    disabled.editor.setEnabled (false);
    disabled.mouse.press ({}, { disabled.xOf (0.3), disabled.upperY() });
    disabled.mouse.release();
    EXPECT_TRUE (disabled.changes.empty());

    EditorRig dragging;
    dragging.show (rangeOf (0.2, 0.8));
    const juce::Point<float> at (dragging.xOf (0.3), dragging.upperY());
    dragging.mouse.press ({}, at);
    // Zooming during a drag would change which fraction lies under the mouse, so the view has to
    // stay whole.
    dragging.wheel (0.5f, at);
    dragging.wheel (-0.5f, at, kShift);
    EXPECT_EQ (dragging.editor.getView(), juce::Range<double> (0.0, 1.0));
}
} // namespace tarvelo::ui
