/*
 * Covers the LFO panel itself: layout, enabled states, the commit of edited shapes, sample and
 * hold, the pitch readout and painting. Most tests turn on one mechanism: the panel remembers the
 * slot revision its graph was loaded from, and an edit goes through only if the slot still has
 * that revision. Changes are therefore made behind the panel's back, through a second panel, the
 * slot, the parameters or a restored state, to see the edit refused and the view loaded again.
 */
#include "editor/lfo/LfoPanelFixture.h"

#include "editor/lfo/LfoExpandedEditor.h"

#include "support/ScopedWatchdog.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tarvelo::ui044::test
{
namespace
{
const juce::String customCaption = juce::String::fromUTF8 ("CUSTOM \xe2\x96\xbe");
const juce::String dot = juce::String::fromUTF8 (" \xc2\xb7 ");
} // namespace

//==================================================================================== layout

TEST_F (LfoPanelFixture, ChildrenSitAtTheirPlacesAndOnlyTheSelectedLfosControlsShow)
{
    EXPECT_EQ (panel->getComponentID(), "lfo.editor");
    // Bounds are relative to the panel, which the fixture sizes to 276 by 468.
    const std::pair<const char*, juce::Rectangle<int>> children[] {
        { "lfo.bank", { 16, 39, 176, 26 } }, { "lfo.presets", { 144, 8, 84, 26 } }, { "lfo.save", { 236, 8, 24, 26 } },
        { "lfo.curve", { 16, 82, 244, 140 } }, { "lfo.expand", { 196, 39, 64, 26 } },
    };
    for (const auto& [id, bounds] : children)
    {
        auto* child = panel->findChildWithID (id);
        ASSERT_NE (child, nullptr) << id;
        EXPECT_EQ (child->getBounds(), bounds) << id;
    }
    panel->selectLfo (1);
    // Each LFO has its own set of controls, stacked at the same places. Visibility alone tells
    // them apart, so two visible sets would cover each other.
    for (int lfo = 0; lfo < LfoPanel::kNumLfos; ++lfo)
    {
        const auto& c = panel->controlsOf (lfo);
        EXPECT_EQ (c.rate->getBounds(), juce::Rectangle<int> (50, 266, 40, 40));
        EXPECT_EQ (c.depth->getBounds(), juce::Rectangle<int> (188, 266, 40, 40));
        EXPECT_EQ (c.division->getComponentID(), "lfo" + juce::String (lfo + 1) + ".division");
        EXPECT_EQ (c.destination->getBounds(), juce::Rectangle<int> (16, 386, 244, 28));
        EXPECT_EQ (c.start->getBounds(), juce::Rectangle<int> (144, 424, 116, 28));
        ASSERT_NE (c.handle, nullptr);
        EXPECT_EQ (c.handle->getBounds(), juce::Rectangle<int> (0, 42, 16, 18));
        for (auto* child : c.components())
            EXPECT_EQ (child->isVisible(), lfo == 1) << lfo;
    }
    EXPECT_EQ (panel->getSelectedLfo(), 1);
    // An index out of range is clamped to the nearest LFO: 7 becomes 2 and -3 becomes 0.
    panel->selectLfo (7);
    EXPECT_EQ (panel->getSelectedLfo(), 2);
    panel->selectLfo (-3);
    EXPECT_EQ (panel->getSelectedLfo(), 0);
}

TEST_F (LfoPanelFixture, DivisionFollowsSyncAndStartFollowsThePhaseMode)
{
    const auto& c = panel->controlsOf (0);
    const struct
    {
        float sync, phaseMode;
    } cases[] { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, 1.0f }, { 1.0f, 1.0f } };
    // All four combinations are run, to show that each mode affects its own control and not the
    // other.
    for (const auto& k : cases)
    {
        set ("lfo1.sync", k.sync);
        set ("lfo1.phase.mode", k.phaseMode);
        panel->refresh();
        EXPECT_EQ (c.division->isEnabled(), k.sync > 0.5f);
        EXPECT_EQ (c.start->isEnabled(), k.phaseMode > 0.5f);
    }
}

//================================================================================ stale views

