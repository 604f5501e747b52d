/*
 * Drives the routing page with synthetic mouse events, button clicks and combo box selections,
 * then checks both what the page shows and what it asks of the model. The model records begin, set
 * and end calls in a log, and most expectations compare that log with an exact sequence. Input
 * goes from a control to the model, and the page then shows the value the model holds, so a
 * refused write leaves the display as it was. Values put straight into the model need a refresh
 * before the page shows them. Button clicks arrive through the message queue and need pumping,
 * while strip events and synchronous box selections take effect at once.
 */
#include "editor/routing/PianoKeyLayout.h"
#include "editor/routing/RoutingPage.h"
#include "parameters/ParameterLookup.h"

#include "support/CountingUiModel.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvelo::ui::test
{
namespace
{
std::uint16_t indexOf (std::string_view id) { return (std::uint16_t) state::parameterIndexOf (id); }

// Builds a left-button event with the same component as target and originator, so the position is
// read in that component's own coordinates. The press position equals the current one and the
// dragged flag is false, even when the event is passed to mouseDrag. A strip therefore has to
// remember its own anchor from mouseDown.
juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> at)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, at, now, 1, false);
}

// The middle of a white key's lower part, below the black keys.
juce::Point<float> whiteKeyPoint (const juce::Component& strip, int note)
{
    // The 128 MIDI notes contain 75 white keys. On a strip 690 wide each is 9.2 wide, so note 60,
    // with 35 white keys below it, is pressed at x = 35.5 * 9.2 = 326.6. A black note would not
    // land on its own key here, so callers pass white notes.
    const auto white = (float) strip.getWidth() / 75.0f;
    return { ((float) whiteKeysBelow (note) + 0.5f) * white, (float) strip.getHeight() * 0.85f };
}

class RoutingPageTest : public ::testing::Test
{
protected:
    // The page already exists when this body runs, built by its member initialiser. At 1048 by 510
    // the canvas is shown at scale 1, which gives the strips their size before any mouse position
    // is computed. Clearing the log afterwards lets each test count calls from zero.
    RoutingPageTest()
    {
        page->setSize (1048, 510);
        model.log.clear();
    }

    void press (int oscillator, int note)
    {
        auto& strip = page->getKeyRange (oscillator);
        strip.mouseDown (mouseAt (strip, whiteKeyPoint (strip, note)));
    }

    void dragTo (int oscillator, int note)
    {
        auto& strip = page->getKeyRange (oscillator);
        strip.mouseDrag (mouseAt (strip, whiteKeyPoint (strip, note)));
    }

    void release (int oscillator)
    {
        auto& strip = page->getKeyRange (oscillator);
        strip.mouseUp (mouseAt (strip, {}));
    }

    // triggerClick posts a message instead of calling the handler directly, so without the pump
    // the log would still be empty when the test looks at it.
    static void click (juce::Button& button)
    {
        button.triggerClick();
        tarvelo::test::pumpPendingMessages();
    }

    // The (index, value) pairs written, in order.
    std::vector<std::pair<int, float>> writes() const
    {
        std::vector<std::pair<int, float>> found;
        for (const auto& call : model.log.calls())
            if (call.operation == Operation::setValue)
                found.emplace_back (call.key, call.value);
        return found;
    }

    // Counts calls of one kind on one parameter, which tells the low key's gesture from the high
    // key's where a total over the log could not.
    int callsOn (Operation operation, int key) const
    {
        int n = 0;
        for (const auto& call : model.log.calls())
            n += call.operation == operation && call.key == key ? 1 : 0;
        return n;
    }

    // Declared before the page so that it is destroyed after it. A page that goes away during a
    // drag still sends its endEdit calls to this model.
    CountingUiModel model;
    std::unique_ptr<RoutingPage> page = std::make_unique<RoutingPage> (model);
};

// The normalised value the model stores for a note: 0 gives 0, 60 gives about 0.472 and 127 gives
// 1.
float key (int note) { return (float) note / 127.0f; }
} // namespace

