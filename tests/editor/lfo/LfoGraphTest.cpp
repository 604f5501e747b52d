/*
 * Tests the LFO curve graph on its own: synthetic mouse and key input goes in, and the resulting
 * shape, selection and reported edits are read back. The default shape has four points, at times
 * 0, 0.25, 0.75 and 1, with a time grid of 16, and many tests start from it. A gesture first asks
 * whether editing is allowed, then changes the graph's shape and reports it in a sanitised form.
 * The last tests paint into images and check single pixels.
 */
#include "editor/lfo/LfoGraph.h"

#include "../controls/SyntheticMouse.h"
#include "editor/controls/ControlClicks.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

namespace tarvelo::ui044
{
using dsp::mod::EditableShape;
using ui::test::SyntheticMouse;

namespace
{
// A 216 x 116 graph: the plot is 200 x 100 at (8, 8), value 0 on y 58.
juce::Point<float> at (float x, float y) { return { 8.0f + 200.0f * x, 58.0f - 50.0f * y }; }

// The mouse keeps hold of the graph and so is declared after it. The callback captures this, so a
// rig must stay where it was built.
struct GraphRig
{
    explicit GraphRig (const EditableShape& shape = {})
    {
        graph.setBounds (0, 0, 216, 116);
        graph.setShape (shape);
        graph.onShapeChanged = [this] (const EditableShape& s) { reported.push_back (s); };
    }

    void click (juce::Point<float> position, juce::ModifierKeys keys = {})
    {
        mouse.press (keys, position);
        mouse.release();
    }

