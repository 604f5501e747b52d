/*
 * Drives a rotary knob with a synthetic mouse and checks what reaches the parameter model, the
 * modulation matrix and the readout. A plain drag edits the parameter, Alt turns the same drag
 * into an edit of the depth of the row shown for that knob, and dropping a source on it assigns a
 * new row. The rig stands behind the knob with logs of the calls it receives, so the tests can
 * check order and count as well as final values. Writes are expected inside a begin and end pair,
 * and a pair must also be closed when a gesture is cut short or the knob is destroyed. Where a
 * knob starts from a given state, the rig is set up before the knob is built or the knob is
 * refreshed afterwards.
 */
#include "editor/controls/ParameterRotary.h"

#include "ControlRig.h"
#include "SyntheticMouse.h"
#include "support/ScopedShowingOverride.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::ui
{
namespace
{
using test::ControlRig;
using test::ModelCall;
using test::Operation;
using test::SyntheticMouse;

constexpr preview::Control kCutoff = 28; // filter.frequency, continuous
constexpr preview::Control kDelayTime = 39;
constexpr preview::Control kDelayDivision = 41;
constexpr preview::Control kDelaySync = 44;
constexpr int kRow = 2;
constexpr int kDestination = 7;

const juce::ModifierKeys kAlt { juce::ModifierKeys::altModifier };
const juce::ModifierKeys kAltShift { juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier };

// The mouse refers to the rotary, so the rotary has to be declared first: it is then built before
// the mouse and destroyed after it.
struct Knob
{
    explicit Knob (ControlRig& rig, preview::Control ctl) : rotary (rig.environment, ctl), mouse (rotary)
    {
        rotary.setBounds (0, 0, 40, 40);
    }

    ParameterRotary rotary;
    SyntheticMouse mouse;
};

// Finds a parameter by its detent count so that the tests do not depend on its position in the
// list. Returns -1 when there is none, which callers must rule out before using it as an index.
int firstParameterWithDetents (ControlRig& rig, int detents)
{
    for (int index = 0; index < state::kNumParameters; ++index)
        if (detentCountOf (&rig.host.parameter (index)) == detents)
            return index;
    return -1;
}

// Drags the knob up by pixels from 0 and reports where it lands.
double valueAfterDragUp (ControlRig& rig, preview::Control ctl, float pixels)
{
    // Set before the knob is built so that it starts at the bottom of its range. Up is negative y,
    // hence the sign of the drag below, and the value is read while the button is still down.
    rig.model.values[ctl] = 0.0f;
    Knob knob (rig, ctl);
    knob.mouse.press();
    knob.mouse.dragBy (-pixels);
    const double value = knob.rotary.getValue();
    knob.mouse.release();
    return value;
}

TEST (ParameterRotary, TravelForTheFullRangeFollowsTheDetents)
{
    ControlRig rig;
    const int fourChoices = firstParameterWithDetents (rig, 4);
    const int twoSteps = firstParameterWithDetents (rig, 2);
    ASSERT_GE (fourChoices, 0);
    ASSERT_GE (twoSteps, 0);

    // Travel is the number of pixels that covers the range from 0 to 1. It depends on the detents
    // but does not grow in proportion: two give 90 and four give 104, while 64 give 260 further
    // down. A control without detents takes 180.
    struct Case
    {
        int control;
        int travel;
    };
    for (const auto c : { Case { kCutoff, 180 }, Case { fourChoices, 104 }, Case { twoSteps, 90 } })
    {
        Knob knob (rig, (preview::Control) c.control);
        EXPECT_EQ (knob.rotary.getMouseDragSensitivity(), c.travel) << c.control;
        EXPECT_DOUBLE_EQ (valueAfterDragUp (rig, (preview::Control) c.control, (float) c.travel), 1.0) << c.control;
    }
    // Half of the 180 pixel travel covers half of the range.
    EXPECT_NEAR (valueAfterDragUp (rig, kCutoff, 90.0f), 0.5, 1.0e-6);
    // The streamed message is evaluated only when the check fails, so indexing the first fault is
    // fine with an empty list.
    EXPECT_TRUE (rig.model.log.faults().empty()) << rig.model.log.faults()[0];

    Knob knob (rig, kCutoff);
    knob.rotary.setDetentCount (64);
    EXPECT_EQ (knob.rotary.getMouseDragSensitivity(), 260);
    EXPECT_EQ ((int) knob.rotary.getProperties()["quorvane-detent-count"], 64);
    // Three detents sit at 0, 0.5 and 1, so the interval is 1 / (3 - 1). A count of 0 makes the
    // knob continuous again, with interval 0 and the travel of 180.
    knob.rotary.setDetentCount (3);
    EXPECT_DOUBLE_EQ (knob.rotary.getInterval(), 0.5);
    knob.rotary.setDetentCount (0);
    EXPECT_DOUBLE_EQ (knob.rotary.getInterval(), 0.0);
    EXPECT_EQ (knob.rotary.getMouseDragSensitivity(), 180);

    // The range 0 to 64 has 65 steps, one more than the 64 that still count as detents, so it is
    // treated as continuous and reports 0.
    juce::AudioParameterInt sixtyFiveSteps ({ "steps", 1 }, "Steps", 0, 64, 0);
    juce::AudioParameterInt sixtyFourSteps ({ "steps", 1 }, "Steps", 0, 63, 0);
    EXPECT_EQ (detentCountOf (&sixtyFiveSteps), 0);
    EXPECT_EQ (detentCountOf (&sixtyFourSteps), 64);
    EXPECT_EQ (detentCountOf (&rig.host.parameter (kCutoff)), 0);
}

// With sync on, the delay time knob edits another parameter, the division. Its 20 positions run
// from 1/32 to 4/1, an order that differs from the order of the stored choices, so a position has
// to be translated before it is written.
TEST (ParameterRotary, SyncedDelayTimeEditsTheDivisionThroughTwentyDetents)
{
    ControlRig rig;
    rig.model.values[kDelaySync] = 1.0f;
    rig.model.values[kDelayDivision] = 4.0f / 19.0f; // 1/32, position 0
    Knob knob (rig, kDelayTime);
    ASSERT_TRUE (knob.rotary.isSyncActive());
    EXPECT_TRUE (knob.rotary.hasSyncLinkage());
    EXPECT_EQ (knob.rotary.syncedParameterIndex(), kDelayDivision);
    EXPECT_EQ ((int) knob.rotary.getProperties()["quorvane-detent-count"], 20);

    knob.mouse.press();
    EXPECT_THAT (rig.shown.back().toStdString(), ::testing::EndsWith (": 1/32"));
    // 123 / 260 * 19 is about 8.99, which snaps to position 9.
    knob.mouse.dragBy (-123.0f); // 9 of 19 detents at 260 px
    EXPECT_NEAR (knob.rotary.getValue(), 9.0 / 19.0, 1.0e-9);
    EXPECT_THAT (rig.shown.back().toStdString(), ::testing::EndsWith (": 1/4"));
    knob.mouse.release();

    // Position 9 stands for choice 2, so 2/19 is stored and not the 9/19 the knob itself shows.
    const auto written = rig.last (rig.model.log, Operation::setValue);
    ASSERT_TRUE (written.has_value());
    EXPECT_EQ (written->key, kDelayDivision);
    EXPECT_FLOAT_EQ (written->value, 2.0f / 19.0f);
    // The free delay time must stay untouched while the knob stands in for the division.
    for (const auto& call : rig.model.log.calls())
        EXPECT_NE (call.key, kDelayTime);
    EXPECT_TRUE (rig.model.log.faults().empty());

    knob.mouse.press();
    // 400 pixels exceed the whole travel of 260, so the knob stops at its last position instead of
    // wrapping round.
    knob.mouse.dragBy (-400.0f);
    EXPECT_THAT (rig.shown.back().toStdString(), ::testing::EndsWith (": 4/1"));
    knob.mouse.release();
}

TEST (ParameterRotary, AStoredDivisionMapsBackToItsPosition)
{
    ControlRig rig;
    rig.model.values[kDelaySync] = 1.0f;
    Knob knob (rig, kDelayTime);
    // Indexed by stored choice, giving the knob position: choice 4 sits at position 0 and choice 7
    // at 19. Each position from 0 to 19 occurs exactly once, so no two choices share a place on
    // the knob.
    const int positionOfChoice[20] = { 3, 6, 9, 12, 0, 15, 18, 19, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17 };
    for (int choice = 0; choice < 20; ++choice)
    {
        rig.model.values[kDelayDivision] = (float) choice / 19.0f;
        knob.rotary.refreshFromModel();
        EXPECT_NEAR (knob.rotary.getValue() * 19.0, positionOfChoice[choice], 1.0e-6) << choice;
    }

    // A refresh reads the sync switch again: once it is off, the knob returns to the delay time
    // itself and loses its detents.
    rig.model.values[kDelaySync] = 0.0f;
    rig.model.values[kDelayTime] = 0.3f;
    knob.rotary.refreshFromModel();
    EXPECT_FALSE (knob.rotary.isSyncActive());
    EXPECT_NEAR (knob.rotary.getValue(), 0.3, 1.0e-6);
    EXPECT_EQ ((int) knob.rotary.getProperties()["quorvane-detent-count"], 0);
}

// One drag: the modifiers held while moving, the vertical offset in pixels, and the depth expected
// when starting from 10 %.
struct DepthCase
{
    juce::ModifierKeys mods;
    float dy;
    float depth;
};

TEST (ParameterRotary, AltDragMovesTheShownRowsDepth)
{
    const juce::ModifierKeys alt = kAlt;
    // 180 pixels change the depth by 100 %, so 90 up add 50 and give 60. Shift halves that to 25,
    // giving 35. 300 up and 400 down would overshoot and are held at 100 and -100, and 18 down
    // takes off exactly the 10 it started with.
    const DepthCase cases[] = { { alt, -90.0f, 60.0f }, { kAltShift, -90.0f, 35.0f }, { alt, -300.0f, 100.0f },
                                { alt, 400.0f, -100.0f }, { alt, 18.0f, 0.0f } };
    for (const auto& c : cases)
    {
        ControlRig rig;
        rig.assign (kRow, 1, kCutoff, kDestination, 10.0f);
        Knob knob (rig, kCutoff);
        // Shift at the press inverts the mode instead; the fine drag holds Shift while dragging.
        knob.mouse.press (alt);
        EXPECT_TRUE (knob.rotary.isGestureOpen());
        knob.mouse.dragBy (c.dy, c.mods);
        knob.mouse.release();
        EXPECT_FLOAT_EQ (rig.matrix.view.rows[kRow].depth, c.depth) << c.dy;
        // An Alt drag belongs to the matrix alone, so the parameter model must not even see an
        // empty gesture.
        EXPECT_EQ (rig.model.log.calls().size(), 0u);
        EXPECT_TRUE (rig.matrix.log.faults().empty());
        // The sign is written out for zero as well, so the last case reads +0.0 %.
        EXPECT_EQ (rig.shown.back(), "LFO 1 -> FILTER FREQUENCY: " + juce::String (c.depth < 0 ? "-" : "+")
                                         + juce::String (std::abs (c.depth), 1) + " %");
    }
}

// The last argument of assign is the row's mode. A press with Alt and Shift flips it and leaves
// the depth at 10.
TEST (ParameterRotary, AltShiftInvertsTheModeOnlyOfARowWithASource)
{
    ControlRig rig;
    rig.assign (kRow, 1, kCutoff, kDestination, 10.0f, false);
    Knob knob (rig, kCutoff);
    knob.mouse.press (kAltShift);
    knob.mouse.release();
    EXPECT_TRUE (rig.matrix.view.rows[kRow].mode);
    EXPECT_FLOAT_EQ (rig.matrix.view.rows[kRow].depth, 10.0f);

    // Source 0 means the row is empty. The same click must then neither change the mode nor fall
    // back to editing the parameter.
    ControlRig empty;
    empty.assign (kRow, 0, kCutoff, kDestination, 10.0f, false);
    Knob other (empty, kCutoff);
    other.mouse.press (kAltShift);
    other.mouse.release();
    EXPECT_TRUE (empty.matrix.log.calls().empty());
    EXPECT_TRUE (empty.model.log.calls().empty());
}

// Looks for the sequence as an unbroken run, so a foreign call in between is no match. The bound
// adds on the left because calls.size() - sequence.size() would wrap round when fewer calls than
// wanted were logged. Values are compared exactly, which suits the zeros passed in here.
bool hasSequence (const std::vector<ModelCall>& calls, const std::vector<std::pair<Operation, float>>& sequence)
{
    for (size_t start = 0; start + sequence.size() <= calls.size(); ++start)
    {
        bool match = true;
        for (size_t i = 0; i < sequence.size() && match; ++i)
            match = calls[start + i].operation == sequence[i].first && calls[start + i].value == sequence[i].second;
        if (match)
            return true;
    }
    return false;
}

TEST (ParameterRotary, AltDoubleClickSetsDepthZeroInAGestureOfItsOwn)
{
    ControlRig rig;
    rig.assign (kRow, 1, kCutoff, kDestination, 40.0f);
    Knob knob (rig, kCutoff);
    knob.mouse.doubleClick (kAlt);
    EXPECT_FLOAT_EQ (rig.matrix.view.rows[kRow].depth, 0.0f);
    EXPECT_TRUE (hasSequence (rig.matrix.log.calls(),
                              { { Operation::beginDepthEdit, 0.0f }, { Operation::setDepth, 0.0f }, { Operation::endDepthEdit, 0.0f } }));
    // The two clicks of a double click may open gestures of their own, but they must not write a
    // depth. The single write is the one that sets zero.
    EXPECT_EQ (rig.matrix.log.count (Operation::setDepth), 1);
    EXPECT_TRUE (rig.matrix.log.faults().empty());
    EXPECT_TRUE (rig.model.log.calls().empty());
}

TEST (ParameterRotary, DoubleClickWritesTheDefaultInItsOwnGestureAfterTheClicks)
{
    ControlRig rig;
    rig.model.values[kCutoff] = 0.9f;
    Knob knob (rig, kCutoff);
    knob.mouse.doubleClick();
    const float expected = rig.host.parameter (kCutoff).getDefaultValue();
    const auto& calls = rig.model.log.calls();
    // The tail below steps back three entries from the end, which needs at least three calls.
    ASSERT_GE (calls.size(), 3u);
    const auto tail = std::vector<ModelCall> (calls.end() - 3, calls.end());
    EXPECT_EQ (tail[0].operation, Operation::beginEdit);
    EXPECT_EQ (tail[1].operation, Operation::setValue);
    EXPECT_FLOAT_EQ (tail[1].value, expected);
    EXPECT_EQ (tail[2].operation, Operation::endEdit);
    // One gesture for each of the two presses and a third for writing the default. Keeping the
    // default out of the click gestures leaves it as a complete begin, set, end at the end of the
    // log.
    EXPECT_EQ (rig.model.log.count (Operation::beginEdit), 3);
    EXPECT_TRUE (rig.model.log.faults().empty()) << rig.model.log.faults()[0];
    EXPECT_FLOAT_EQ (rig.model.values[kCutoff], expected);
}

TEST (ParameterRotary, NothingIsWrittenAfterFinishGestureUntilTheNextPress)
{
    ControlRig rig;
    rig.assign (kRow, 1, kCutoff, kDestination, 10.0f);
    Knob knob (rig, kCutoff);
    knob.mouse.press();
    knob.mouse.dragBy (-20.0f);
    // Counted after the first drag, as the baseline that the moves after finishGesture must not
    // raise.
    const int written = rig.model.log.count (Operation::setValue);
    knob.rotary.finishGesture();
    EXPECT_FALSE (knob.rotary.isGestureOpen());
    // The button is still down as far as the mouse is concerned, so moves and a release keep
    // arriving for a gesture that has ended. They have to be ignored.
    knob.mouse.dragBy (-60.0f);
    knob.mouse.release();
    EXPECT_EQ (rig.model.log.count (Operation::setValue), written);

    // The same rule for a depth gesture, here ended before its first move, so no depth is written
    // at all.
    knob.mouse.press (kAlt);
    knob.rotary.finishGesture();
    knob.mouse.dragBy (-60.0f);
    knob.mouse.release();
    EXPECT_EQ (rig.matrix.log.count (Operation::setDepth), 0);

    // A new press lifts the block, otherwise the knob would stay dead after its first
    // finishGesture.
    knob.mouse.press();
    knob.mouse.dragBy (-40.0f);
    knob.mouse.release();
    EXPECT_GT (rig.model.log.count (Operation::setValue), written);
    EXPECT_TRUE (rig.model.log.faults().empty());
    EXPECT_TRUE (rig.matrix.log.faults().empty());
}

// Leaving each scope destroys a knob with the button still down, so no release will ever end its
// gesture. The first scope leaves a parameter gesture open, the second a depth gesture.
TEST (ParameterRotary, DestroyingTheKnobEndsItsOpenGestures)
{
    ControlRig rig;
    rig.assign (kRow, 1, kCutoff, kDestination, 10.0f);
    {
        Knob knob (rig, kCutoff);
        knob.mouse.press();
        knob.mouse.dragBy (-20.0f);
    }
    {
        Knob knob (rig, kCutoff);
        knob.mouse.press (kAlt);
    }
    EXPECT_TRUE (rig.model.log.faults().empty());
    EXPECT_TRUE (rig.matrix.log.faults().empty());
    // The knob must also have taken itself out of the rig's registry, or the rig would keep a
    // reference to a destroyed component.
    EXPECT_TRUE (rig.registered.empty());
}

// While the user holds the knob, a model change must not pull it away: 0.75 is ignored until the
// release. Press and release without a move must not write 0.25 back either, or the last refresh
// would not find 0.75.
TEST (ParameterRotary, RefreshIsSkippedWhileAGestureIsOpen)
{
    ControlRig rig;
    Knob knob (rig, kCutoff);
    rig.model.values[kCutoff] = 0.25f;
    knob.rotary.refreshFromModel();
    EXPECT_DOUBLE_EQ (knob.rotary.getValue(), 0.25);
    knob.mouse.press();
    rig.model.values[kCutoff] = 0.75f;
    knob.rotary.refreshFromModel();
    EXPECT_DOUBLE_EQ (knob.rotary.getValue(), 0.25);
    knob.mouse.release();
    knob.rotary.refreshFromModel();
    EXPECT_DOUBLE_EQ (knob.rotary.getValue(), 0.75);
}

// Built by hand rather than with the production helper, which pins the property names the knob has
// to understand. The var holds its own reference to the object, so it outlives the local pointer.
juce::var sourceDescription (int source, int slot = -1)
{
    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    object->setProperty ("kind", "quorvane.mod.source");
    object->setProperty ("source", source);
    object->setProperty ("slot", slot);
    return juce::var (object.get());
}

TEST (ParameterRotary, TakesSourceDragsOnlyWhenShowingEnabledAndADestination)
{
    struct Case
    {
        const char* name;
        bool showing, enabled, matrix, sourceKind;
        int destination;
        bool interested;
    };
    // The first case meets each condition and the others break exactly one, so a failure names the
    // condition concerned. Destination 0 is valid; -1 means the control has none.
    const Case cases[] = {
        { "all met", true, true, true, true, 0, true },
        { "hidden", false, true, true, true, 0, false },
        { "disabled", true, false, true, true, 0, false },
        { "no matrix", true, true, false, true, 0, false },
        { "other drag", true, true, true, false, 0, false },
        { "no destination", true, true, true, true, -1, false },
    };
    for (const auto& c : cases)
    {
        ControlRig rig;
        rig.matrix.destinations[kCutoff] = c.destination;
        if (! c.matrix)
            rig.environment.modMatrix = nullptr;
        // A component without a window does not count as showing, so the override supplies that
        // state for one round of the loop.
        const tarvelo::test::ScopedShowingOverride showing (c.showing);
        Knob knob (rig, kCutoff);
        knob.rotary.setEnabled (c.enabled);
        const juce::DragAndDropTarget::SourceDetails details (c.sourceKind ? sourceDescription (3) : juce::var ("file"),
                                                              nullptr, {});
        EXPECT_EQ (knob.rotary.isInterestedInDragSource (details), c.interested) << c.name;
    }
}

TEST (ParameterRotary, ADropAssignsTheSourceAndShowsTheOutcome)
{
    ControlRig rig;
    rig.matrix.destinations[kCutoff] = kDestination;
    rig.model.values[kCutoff] = 0.5f;
    Knob knob (rig, kCutoff);
    const juce::DragAndDropTarget::SourceDetails details (sourceDescription (17), nullptr, {});
    knob.rotary.itemDragEnter (details);
    EXPECT_TRUE (knob.rotary.isDropHovering());
    knob.rotary.itemDropped (details);
    EXPECT_FALSE (knob.rotary.isDropHovering());
    // The matrix starts empty, so source 17 lands in row 0. A fresh assignment begins at full
    // depth with its mode on.
    EXPECT_EQ (rig.matrix.view.rows[0].source, 17);
    EXPECT_FLOAT_EQ (rig.matrix.view.rows[0].depth, 100.0f);
    EXPECT_TRUE (rig.matrix.view.rows[0].mode);
    EXPECT_EQ (rig.selected, std::vector<int> { 17 });
    EXPECT_TRUE (rig.shown.back().startsWith ("LFO 3 -> "));

    // Brings the snapshot up to date with the row just written. The second drop of source 17 is
    // then a duplicate: it is reported but adds no row, so setRow stays at 1.
    rig.snapshot = rig.matrix.view;
    knob.rotary.itemDropped (details);
    EXPECT_TRUE (rig.shown.back().endsWith (": ALREADY ASSIGNED"));
    EXPECT_EQ (rig.matrix.log.count (Operation::setRow), 1);

    // 25 is no known source. Such a drop is ignored without even a readout, which is why the
    // number of shown texts is compared.
    const juce::DragAndDropTarget::SourceDetails tooHigh (sourceDescription (25), nullptr, {});
    const auto shownBefore = rig.shown.size();
    knob.rotary.itemDropped (tooHigh);
    EXPECT_EQ (rig.shown.size(), shownBefore);
    EXPECT_EQ (rig.matrix.log.count (Operation::setRow), 1);
}

// A knob may exist with neither model nor matrix. Both pointers are cleared before it is built,
// and press, drag and double click must then run through without reaching the rig's logs.
TEST (ParameterRotary, WithoutAModelClicksMoveTheKnobOnlyLocally)
{
    ControlRig rig;
    rig.environment.model = nullptr;
    rig.environment.modMatrix = nullptr;
    Knob knob (rig, kCutoff);
    knob.mouse.press (kAlt);
    knob.mouse.dragBy (-90.0f);
    knob.mouse.release();
    knob.mouse.doubleClick();
    EXPECT_TRUE (rig.model.log.calls().empty());
    EXPECT_TRUE (rig.matrix.log.calls().empty());
}
} // namespace
} // namespace tarvelo::ui