// The canvas keeps its own 1000 by 470 coordinates and is fitted by scaling, so the expected
// corners are converted through getLocalPoint. Margins of 24 at each side and 20 above and below
// are taken off first, the smaller ratio wins, and the result is centred. For 2048 by 1010 the
// ratios are 2 and about 2.06, so the scale is 2 and the top edge is (1010 - 940) / 2 = 35.
TEST_F (RoutingPageTest, CanvasCentredAndScaled)
{
    EXPECT_EQ (page->getComponentID(), "quorvane.routing.page");
    EXPECT_TRUE (page->isOpaque());
    auto& canvas = page->getCanvas();
    EXPECT_EQ (canvas.getBounds(), juce::Rectangle<int> (0, 0, 1000, 470));
    EXPECT_EQ (page->getLocalPoint (&canvas, juce::Point<float> (0.0f, 0.0f)), juce::Point<float> (24.0f, 20.0f));
    EXPECT_EQ (page->getLocalPoint (&canvas, juce::Point<float> (1000.0f, 470.0f)), juce::Point<float> (1024.0f, 490.0f));

    struct Case
    {
        int width, height;
        juce::Point<float> topLeft, bottomRight;
    };
    // For 20 by 20 the space left after the margins is negative, so the lower limit on the scale
    // decides. The canvas becomes 100 by 47 and, still centred, overhangs the page: (20 - 100) / 2
    // = -40 and (20 - 47) / 2 = -13.5.
    const Case cases[] {
        { 20, 20, { -40.0f, -13.5f }, { 60.0f, 33.5f } },       // never below 0.1
        { 2048, 1010, { 24.0f, 35.0f }, { 2024.0f, 975.0f } },  // width-bound at 2
        { 1048, 275, { 274.0f, 20.0f }, { 774.0f, 255.0f } },   // height-bound at 0.5
    };
    for (const auto& c : cases)
    {
        page->setSize (c.width, c.height);
        EXPECT_EQ (page->getLocalPoint (&canvas, juce::Point<float> (0.0f, 0.0f)), c.topLeft) << c.width << "x" << c.height;
        EXPECT_EQ (page->getLocalPoint (&canvas, juce::Point<float> (1000.0f, 470.0f)), c.bottomRight) << c.width << "x" << c.height;
    }
}

// Bounds are in canvas units and must not change with the page size, while positions on the page
// must. Route button (2, 4) has canvas origin (812, 140), which at scale 2 lands at (24 + 1624, 35
// + 280) = (1648, 315).
TEST_F (RoutingPageTest, ControlsOnTheCanvas)
{
    page->setSize (2048, 1010); // scale 2, canvas at (24, 35)
    auto& canvas = page->getCanvas();
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 5; ++j)
        {
            auto& button = page->getRouteButton (i, j);
            EXPECT_EQ (button.getParentComponent(), &canvas);
            EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (100 + 178 * j, 62 + 39 * i, 166, 34));
            EXPECT_EQ (page->getLocalPoint (&button, juce::Point<float> (0.0f, 0.0f)),
                       juce::Point<float> (24.0f + 2.0f * float (100 + 178 * j), 35.0f + 2.0f * float (62 + 39 * i)));
        }
        EXPECT_EQ (page->getKeyRange (i).getBounds(), juce::Rectangle<int> (100, 286 + 53 * i, 690, 40));
        EXPECT_EQ (page->getKeyBox (i, false).getBounds(), juce::Rectangle<int> (806, 292 + 53 * i, 86, 28));
        EXPECT_EQ (page->getKeyBox (i, true).getBounds(), juce::Rectangle<int> (900, 292 + 53 * i, 86, 28));
    }
    EXPECT_EQ (page->getAllNotesButton().getBounds(), juce::Rectangle<int> (700, 218, 120, 28));
    EXPECT_EQ (page->getOneNoteSplitButton().getBounds(), juce::Rectangle<int> (832, 218, 158, 28));
    // getLookAndFeel searches up through the parents, so this holds whether the look is set on the
    // box itself or on a component that contains it.
    EXPECT_NE (dynamic_cast<CompactControlLook*> (&page->getKeyBox (0, false).getLookAndFeel()), nullptr);
}

