/*
 * Tests the large LFO editor that the compact LFO panel opens on the artboard's menu layer. The
 * fixture puts the panel on an artboard, and the tests click the editor's buttons, tabs and graph
 * or call menu results directly, then compare the processor's stored shape with what both graphs
 * show. An edit goes from the editor to the processor and back into both views; it is refused when
 * the stored shape has changed since the view was loaded. Changing the LFO replaces the editor
 * object, and closing it is posted, so references to an editor end at either event.
 */
#include "editor/lfo/LfoPanelFixture.h"

#include "editor/controls/ControlClicks.h"
#include "editor/lfo/LfoExpandedEditor.h"
#include "editor/lfo/LfoMenus.h"
#include "editor/lfo/LfoShapeFileAccess.h"
#include "editor/looks/MenuLayer.h"
#include "editor/text/DefaultTypeface.h"

#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"

#include <vector>

namespace tarvelo::ui044::test
{
namespace
{
using Expanded = LfoPanel::Expanded;

// The separator lies outside ASCII, so it has to be read as UTF-8; a plain juce::String literal
// takes ASCII only.
const juce::String dot = juce::String::fromUTF8 (" \xc2\xb7 ");
const juce::String helpLine = juce::String::fromUTF8 (
    "Click: add point \xc2\xb7 Drag: move \xc2\xb7 Shift-drag: free \xc2\xb7 Alt-drag segment: bend \xc2\xb7 Delete: remove point");

// Press and release at the same point, so the target sees a click and not a drag.
void click (juce::Component& target, juce::Point<float> at)
{
    ui::test::SyntheticMouse mouse { target };
    mouse.press ({}, at);
    mouse.release();
}

void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre().toFloat()); }

// A five-point editable shape.
dsp::mod::EditableShape fivePoints()
{
    // Each point holds time, value, curve and kind. Curve and kind describe the segment that
    // starts at the point: segment 1 bends by 0.2 and segment 2, of kind 1, is a hold. Sanitising
    // here gives the form the processor and the graphs hold, so the tests can compare whole shapes
    // for equality.
    dsp::mod::EditableShape shape;
    shape.count = 5;
    // A new shape already has points of its own, so they are cleared before the five are filled
    // in.
    shape.points = {};
    shape.points[0] = { 0.0f, 0.0f, 0.0f, 0 };
    shape.points[1] = { 0.25f, 1.0f, 0.2f, 0 };
    shape.points[2] = { 0.5f, -0.5f, 0.0f, 1 };
    shape.points[3] = { 0.75f, -1.0f, -0.4f, 0 };
    shape.points[4] = { 1.0f, 0.0f, 0.0f, 0 };
    return dsp::mod::EditableShape::sanitize (shape);
}

// Places the fixture's panel on a large artboard. The editor opens in the panel's parent, so a
// panel left without one could not open it, and the artboard is big enough for the editor's full
// size.
class LfoExpandedEditor : public LfoPanelFixture
{
protected:
    LfoExpandedEditor()
    {
        artboard->setBounds (0, 0, 2016, 1206);
        panel->setTopLeftPosition (40, 600);
        artboard->addAndMakeVisible (*panel);
    }

    // Opens the editor, or returns the one already open. The check is an EXPECT because the ASSERT
    // macros return without a value and cannot be used in a function that returns a reference. The
    // reference dies with the editor, after a tab change, an LFO change or a delivered close.
    Expanded& open()
    {
        panel->openExpanded();
        EXPECT_NE (panel->getExpanded(), nullptr);
        return *panel->getExpanded();
    }

    // The editable shape on, the processor holding `shape` and the view loaded from it.
    void showEditable (const dsp::mod::EditableShape& shape)
    {
        // Parameter names count LFOs from 1, slots count from 0. The slot is written behind the
        // panel's back, so the refresh at the end is what loads the shape into the view.
        set ("lfo1.shape.editable", 1.0f);
        processor.editableShapeSlots[0].setShape (shape);
        panel->refresh();
    }

    // Presses the expanded graph at a time and value, which selects the segment there.
    static void pressGraphAt (LfoGraph& graph, float x, float y)
    {
        // Value 0 is the plot's centre line and 1 its top edge, so y = 0.6 lands 30% of the plot
        // height above the centre.
        const auto plot = graph.getPlotArea();
        ui::test::SyntheticMouse mouse { graph };
        mouse.press ({}, { plot.getX() + x * plot.getWidth(), plot.getCentreY() - y * plot.getHeight() * 0.5f });
        mouse.release();
    }
};
} // namespace

