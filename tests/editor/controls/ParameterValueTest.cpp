/*
 * Covers the small value box that can be dragged, typed into or used as a drop target for
 * modulation sources. Dragging and typing both end in the model as normalised values inside a
 * begin and end pair, while the text shown and typed is in real units such as seconds, so the
 * tests convert between the two through the host parameter. A dropped source goes to the matrix,
 * and the rig records whether a row was written or the matrix opened instead. Closing the editor
 * and closing the gesture are separate duties, and disabling the box has to do both.
 */
#include "editor/controls/ParameterValue.h"

#include "ControlRig.h"
#include "SyntheticMouse.h"

#include <gtest/gtest.h>

namespace tarvelo::ui044
{
namespace
{
using ui::test::ControlRig;
using ui::test::Operation;
using ui::test::SyntheticMouse;

constexpr preview::Control kAttack = 31; // amp.attack, seconds
constexpr preview::Control kFine = 3;    // osc1.fine, cents
constexpr int kDestination = 12;

// Maps a real value, such as seconds or cents, to the 0 to 1 position the model stores, using the
// parameter's own range.
float normalisedOf (ControlRig& rig, preview::Control ctl, float real)
{
    return rig.host.parameter (ctl).convertTo0to1 (real);
}

juce::var sourceDescription (int source)
{
    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    object->setProperty ("kind", "quorvane.mod.source");
    object->setProperty ("source", source);
    object->setProperty ("slot", -1);
    return juce::var (object.get());
}

TEST (ParameterValue, DragsTwoHundredFortyPixelsPerRangeAndSixteenHundredWithShift)
{
    // Both drags go 120 pixels up from 0.2. Plain, that adds 120 / 240 = 0.5 and gives 0.7; with
    // Shift it adds 120 / 1600 = 0.075 and gives 0.275.
    for (const auto& [mods, expected] : { std::pair { juce::ModifierKeys(), 0.7f },
                                          std::pair { juce::ModifierKeys (juce::ModifierKeys::shiftModifier), 0.275f } })
    {
        ControlRig rig;
        rig.model.values[kAttack] = 0.2f;
        ParameterValue box (rig.environment, kAttack, "A");
        box.setBounds (0, 0, 60, 20);
        SyntheticMouse mouse (box);
        mouse.press (mods);
        mouse.dragBy (-120.0f);
        mouse.release();
        EXPECT_NEAR (rig.model.values[kAttack], expected, 1.0e-4);
        EXPECT_NEAR (box.getShownValue(), expected, 1.0e-4);
        EXPECT_EQ (rig.model.log.count (Operation::beginEdit), 1);
        EXPECT_TRUE (rig.model.log.faults().empty());
    }
}

TEST (ParameterValue, TypedTimesReadSecondsOrMilliseconds)
{
    struct Case
    {
        const char* typed;
        float seconds;
    };
    // A bare number is read as seconds, and ms in either case as milliseconds; spaces around it do
    // not matter. Text that is no number reads as 0 and is still written rather than dropped.
    // Values beyond the range are held at its ends, so -3 gives 0 and 99 gives 10 seconds.
    const Case cases[] = { { "80 ms", 0.08f }, { "0.5", 0.5f }, { "500MS", 0.5f }, { "  2.5  ", 2.5f },
                           { "abc", 0.0f }, { "-3", 0.0f }, { "99", 10.0f } };
    for (const auto& c : cases)
    {
        ControlRig rig;
        // This is the normalised position, not half a second.
        rig.model.values[kAttack] = 0.5f;
        ParameterValue box (rig.environment, kAttack, "A");
        box.setBounds (0, 0, 60, 20);
        // Calls the handler directly, so no press comes with it and the gesture log holds just
        // what the typed value causes.
        box.mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f,
                                                0.0f, 0.0f, 0.0f, &box, &box, juce::Time(), {}, juce::Time(), 2, false));
        ASSERT_TRUE (box.getEditor().isVisible());
        // Set without notification, so that commitTypedText below is what produces the single
        // write.
        box.getEditor().setText (c.typed, juce::dontSendNotification);
        box.commitTypedText();
        EXPECT_FALSE (box.getEditor().isVisible());
        EXPECT_NEAR (rig.host.parameter (kAttack).convertFrom0to1 (rig.model.values[kAttack]), c.seconds, 1.0e-4) << c.typed;
        EXPECT_EQ (rig.model.log.count (Operation::setValue), 1) << c.typed;
        EXPECT_TRUE (rig.model.log.faults().empty()) << c.typed;
    }
}