TEST_F (RoutingPageTest, NamesIdsAndTooltips)
{
    EXPECT_EQ (page->getRouteButton (1, 3).getName(), "Oscillator 2 to DELAY");
    EXPECT_EQ (page->getRouteButton (1, 3).getTooltip(), "Oscillator 2 to DELAY");
    EXPECT_EQ (page->getRouteButton (0, 0).getTitle(), "Oscillator 1 to SAT");
    EXPECT_EQ (page->getRouteButton (2, 4).getName(), "Oscillator 3 to REVERB");
    EXPECT_EQ (page->getKeyRange (2).getComponentID(), "routing.osc3.keyboard");
    EXPECT_EQ (page->getKeyRange (0).getTooltip(),
               "Drag across keys to select this oscillator's inclusive range. C4 = MIDI 60. Pitch shifts do not change the input range.");
    EXPECT_EQ (page->getKeyBox (1, false).getComponentID(), "routing.osc2.key.low");
    EXPECT_EQ (page->getKeyBox (1, true).getComponentID(), "routing.osc2.key.high");
    EXPECT_EQ (page->getKeyBox (1, false).getTitle(), "Oscillator 2 lowest key");
    EXPECT_EQ (page->getKeyBox (2, true).getName(), "Oscillator 3 highest key");
    EXPECT_EQ (page->getKeyBox (0, true).getTooltip(), "Inclusive key range. C4 = MIDI 60. Low above high mutes this oscillator.");
    EXPECT_EQ (page->getAllNotesButton().getButtonText(), "ALL NOTES");
    EXPECT_EQ (page->getAllNotesButton().getComponentID(), "routing.all-notes");
    EXPECT_EQ (page->getOneNoteSplitButton().getButtonText(), "ONE NOTE SPLIT");
    EXPECT_EQ (page->getOneNoteSplitButton().getComponentID(), "routing.one-note-split");
    // The literals are split after each escape because a hex escape takes in every hex digit that
    // follows, and the B of "B2" is one. CharPointer_UTF8 is needed because a juce::String made
    // from a plain char pointer expects ASCII.
    EXPECT_EQ (page->getOneNoteSplitButton().getTooltip(),
               juce::String (juce::CharPointer_UTF8 ("OSC 1: C-1\xe2\x80\x93" "B2; OSC 2: C3\xe2\x80\x93" "B4; OSC 3: C5\xe2\x80\x93"
                                                     "G9. Adjust each range as needed.")));
}

// The columns on screen are in a different order from the parameters, where delay and reverb come
// before sat, lofi and mod. The offsets translate between the two: oscillator 2 with delay is 417
// + 5 * 1 + 0 = 422, although its button is the fourth in the row. A button wired by its column
// number would switch another effect.
TEST_F (RoutingPageTest, RouteButtonsAddressTheirColumnsParameters)
{
    const char* columns[] { "sat", "lofi", "mod", "delay", "reverb" };
    const std::array<int, 5> offsets { 2, 3, 4, 0, 1 };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j)
        {
            model.log.clear();
            auto& button = page->getRouteButton (i, j);
            const auto id = "osc" + juce::String (i + 1) + ".fx." + columns[j];
            const auto index = state::parameterIndexOf (id);
            EXPECT_EQ (index, 417 + 5 * i + offsets[(std::size_t) j]);
            click (button);
            EXPECT_EQ (writes(), (std::vector<std::pair<int, float>> { { index, 1.0f } })) << id;
            EXPECT_TRUE (button.getToggleState());
        }
}