TEST_F (LfoPanelFixture, AnEditAfterAnotherWriterIsRefusedAndTheGraphShowsTheOtherShape)
{
    set ("lfo1.shape.editable", 1.0f);
    panel->refresh();
    // Both panels work on the same processor, but each keeps its own cached revision. The commit
    // by the second leaves the first one out of date.
    auto second = makePanel (environment());
    addPointAt (second->getGraph(), 0.625f);
    const auto secondShape = processor.getEditableShape (0);
    EXPECT_EQ (second->getGraph().getShape(), secondShape);

    // The point goes to a different time than the other panel's, so the shapes would differ if
    // this edit were taken.
    addPointAt (panel->getGraph(), 0.375f);
    EXPECT_EQ (processor.getEditableShape (0), secondShape);
    EXPECT_EQ (panel->getGraph().getShape(), secondShape);

    processor.editableShapeSlots[0].setShape (stepShape (0.5f));
    const auto before = processor.getEditableShape (0);
    // The same refusal for a removal, after a write that came straight from the slot and not from
    // a panel.
    panel->getGraph().removePoint (1);
    EXPECT_EQ (processor.getEditableShape (0), before);
    EXPECT_EQ (panel->getGraph().getShape(), before);
}

TEST_F (LfoPanelFixture, ARestoredStateMakesTheViewStale)
{
    set ("lfo1.shape.editable", 1.0f);
    processor.editableShapeSlots[0].setShape (stepShape (0.25f));
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    panel->refresh();
    addPointAt (panel->getGraph(), 0.25f);
    const auto edited = processor.getEditableShape (0);
    // Confirms that the edit really moved the shape away from the saved one; otherwise the restore
    // would have nothing to change.
    ASSERT_NE (edited, stepShape (0.25f));

    processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    const auto restored = processor.getEditableShape (0);
    // The call does more than ask: when it finds the view out of date it returns false and reloads
    // it. That is why the graph is right on the next line without a refresh, and why the second
    // call returns true.
    EXPECT_FALSE (panel->isViewCurrent());
    EXPECT_EQ (panel->getGraph().getShape(), restored);
    EXPECT_TRUE (panel->isViewCurrent());
}

TEST_F (LfoPanelFixture, ChangesBehindThePanelMakeTheViewStaleAndReloadIt)
{
    struct Case
    {
        const char* name;
        // setUp runs before the refresh and so is part of the loaded view; change runs after it,
        // unnoticed by the panel.
        std::function<void()> setUp, change;
    };
    const Case cases[] {
        { "another built-in shape", [this] { set ("lfo1.shape", 0.0f); }, [this] { set ("lfo1.shape", 0.4f); } },
        { "editable switched on", [this] { set ("lfo1.shape.editable", 0.0f); },
          [this] { set ("lfo1.shape.editable", 1.0f); } },
        { "editable switched off", [this] { set ("lfo1.shape.editable", 1.0f); },
          [this] { set ("lfo1.shape.editable", 0.0f); } },
        { "rate of a built-in square",
          [this] {
              set ("lfo1.shape", 0.8f);
              processor.lfoDisplayRatesHz[0] = 2.0f;
          },
          [this] { processor.lfoDisplayRatesHz[0] = 4.0f; } },
    };
    for (const auto& c : cases)
    {
        // Resets the switch that an earlier case may have left on; the built-in shape cases would
        // otherwise run against an editable shape.
        set ("lfo1.shape.editable", 0.0f);
        c.setUp();
        panel->refresh();
        ASSERT_TRUE (panel->isViewCurrent()) << c.name;
        c.change();
        // The first call must report the change and reload, the second must find nothing left to
        // do. Their order cannot be swapped.
        EXPECT_FALSE (panel->isViewCurrent()) << c.name;
        EXPECT_TRUE (panel->isViewCurrent()) << c.name << ": reloaded";
    }
    // 0.2 is index 1 of the six shapes, the triangle. A new rate must not force a reload for it.
    set ("lfo1.shape", 0.2f);
    panel->refresh();
    processor.lfoDisplayRatesHz[0] = 7.0f;
    EXPECT_TRUE (panel->isViewCurrent()) << "the rate counts only for the square";
}

//======================================================================================= busy

