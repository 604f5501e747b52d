/*
 * Drives an envelope graph with synthetic mouse events and checks the breakpoints it lays out, the
 * values it writes and the gestures it opens and closes. Tests put real values into the model,
 * refresh the graph, then press at a breakpoint it reports, so positions need not be worked out by
 * hand. The time span sets the horizontal scale and stays fixed during a drag, while levels use a
 * fixed 100 px. One test replaces the rig with a real processor to compare the layout with the
 * true stage lengths.
 */
#include "editor/envelope/EnvelopeGraph.h"

#include "../controls/ControlRig.h"
#include "../controls/SyntheticMouse.h"
#include "editor/controls/ControlClicks.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::ui044
{
using ui::test::ControlRig;
using ui::test::Operation;
using ui::test::SyntheticMouse;

namespace
{
// A 316 x 137 graph: the plot is 300 x 100 at (8, 19), 270 px of it for the timed stages.
constexpr float kTimedWidth = 270.0f;
// The plot's top at 19 plus its height of 100. A level L sits at 119 - 100 * L, so 0.75 is at 44.
constexpr float kPlotBottom = 119.0f;

// Member order matters: the graph is built from the rig's environment and the mouse from the
// graph, so each must be declared after what it uses.
struct GraphRig
{
    GraphRig()
    {
        graph.setBounds (0, 0, 316, 137);
        for (const int k : { attackCurveControl, decayCurveControl, releaseCurveControl })
            setReal (k, 0.0f);
    }

    // Control k of the shown view at a real value.
    void setReal (int k, float real)
    {
        // Looked up on each call because the parameter behind k depends on the view the graph
        // shows.
        const auto index = graph.getControls()[(size_t) k];
        // Stored straight into the model's values, not through an edit, so the log stays free for
        // the mouse tests and the graph has to be refreshed by hand.
        rig.model.values[index] = rig.host.parameter (index).convertTo0to1 (real);
        graph.refresh();
    }

    // The four at once, then one refresh.
    void setTimes (float attack, float decay, float sustain, float release)
    {
        for (const auto& [k, v] : { std::pair { 0, attack }, { 1, decay }, { 2, sustain }, { 3, release } })
            rig.model.values[graph.getControls()[(size_t) k]] = rig.host.parameter (graph.getControls()[(size_t) k]).convertTo0to1 (v);
        graph.refresh();
    }

    float normalised (int k) const { return rig.model.values[graph.getControls()[(size_t) k]]; }
    // Point 0 is the start, 1 the attack peak, 2 the end of decay, 3 the start of release and 4
    // its end; 2 to 3 is the sustain stretch.
    juce::Point<float> point (int i) const { return graph.getBreakpoints()[(size_t) i]; }
    int begins() const { return rig.model.log.count (Operation::beginEdit); }

    ControlRig rig;
    EnvelopeGraph graph { rig.environment };
    SyntheticMouse mouse { graph };
};

juce::Colour pixelAt (juce::Component& component, int x, int y)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image.getPixelAt (x, y);
}
} // namespace

TEST (EnvelopeGraph, FitsTheSpanAtOneSignificantDigitUpward)
{
    struct Case
    {
        double total, span;
    };
    // A total of 3.0 already has one digit yet gives 5.0, so the span leaves room beyond the
    // envelope before rounding up. A total of 0 gives the floor of 0.005, which keeps the pixels
    // per second finite.
    for (const auto c : { Case { 3.0, 5.0 }, Case { 0.0, 0.005 }, Case { 0.05, 0.07 }, Case { 10.0, 20.0 }, Case { 0.5, 0.7 } })
        EXPECT_NEAR (EnvelopeGraph::fittedSpan (c.total), c.span, 1e-9) << c.total;
}