// Each click has to be a complete gesture of its own, begin, set, end, and must toggle from the
// state the model holds. The route is turned on directly in the model, which leaves no log entry,
// so refresh is what brings the button into step before the first click.
TEST_F (RoutingPageTest, TwoClicksLeaveTheRouteAsItWasWithTwoGestures)
{
    const auto delay = indexOf ("osc3.fx.delay");
    model.values[delay] = 1.0f;
    page->refresh();
    auto& button = page->getRouteButton (2, 3);
    ASSERT_TRUE (button.getToggleState());
    model.log.clear();

    click (button);
    EXPECT_FLOAT_EQ (model.values[delay], 0.0f);
    EXPECT_FALSE (button.getToggleState());
    click (button);
    EXPECT_FLOAT_EQ (model.values[delay], 1.0f);
    EXPECT_TRUE (button.getToggleState());

    const std::vector<ModelCall> expected { { Operation::beginEdit, delay, 0.0f, std::this_thread::get_id() },
                                            { Operation::setValue, delay, 0.0f, std::this_thread::get_id() },
                                            { Operation::endEdit, delay, 0.0f, std::this_thread::get_id() },
                                            { Operation::beginEdit, delay, 0.0f, std::this_thread::get_id() },
                                            { Operation::setValue, delay, 1.0f, std::this_thread::get_id() },
                                            { Operation::endEdit, delay, 0.0f, std::this_thread::get_id() } };
    EXPECT_EQ (model.log.calls(), expected);
    EXPECT_TRUE (model.log.faults().empty());
}

// The model logs each write but leaves its values alone. A control that kept the user's input
// would show the route on and the range as 60 to 64. The page has to read back the model instead,
// so the button stays off and the strip stays at 0 to 127, even in the middle of the drag.
TEST (RoutingPage, ShowsWhatTheModelKeepsNotWhatWasWritten)
{
    // A host that refuses every write.
    class RefusingModel : public CountingUiModel
    {
    public:
        void setValue (std::uint16_t index, float normalised) override { log.write (Operation::setValue, index, normalised); }
    };
    RefusingModel model;
    // Gives the strip a full range to fall back to, so the keys touched by the drag would be
    // visible as a change.
    model.values[indexOf ("osc1.key.high")] = 1.0f;
    RoutingPage page (model);
    page.setSize (1048, 510);

    auto& button = page.getRouteButton (0, 0);
    button.triggerClick();
    tarvelo::test::pumpPendingMessages();
    EXPECT_EQ (model.log.count (Operation::setValue), 1);
    EXPECT_FALSE (button.getToggleState());

    auto& strip = page.getKeyRange (0);
    strip.mouseDown (mouseAt (strip, whiteKeyPoint (strip, 60)));
    strip.mouseDrag (mouseAt (strip, whiteKeyPoint (strip, 64)));
    EXPECT_EQ (strip.getLow(), 0);
    EXPECT_EQ (strip.getHigh(), 127);
    strip.mouseUp (mouseAt (strip, {}));
    EXPECT_TRUE (model.log.faults().empty());
}