TEST_F (LfoPanelFixture, ABusyStateMutexDropsTheEditEndsTheDragAndTheNextGestureReloads)
{
    set ("lfo1.shape.editable", 1.0f);
    processor.editableShapeSlots[0].setShape (stepShape (0.5f));
    panel->refresh();
    const auto before = processor.getEditableShape (0);
    auto& graph = panel->getGraph();
    ui::test::SyntheticMouse mouse { graph };
    // The press takes hold of the middle point but must not move it, so the shape is still
    // unchanged when the mutex becomes busy.
    mouse.press ({}, pointPosition (graph, 1));
    ASSERT_EQ (graph.getShape(), before);

    // The mutex is given back further down by this same thread. A commit that waited for it would
    // never return, so the panel has to give up at once; the watchdog covers the case that it does
    // not.
    tarvelo::test::ScopedWatchdog watchdog ("a busy state mutex", 10000);
    std::mutex m;
    std::condition_variable cv;
    bool held = false, release = false;
    std::thread holder ([&] {
        const std::lock_guard<std::recursive_mutex> state (processor.stateMutex);
        std::unique_lock<std::mutex> lock (m);
        held = true;
        cv.notify_all();
        cv.wait (lock, [&] { return release; });
    });
    {
        std::unique_lock<std::mutex> lock (m);
        // Without this wait the drag could run before the other thread has the mutex and would be
        // committed normally.
        cv.wait (lock, [&] { return held; });
    }
    // The failed commit puts the graph back to the stored shape, ends the drag and sets the cached
    // revision to -1, which marks the view as not loaded.
    mouse.dragBy (-30.0f);
    EXPECT_EQ (processor.getEditableShape (0), before);
    EXPECT_EQ (graph.getShape(), before);
    EXPECT_FALSE (graph.isDragging());
    EXPECT_EQ (panel->getCachedRevision(), -1);
    {
        const std::lock_guard<std::mutex> lock (m);
        release = true;
    }
    cv.notify_all();
    holder.join();

    // The mutex is free again, so a drag that was still alive would now change the shape.
    mouse.dragBy (-40.0f);
    EXPECT_EQ (processor.getEditableShape (0), before) << "the drag ended";
    mouse.release();
    // The revision of -1 counts as out of date, so the first call reloads the view and the second
    // finds it current.
    EXPECT_FALSE (panel->isViewCurrent());
    EXPECT_TRUE (panel->isViewCurrent());
    EXPECT_EQ (graph.getShape(), before);
}

//==================================================================================== commits

TEST_F (LfoPanelFixture, ACommitAdvancesTheRevisionByTwoSwitchesEditableOnAndFeedsTheOtherGraphs)
{
    juce::Component parent;
    parent.setBounds (0, 0, 2016, 1206);
    parent.addAndMakeVisible (*panel);
    panel->openExpanded();
    ASSERT_NE (panel->getExpanded(), nullptr);
    auto& expanded = panel->getExpanded()->getGraph();
    // Starts from a built-in shape, so that the commit itself has to switch the editable shape on.
    set ("lfo1.shape.editable", 0.0f);
    panel->refresh();
    const auto revision = panel->getCachedRevision();
    ASSERT_EQ (revision, static_cast<std::int64_t> (processor.editableShapeSlots[0].changeCount()));

    auto& graph = panel->getGraph();
    addPointAt (graph, 0.25f);
    // A commit stores once and adds 2, and the panel takes over the new revision along with it. If
    // it did not, its own next edit would look stale and be refused; the second point at the end
    // shows that it is not.
    EXPECT_EQ (panel->getCachedRevision(), revision + 2);
    EXPECT_EQ (panel->getCachedRevision(), static_cast<std::int64_t> (processor.editableShapeSlots[0].changeCount()));
    EXPECT_GT (environment().normalisedValue (control ("lfo1.shape.editable")), 0.5f);
    EXPECT_EQ (processor.getEditableShape (0), graph.getShape());
    // The expanded editor's graph did not make the edit and has to be given the new shape by the
    // panel.
    EXPECT_EQ (expanded.getShape(), graph.getShape());
    EXPECT_GE (graph.getSelectedPoint(), 0) << "the graph that made the edit keeps its selection";
    EXPECT_EQ (panel->getShapeCaption(), customCaption);
    EXPECT_TRUE (panel->isViewCurrent());

    addPointAt (graph, 0.75f);
    EXPECT_EQ (panel->getCachedRevision(), revision + 4);
}

