/*
 * Plays event sequences on a panel rig and checks which settings requests it sends and which
 * values its sliders end up showing. Each test publishes a record at index 0, opens the panel,
 * acts on its controls and then reads the recorded requests; where the panel has to take up a
 * finished request, rig.model.finish comes first and rig.tick after it. The table covers when a
 * drag or key change is committed and what ends the wait that follows, and the other tests cover
 * real mouse input, range limits, the buttons and the root note menu.
 */
#include "editor/controls/SyntheticMouse.h"
#include "pages/oneshot/OneShotPanelRig.h"
#include "support/MessagePump.h"

#include <functional>
#include <map>

namespace tarvelo::ui
{
namespace
{
using test::OneShotRequest;
using test::PanelRig;
using test::Record;
using test::Settings;
using test::settingsOf;

// The record the panel holds at the start of every sequence: KICK over the whole sample.
Record kick()
{
    return test::loadedRecord ("KICK");
}

using Step = std::function<void (PanelRig&)>;

// A finished record of another sample, whose settings the sliders must then show.
const Step kOtherSampleArrives = [] (PanelRig& rig) {
    // The range 0.5 to 0.9 shares no value with the drags in the cases that use this step, so a
    // leftover drag value would show up in the sliders.
    auto other = test::loadedRecord ("SNARE");
    other.playback = settingsOf (0.5, 0.9);
    rig.show (other);
};

// The tick has to come second, so that the panel looks at the model once the request is finished.
const Step kWorkerFinishes = [] (PanelRig& rig) {
    rig.model.finish (0);
    rig.tick();
};

// A finished record under the serial the panel held at its commit, so that only the named
// field can end the wait for the commit.
Step settledWithoutNewSerial (std::function<void (Record&, PanelRig&)> change)
{
    // The step keeps its own copy of change, because it runs long after this call has returned.
    return [change] (PanelRig& rig) {
        auto record = rig.model.current (0);
        record.serial -= 1; // the serial before the request's busy copy
        record.busy = false;
        change (record, rig);
        rig.model.publish (0, record, true);
        rig.tick();
    };
}

// Drags from 2 pixels inside the plot's left edge, where the start marker of a whole-sample record
// is picked up. The entries of xs are fractions of the plot width, which equal sample fractions
// while the view shows the whole sample: ending on 0.4 makes the start 0.4. midway runs once,
// after the first move and with the button still down.
void dragMarker (PanelRig& rig, const std::vector<float>& xs, const Step& midway = {})
{
    auto& editor = rig.waveform();
    test::SyntheticMouse mouse (editor);
    const auto plot = editor.plotArea();
    const auto y = plot.getY() + 10.0f;
    mouse.press ({}, { plot.getX() + 2.0f, y });
    for (std::size_t i = 0; i < xs.size(); ++i)
    {
        mouse.dragTo ({ plot.getX() + xs[i] * plot.getWidth(), y });
        if (i == 0 && midway)
            midway (rig);
    }
    mouse.release();
}

// The steps run in order on one rig. An empty lastRequest skips the comparison of the last
// request's range.
struct CommitCase
{
    const char* name;
    std::vector<Step> steps;
    int requests;                     // settings requests sent
    std::vector<double> sliders;      // start, end, loop start, loop end, loop fade shown at the end
    std::vector<double> lastRequest;  // start and end of the last request, when there is one
};

// The loop points are kept inside the range, so a start moved to 0.25 takes the loop start along
// and the sliders read 0.25, 1, 0.25, 1, 0.
std::vector<CommitCase> commitCases()
{
    return {
        { "slider drag: one request at the release",
          { [] (PanelRig& r) { r.dragSlider (0, { 0.1, 0.2, 0.25 }); } }, 1, { 0.25, 1, 0.25, 1, 0 }, { 0.25, 1 } },
        { "a new record during a slider drag: nothing at the release, the new record's settings",
          { [] (PanelRig& r) {
               // The drag callbacks are called by hand so that the new record can arrive between
               // two value changes. Synchronous notification makes the panel react to each value
               // before the next line runs.
               auto& s = r.slider (0);
               s.onDragStart();
               s.setValue (0.2, juce::sendNotificationSync);
               kOtherSampleArrives (r);
               s.setValue (0.3, juce::sendNotificationSync);
               s.onDragEnd();
           } },
          0, { 0.5, 0.9, 0.5, 0.9, 0 }, {} },
        { "two quick slider drags: two requests, no flicker back while the first is carried out",
          { [] (PanelRig& r) { r.dragSlider (0, { 0.2 }); },
            [] (PanelRig& r) {
                // The first request is still unfinished here, so the slider must hold the value
                // the panel sent rather than fall back to the record's old one.
                r.tick();
                EXPECT_DOUBLE_EQ (r.slider (0).getValue(), 0.2) << "after the first request's busy record";
            },
            [] (PanelRig& r) { r.dragSlider (1, { 0.8 }); }, kWorkerFinishes },
          2, { 0.2, 0.8, 0.2, 0.8, 0 }, { 0.2, 0.8 } },
        { "marker drag: live slider values, one request at the release",
          { [] (PanelRig& r) { dragMarker (r, { 0.1f, 0.3f, 0.4f }); } }, 1, { 0.4, 1, 0.4, 1, 0 }, { 0.4, 1 } },
        { "a new record during a marker drag: nothing at the release",
          { [] (PanelRig& r) { dragMarker (r, { 0.1f, 0.3f }, kOtherSampleArrives); } }, 0, { 0.5, 0.9, 0.5, 0.9, 0 }, {} },
        { "keyboard changes: one request each",
          { [] (PanelRig& r) { r.nudgeSlider (1, 0.9); }, [] (PanelRig& r) { r.nudgeSlider (1, 0.8); } }, 2,
          { 0, 0.8, 0, 0.8, 0 }, { 0, 0.8 } },
        { "a drag that ends where it began: no request",
          { [] (PanelRig& r) { r.dragSlider (4, { 0.2, 0.0 }); } }, 0, { 0, 1, 0, 1, 0 }, {} },
        { "a stale record at the commit: nothing sent, the newer settings shown",
          { [] (PanelRig& r) {
               // Published without a tick, so the panel still holds the previous record when the
               // nudge tries to commit. The expected result is no request and the range 0.1 to 0.6
               // in place of 0.9.
               auto newer = kick();
               newer.playback = settingsOf (0.1, 0.6);
               r.model.publish (0, newer);
               r.nudgeSlider (1, 0.9);
           } },
          0, { 0.1, 0.6, 0.1, 0.6, 0 }, {} },
        { "an error ends the wait: the record's settings come back",
          { [] (PanelRig& r) { r.nudgeSlider (0, 0.3); },
            settledWithoutNewSerial ([] (Record& record, PanelRig&) {
                // The message is what ends the wait: the last case publishes the same default
                // settings without one, and there the panel goes on waiting and keeps 0.3.
                record.message = "The file could not be read.";
                record.playback = {};
            }) },
          1, { 0, 1, 0, 1, 0 }, { 0.3, 1 } },
        { "a record echoing the panel's settings ends the wait",
          { [] (PanelRig& r) { r.nudgeSlider (0, 0.3); },
            settledWithoutNewSerial ([] (Record& record, PanelRig& r) { record.playback = r.panel->getSettings(); }),
            [] (PanelRig& r) { EXPECT_FALSE (r.panel->isCommitPending()); } },
          1, { 0.3, 1, 0.3, 1, 0 }, { 0.3, 1 } },
        { "an older finished record with other settings keeps the wait and the panel's settings",
          { [] (PanelRig& r) { r.nudgeSlider (0, 0.3); },
            settledWithoutNewSerial ([] (Record& record, PanelRig&) { record.playback = {}; }),
            [] (PanelRig& r) { EXPECT_TRUE (r.panel->isCommitPending()); } },
          1, { 0.3, 1, 0.3, 1, 0 }, { 0.3, 1 } },
    };
}
} // namespace

// Each case gets its own rig, so no request or pending commit carries over from the case before.
TEST (OneShotPanelCommit, EventSequencesSendTheirRequestsAndShowTheirSettings)
{
    for (const auto& c : commitCases())
    {
        SCOPED_TRACE (c.name);
        PanelRig rig;
        rig.model.publish (0, kick());
        rig.open();
        for (const auto& step : c.steps)
            step (rig);
        const auto sent = rig.requests (OneShotRequest::setPlayback);
        EXPECT_EQ (int (sent.size()), c.requests);
        const auto shown = rig.sliderValues();
        for (std::size_t i = 0; i < c.sliders.size(); ++i)
            EXPECT_NEAR (shown[i], c.sliders[i], 1e-6) << "slider " << i;
        // A missing request has already failed the count above; the check for empty keeps back()
        // from being called on an empty list.
        if (! c.lastRequest.empty() && ! sent.empty())
        {
            EXPECT_NEAR (sent.back().settings.start, c.lastRequest[0], 1e-6);
            EXPECT_NEAR (sent.back().settings.end, c.lastRequest[1], 1e-6);
        }
        EXPECT_TRUE (rig.model.log.faults().empty());
    }
}

// The events go to the slider itself, so its own drag handling raises the start and end callbacks
// that a table case above calls by hand.
TEST (OneShotPanelCommit, ARealMouseDragOfASliderSendsOneRequestAtTheRelease)
{
    PanelRig rig;
    rig.model.publish (0, kick());
    rig.open();
    auto& slider = rig.slider (0);
    test::SyntheticMouse mouse (slider);
    mouse.press ({}, { 20.0f, 13.0f });
    mouse.dragTo ({ 60.0f, 13.0f });
    mouse.dragTo ({ 90.0f, 13.0f });
    EXPECT_TRUE (rig.requests (OneShotRequest::setPlayback).empty()) << "nothing while the mouse is down";
    EXPECT_GT (rig.panel->getSettings().start, 0.0) << "the settings follow the drag";
    mouse.release();
    const auto sent = rig.requests (OneShotRequest::setPlayback);
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_DOUBLE_EQ (sent[0].settings.start, slider.getValue());
}

// Pushing start to 0.9 with end at 0.5 must leave end alone and hold start 0.00001 below it, at
// 0.49999, so the range never becomes empty or reversed.
TEST (OneShotPanelCommit, SliderChangesKeepTheRangeRules)
{
    PanelRig rig;
    auto record = kick();
    record.playback = settingsOf (0.2, 0.5, Settings::forwardLoop);
    rig.model.publish (0, record);
    rig.open();
    rig.nudgeSlider (0, 0.9); // start beyond end: held just below it
    const auto& s = rig.panel->getSettings();
    EXPECT_LT (s.start, s.end);
    EXPECT_NEAR (s.end - s.start, 0.00001, 1e-9);
    EXPECT_TRUE (s.isValid());
    // The slider shows the start rounded to its own interval, so it is compared with the snapped
    // value and not with the setting.
    EXPECT_DOUBLE_EQ (rig.slider (0).getValue(), rig.slider (0).snapValue (s.start, juce::Slider::notDragging));
    rig.nudgeSlider (4, 0.4);
    EXPECT_DOUBLE_EQ (rig.panel->getSettings().loopFade, 0.4);
}

TEST (OneShotPanelCommit, DirectionAndLoopModeAreCommittedAtOnce)
{
    PanelRig rig;
    rig.model.publish (0, kick());
    rig.open();
    rig.button (kOneShotDirectionId).triggerClick();
    // triggerClick only posts a message. Without pumping, the click would not have been handled
    // before the loop mode is chosen.
    tarvelo::test::pumpPendingMessages();
    rig.panel->menuResultHandler (OneShotPanel::Menu::loopModes) (3);
    const auto sent = rig.requests (OneShotRequest::setPlayback);
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_TRUE (sent[0].settings.reverse);
    EXPECT_EQ (sent[1].settings.loopMode, Settings::pingPongLoop);
    // The second request is built on the first one's settings although that one is not finished
    // yet, so reverse is still set.
    EXPECT_TRUE (sent[1].settings.reverse);
    rig.model.finish (0);
    rig.tick();
    EXPECT_EQ (rig.button (kOneShotDirectionId).getButtonText(), "REVERSE");
    EXPECT_EQ (rig.button (kOneShotLoopModeId).getButtonText(), "PING-PONG LOOP");
}

// The item ID is the note plus one because a popup menu returns 0 when it is dismissed, which
// would otherwise mean note 0. Note 62 is therefore item 63, and item 61 sets note 60.
TEST (OneShotPanelCommit, RootNoteMenuItemsAreNotesPlusOne)
{
    PanelRig rig;
    auto record = kick();
    record.rootNote = 62;
    rig.model.publish (0, record);
    rig.open();
    const auto menu = rig.panel->rootNoteMenu();
    juce::StringArray groups;
    std::map<int, juce::String> notes;
    int ticked = -1;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // The iterator also walks into submenus, so the octave entries are met along with the
        // notes and have to be kept apart from them.
        if (item.subMenu != nullptr)
            groups.add (item.text);
        else
            notes[item.itemID] = item.text;
        if (item.isTicked)
            ticked = item.itemID;
    }
    EXPECT_EQ (groups, juce::StringArray ({ "C-1", "C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9" }));
    // Ten full octaves from C-1 to C8 give 120 notes and C9 adds the 8 up to G9. The size is
    // checked before the lookups below, since operator[] would insert any missing ID.
    EXPECT_EQ (notes.size(), 128u);
    EXPECT_EQ (notes.begin()->first, 1);
    for (const auto& [id, text] : std::map<int, juce::String> { { 1, "C-1" }, { 2, "C#-1" }, { 61, "C4" }, { 63, "D4" }, { 128, "G9" } })
        EXPECT_EQ (notes[id], text) << id;
    EXPECT_EQ (ticked, 63) << "note 62";

    rig.panel->menuResultHandler (OneShotPanel::Menu::rootNotes) (61); // note 60
    const auto roots = rig.requests (OneShotRequest::setRoot);
    ASSERT_EQ (roots.size(), 1u);
    EXPECT_EQ (roots[0].rootNote, 60);
    // 129 would be note 128, one past the highest, and 0 is a dismissed menu.
    rig.panel->menuResultHandler (OneShotPanel::Menu::rootNotes) (129);
    rig.panel->menuResultHandler (OneShotPanel::Menu::rootNotes) (0);
    EXPECT_EQ (rig.requests (OneShotRequest::setRoot).size(), 1u) << "results outside the items do nothing";
}
} // namespace tarvelo::ui