TEST_F (RoutingPageTest, DraggingDownReportsTheOrderedRangeWithOneGesturePerKey)
{
    const auto low = indexOf ("osc1.key.low");
    const auto high = indexOf ("osc1.key.high");
    std::vector<std::pair<int, int>> reported;
    auto& strip = page->getKeyRange (0);
    // The page's own callback is kept and called from the wrapper. Without it the reports would be
    // recorded but nothing would be written to the model, and the counts below would fail.
    const auto write = strip.onRangeChanged;
    strip.onRangeChanged = [&] (int l, int h) {
        reported.emplace_back (l, h);
        write (l, h);
    };

    // The press at 72 fixes the anchor, and the drag then visits the white keys 71, 69, 67, 65,
    // 64, 62 and 60. As the pointer is below the anchor, the moving key becomes the low end and 72
    // remains the high end in every report.
    press (0, 72);
    for (int note = 71; note >= 60; --note)
        if (! isBlackPianoKey (note))
            dragTo (0, note);
    // A second drag event on the same key. It is reported again, which is why the last two entries
    // are both (60, 72).
    dragTo (0, 60);
    EXPECT_TRUE (strip.isDragging());
    release (0);
    EXPECT_FALSE (strip.isDragging());

    ASSERT_FALSE (reported.empty());
    EXPECT_EQ (reported.front(), std::make_pair (72, 72));
    for (const auto& r : reported)
        EXPECT_EQ (r.second, 72);
    EXPECT_EQ (reported.back(), std::make_pair (60, 72));
    EXPECT_EQ (reported[reported.size() - 2], std::make_pair (60, 72));

    EXPECT_EQ (callsOn (Operation::beginEdit, low), 1);
    EXPECT_EQ (callsOn (Operation::beginEdit, high), 1);
    EXPECT_EQ (callsOn (Operation::endEdit, low), 1);
    EXPECT_EQ (callsOn (Operation::endEdit, high), 1);
    // Both ends are written for every report, including the one that did not change, while each
    // parameter has a single begin and end around the whole drag.
    EXPECT_EQ (callsOn (Operation::setValue, low), (int) reported.size());
    EXPECT_EQ (callsOn (Operation::setValue, high), (int) reported.size());
    const auto& calls = model.log.calls();
    EXPECT_EQ (calls.front().operation, Operation::beginEdit);
    EXPECT_EQ (calls.back().operation, Operation::endEdit);
    EXPECT_TRUE (model.log.faults().empty());
    EXPECT_FLOAT_EQ (model.values[low], key (60));
    EXPECT_FLOAT_EQ (model.values[high], key (72));
    EXPECT_EQ (strip.getLow(), 60);
    EXPECT_EQ (strip.getHigh(), 72);
    // Item ids are the note plus one, because a JUCE combo box uses id 0 for no selection. Note 60
    // is therefore id 61.
    EXPECT_EQ (page->getKeyBox (0, false).getSelectedId(), 61);
    EXPECT_EQ (page->getKeyBox (0, true).getSelectedId(), 73);
}

// The anchor stays at the pressed key, 60, when the pointer crosses it. Dragging to 48 gives 48 to
// 60 and going on to 64 gives 60 to 64. If the previous low end served as the anchor, the last
// range would wrongly be 48 to 64.
TEST_F (RoutingPageTest, DraggingBackPastTheAnchor)
{
    const auto low = indexOf ("osc2.key.low");
    const auto high = indexOf ("osc2.key.high");
    press (1, 60);
    dragTo (1, 48);
    const std::vector<std::pair<int, float>> afterDown { { low, key (60) }, { high, key (60) }, { low, key (48) }, { high, key (60) } };
    EXPECT_EQ (writes(), afterDown);
    dragTo (1, 64);
    release (1);
    auto all = afterDown;
    all.insert (all.end(), { { low, key (60) }, { high, key (64) } });
    EXPECT_EQ (writes(), all);
    EXPECT_TRUE (model.log.faults().empty());
}

// The press itself writes the range, with both ends on the pressed key. The two begins and two
// ends are one for the low and one for the high parameter.
TEST_F (RoutingPageTest, APressWithoutMovementSetsOneKey)
{
    press (2, 64);
    release (2);
    EXPECT_FLOAT_EQ (model.values[indexOf ("osc3.key.low")], key (64));
    EXPECT_FLOAT_EQ (model.values[indexOf ("osc3.key.high")], key (64));
    EXPECT_EQ (model.log.count (Operation::beginEdit), 2);
    EXPECT_EQ (model.log.count (Operation::endEdit), 2);
    EXPECT_TRUE (model.log.faults().empty());
}

// Neither call may reach the model, since there is no open gesture for a write or an end to belong
// to.
TEST_F (RoutingPageTest, AReleaseOrDragWithoutAPressDoesNothing)
{
    dragTo (0, 60);
    release (0);
    EXPECT_TRUE (model.log.calls().empty());
}