TEST_F (LfoPanelFixture, ShapeCaptionNamesTheBuiltInShapeOrCustom)
{
    set ("lfo1.shape.editable", 0.0f);
    set ("lfo1.shape", 0.8f);
    panel->refresh();
    EXPECT_EQ (panel->getShapeCaption(), juce::String::fromUTF8 ("SQUARE \xe2\x96\xbe"));
    set ("lfo1.shape.editable", 1.0f);
    panel->refresh();
    EXPECT_EQ (panel->getShapeCaption(), customCaption);
}

TEST_F (LfoPanelFixture, ACommitAgainstAnotherRevisionIsRefused)
{
    const auto revision = static_cast<std::int64_t> (processor.editableShapeSlots[1].changeCount());
    const auto before = processor.getEditableShape (1);
    // The three refusals differ in one argument each from the call that succeeds: a revision the
    // slot has not reached, the -1 of a view that is not loaded, and an LFO index one past the
    // last.
    EXPECT_FALSE (LfoPanel::commitEditableShape (processor, 1, stepShape (0.5f), revision + 2));
    EXPECT_FALSE (LfoPanel::commitEditableShape (processor, 1, stepShape (0.5f), -1));
    EXPECT_FALSE (LfoPanel::commitEditableShape (processor, 3, stepShape (0.5f), revision));
    EXPECT_EQ (processor.getEditableShape (1), before);
    EXPECT_TRUE (LfoPanel::commitEditableShape (processor, 1, stepShape (0.5f), revision));
    EXPECT_EQ (processor.getEditableShape (1), stepShape (0.5f));
    EXPECT_EQ (static_cast<std::int64_t> (processor.editableShapeSlots[1].changeCount()), revision + 2);
}

//============================================================================ sample and hold

class LfoPanelHoldTest : public LfoPanelFixture
{
protected:
    LfoPanelHoldTest()
    {
        // Set after the panel was built; it still takes effect because the panel was given this
        // environment by reference.
        ownEnvironment.matrixRows = &rows;
        set ("lfo1.shape.editable", 0.0f);
        // 1.0 is the last of the six built-in shapes, sample and hold.
        set ("lfo1.shape", 1.0f);
    }

    // True if every point lies within 1e-6 of the level. A shape without points also passes.
    static bool isFlatAt (const Shape& shape, float level)
    {
        for (std::uint32_t i = 0; i < shape.count; ++i)
            if (std::abs (shape.points[i].y - level) > 1.0e-6f)
                return false;
        return true;
    }

    // The order of these three members matters. The panel uses the environment and the environment
    // points to the rows, so they are built in this order and destroyed in reverse.
    preview::ModMatrixModel::RowsView rows;
    // A copy, so that pointing it at the test's own rows leaves the artboard's environment alone.
    ui::ControlEnvironment ownEnvironment = environment();
    std::unique_ptr<LfoPanel> holdPanel = makePanel (ownEnvironment);
};

TEST_F (LfoPanelHoldTest, ASampleAndHoldLfoShowsItsLiveLevelUntilAPageDragsIt)
{
    bool pageDrags = false;
    holdPanel->isPageDraggingShape = [&] (int lfo) { return pageDrags && lfo == 0; };
    // Entry 1 is the value of the first LFO as a matrix source. It runs from 0 to 1 while the
    // graph runs from -1 to 1, so level = 2 * value - 1: 0.75 shows as 0.5 and 0.25 as -0.5.
    rows.sourceValues[1] = 0.75f;
    holdPanel->refresh();
    EXPECT_TRUE (isFlatAt (holdPanel->getGraph().getShape(), 0.5f));
    rows.sourceValues[1] = 0.25f;
    holdPanel->refresh();
    EXPECT_TRUE (isFlatAt (holdPanel->getGraph().getShape(), -0.5f));

    pageDrags = true;
    rows.sourceValues[1] = 1.0f;
    // While a page drags the shape, the live value is ignored and the last level, -0.5, stays.
    // Once the drag is over, the next refresh catches up to 1.0.
    holdPanel->refresh();
    EXPECT_TRUE (isFlatAt (holdPanel->getGraph().getShape(), -0.5f));
    pageDrags = false;
    holdPanel->refresh();
    EXPECT_TRUE (isFlatAt (holdPanel->getGraph().getShape(), 1.0f));
}