//===================================================================================== opening

TEST_F (LfoExpandedEditor, ItOpensOnceAt784By588InTheTopRightOfTheMenuLayerAfterTheBeforeExpandCallback)
{
    int calls = 0;
    panel->onOpenExpanded = [&] {
        // The count shows that the callback runs once for the first opening and not for the
        // repeated call at the end.
        ++calls;
        EXPECT_EQ (panel->getExpanded(), nullptr) << "called before the editor exists";
    };
    click (*panel->findChildWithID ("lfo.expand"));
    auto* editor = panel->getExpanded();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (editor->getParentComponent(), artboard.get());
    EXPECT_EQ (editor->getComponentID(), "lfo.expanded");
    EXPECT_TRUE (editor->isOpaque());
    EXPECT_TRUE (editor->isAlwaysOnTop());
    EXPECT_TRUE (ui::isOnDarkEditor (*editor));
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (0, 0, 784, 588));
    const auto* layer = artboard->findChildWithID (ui::kMenuLayerId);
    ASSERT_NE (layer, nullptr);
    // Editor and layer are siblings, so their positions compare directly: 12 pixels in from the
    // layer's top right corner. The local bounds checked above would stay 784 by 588 under a
    // scaling transform, while these bounds would shrink.
    const auto placed = editor->getBoundsInParent();
    EXPECT_EQ (placed.getRight(), layer->getRight() - 12);
    EXPECT_EQ (placed.getY(), layer->getY() + 12);
    EXPECT_EQ (placed.getWidth(), 784) << "room enough: not scaled";
    // The editor has to come after the layer in the child order, or the layer would be drawn over
    // it.
    EXPECT_GT (artboard->getIndexOfChildComponent (editor), artboard->getIndexOfChildComponent (layer));

    panel->openExpanded();
    EXPECT_EQ (panel->getExpanded(), editor);
    EXPECT_EQ (calls, 1);
}

TEST_F (LfoExpandedEditor, APanelWithoutAParentOpensNothing)
{
    // This panel is built with the same environment but is never added to a component.
    auto alone = makePanel (environment());
    alone->openExpanded();
    EXPECT_EQ (alone->getExpanded(), nullptr);
}