TEST (ParameterValue, ShowsTimesAndFineValues)
{
    ControlRig rig;
    ParameterValue attack (rig.environment, kAttack, "A");
    ParameterValue fine (rig.environment, kFine, "FINE");
    struct Case
    {
        ParameterValue& box;
        float real;
        const char* text;
    };
    // Times below one second appear in milliseconds, with fewer decimals as they grow: 4.00, then
    // 250.0. Fine values lose trailing zeros, and -0.001 rounds to a plain 0 without a minus sign.
    const Case cases[] = { { attack, 0.004f, "4.00ms" }, { attack, 0.25f, "250.0ms" }, { attack, 1.5f, "1.50s" },
                           { fine, -0.001f, "0" }, { fine, 1.5f, "1.5" }, { fine, 2.0f, "2" } };
    for (const auto& c : cases)
        EXPECT_EQ (c.box.formatValue (normalisedOf (rig, c.box.getComponentID() == "amp.attack" ? kAttack : kFine, c.real)),
                   juce::String (c.text))
            << c.real;
    EXPECT_TRUE (attack.isTimeLabel());
    EXPECT_EQ (attack.getTooltip(), "Requested time: type seconds or a value such as 80 ms. The graph shows effective audio timing.");
    EXPECT_TRUE (fine.getTooltip().isEmpty());
}

TEST (ParameterValue, DisablingTheBoxMidDragClosesItsGesture)
{
    ControlRig rig;
    ParameterValue box (rig.environment, kAttack, "A");
    box.setBounds (0, 0, 60, 20);
    SyntheticMouse mouse (box);
    mouse.press();
    mouse.dragBy (-10.0f);
    // Opens the editor while the first press has not been released. The second press and drag then
    // run with the editor visible, so both are open when the box is disabled.
    box.mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f,
                                            0.0f, 0.0f, &box, &box, juce::Time(), {}, juce::Time(), 2, false));
    mouse.press();
    mouse.dragBy (-10.0f);
    ASSERT_TRUE (box.getEditor().isVisible());
    // Has to hide the editor and end the drag at once, because the release that follows finds a
    // disabled box.
    box.setEnabled (false);
    EXPECT_FALSE (box.getEditor().isVisible());
    EXPECT_TRUE (rig.model.log.faults().empty());
    mouse.dragBy (-40.0f);
    mouse.release();
    // One write for each of the two drags before the box was disabled. A third would mean that the
    // late move still counted or that the hidden editor's text was committed.
    EXPECT_EQ (rig.model.log.count (Operation::setValue), 2);
    EXPECT_TRUE (rig.model.log.faults().empty());
}

TEST (ParameterValue, ADuplicateDropOpensTheMatrixAtItsRowAndAFullMatrixOpensNothing)
{
    ControlRig rig;
    rig.matrix.destinations[kAttack] = kDestination;
    // Row 4 already sends source 6 to this destination, so dropping source 6 again opens the
    // matrix at that row instead of writing a second one.
    rig.matrix.view.rows[4] = { 6, kDestination, 30.0f, false };
    ParameterValue box (rig.environment, kAttack, "A");
    const juce::DragAndDropTarget::SourceDetails duplicate (sourceDescription (6), nullptr, {});
    box.itemDropped (duplicate);
    EXPECT_EQ (rig.opened, std::vector<int> { 4 });
    EXPECT_EQ (rig.matrix.log.count (Operation::setRow), 0);

    const juce::DragAndDropTarget::SourceDetails fresh (sourceDescription (2), nullptr, {});
    box.itemDropped (fresh);
    // A new source takes the first free row, here row 0, although row 4 is in use.
    EXPECT_EQ (rig.matrix.view.rows[0].source, 2);
    EXPECT_EQ (rig.matrix.view.rows[0].destination, kDestination);

    rig.fillMatrix();
    // Forgets the row opened by the duplicate drop, so that an empty list now proves the full
    // matrix opened nothing.
    rig.opened.clear();
    const juce::DragAndDropTarget::SourceDetails full (sourceDescription (9), nullptr, {});
    box.itemDropped (full);
    EXPECT_TRUE (rig.opened.empty());
    // The one write is the earlier drop of source 2; source 9 found no free row.
    EXPECT_EQ (rig.matrix.log.count (Operation::setRow), 1);
}
} // namespace
} // namespace tarvelo::ui044