//=================================================================================== readout

TEST_F (LfoPanelHoldTest, ThePitchReadoutFollowsTheDirectRouteOrThisLfosMatrixRow)
{
    set ("lfo1.pitch.snap", 0.5f);
    set ("lfo1.depth", 1.0f);
    // 25 cents at full depth are 0.25 semitones either way. The step of 1 comes from the snap
    // value 0.5, the semitone choice.
    set ("lfo1.dest", 10.0f / 109.0f); // osc1.fine, span 25 cents
    auto readout = holdPanel->pitchRouteReadout();
    EXPECT_EQ (readout.text, "DIRECT" + dot + "100.0%" + dot + "-0.25 to 0.25 st");
    EXPECT_EQ (readout.step, 1.0f);

    set ("lfo1.dest", 0.0f);
    // Selecting the LFO again, even the same one, makes the panel choose its route afresh; with no
    // direct pitch route and no matching row it ends up with none.
    holdPanel->selectLfo (0);
    readout = holdPanel->pitchRouteReadout();
    EXPECT_EQ (readout.text, "No pitch route selected");
    EXPECT_EQ (readout.step, 0.0f);

    // Row index 3 is shown as "MATRIX 4". An amount of 50 yields 1.5 semitones, not the 6 that a
    // linear half of 12 would give.
    rows.rows[3] = { 1, 68, 50.0f, true }; // osc1.semitone, span 12
    holdPanel->selectLfo (0);
    readout = holdPanel->pitchRouteReadout();
    EXPECT_EQ (readout.text, "MATRIX 4" + dot + "50.0%" + dot + "-1.50 to 1.50 st");
    EXPECT_FLOAT_EQ (readout.scale, 1.5f);

    // The row now belongs to another LFO, but the selection still points to it, as nothing was
    // selected again. The text therefore asks for a current route instead of saying that there is
    // none.
    rows.rows[3].source = 2;
    readout = holdPanel->pitchRouteReadout();
    EXPECT_EQ (readout.text, "Select a current pitch route");
    EXPECT_EQ (readout.step, 0.0f);

    // A refresh passes the same readout on to the graph.
    holdPanel->refresh();
    EXPECT_EQ (holdPanel->getGraph().getPitchReadout(), readout);
}
} // namespace tarvelo::ui044::test

namespace tarvelo::ui044::test
{
//=================================================================================== painting

TEST_F (LfoPanelFixture, ThePanelPaintsItsCaptionsAndChildren)
{
    set ("lfo1.shape", 0.4f);
    set ("lfo1.sync", 1.0f);
    panel->refresh();
    const auto background = juce::Colour (0xfff5f5f5);
    juce::Image image (juce::Image::ARGB, panel->getWidth(), panel->getHeight(), true);
    {
        juce::Graphics g (image);
        g.fillAll (background);
        panel->paintEntireComponent (g, true);
    }
    // Looks for any pixel that differs from the background, which shows that something was drawn
    // there but not what.
    const auto inked = [&] (juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y) != background)
                    return true;
        return false;
    };
    for (const auto& area : { juce::Rectangle<int> (16, 10, 116, 18), juce::Rectangle<int> (32, 316, 76, 18),
                              juce::Rectangle<int> (170, 316, 76, 18) })
        EXPECT_TRUE (inked (area)) << area.toString();
    // The strip lies below the lowest controls, which end at 424 + 28 = 452, and must stay empty.
    EXPECT_FALSE (inked ({ 0, 456, 276, 12 }));
    // Writes the picture for viewing only if the variable names a folder; the checks above do not
    // depend on it.
    if (const auto folder = juce::SystemStats::getEnvironmentVariable ("QUORVANE_LFO_PANEL_PNG", {}); folder.isNotEmpty())
    {
        juce::FileOutputStream out (juce::File (folder).getChildFile ("lfo-panel.png"));
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
}
} // namespace tarvelo::ui044::test