// A begin without its end would leave the parameter in edit, so destruction during a drag has to
// close the gesture. This is checked through the page, where two parameters end, and on a strip
// alone, where the callback runs once.
TEST_F (RoutingPageTest, DestroyingThePageOrAStripDuringADragClosesTheGestures)
{
    press (0, 60);
    dragTo (0, 67);
    ASSERT_EQ (model.log.count (Operation::endEdit), 0);
    page.reset();
    EXPECT_EQ (model.log.count (Operation::endEdit), 2);
    EXPECT_TRUE (model.log.faults().empty());

    model.log.clear();
    // Declared outside the block because the strip's destructor calls the lambda that refers to
    // it. The strip's range callback is left unset, so the press must also cope with having nobody
    // to report to.
    int ends = 0;
    {
        RoutingPage::KeyRange strip;
        strip.setSize (690, 40);
        strip.onGestureEnd = [&ends] { ++ends; };
        strip.mouseDown (mouseAt (strip, { 100.0f, 30.0f }));
    }
    EXPECT_EQ (ends, 1);
}

TEST_F (RoutingPageTest, KeyBoxesListEveryNoteAndWriteOneGesture)
{
    auto& box = page->getKeyBox (0, true);
    ASSERT_EQ (box.getNumItems(), 128);
    EXPECT_EQ (box.getItemText (0), "C-1");
    EXPECT_EQ (box.getItemId (0), 1);
    EXPECT_EQ (box.getItemText (60), "C4");
    EXPECT_EQ (box.getItemId (60), 61);
    EXPECT_EQ (box.getItemText (127), "G9");
    EXPECT_EQ (box.getItemId (127), 128);

    const auto high = indexOf ("osc1.key.high");
    // Synchronous notification runs the box's handler before the call returns, so no pump is
    // needed before reading the log.
    box.setSelectedId (61, juce::sendNotificationSync);
    const std::vector<ModelCall> expected { { Operation::beginEdit, high, 0.0f, std::this_thread::get_id() },
                                            { Operation::setValue, high, key (60), std::this_thread::get_id() },
                                            { Operation::endEdit, high, 0.0f, std::this_thread::get_id() } };
    EXPECT_EQ (model.log.calls(), expected);
    EXPECT_EQ (page->getKeyRange (0).getHigh(), 60);
}

