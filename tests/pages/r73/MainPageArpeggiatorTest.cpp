/*
 * Drives the arpeggiator panel of the r73 main page through a rig and checks what it shows and
 * what it reports back. Display state goes in through setArpeggiatorState, and user actions come
 * out as key and value pairs, rates in Hz, and begin or end flags for drag gestures. The tests
 * cover the shown texts and enabling, the buttons and popup menus, the agreement of the panel's
 * tables with the engine's, and the mouse handling of the rate button. A click or menu result is
 * not fed back into the display state, so a test that needs a new state has to show it itself.
 */
#include "editor/controls/SyntheticMouse.h"
#include "engine/notes/ArpSettings.h"
#include "pages/r73/ArpRateButton.h"
#include "pages/r73/MainPageRig.h"
#include "pages/r73/MenuItems.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tarvelo::ui::r73
{
namespace
{
using test::MainPageRig;
using test::itemsOf;
using ui::test::SyntheticMouse;

using Report = std::pair<juce::String, int>;

// A page whose arpeggiator callbacks record what they report.
struct ArpRig : MainPageRig
{
    ArpRig()
    {
        // The callbacks capture this and append to the rig's own vectors, so a rig must stay at
        // one address while its page is in use.
        page->onArpeggiatorChange = [this] (const juce::String& key, int value) { reports.emplace_back (key, value); };
        page->onArpeggiatorRate = [this] (float hz) { rates.push_back (hz); };
        page->onArpeggiatorRateGesture = [this] (bool begin) { gestures.push_back (begin); };
        // Enabling depends on whether onArpeggiatorChange is set, so the refresh comes after the
        // callbacks are assigned.
        page->refresh();
    }

    juce::Button& control (const char* ref) const
    {
        auto* button = dynamic_cast<juce::Button*> (visibleByRef (ref));
        jassert (button != nullptr);
        return *button;
    }

    // The cast is to a reference, so a control of another type throws std::bad_cast instead of
    // yielding null.
    ArpRateButton& rateButton() const { return dynamic_cast<ArpRateButton&> (control (kArpRateRef)); }

    void show (const ArpeggiatorDisplayState& state) { page->setArpeggiatorState (state); }

    std::vector<Report> reports;
    std::vector<float> rates;
    std::vector<bool> gestures;
};

// Fields other than sync and rateHz keep their defaults, which leaves the rate control unlocked
// and draggable.
ArpeggiatorDisplayState freeRate (float hz)
{
    ArpeggiatorDisplayState state;
    state.sync = false;
    state.rateHz = hz;
    return state;
}

// Tooltip expected on latch, mode, rate and octaves while One Note is on. That flag is what locks
// them: with the arpeggiator merely off they stay editable.
const char* const kLocked = "Enable the arpeggiator to edit its settings";
} // namespace

TEST (R73ArpeggiatorPanel, DisplayStatesShowTextsTogglesEnablingAndTooltips)
{
    ArpeggiatorDisplayState oneNote;
    oneNote.enabled = true;
    // One Note wins over enabled: the On button must read OFF although enabled is true, and it
    // stays clickable so the user can switch over.
    oneNote.oneNoteOn = true;
    ArpeggiatorDisplayState running;
    running.enabled = true;
    running.latch = true;
    // Out-of-range indices must clamp to the nearest entry. Mode -1 shows the first text, UP, and
    // rate index 9 shows the last of the eight rates, 1/32T.
    running.mode = -1;
    running.rateIndex = 9;
    running.octaves = 3;
    ArpeggiatorDisplayState lastMode;
    // The clamp from the other side: mode 7 lands on the last of five modes, AS PLAYED, and rate
    // index -3 on the first rate, 1/4.
    lastMode.mode = 7;
    lastMode.rateIndex = -3;

    struct Case
    {
        const char* name;
        ArpeggiatorDisplayState state;
        const char* ref;
        const char* text; // null: not checked
        bool toggled;
        bool enabled;
        const char* tooltip;
    };
    // Free rates are printed with two decimals at 2 and 9.5 Hz but with one at 12 Hz. The drag
    // hint replaces the plain tooltip in free mode, yet the locked text takes precedence over
    // both.
    const Case cases[] = {
        { "one note on", oneNote, kArpOnRef, "OFF", false, true, "Enable arpeggiator and turn off One Note Engine" },
        { "one note on", oneNote, kArpLatchRef, nullptr, false, false, kLocked },
        { "one note on", oneNote, kArpModeRef, "UP", false, false, kLocked },
        { "one note on", oneNote, kArpRateRef, "1/16", false, false, kLocked },
        { "one note on", oneNote, kArpOctavesRef, "OCT 2", false, false, kLocked },
        { "one note on, free rate", [] { auto s = freeRate (2.0f); s.oneNoteOn = true; return s; }(), kArpRateRef,
          "2.00 Hz", false, false, kLocked },
        { "running", running, kArpOnRef, "ON", true, true, "Arpeggiator" },
        { "running", running, kArpLatchRef, nullptr, true, true, "Arpeggiator" },
        { "running", running, kArpModeRef, "UP", false, true, "Arpeggiator" },
        { "running", running, kArpRateRef, "1/32T", false, true, "Arpeggiator" },
        { "running", running, kArpOctavesRef, "OCT 3", false, true, "Arpeggiator" },
        { "last mode", lastMode, kArpModeRef, "AS PLAYED", false, true, "Arpeggiator" },
        { "first rate", lastMode, kArpRateRef, "1/4", false, true, "Arpeggiator" },
        { "defaults", {}, kArpOnRef, "OFF", false, true, "Arpeggiator" },
        { "9.5 Hz", freeRate (9.5f), kArpRateRef, "9.50 Hz", false, true,
          "Drag up/down to adjust Hz; Shift for fine adjustment. Click for tempo sync." },
        { "12 Hz", freeRate (12.0f), kArpRateRef, "12.0 Hz", false, true,
          "Drag up/down to adjust Hz; Shift for fine adjustment. Click for tempo sync." },
    };
    // One rig serves the whole table, so a state must fully replace the one before it; a leftover
    // lock or text would fail a later row.
    ArpRig rig;
    for (const auto& c : cases)
    {
        rig.show (c.state);
        auto& button = rig.control (c.ref);
        if (c.text != nullptr)
            EXPECT_EQ (button.getButtonText(), c.text) << c.name << " " << c.ref;
        EXPECT_EQ (button.getToggleState(), c.toggled) << c.name << " " << c.ref;
        EXPECT_EQ (button.isEnabled(), c.enabled) << c.name << " " << c.ref;
        EXPECT_EQ (button.getTooltip(), c.tooltip) << c.name << " " << c.ref;
    }

    // The panel as the user sees it, for review only.
    rig.show (running);
    tarvelo::test::saveSnapshotIfAsked (rig.page->createComponentSnapshot ({ 900, 60, 660, 200 }), "QUORVANE_SNAPSHOT_DIR",
                                        "r73-arpeggiator-running.png");
    rig.show (freeRate (9.5f));
    tarvelo::test::saveSnapshotIfAsked (rig.page->createComponentSnapshot ({ 900, 60, 660, 200 }), "QUORVANE_SNAPSHOT_DIR",
                                        "r73-arpeggiator-free.png");
    rig.show (oneNote);
    tarvelo::test::saveSnapshotIfAsked (rig.page->createComponentSnapshot ({ 900, 60, 660, 200 }), "QUORVANE_SNAPSHOT_DIR",
                                        "r73-arpeggiator-locked.png");

    // The cursor follows the sync setting in both directions: the resize arrows announce the drag,
    // and the hand has to return once the default, synced state is shown.
    rig.show (freeRate (3.0f));
    EXPECT_EQ (rig.control (kArpRateRef).getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    rig.show ({});
    EXPECT_EQ (rig.control (kArpRateRef).getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
}

TEST (R73ArpeggiatorPanel, WithoutTheChangeCallbackAllFiveAreDisabled)
{
    // The plain rig sets no onArpeggiatorChange, and a panel with nobody to report to must be
    // disabled as a whole.
    MainPageRig rig;
    rig.page->refresh();
    for (const auto* ref : { kArpOnRef, kArpLatchRef, kArpModeRef, kArpRateRef, kArpOctavesRef })
    {
        auto* control = rig.visibleByRef (ref);
        ASSERT_NE (control, nullptr) << ref;
        EXPECT_FALSE (control->isEnabled()) << ref;
    }
    // The rate control keeps its type and component ID even when disabled, so lookups by either
    // still work.
    EXPECT_NE (dynamic_cast<ArpRateButton*> (rig.visibleByRef (kArpRateRef)), nullptr);
    EXPECT_EQ (rig.visibleByRef (kArpRateRef)->getComponentID(), "r73.main.MENU-171");
}

TEST (R73ArpeggiatorPanel, OnAndLatchReportAtOnce)
{
    struct Case
    {
        bool enabled;
        bool oneNoteOn;
        bool latch;
        const char* ref;
        std::vector<Report> expected;
    };
    // On reports the opposite of what is displayed, not of the enabled field. With enabled and One
    // Note both true the button reads OFF, so a click sends 1. Latch can be changed while the
    // arpeggiator is off, but sends nothing under One Note.
    const Case cases[] = {
        { true, true, false, kArpOnRef, { { "enabled", 1 } } },
        { true, false, false, kArpOnRef, { { "enabled", 0 } } },
        { false, false, false, kArpOnRef, { { "enabled", 1 } } },
        { false, false, false, kArpLatchRef, { { "latch", 1 } } },
        { false, false, true, kArpLatchRef, { { "latch", 0 } } },
        { false, true, false, kArpLatchRef, {} },
    };
    for (const auto& c : cases)
    {
        ArpRig rig;
        ArpeggiatorDisplayState state;
        state.enabled = c.enabled;
        state.oneNoteOn = c.oneNoteOn;
        state.latch = c.latch;
        rig.show (state);
        // Calling onClick directly bypasses the button's own enabled check, so the locked latch
        // row passes only if the handler itself refuses to report.
        rig.control (c.ref).onClick();
        EXPECT_EQ (rig.reports, c.expected) << c.ref << " enabled " << c.enabled << " one note " << c.oneNoteOn;
    }
}

TEST (R73ArpeggiatorMenus, RateMenuItemsFollowSync)
{
    ArpRig rig;
    rig.show (freeRate (5.0f));
    const auto free = itemsOf (rig.page->menuFor (kArpRateRef).items);
    // In free mode the menu stops after the two sync choices and a separator; the note divisions
    // appear when sync is on.
    ASSERT_EQ (free.size(), 3u);
    EXPECT_EQ (free[0].id, 100);
    EXPECT_EQ (free[0].text, "Tempo sync");
    EXPECT_FALSE (free[0].ticked);
    EXPECT_EQ (free[1].id, 101);
    EXPECT_EQ (free[1].text, "Free rate");
    EXPECT_TRUE (free[1].ticked);
    EXPECT_TRUE (free[2].separator);

    // Sync is left at its default, which is on.
    ArpeggiatorDisplayState synced;
    synced.rateIndex = 5;
    rig.show (synced);
    const auto items = itemsOf (rig.page->menuFor (kArpRateRef).items);
    // Two sync choices, a separator and eight divisions make eleven.
    ASSERT_EQ (items.size(), 11u);
    EXPECT_TRUE (items[0].ticked);
    for (int i = 0; i < kArpRates; ++i)
    {
        // Division i sits three places down and has ID i + 1. Rate index 5 is thus item 8 with ID
        // 6, well clear of the sync IDs 100 and 101.
        const auto& item = items[(std::size_t) i + 3];
        EXPECT_EQ (item.id, i + 1);
        EXPECT_EQ (item.text, kArpRateTexts[(std::size_t) i]);
        EXPECT_EQ (item.ticked, i == 5) << i;
    }
}

TEST (R73ArpeggiatorMenus, ResultsReportTheirKeyAndValue)
{
    struct Case
    {
        const char* ref;
        int id;
        Report expected;
    };
    // Rate and mode IDs are one above the reported index, so rate ID 4 gives 3. Octave IDs are the
    // count itself, so ID 4 gives 4.
    const Case cases[] = {
        { kArpRateRef, 4, { "rate", 3 } },       { kArpRateRef, 100, { "sync", 1 } }, { kArpRateRef, 101, { "sync", 0 } },
        { kArpModeRef, 5, { "mode", 4 } },       { kArpModeRef, 1, { "mode", 0 } },   { kArpOctavesRef, 1, { "octaves", 1 } },
        { kArpOctavesRef, 4, { "octaves", 4 } },
    };
    for (const auto& c : cases)
    {
        ArpRig rig;
        rig.page->menuFor (c.ref).onResult (c.id);
        // Comparing the whole vector also proves that a result is reported exactly once.
        EXPECT_EQ (rig.reports, std::vector<Report> { c.expected }) << c.ref << " " << c.id;
    }
}

TEST (R73ArpeggiatorMenus, ModeAndOctaveMenusTickTheCurrentItem)
{
    ArpRig rig;
    ArpeggiatorDisplayState state;
    // Mode is a zero-based index while octaves is a count, so 3 ticks the fourth mode and 4 ticks
    // the fourth octave item.
    state.mode = 3;
    state.octaves = 4;
    rig.show (state);
    const auto modes = itemsOf (rig.page->menuFor (kArpModeRef).items);
    ASSERT_EQ (modes.size(), 5u);
    for (std::size_t i = 0; i < modes.size(); ++i)
    {
        EXPECT_EQ (modes[i].id, (int) i + 1);
        EXPECT_EQ (modes[i].text, kArpModeMenuTexts[i]);
        EXPECT_EQ (modes[i].ticked, i == 3);
    }
    const auto octaves = itemsOf (rig.page->menuFor (kArpOctavesRef).items);
    ASSERT_EQ (octaves.size(), 4u);
    EXPECT_EQ (octaves[0].text, "1 octave");
    EXPECT_EQ (octaves[3].text, "4 octaves");
    EXPECT_TRUE (octaves[3].ticked);
    EXPECT_FALSE (octaves[1].ticked);
}

TEST (R73ArpeggiatorMenus, StaleResultsAreDropped)
{
    for (const auto* ref : { kArpRateRef, kArpModeRef, kArpOctavesRef })
    {
        ArpRig rig;
        // The menu is fetched while the panel is unlocked and kept, like a popup still open while
        // the page changes beneath it.
        auto menu = rig.page->menuFor (ref);
        ArpeggiatorDisplayState locked;
        locked.oneNoteOn = true;
        rig.show (locked);
        // ID 2 is a valid choice in all three menus, so a missing report comes from the lock and
        // not from a bad ID.
        menu.onResult (2);
        rig.show ({});
        // With the panel unlocked again, the result now meets an empty callback, which must not be
        // invoked: an empty std::function throws.
        rig.page->onArpeggiatorChange = nullptr;
        menu.onResult (2);
        EXPECT_TRUE (rig.reports.empty()) << ref;

        std::vector<Report> late;
        rig.page->onArpeggiatorChange = [&late] (const juce::String& key, int value) { late.emplace_back (key, value); };
        // The menu outlives its page here, so its result handler has to notice that the page is
        // gone before touching it. The vector is declared before the reset and outlives both
        // calls.
        rig.page.reset();
        menu.onResult (2);
        // JUCE popups return 0 when dismissed without a choice.
        menu.onResult (0);
        EXPECT_TRUE (late.empty()) << ref;
    }
}

TEST (R73ArpeggiatorMenus, PanelTextsMatchTheEngine)
{
    for (int i = 0; i < kArpRates; ++i)
    {
        const juce::String text (kArpRateTexts[(std::size_t) i]);
        const auto triplet = text.endsWithChar ('T');
        const auto denominator = text.fromFirstOccurrenceOf ("/", false, false).getIntValue();
        // A whole note is four quarters, and a triplet lasts two thirds of its plain value. For
        // 1/16T, getIntValue stops at the T and gives 16, so the step is 4 / 16 * 2 / 3, about
        // 0.167 quarters.
        const auto quarters = 4.0 / denominator * (triplet ? 2.0 / 3.0 : 1.0);
        EXPECT_DOUBLE_EQ (quarters, dsp::ArpSettings::stepLengthQuarterNotes (i)) << text;
        EXPECT_EQ (arpDivisionText (i), text);
    }
    // An assertion rather than an expectation, since the loop below indexes the engine's labels up
    // to kArpModes.
    ASSERT_EQ ((int) dsp::ArpSettings::kModeLabels.size(), kArpModes);
    for (int i = 0; i < kArpModes; ++i)
    {
        EXPECT_STREQ (kArpModePanelTexts[(std::size_t) i], dsp::ArpSettings::kModeLabels[(std::size_t) i]);
        EXPECT_EQ (juce::String (kArpModeMenuTexts[(std::size_t) i]).toUpperCase(), kArpModePanelTexts[(std::size_t) i]);
    }
    EXPECT_EQ (dsp::ArpSettings::kNumRates, kArpRates);
    EXPECT_EQ (dsp::ArpSettings::kMaxOctaves, kArpMaxOctaves);
}

TEST (R73ArpRateButton, DragsSetTheFreeRate)
{
    struct Case
    {
        const char* name;
        float dy;
        bool shift;
        float expected;
    };
    // From 8 Hz, 120 pixels up doubles the rate to 16 and 120 down halves it to 4. Shift makes the
    // drag five times finer, needing 600 pixels for the same doubling. The huge drags stop at the
    // limits, 40 and 0.1 Hz.
    const Case cases[] = {
        { "up 120", -120.0f, false, 16.0f },  { "down 120", 120.0f, false, 4.0f },
        { "shift up 600", -600.0f, true, 16.0f }, { "far up", -10000.0f, false, 40.0f },
        { "far down", 10000.0f, false, 0.1f },
    };
    for (const auto& c : cases)
    {
        ArpRig rig;
        rig.show (freeRate (8.0f));
        SyntheticMouse mouse (rig.rateButton());
        const auto keys = c.shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys();
        mouse.press (keys, { 20.0f, 12.0f });
        mouse.dragBy (c.dy, keys);
        mouse.release();
        ASSERT_EQ (rig.rates.size(), 1u) << c.name;
        EXPECT_NEAR (rig.rates[0], c.expected, 1.0e-4f) << c.name;
        // The gesture opens and closes once around the change, so the receiver can treat the drag
        // as one edit.
        EXPECT_EQ (rig.gestures, (std::vector<bool> { true, false })) << c.name;
    }
}

TEST (R73ArpRateButton, AStillPressIsAClickWithOneGesture)
{
    ArpRig rig;
    rig.show (freeRate (8.0f));
    int clicks = 0;
    // Replaces the page's own click handler with a counter.
    rig.rateButton().onClick = [&clicks] { ++clicks; };
    SyntheticMouse mouse (rig.rateButton());
    mouse.press ({}, { 20.0f, 12.0f });
    // One pixel either way stays inside the dead zone, so no rate is sent and the release counts
    // as a click. The press has already opened a gesture, which still has to be closed.
    mouse.dragBy (1.0f);
    mouse.dragBy (-1.0f);
    mouse.release();
    EXPECT_TRUE (rig.rates.empty());
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (rig.gestures, (std::vector<bool> { true, false }));

    // Once moved past the dead zone, a drag back is no click.
    mouse.press ({}, { 20.0f, 12.0f });
    mouse.dragBy (-5.0f);
    // Offsets count from the press point, so 0 means back at the start. That move still sends a
    // rate, 8 Hz again, because the drag has already begun.
    mouse.dragBy (0.0f);
    mouse.release();
    EXPECT_EQ (clicks, 1);
    ASSERT_EQ (rig.rates.size(), 2u);
    EXPECT_FLOAT_EQ (rig.rates[1], 8.0f);
}

TEST (R73ArpRateButton, OneNoteMidDragEndsTheGestureOnce)
{
    ArpRig rig;
    rig.show (freeRate (8.0f));
    SyntheticMouse mouse (rig.rateButton());
    mouse.press ({}, { 20.0f, 12.0f });
    mouse.dragBy (-60.0f);
    auto locked = freeRate (8.0f);
    locked.oneNoteOn = true;
    // Locking in mid-drag must end the gesture at once. The later move, the release and
    // endGestures then add neither a rate nor a second end.
    rig.show (locked);
    mouse.dragBy (-120.0f);
    mouse.release();
    rig.page->endGestures();
    EXPECT_EQ (rig.rates.size(), 1u);
    EXPECT_EQ (rig.gestures, (std::vector<bool> { true, false }));
}

TEST (R73ArpRateButton, EndGesturesClosesAnArmedDragOnce)
{
    ArpRig rig;
    rig.show (freeRate (8.0f));
    SyntheticMouse mouse (rig.rateButton());
    mouse.press ({}, { 20.0f, 12.0f });
    mouse.dragBy (-30.0f);
    rig.page->endGestures();
    // endGestures disarms the button although the mouse is still down, so further movement is
    // ignored until a new press.
    EXPECT_FALSE (rig.rateButton().isArmed());
    mouse.dragBy (-60.0f);
    mouse.release();
    rig.page->endGestures();
    EXPECT_EQ (rig.rates.size(), 1u);
    EXPECT_EQ (rig.gestures, (std::vector<bool> { true, false }));
}

TEST (R73ArpRateButton, SyncedOrLockedPressesStartNoGesture)
{
    ArpRig rig;
    // An empty handler keeps a click in this test from running the page's own action.
    rig.rateButton().onClick = [] {};
    // With sync on there is no free rate to drag, so even a 120 pixel move must leave both records
    // empty.
    rig.show ({});
    SyntheticMouse mouse (rig.rateButton());
    mouse.press ({}, { 20.0f, 12.0f });
    mouse.dragBy (-120.0f);
    mouse.release();

    rig.show (freeRate (8.0f));
    SyntheticMouse right (rig.rateButton());
    // The rate is free here, so the right button alone is what keeps the press from starting a
    // drag.
    right.press (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier), { 20.0f, 12.0f });
    right.dragBy (-120.0f);
    right.release();

    EXPECT_TRUE (rig.rates.empty());
    EXPECT_TRUE (rig.gestures.empty());
}
} // namespace tarvelo::ui::r73