TEST_F (LfoExpandedEditor, ChildrenSitAtTheirPlaces)
{
    auto& editor = open();
    // The lower buttons form four columns, 172 wide at a step of 188: 24, 212, 400 and 588. The
    // last ends at 760, which leaves the same margin of 24 as on the left.
    const std::pair<Expanded::Button, juce::Rectangle<int>> buttons[] {
        { Expanded::closeButton, { 736, 24, 24, 24 } },      { Expanded::shapeButton, { 258, 62, 326, 28 } },
        { Expanded::saveShapeButton, { 600, 62, 160, 28 } }, { Expanded::timeGridButton, { 24, 374, 172, 28 } },
        { Expanded::valueGridButton, { 212, 374, 172, 28 } }, { Expanded::pitchSnapButton, { 400, 374, 172, 28 } },
        { Expanded::routeButton, { 588, 374, 172, 28 } },    { Expanded::timeModeButton, { 24, 420, 172, 28 } },
        { Expanded::phaseButton, { 212, 420, 172, 28 } },    { Expanded::segmentButton, { 400, 420, 172, 28 } },
        { Expanded::removePointButton, { 588, 466, 172, 28 } }, { Expanded::resetShapeButton, { 588, 506, 172, 28 } },
    };
    for (const auto& [button, bounds] : buttons)
    {
        EXPECT_EQ (editor.getButton (button).getBounds(), bounds) << button;
        EXPECT_EQ (editor.getButton (button).getParentComponent(), &editor) << button;
    }
    EXPECT_EQ (editor.getButton (Expanded::closeButton).getComponentID(), "lfo.close");
    EXPECT_EQ (editor.getButton (Expanded::pitchSnapButton).getComponentID(), "lfo.pitch.snap");
    EXPECT_EQ (editor.getButton (Expanded::saveShapeButton).getLabel(), "SAVE SHAPE");
    EXPECT_EQ (editor.getButton (Expanded::removePointButton).getLabel(), "REMOVE POINT");
    EXPECT_EQ (editor.getButton (Expanded::resetShapeButton).getLabel(), "RESET SHAPE");

    EXPECT_EQ (editor.getTabs().getComponentID(), "lfo.expanded.bank");
    EXPECT_EQ (editor.getTabs().getBounds(), juce::Rectangle<int> (24, 62, 240, 28));
    // The third tab ends at 24 + 148 + 70 = 242 in the editor, left of the shape button at 258,
    // although the strip's own bounds reach 264.
    EXPECT_EQ (editor.getTabs().tabRectangle (2), juce::Rectangle<int> (148, 0, 70, 28));
    EXPECT_EQ (editor.getGraph().getBounds(), juce::Rectangle<int> (24, 110, 736, 244));
    EXPECT_EQ (editor.getGraph().getShape(), panel->getGraph().getShape());
    // The 44 pixel knobs are centred in the first three columns: 24 + (172 - 44) / 2 = 88, then
    // 276 and 464.
    EXPECT_EQ (editor.getDepthKnob().getBounds(), juce::Rectangle<int> (88, 466, 44, 44));
    EXPECT_EQ (editor.getDepthKnob().parameterIndex(), control ("lfo1.depth"));
    EXPECT_EQ (editor.getStartKnob().getBounds(), juce::Rectangle<int> (464, 466, 44, 44));
    EXPECT_EQ (editor.getStartKnob().parameterIndex(), control ("lfo1.phase.position"));
    // This knob edits a segment of the shape and not a parameter, so its range is checked instead
    // of a parameter index. An interval of 0 lets it take values between steps.
    auto& curve = editor.getCurveKnob();
    EXPECT_EQ (curve.getComponentID(), "lfo.segment.curve");
    EXPECT_EQ (curve.getBounds(), juce::Rectangle<int> (276, 466, 44, 44));
    EXPECT_EQ (curve.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (curve.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (curve.getMinimum(), -1.0);
    EXPECT_EQ (curve.getMaximum(), 1.0);
    EXPECT_EQ (curve.getInterval(), 0.0);
}

TEST_F (LfoExpandedEditor, ATabChangeRebuildsItForTheNewLfo)
{
    auto& editor = open();
    // The editor is deleted while its own tab strip is clicked, so a SafePointer has to watch it.
    // Once the click is done, editor and tabs both dangle.
    const juce::Component::SafePointer<Expanded> first (&editor);
    // Slot 2 is the third LFO. No refresh follows, so the shape can appear in the new editor only
    // if the change of LFO loads it.
    processor.editableShapeSlots[2].setShape (fivePoints());
    set ("lfo3.shape.editable", 1.0f);
    auto& tabs = editor.getTabs();
    click (tabs, tabs.tabRectangle (2).getCentre().toFloat());
    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_EQ (panel->getSelectedLfo(), 2);
    auto* rebuilt = panel->getExpanded();
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_EQ (rebuilt->getTabs().getSelectedTab(), 2);
    EXPECT_EQ (rebuilt->getDepthKnob().parameterIndex(), control ("lfo3.depth"));
    EXPECT_EQ (rebuilt->getGraph().getShape(), fivePoints());
    EXPECT_EQ (panel->getGraph().getShape(), fivePoints());
}

TEST_F (LfoExpandedEditor, CloseRemovesItOnTheNextMessageAndAPostForAGonePanelDoesNothing)
{
    auto& editor = open();
    click (editor.getButton (Expanded::closeButton));
    // The close button is a child of the editor, so removing the editor inside the click would
    // destroy the button while it still handles the mouse.
    EXPECT_NE (panel->getExpanded(), nullptr) << "not inside the click";
    tarvelo::test::pumpPendingMessages();
    EXPECT_EQ (panel->getExpanded(), nullptr);
    EXPECT_EQ (artboard->findChildWithID ("lfo.expanded"), nullptr);

    click (open().getButton (Expanded::closeButton));
    // The panel goes away with a close still queued. The message has to notice that and do
    // nothing, and the editor must not stay behind on the artboard.
    panel.reset();
    tarvelo::test::pumpPendingMessages();
    EXPECT_EQ (artboard->findChildWithID ("lfo.expanded"), nullptr);
}

TEST_F (LfoExpandedEditor, ACloseForAnEditorThatWasRebuiltSinceLeavesTheNewOne)
{
    auto& editor = open();
    // The close is posted for this editor, but the LFO change replaces it before the message is
    // delivered. A close that looked only at the panel would remove the new editor, which nobody
    // asked to close.
    editor.closeSoon();
    panel->selectLfo (1);
    tarvelo::test::pumpPendingMessages();
    EXPECT_NE (panel->getExpanded(), nullptr);
}

//================================================================================= segments

TEST_F (LfoExpandedEditor, TheCurveKnobBendsTheSelectedSegmentOnlyWhenItIsValidAndTheViewCurrent)
{
    showEditable (fivePoints());
    auto& editor = open();
    auto& graph = editor.getGraph();
    pressGraphAt (graph, 0.3f, 0.6f);
    ASSERT_EQ (graph.getSelectedSegment(), 1);
    EXPECT_FLOAT_EQ (static_cast<float> (editor.getCurveKnob().getValue()), 0.2f);
    EXPECT_EQ (editor.getButton (Expanded::segmentButton).getLabel(), "SEGMENT" + dot + "CURVE");

    // The synchronous notification runs the knob's callback inside setValue, so the result can be
    // read at once without pumping messages.
    editor.getCurveKnob().setValue (0.7, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.getEditableShape (0).points[1].curve, 0.7f);
    EXPECT_FLOAT_EQ (panel->getGraph().getShape().points[1].curve, 0.7f);

    // Another writer first: the turn is refused and the view reloads.
    processor.editableShapeSlots[0].setShape (fivePoints());
    // The slot was written after the view was loaded. Committing -0.3 would overwrite the other
    // writer's shape with one built on old data, so the stored shape must stay as that writer left
    // it.
    editor.getCurveKnob().setValue (-0.3, juce::sendNotificationSync);
    EXPECT_EQ (processor.getEditableShape (0), fivePoints());

    // A shape of two points: the last press's segment lies past the end.
    pressGraphAt (graph, 0.8f, -0.2f);
    ASSERT_EQ (graph.getSelectedSegment(), 3);
    dsp::mod::EditableShape two;
    two.count = 2;
    two.points = {};
    two.points[1] = { 1.0f, 0.5f, 0.0f, 0 };
    processor.editableShapeSlots[0].setShape (two);
    panel->refresh();
    ASSERT_EQ (graph.getShape().count, 2u);
    // The change count tells a refused edit from one that stores an equal shape. Selected segment
    // 3 does not exist among two points, so neither the knob nor the Hold result may raise it.
    const auto revision = processor.editableShapeSlots[0].changeCount();
    editor.getCurveKnob().setValue (0.9, juce::sendNotificationSync);
    EXPECT_EQ (processor.editableShapeSlots[0].changeCount(), revision);
    EXPECT_EQ (processor.getEditableShape (0), dsp::mod::EditableShape::sanitize (two));
    editor.makeSegmentMenu().onResult (2);
    EXPECT_EQ (processor.editableShapeSlots[0].changeCount(), revision);
}

TEST_F (LfoExpandedEditor, TheSegmentMenuTicksTheKindAndSwitchesIt)
{
    showEditable (fivePoints());
    auto& editor = open();
    pressGraphAt (editor.getGraph(), 0.55f, -0.5f);
    ASSERT_EQ (editor.getGraph().getSelectedSegment(), 2);
    EXPECT_EQ (editor.getButton (Expanded::segmentButton).getLabel(), "SEGMENT" + dot + "HOLD");
    // The menu is built but never shown, and its result function is called directly. Result 1 is
    // Curve (kind 0), 2 is Hold (kind 1) and 0 is what a dismissed popup menu gives.
    auto menu = editor.makeSegmentMenu();
    std::vector<std::pair<juce::String, bool>> items;
    for (juce::PopupMenu::MenuItemIterator it (menu.items); it.next();)
        items.emplace_back (it.getItem().text, it.getItem().isTicked);
    EXPECT_EQ (items, (std::vector<std::pair<juce::String, bool>> { { "Curve", false }, { "Hold", true } }));
    EXPECT_EQ (menu.options.getTargetComponent(), &editor.getButton (Expanded::segmentButton));

    menu.onResult (1);
    EXPECT_EQ (processor.getEditableShape (0).points[2].kind, 0);
    EXPECT_EQ (editor.getButton (Expanded::segmentButton).getLabel(), "SEGMENT" + dot + "CURVE");
    const auto revision = processor.editableShapeSlots[0].changeCount();
    // The segment is a curve by now, so choosing Curve again must not store the shape a second
    // time; dismissing the menu must not either.
    editor.makeSegmentMenu().onResult (1);
    EXPECT_EQ (processor.editableShapeSlots[0].changeCount(), revision) << "no change, no commit";
    editor.makeSegmentMenu().onResult (0);
    EXPECT_EQ (processor.editableShapeSlots[0].changeCount(), revision);
}

TEST_F (LfoExpandedEditor, RemovePointTakesAnInteriorPointButNeverAnEndPoint)
{
    showEditable (fivePoints());
    auto& editor = open();
    auto& graph = editor.getGraph();
    // The plot's right edge lies outside it: the last point is pressed just left of it.
    for (const float x : { 0.0f, 0.995f })
    {
        // At 0.995 the press is 0.5% of the plot width from the last point, under 4 pixels in a
        // graph 736 wide, which is near enough to select point 4.
        pressGraphAt (graph, x, 0.0f);
        ASSERT_EQ (graph.getSelectedPoint(), x == 0.0f ? 0 : 4);
        click (editor.getButton (Expanded::removePointButton));
        EXPECT_EQ (processor.getEditableShape (0).count, 5u);
    }
    pressGraphAt (graph, 0.5f, -0.5f);
    ASSERT_EQ (graph.getSelectedPoint(), 2);
    click (editor.getButton (Expanded::removePointButton));
    EXPECT_EQ (processor.getEditableShape (0).count, 4u);
    EXPECT_EQ (panel->getGraph().getShape().count, 4u);
}

//==================================================================================== reset

TEST_F (LfoExpandedEditor, ResetShapeTurnsTheEditableShapeOffInOneGestureAndShowsTheBuiltInShape)
{
    showEditable (fivePoints());
    auto& editor = open();
    auto& history = processor.getEditHistory();
    // The step count before the click shows that the reset can be undone in a single step.
    const auto steps = history.undoSize();
    click (editor.getButton (Expanded::resetShapeButton));
    EXPECT_LT (environment().normalisedValue (control ("lfo1.shape.editable")), 0.5f);
    EXPECT_EQ (history.undoSize(), steps + 1);
    // A baseline shape other than 0 marks a built-in shape. It has two points here, while the five
    // stored ones remain in the slot.
    EXPECT_NE (editor.getGraph().getShape().baselineShape, 0);
    EXPECT_EQ (editor.getGraph().getShape().count, 2u);
    EXPECT_EQ (panel->getGraph().getShape(), editor.getGraph().getShape());
    EXPECT_EQ (processor.getEditableShape (0), fivePoints()) << "the stored shape stays for later";
}

TEST_F (LfoExpandedEditor, ResetShapeDoesNothingWhileTheStateMutexIsHeldElsewhere)
{
    showEditable (fivePoints());
    auto& editor = open();
    {
        // The mutex is taken for this block, so the reset has to give up at once and change
        // nothing. If it waited for the mutex instead, the block would not end.
        const StateMutexHeldElsewhere busy (processor.stateMutex);
        editor.resetShape();
    }
    EXPECT_GT (environment().normalisedValue (control ("lfo1.shape.editable")), 0.5f);
    EXPECT_EQ (editor.getGraph().getShape(), fivePoints());
}

//=========================================================================== labels, status

TEST_F (LfoExpandedEditor, TheButtonsShowTheCurrentChoices)
{
    auto& editor = open();
    // Reads the label at each call, so the same helper serves before and after the choices are
    // made.
    const auto label = [&] (Expanded::Button b) { return editor.getButton (b).getLabel(); };
    EXPECT_EQ (label (Expanded::timeGridButton), "TIME GRID" + dot + "16");
    EXPECT_EQ (label (Expanded::valueGridButton), "VALUE GRID" + dot + "FREE");
    EXPECT_EQ (label (Expanded::pitchSnapButton), "PITCH SNAP" + dot + "OFF");
    EXPECT_EQ (label (Expanded::routeButton), "ROUTE" + dot + "DIRECT");
    EXPECT_EQ (label (Expanded::timeModeButton), "TIME" + dot + "FREE");
    EXPECT_EQ (label (Expanded::phaseButton), "PHASE" + dot + "UNLOCKED");

    // False selects the time grid and true the value grid, and the two menus number their items
    // differently: 3 is FREE in the first, 1 is a grid of 4 in the second.
    panel->makeGridMenu (false).onResult (3);
    panel->makeGridMenu (true).onResult (1);
    panel->makePitchMenu().onResult (2);
    // The row and the tick come before the route menu, which then offers that row. Row index 2 is
    // result 4 and is shown as MATRIX 3.
    processor.setRow (2, { 1, 1, 40.0f, false });
    artboard->refreshTick();
    panel->makeRouteMenu().onResult (4);
    // Result 4 stands for the division at index 2, so the label is compared with that entry of the
    // parameter's own choice list.
    panel->makeTimeModeMenu().onResult (4);
    panel->makePhaseMenu().onResult (2);
    const auto* division = environment().findChoiceParameter (control ("lfo1.division"));
    ASSERT_NE (division, nullptr);
    EXPECT_EQ (label (Expanded::timeGridButton), "TIME GRID" + dot + "FREE");
    EXPECT_EQ (label (Expanded::valueGridButton), "VALUE GRID" + dot + "4");
    EXPECT_EQ (label (Expanded::pitchSnapButton), "PITCH SNAP" + dot + "SEMI");
    EXPECT_EQ (label (Expanded::routeButton), "ROUTE" + dot + "MATRIX 3");
    EXPECT_EQ (label (Expanded::timeModeButton), "TIME" + dot + "SYNC " + division->choices[2]);
    EXPECT_EQ (label (Expanded::phaseButton), "PHASE" + dot + "LOCKED");
    panel->makePitchMenu().onResult (3);
    EXPECT_EQ (label (Expanded::pitchSnapButton), "PITCH SNAP" + dot + "OCTAVE");
}

TEST_F (LfoExpandedEditor, TheStatusLineShowsThePitchReadoutWhenThereIsOneElseTheHelpLine)
{
    auto& editor = open();
    // An empty readout brings up the help line. The panel's refresh then hands its own readout to
    // the editor, which replaces the help line.
    editor.refresh ({});
    EXPECT_EQ (editor.statusLine(), helpLine);
    panel->refresh();
    const auto readout = panel->pitchRouteReadout();
    ASSERT_TRUE (readout.text.isNotEmpty());
    EXPECT_EQ (editor.statusLine(), readout.text);
    EXPECT_EQ (editor.getGraph().getPitchReadout(), readout);
}

TEST_F (LfoExpandedEditor, ItsButtonsReachThePanelsMenusAndChooser)
{
    auto& editor = open();
    EXPECT_FALSE (panel->isChooserOpen());
    // The chooser would open a dialog: the launcher is replaced by one that opens none.
    const auto previous = replaceShapeChooserLauncher ([] (const ShapeChooserRequest&, ShapeChooserResult) {
        return std::unique_ptr<juce::FileChooser>();
    });
    click (editor.getButton (Expanded::saveShapeButton));
    EXPECT_TRUE (panel->isChooserOpen());
    replaceShapeChooserLauncher (previous);
}

//==================================================================================== paint

TEST_F (LfoExpandedEditor, ItPaintsADarkCardWithItsTitleValuesAndStatusLine)
{
    // Text is drawn with an embedded typeface, so the ink counts below do not rest on the fonts
    // installed on the machine.
    ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    showEditable (fivePoints());
    auto& editor = open();
    pressGraphAt (editor.getGraph(), 0.3f, 0.6f);
    juce::Image image (juce::Image::ARGB, Expanded::kWidth, Expanded::kHeight, true);
    {
        // The graphics context ends with this block, before the pixels are read.
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_LOOK_SNAPSHOTS", "lfo-expanded.png");
    // The first pixel lies on the card's background, the second on its left border.
    EXPECT_EQ (image.getPixelAt (400, 540), juce::Colour (0xff191c1a));
    EXPECT_EQ (image.getPixelAt (0, 300), juce::Colour (0xff55594f));
    EXPECT_GT (tarvelo::test::inkPixels (image, { 24, 24, 240, 20 }), 20) << "LFO EDITOR";
    // The strip is centred on the depth knob, 46 + 64 = 88 + 22 = 110, and starts just under the
    // knob's lower edge at 510.
    EXPECT_GT (tarvelo::test::inkPixels (image, { 46, 513, 128, 20 }), 20) << "DEPTH";
    EXPECT_GT (tarvelo::test::inkPixels (image, { 24, 550, 736, 40 }), 20) << "status line";
}
} // namespace tarvelo::ui044::test