// The boxes do not swap or limit the ends, unlike a drag, which orders them. Ids 51 and 101 set
// the high key to 50 and the low key to 100, and both must survive in the model, the strip and the
// boxes, because a reversed range is the way to mute an oscillator.
TEST_F (RoutingPageTest, ALowestKeyAboveTheHighestIsKept)
{
    const auto low = indexOf ("osc2.key.low");
    const auto high = indexOf ("osc2.key.high");
    page->getKeyBox (1, true).setSelectedId (51, juce::sendNotificationSync);
    page->getKeyBox (1, false).setSelectedId (101, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (model.values[low], key (100));
    EXPECT_FLOAT_EQ (model.values[high], key (50));
    EXPECT_EQ (page->getKeyRange (1).getLow(), 100);
    EXPECT_EQ (page->getKeyRange (1).getHigh(), 50);
    EXPECT_EQ (page->getKeyBox (1, false).getSelectedId(), 101);
}

// Covers how stored values become keys and switches: a key is the value times 127, rounded and
// held within 0 to 127, and a route counts as on from 0.5 upwards, so 0.49 is off.
TEST_F (RoutingPageTest, RefreshShowsTheModelWithoutWriting)
{
    model.values[indexOf ("osc2.key.low")] = key (60);
    model.values[indexOf ("osc2.key.high")] = 0.7f; // 88.9 rounds to 89
    model.values[indexOf ("osc1.fx.mod")] = 0.5f;
    model.values[indexOf ("osc1.fx.lofi")] = 0.49f;
    model.values[indexOf ("osc3.key.high")] = 1.7f;        // beyond the range: the highest key
    model.values[indexOf ("osc3.key.low")] = std::nanf (""); // not a number: the lowest key
    page->refresh();
    EXPECT_TRUE (model.log.calls().empty());

    EXPECT_EQ (page->getKeyBox (1, false).getSelectedId(), 61);
    EXPECT_EQ (page->getKeyBox (1, false).getText(), "C4");
    EXPECT_EQ (page->getKeyBox (1, true).getSelectedId(), 90);
    EXPECT_EQ (page->getKeyRange (1).getLow(), 60);
    EXPECT_EQ (page->getKeyRange (1).getHigh(), 89);
    EXPECT_TRUE (page->getRouteButton (0, 2).getToggleState());
    EXPECT_FALSE (page->getRouteButton (0, 1).getToggleState());
    EXPECT_EQ (page->getKeyRange (2).getHigh(), 127);
    EXPECT_EQ (page->getKeyRange (2).getLow(), 0);
    // Combo boxes notify asynchronously unless told otherwise, so an empty log straight after
    // refresh proves little. The pump delivers anything still queued before the second check.
    tarvelo::test::pumpPendingMessages();
    EXPECT_TRUE (model.log.calls().empty()) << "no notification reaches a callback later";
}

// A preset opens all six key parameters, then writes all six, then closes them, so the three
// gestures of each step overlap instead of running one parameter at a time. Indices run low, high
// per oscillator from 436: i = 3 is 439, oscillator 2's high key, which the split sets to 71.
TEST_F (RoutingPageTest, KeyRangePresets)
{
    struct Case
    {
        // A plain function pointer, which the captureless lambdas below convert to. It takes the
        // page as an argument, so the table can name a button without holding a reference to one.
        juce::Button& (*button) (RoutingPage&);
        std::array<int, 6> keys;
    };
    const Case cases[] {
        { [] (RoutingPage& p) -> juce::Button& { return p.getOneNoteSplitButton(); }, { 0, 47, 48, 71, 72, 127 } },
        { [] (RoutingPage& p) -> juce::Button& { return p.getAllNotesButton(); }, { 0, 127, 0, 127, 0, 127 } },
    };
    for (const auto& c : cases)
    {
        model.log.clear();
        click (c.button (*page));
        std::vector<ModelCall> expected;
        for (const auto operation : { Operation::beginEdit, Operation::setValue, Operation::endEdit })
            for (int i = 0; i < 6; ++i)
                expected.push_back ({ operation, 436 + i, operation == Operation::setValue ? key (c.keys[(size_t) i]) : 0.0f,
                                      std::this_thread::get_id() });
        EXPECT_EQ (model.log.calls(), expected);
        for (int osc = 0; osc < 3; ++osc)
        {
            EXPECT_EQ (page->getKeyRange (osc).getLow(), c.keys[(size_t) osc * 2]);
            EXPECT_EQ (page->getKeyRange (osc).getHigh(), c.keys[(size_t) osc * 2 + 1]);
            EXPECT_EQ (page->getKeyBox (osc, true).getSelectedId(), c.keys[(size_t) osc * 2 + 1] + 1);
        }
    }
    // Ties the bare indices used above to parameter names at both ends of the block.
    EXPECT_EQ (std::vector<int> ({ indexOf ("osc1.key.low"), indexOf ("osc3.key.high") }), std::vector<int> ({ 436, 441 }));
}

// After the gesture is ended from outside, the mouse button is still down and its release arrives
// later. That release must add no further endEdit, so the count stays at two.
TEST_F (RoutingPageTest, EndGesturesEndsADragInProgress)
{
    press (0, 60);
    page->endGestures();
    EXPECT_FALSE (page->getKeyRange (0).isDragging());
    EXPECT_EQ (model.log.count (Operation::endEdit), 2);
    release (0);
    EXPECT_EQ (model.log.count (Operation::endEdit), 2);
    EXPECT_TRUE (model.log.faults().empty());
}
} // namespace tarvelo::ui::test