    LfoGraph graph;
    SyntheticMouse mouse { graph };
    std::vector<EditableShape> reported;
};

// Spreads the points evenly over 0..1 at value 0, so 33 points are 1/32 apart. The count must be
// at least 2 because of the division by count - 1. A time grid of 0 means free times.
EditableShape shapeWithPoints (std::uint32_t count)
{
    EditableShape shape;
    shape.count = count;
    shape.timeGrid = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        shape.points[i] = { float (i) / float (count - 1), 0.0f, 0.0f, 0 };
    return shape;
}

const juce::KeyPress kDelete { juce::KeyPress::deleteKey };
const juce::KeyPress kBackspace { juce::KeyPress::backspaceKey };
} // namespace

TEST (LfoGraph, IsTheCurveComponentAndWantsFocus)
{
    LfoGraph graph;
    EXPECT_EQ (graph.getComponentID(), "lfo.curve");
    EXPECT_TRUE (graph.getWantsKeyboardFocus());
    EXPECT_EQ (graph.getShape(), EditableShape {});
}

TEST (LfoGraph, SetShapeSanitisesAndClearsTheSelection)
{
    GraphRig rig;
    rig.click (at (0.25f, 1.0f));
    ASSERT_EQ (rig.graph.getSelectedPoint(), 1);

    // The second point is only 5.0e-7 after the first, too close to keep, so four points become
    // three. Comparing with sanitize also covers the odd time grid.
    EditableShape crowded;
    crowded.points[1].x = 5.0e-7f;
    crowded.timeGrid = 99;
    rig.graph.setShape (crowded);
    EXPECT_EQ (rig.graph.getShape(), EditableShape::sanitize (crowded));
    EXPECT_EQ (rig.graph.getShape().count, 3u);
    EXPECT_EQ (rig.graph.getSelectedPoint(), -1);
    EXPECT_FALSE (rig.graph.isDragging());
}

// A shape with 33 points is full. The click, the double click and the direct call must each leave
// it alone and report nothing. Time 0.01 is near the first point, but value 0.5 puts the press 25
// pixels above it, so the point is not hit.
TEST (LfoGraph, NoGestureMakesAThirtyFourthPoint)
{
    GraphRig rig (shapeWithPoints (33));
    const auto full = rig.graph.getShape();
    rig.click (at (0.01f, 0.5f));
    rig.mouse.doubleClick ({}, at (0.01f, 0.5f));
    rig.graph.addPointAt (at (0.99f, -0.5f));
    EXPECT_EQ (rig.graph.getShape(), full);
    EXPECT_TRUE (rig.reported.empty());
}

TEST (LfoGraph, ADoubleClickOnEmptySpaceAddsExactlyOnePoint)
{
    GraphRig rig;
    // A double click also arrives as ordinary clicks. The first may add the point, and the rest
    // must neither add a second one nor remove the new one.
    rig.mouse.doubleClick ({}, at (0.5f, 0.0f));
    ASSERT_EQ (rig.graph.getShape().count, 5u);
    EXPECT_EQ (rig.graph.getShape().points[2], (EditableShape::Point { 0.5f, 0.0f, 0.0f, 0 }));
    EXPECT_EQ (rig.reported.size(), 1u);
}

TEST (LfoGraph, EndPointsAndAMissingSelectionCannotBeRemoved)
{
    GraphRig rig;
    const auto before = rig.graph.getShape();
    rig.mouse.doubleClick ({}, at (0.0f, 0.0f));
    rig.mouse.doubleClick ({}, at (1.0f, 0.0f));
    rig.graph.removePoint (0);
    rig.graph.removePoint (3);
    EXPECT_EQ (rig.graph.getShape(), before);

    // Setting the shape clears the selection left by the double clicks. Both delete keys still
    // count as handled with nothing selected, while other keys are passed on.
    rig.graph.setShape (before);
    EXPECT_TRUE (rig.graph.keyPressed (kDelete));
    EXPECT_TRUE (rig.graph.keyPressed (kBackspace));
    EXPECT_FALSE (rig.graph.keyPressed (juce::KeyPress ('a')));
    EXPECT_EQ (rig.graph.getShape(), before);
    EXPECT_TRUE (rig.reported.empty());
}

TEST (LfoGraph, DeleteAndADoubleClickRemoveInteriorPoints)
{
    GraphRig rig;
    rig.click (at (0.25f, 1.0f));
    ASSERT_EQ (rig.graph.getSelectedPoint(), 1);
    EXPECT_TRUE (rig.graph.keyPressed (kBackspace));
    EXPECT_EQ (rig.graph.getShape().count, 3u);
    EXPECT_EQ (rig.graph.getSelectedPoint(), -1);

    // Double-clicking a point removes it with no key press. Together with the backspace above that
    // makes two reports, as selecting a point reports nothing.
    rig.mouse.doubleClick ({}, at (0.75f, -1.0f));
    EXPECT_EQ (rig.graph.getShape().count, 2u);
    EXPECT_EQ (rig.reported.size(), 2u);
}

TEST (LfoGraph, AClickOnASnappedTimeSelectsThePointThere)
{
    GraphRig rig; // time grid 16
    // 0.27 * 16 = 4.32 snaps to 4 / 16 = 0.25, where a point already is. That point is selected
    // although the click is far from it in value, and no second point appears at the same time.
    rig.click (at (0.27f, -0.6f));
    EXPECT_EQ (rig.graph.getSelectedPoint(), 1);
    EXPECT_EQ (rig.graph.getShape(), EditableShape {});
    EXPECT_TRUE (rig.reported.empty());
}

TEST (LfoGraph, AFarLeftClickOnABuiltInShapePinsTheFirstPoint)
{
    EditableShape sine;
    sine.baselineShape = 1;
    GraphRig rig (sine);
    // 0.005 snaps to time 0, so the click sets the first point's value to 0.5 instead of adding a
    // point. Flag bit 1 records that this end of the built-in shape is now set by hand.
    rig.click (at (0.005f, 0.5f));
    const auto& shape = rig.graph.getShape();
    EXPECT_EQ (shape.count, 4u);
    EXPECT_EQ (shape.baselineFlags, 1u);
    EXPECT_EQ (shape.points[0].x, 0.0f);
    EXPECT_FLOAT_EQ (shape.points[0].y, 0.5f);
    EXPECT_EQ (rig.reported.size(), 1u);
}

TEST (LfoGraph, EndHandlesOfABuiltInShapeShowWithTheirFlag)
{
    struct Case
    {
        int mode;
        std::uint32_t flags;
        bool first, last;
    };
    // Flag 1 shows the first handle, 2 the last and 3 both. With mode 0, a shape that is not built
    // in, the flags do not matter. A hidden handle cannot be hit either, so findPointAt gives -1
    // there.
    const Case cases[] = { { 0, 0, true, true }, { 2, 0, false, false }, { 2, 1, true, false }, { 2, 2, false, true },
                           { 2, 3, true, true } };
    for (const auto& c : cases)
    {
        EditableShape shape;
        shape.baselineShape = c.mode;
        shape.baselineFlags = c.flags;
        GraphRig rig (shape);
        EXPECT_EQ (rig.graph.isHandleVisible (0), c.first) << c.mode << " " << c.flags;
        EXPECT_EQ (rig.graph.isHandleVisible (3), c.last) << c.mode << " " << c.flags;
        EXPECT_TRUE (rig.graph.isHandleVisible (1));
        EXPECT_EQ (rig.graph.findPointAt (at (0.0f, 0.0f)), c.first ? 0 : -1);
        EXPECT_EQ (rig.graph.findPointAt (at (1.0f, 0.0f)), c.last ? 3 : -1);
    }
}

TEST (LfoGraph, ARightClickTogglesHoldAndAnAltDragBendsIt)
{
    GraphRig rig;
    rig.click (at (0.5f, 0.5f), juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (rig.graph.getShape().points[1].kind, 1);
    ASSERT_EQ (rig.graph.getShape().count, 4u);

    EditableShape held;
    // A held segment that still carries a curve of 0.2. The drag of -50 is half the plot height
    // and adds 0.5, which gives 0.7, and bending turns the hold back into a curve.
    held.points[1] = { 0.25f, 1.0f, 0.2f, 1 };
    rig.graph.setShape (held);
    rig.mouse.press (juce::ModifierKeys::altModifier, at (0.5f, 0.5f));
    rig.mouse.dragBy (-50.0f);
    rig.mouse.release();
    EXPECT_EQ (rig.graph.getShape().points[1].kind, 0);
    EXPECT_FLOAT_EQ (rig.graph.getShape().points[1].curve, 0.7f);
    EXPECT_EQ (rig.graph.getShape().count, 4u);
}

TEST (LfoGraph, ShiftDragsFreelyAndAGridKeepsAPointBetweenItsNeighbours)
{
    EditableShape gridded;
    // A value grid of 4 splits -1..1 into steps of 0.5. With shift held both grids are ignored, so
    // the point follows the mouse up to rounding.
    gridded.valueGrid = 4;
    GraphRig rig (gridded);
    rig.mouse.press (juce::ModifierKeys::shiftModifier, at (0.25f, 1.0f));
    rig.mouse.dragTo (at (0.3f, 0.33f));
    EXPECT_NEAR (rig.graph.getShape().points[1].x, 0.3f, 1.0e-6f);
    EXPECT_NEAR (rig.graph.getShape().points[1].y, 0.33f, 1.0e-6f);
    rig.mouse.release();

    rig.graph.setShape (gridded);
    rig.mouse.press ({}, at (0.25f, 1.0f));
    // 0.33 * 16 = 5.28 snaps to 5 / 16 = 0.3125, and 0.3 snaps to 0.5.
    rig.mouse.dragTo (at (0.33f, 0.3f));
    EXPECT_EQ (rig.graph.getShape().points[1].x, 0.3125f);
    EXPECT_EQ (rig.graph.getShape().points[1].y, 0.5f);
    // Time 0.9 lies past the neighbour at 0.75. On a grid the point keeps its last time and does
    // not move up to the nearest free step.
    rig.mouse.dragTo (at (0.9f, 0.3f));
    EXPECT_EQ (rig.graph.getShape().points[1].x, 0.3125f);
    rig.mouse.release();

    rig.graph.setShape (gridded);
    rig.mouse.press ({}, at (0.0f, 0.0f));
    // An end point moves in value only: its time stays 0 while -0.6 snaps to -0.5.
    rig.mouse.dragTo (at (0.4f, -0.6f));
    EXPECT_EQ (rig.graph.getShape().points[0].x, 0.0f);
    EXPECT_EQ (rig.graph.getShape().points[0].y, -0.5f);
}

TEST (LfoGraph, AFreeInteriorPointStopsJustInsideItsNeighbours)
{
    auto free = EditableShape {};
    free.timeGrid = 0;
    GraphRig rig (free);
    rig.mouse.press ({}, at (0.25f, 1.0f));
    rig.mouse.dragTo (at (0.95f, 1.0f));
    // Without a grid the point does follow the mouse up to its neighbour. It stops a float step
    // below the 1.0e-6 gap, so rounding cannot bring the two close enough for sanitising to drop
    // one; the count confirms that.
    EXPECT_EQ (rig.graph.getShape().points[1].x, std::nextafter (0.75f - 1.0e-6f, 0.0f));
    EXPECT_EQ (rig.graph.getShape().count, 4u);
}

TEST (LfoGraph, APitchReadoutSnapsDragsToWholeSemitones)
{
    GraphRig rig;
    // Value 1 stands for 12 semitones here and the step is one semitone. A drag to 0.37 is 4.44
    // semitones and snaps to 4, so the point ends at about 0.333.
    rig.graph.setPitchReadout ({ 12.0f, 0.0f, 1.0f, "24 ST" });
    rig.mouse.press ({}, at (0.25f, 1.0f));
    for (const auto y : { 0.37f, -0.52f, 0.99f, -0.04f })
    {
        rig.mouse.dragTo (at (0.25f, y));
        const auto semitones = rig.graph.getShape().points[1].y * 12.0f;
        EXPECT_NEAR (semitones, std::round (semitones), 1.0e-5f) << y;
        EXPECT_NEAR (semitones, y * 12.0f, 0.5f) << y;
    }
}

TEST (LfoGraph, EveryEditReportsOnceASanitisedShapeAndARefusalStopsThemAll)
{
    // Six edits in all: a drag counts once however it moves, and the press that selects a point
    // before the delete key counts as none.
    const auto gestures = [] (GraphRig& rig)
    {
        rig.click (at (0.5f, 0.2f));                                          // adds
        rig.mouse.press ({}, at (0.5f, 0.2f));                                // drags it
        rig.mouse.dragTo (at (0.55f, -0.4f));
        rig.mouse.release();
        rig.click (at (0.6f, 0.0f), juce::ModifierKeys::rightButtonModifier); // hold
        rig.mouse.press (juce::ModifierKeys::altModifier, at (0.6f, 0.0f));   // bends
        rig.mouse.dragBy (-30.0f);
        rig.mouse.release();
        rig.click (at (0.25f, 1.0f));
        rig.graph.keyPressed (kDelete);                                       // removes
        rig.mouse.doubleClick ({}, at (0.9f, 0.0f));                          // adds
    };

    GraphRig rig;
    gestures (rig);
    EXPECT_EQ (rig.reported.size(), 6u);
    for (const auto& shape : rig.reported)
        EXPECT_EQ (shape, EditableShape::sanitize (shape));
    EXPECT_EQ (rig.reported.back(), rig.graph.getShape());

    GraphRig refused;
    int asked = 0;
    // The refusal must also hold for the direct calls below, not just for mouse and keys. The
    // counter proves that the graph asked at all, since an unchanged shape alone could have other
    // causes.
    refused.graph.canEdit = [&asked]
    {
        ++asked;
        return false;
    };
    gestures (refused);
    refused.graph.addPointAt (at (0.4f, 0.0f));
    refused.graph.removePoint (1);
    EXPECT_GT (asked, 0);
    EXPECT_TRUE (refused.reported.empty());
    EXPECT_EQ (refused.graph.getShape(), EditableShape {});
}

TEST (LfoGraph, PaintsLightOrDarkByTheEditorMark)
{
    juce::Component parent;
    LfoGraph graph;
    graph.setBounds (0, 0, 216, 116);
    parent.addAndMakeVisible (graph);
    juce::Image light (juce::Image::ARGB, 216, 116, true);
    {
        juce::Graphics g (light);
        graph.paintEntireComponent (g, true);
    }
    // The mark is set on the parent, so the graph has to look up through its parents for it.
    parent.getProperties().set (ui::kDarkEditorProperty, true);
    juce::Image dark (juce::Image::ARGB, 216, 116, true);
    {
        juce::Graphics g (dark);
        graph.paintEntireComponent (g, true);
    }
    // Column 4 lies in the margin left of the plot, clear of grid and curve; column 0 is the
    // border.
    EXPECT_EQ (light.getPixelAt (4, 30), juce::Colour (0xfff5f5f5));
    EXPECT_EQ (dark.getPixelAt (4, 30), juce::Colour (0xff111413));
    EXPECT_EQ (dark.getPixelAt (0, 30), juce::Colour (0xff4b4f4c));
    if (const auto folder = juce::SystemStats::getEnvironmentVariable ("QUORVANE_LFO_GRAPH_PNG", {}); folder.isNotEmpty())
        for (const auto& [name, image] : { std::pair { "light", light }, std::pair { "dark", dark } })
        {
            juce::FileOutputStream out (juce::File (folder).getChildFile (juce::String ("lfo-graph-") + name + ".png"));
            juce::PNGImageFormat().writeImageToStream (image, out);
        }
}

TEST (LfoGraph, APitchReadoutDrawsOneLinePerStepAndNoReadoutHangsThePaint)
{
    const auto paintWith = [] (const LfoPitchReadout& readout)
    {
        LfoGraph graph;
        graph.setBounds (0, 0, 216, 116);
        graph.setShape ([]
        {
            // With both inner points at 0 the curve runs along the centre line and covers no other
            // grid row.
            EditableShape flat = EditableShape {};
            flat.points[1].y = flat.points[2].y = 0.0f;
            return flat;
        }());
        graph.setPitchReadout (readout);
        juce::Image image (juce::Image::ARGB, 216, 116, true);
        juce::Graphics g (image);
        graph.paintEntireComponent (g, true);
        int gridRows = 0;
        // Column 100 falls between two time grid lines, so a pixel in the grid colour there
        // belongs to a horizontal line. The loop covers the plot's rows, 8 to 107.
        for (int y = 8; y < 108; ++y)
            gridRows += image.getPixelAt (100, y) == juce::Colour (0xffdddddd) ? 1 : 0;
        return gridRows;
    };
    EXPECT_EQ (paintWith ({ 12.0f, 0.0f, 4.0f, "24 ST" }), 5); // 12, 8, 4, -4, -8: -12 lies on the plot edge, 0 under the centre line

    // The row counts are ignored here: what matters is that each paint returns. An endless loop
    // would never reach an expectation, hence the watchdog. A step of 1.0e-30 would ask for far
    // too many lines, and near 1.0e30 adding 1 to a float changes nothing, so a loop that steps by
    // it would stand still.
    tarvelo::test::ScopedWatchdog watchdog ("pitch grid paint", 10000);
    for (const LfoPitchReadout& hostile : { LfoPitchReadout { 12.0f, 1.0e30f, 1.0f, {} }, LfoPitchReadout { 12.0f, 0.0f, 1.0e-30f, {} },
                                            LfoPitchReadout { 1.0e30f, 0.0f, 1.0f, {} },
                                            LfoPitchReadout { 12.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f, {} } })
        paintWith (hostile);
}
} // namespace tarvelo::ui044