TEST (EnvelopeGraph, SpanFollowsTheEnvelopeAndKeepsItsFloor)
{
    GraphRig r;
    // Sustain is a level, not a time, so the three stages of 1 s add up to 3 s and fit a span of 5
    // s.
    r.setTimes (1.0f, 1.0f, 0.5f, 1.0f);
    EXPECT_NEAR (r.graph.getTimeSpan(), 5.0, 1e-9);
    r.setTimes (0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR (r.graph.getTimeSpan(), 0.005, 1e-9);
    EXPECT_EQ (r.graph.getComponentID(), "envelope.curve");
}

TEST (EnvelopeGraph, ReleaseDragGrowsTheSpanOnlyOnMouseUp)
{
    GraphRig r;
    r.setTimes (0.1f, 0.1f, 0.5f, 0.1f);
    const double span = r.graph.getTimeSpan();
    r.mouse.press ({}, r.point (4));
    ASSERT_EQ (r.graph.draggedHandle(), releaseControl);
    // Two moves are needed: the second would show whether the value written by the first had
    // already changed the scale. A span growing in mid-drag would shift the handle away from the
    // pointer.
    r.mouse.dragTo ({ 300.0f, r.point (4).y });
    r.mouse.dragTo ({ 310.0f, r.point (4).y });
    EXPECT_EQ (r.graph.getTimeSpan(), span);
    r.mouse.release();
    EXPECT_GT (r.graph.getTimeSpan(), span);
    EXPECT_EQ (r.graph.draggedHandle(), EnvelopeGraph::kNoHandle);

    // Outside a drag the span also shrinks again at the next refresh.
    r.setTimes (0.001f, 0.001f, 0.5f, 0.001f);
    EXPECT_NEAR (r.graph.getTimeSpan(), 0.005, 1e-9);
    EXPECT_TRUE (r.rig.model.log.faults().empty());
}

TEST (EnvelopeGraph, BreakpointsSitAtTheEffectiveStageLengthsOfARealProcessor)
{
    test::ScopedTempFolder temp;
    // The variables are set before the processor is constructed, so anything it looks up in them
    // while starting leads into the temporary folder.
    test::ScopedEnvironment home { "HOME", temp.file ("home").getFullPathName().toStdString() };
    test::ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    test::ScopedEnvironment defaults { "QUORVANE_DEFAULT_STATE_FILE", temp.file ("none.bin").getFullPathName().toStdString() };
    TarveloAudioProcessor processor;
    ui::ControlEnvironment environment;
    environment.model = &processor;
    environment.parameters = &processor.getParameterTree();
    EnvelopeGraph graph (environment);
    graph.setBounds (0, 0, 316, 137);
    graph.setSampleRate (48000.0);

    const auto set = [&] (int k, float real) {
        const auto index = graph.getControls()[(size_t) k];
        processor.setValue (index, environment.findParameter (index)->convertTo0to1 (real));
        graph.refresh();
    };
    for (const float attack : { 0.0f, 0.25f, 2.0f })
    {
        set (attackControl, attack);
        set (sustainControl, 0.0f);
        const auto p = graph.getBreakpoints();
        const auto d = graph.stageDurations();
        // The graph reports seconds per pixel; its reciprocal must match the 270 px of timed width
        // divided by the span.
        const double pps = 1.0 / graph.secondsPerPixel();
        EXPECT_NEAR (pps, kTimedWidth / graph.getTimeSpan(), 1e-6);
        EXPECT_NEAR (p[1].x - p[0].x, d.attack * pps, 1e-3) << attack;
        // An attack set to 0 still has a length above 0, so the layout must follow the effective
        // duration and not the parameter.
        EXPECT_GT (d.attack, 0.0) << "the envelope's floor";
        EXPECT_FLOAT_EQ (p[2].y, kPlotBottom);
        EXPECT_FLOAT_EQ (p[3].y, kPlotBottom);
        // The sustain stretch takes the 30 px left beside the timed stages and does not scale with
        // the span.
        EXPECT_FLOAT_EQ (p[3].x - p[2].x, 30.0f);
    }
    set (sustainControl, 0.75f);
    EXPECT_FLOAT_EQ (graph.getBreakpoints()[2].y, kPlotBottom - 75.0f);
    EXPECT_FLOAT_EQ (graph.getBreakpoints()[3].x - graph.getBreakpoints()[2].x, 30.0f);
}

TEST (EnvelopeGraph, DecayDragMovesDecayAndSustainInTwoGestures)
{
    GraphRig r;
    r.setTimes (0.1f, 0.1f, 0.5f, 0.1f);
    const auto p2 = r.point (2);
    r.mouse.press ({}, p2);
    ASSERT_EQ (r.graph.draggedHandle(), decayControl);
    // The decay handle edits two parameters, decay by x and sustain by y, and both gestures open
    // at the press, before anything has moved.
    EXPECT_EQ (r.begins(), 2);
    // 80 px above the plot's bottom of 100 px height is a sustain of 0.8.
    r.mouse.dragTo ({ p2.x + 20.0f, kPlotBottom - 80.0f });
    EXPECT_NEAR (r.normalised (sustainControl), 0.8f, 1e-4f);
    EXPECT_GT (r.normalised (decayControl), r.rig.host.parameter (r.graph.getControls()[1]).convertTo0to1 (0.1f));
    r.mouse.release();
    EXPECT_EQ (r.rig.model.log.count (Operation::endEdit), 2);
    EXPECT_TRUE (r.rig.model.log.faults().empty());
}

TEST (EnvelopeGraph, TimesNeverGoNegative)
{
    GraphRig r;
    r.setTimes (0.1f, 0.1f, 0.5f, 0.1f);
    r.mouse.press ({}, r.point (1));
    ASSERT_EQ (r.graph.draggedHandle(), attackControl);
    // The plot starts at x = 8, so x = 0 asks for an attack before time zero and has to be held at
    // 0.
    r.mouse.dragTo ({ 0.0f, 19.0f });
    EXPECT_EQ (r.normalised (attackControl), 0.0f);
    r.mouse.release();
    EXPECT_TRUE (r.rig.model.log.faults().empty());
}

TEST (EnvelopeGraph, PressesThatStartNothing)
{
    GraphRig r;
    r.setTimes (0.1f, 0.1f, 0.5f, 0.1f);
    // The middle of the sustain stretch is 15 px from either end, beyond the 12 px reach, and the
    // stretch has no curve for Alt to change.
    const auto mid = (r.point (2) + r.point (3)) / 2.0f;
    r.mouse.press (juce::ModifierKeys::altModifier, mid);
    EXPECT_EQ (r.graph.draggedHandle(), EnvelopeGraph::kNoHandle);
    r.mouse.press ({}, { mid.x, 130.0f });
    EXPECT_EQ (r.graph.draggedHandle(), EnvelopeGraph::kNoHandle) << "no handle within 12 px";

    r.graph.setEnabled (false);
    r.mouse.press ({}, r.point (1));
    EXPECT_EQ (r.graph.draggedHandle(), EnvelopeGraph::kNoHandle);
    r.graph.setEnabled (true);
    // The graph was built with a model; clearing the pointer now shows that a press looks at the
    // environment again.
    r.rig.environment.model = nullptr;
    r.mouse.press ({}, r.point (1));
    EXPECT_EQ (r.graph.draggedHandle(), EnvelopeGraph::kNoHandle);
    EXPECT_EQ (r.begins(), 0);
}

TEST (EnvelopeGraph, NearHandlesGoToTheEarlierOne)
{
    GraphRig r;
    // A short decay puts the decay end 1 px from the attack peak at full sustain.
    r.setTimes (0.5f, 0.0f, 1.0f, 0.5f);
    ASSERT_LT (r.point (2).getDistanceFrom (r.point (1)), 12.0f);
    // The midpoint is as near to one handle as to the other, so distance cannot decide and the
    // lower index does.
    r.mouse.press ({}, (r.point (1) + r.point (2)) / 2.0f);
    EXPECT_EQ (r.graph.draggedHandle(), attackControl);
    r.mouse.release();
    EXPECT_TRUE (r.rig.model.log.faults().empty());
}

TEST (EnvelopeGraph, AltDragSetsTheCurveOfTheStageUnderTheMouse)
{
    struct Case
    {
        int from, to, curve;
    };
    // Each pair gives the breakpoints at the ends of a stage. Points 2 and 3 are left out because
    // sustain has no curve.
    for (const auto c : { Case { 0, 1, attackCurveControl }, Case { 1, 2, decayCurveControl }, Case { 3, 4, releaseCurveControl } })
    {
        GraphRig r;
        r.setTimes (0.1f, 0.1f, 0.5f, 0.1f);
        const auto at = (r.point (c.from) + r.point (c.to)) / 2.0f;
        const float before = r.normalised (c.curve);
        r.mouse.press (juce::ModifierKeys::altModifier, at);
        ASSERT_EQ (r.graph.draggedHandle(), c.curve);
        EXPECT_EQ (r.begins(), 1);
        // Upward is negative, and 100 px add 0.5.
        r.mouse.dragBy (-100.0f);
        EXPECT_NEAR (r.normalised (c.curve), before + 0.5f, 1e-5f);
        // dragBy measures from the press, not from the last move, so this asks for 1.5 above the
        // starting value and must stop at 1.
        r.mouse.dragBy (-300.0f);
        EXPECT_EQ (r.normalised (c.curve), 1.0f) << "never written outside 0..1";
        r.mouse.release();
        EXPECT_TRUE (r.rig.model.log.faults().empty());
    }
}

TEST (EnvelopeGraph, GesturesCloseOnViewChangeDisableAndDestruction)
{
    GraphRig r;
    r.setTimes (0.1f, 0.1f, 0.5f, 0.1f);
    r.mouse.press ({}, r.point (2));
    // The decay handle has two gestures open here, and both must be closed on the parameters of
    // the old view before the new view's take their place.
    r.graph.setView (3);
    EXPECT_EQ (r.graph.draggedHandle(), EnvelopeGraph::kNoHandle);
    EXPECT_TRUE (r.rig.model.log.faults().empty());

    // Set again because these writes now go to the parameters of view 3.
    r.setTimes (0.1f, 0.1f, 0.5f, 0.1f);
    r.mouse.press ({}, r.point (1));
    r.graph.setEnabled (false);
    EXPECT_TRUE (r.rig.model.log.faults().empty());

    ControlRig rig;
    {
        EnvelopeGraph graph (rig.environment);
        graph.setBounds (0, 0, 316, 137);
        SyntheticMouse mouse (graph);
        // The button is never released, so closing the gesture is left to the graph's destructor.
        // The rig lives outside the block, which lets its log be read afterwards.
        mouse.press ({}, graph.getBreakpoints()[1]);
        ASSERT_NE (graph.draggedHandle(), EnvelopeGraph::kNoHandle);
    }
    EXPECT_TRUE (rig.model.log.faults().empty());
}

TEST (EnvelopeGraph, CurvePathRunsThroughTheBreakpointsInThirtyTwoStepsAStage)
{
    GraphRig r;
    r.setTimes (0.1f, 0.1f, 0.5f, 0.1f);
    r.setReal (attackCurveControl, 0.5f);
    std::vector<juce::Point<float>> vertices;
    const auto path = r.graph.createCurvePath();
    for (juce::Path::Iterator it (path); it.next();)
        vertices.emplace_back (it.x1, it.y1);
    // One starting vertex, 32 for each of the three timed stages and one for the end of sustain
    // make 98. The attack therefore ends at index 32, decay at 64, sustain at 65 and release at
    // 97.
    ASSERT_EQ (vertices.size(), 1u + 32u * 3u + 1u);
    EXPECT_EQ (vertices.back(), r.point (4));
    EXPECT_EQ (vertices[32], r.point (1));
    EXPECT_EQ (vertices[64], r.point (2));
    EXPECT_EQ (vertices[65], r.point (3));
    // A positive curve starts slowly: a quarter into the attack lies below the straight line.
    const auto p = r.graph.getBreakpoints();
    // Vertex 8 of 32 is a quarter of the way through the attack.
    const auto quarter = vertices[8];
    EXPECT_NEAR (quarter.x, p[0].x + 0.25f * (p[1].x - p[0].x), 1e-3f);
    EXPECT_NEAR (quarter.y, p[0].y + (float) dsp::shapeEnvelopeCurve (0.25, 0.5f) * (p[1].y - p[0].y), 1e-3f);
    // y grows downward, so a larger y is lower on the screen.
    EXPECT_GT (quarter.y, p[0].y + 0.25f * (p[1].y - p[0].y));
}

TEST (EnvelopeGraph, PaintsTheLightAndDarkFills)
{
    GraphRig r;
    r.setTimes (0.1f, 0.1f, 0.5f, 0.1f);
    // The point is 4 px into the attack, where the curve is still near the bottom, so y = 60 shows
    // the plain fill and not the line.
    EXPECT_EQ (pixelAt (r.graph, 12, 60), juce::Colour (0xfff5f5f5));
    juce::Component parent;
    parent.getProperties().set (ui::kDarkEditorProperty, true);
    parent.addAndMakeVisible (r.graph);
    EXPECT_EQ (pixelAt (r.graph, 12, 60), juce::Colour (0xff111413));
}

TEST (EnvelopeGraph, TimeLabels)
{
    EXPECT_EQ (envelopeTimeLabel (1.5), "1.50s");
    // Below a second the label changes to milliseconds, with one decimal at 250 and two at 5.
    EXPECT_EQ (envelopeTimeLabel (0.25), "250.0ms");
    EXPECT_EQ (envelopeTimeLabel (0.005), "5.00ms");
}
} // namespace tarvelo::ui044
