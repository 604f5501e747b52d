/*
 * Exercises the editor's small controls by sending them clicks and keys, then comparing the
 * model's values and its log of edits with what each control should have written. Helpers build
 * the expected log: one writes a full begin, set and end gesture, the other strings gestures
 * together in order. Most geometry checks sit on the edge pixels of a control or segment, where
 * rounding and inclusive bounds matter. Controls that paint or hold no value are checked through
 * their pixels, callbacks or text instead.
 */
#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/BinaryChoiceButton.h"
#include "editor/controls/ControlClicks.h"
#include "editor/controls/EditorAction.h"
#include "editor/controls/EditorTabs.h"
#include "editor/controls/FilterEnvelopeSourceCaption.h"
#include "editor/controls/SegmentedTab.h"
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterLookup.h"

#include "ControlTestRig.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tarvelo::ui
{
namespace
{
using test::ControlTestRig;
using test::ModelCall;
using test::Operation;

preview::Control controlOf (std::string_view id)
{
    return (preview::Control) state::parameterIndexOf (id);
}

std::vector<ModelCall> gesture (preview::Control control, float value)
{
    // The expected calls carry the test's own thread, so a write made from another thread would
    // not compare equal. Begin and end have no value of their own and are expected with 0.
    const auto thread = std::this_thread::get_id();
    return { { Operation::beginEdit, control, 0.0f, thread },
             { Operation::setValue, control, value, thread },
             { Operation::endEdit, control, 0.0f, thread } };
}

std::vector<ModelCall> joined (std::initializer_list<std::vector<ModelCall>> parts)
{
    // Order is part of the comparison: a gesture must be closed before the next one opens, so
    // interleaved gestures do not match.
    std::vector<ModelCall> all;
    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

const preview::Control kSwitch = (preview::Control) state::kFilterVintageIndex;

TEST (ActiveSwitch, IsOnFromHalfAndRegistersAtConstruction)
{
    ControlTestRig rig;
    // The threshold is inclusive: 0.5 counts as on, 0.4999 as off.
    for (const auto& [value, on] : { std::pair { 0.5f, true }, { 0.4999f, false }, { 1.0f, true }, { 0.0f, false } })
    {
        rig.model.values[kSwitch] = value;
        ActiveSwitch control (rig.environment, kSwitch);
        EXPECT_EQ (control.isOn(), on) << value;
        // The count stays at 1 on each pass because the previous pass's switch has already left
        // the list.
        EXPECT_EQ (rig.registered.size(), 1u);
        EXPECT_EQ (control.getComponentID(), "filter.vintage");
        EXPECT_TRUE (control.getWantsKeyboardFocus());
    }
    EXPECT_TRUE (rig.registered.empty());
}

TEST (ActiveSwitch, SpaceAndReturnToggleWithoutModifiersOnly)
{
    ControlTestRig rig;
    ActiveSwitch control (rig.environment, kSwitch);
    // The first key press is expected to switch on, so the rig's starting value has to be below
    // one half.
    EXPECT_TRUE (control.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (control.isOn());
    EXPECT_TRUE (control.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (control.isOn());
    // The two toggles above have already written to the log, so the refused keys are judged by an
    // unchanged count rather than an empty log.
    const auto writes = rig.model.log.calls().size();
    EXPECT_FALSE (control.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (control.keyPressed (juce::KeyPress ('a')));
    EXPECT_EQ (rig.model.log.calls().size(), writes);
    EXPECT_TRUE (rig.model.log.faults().empty());
}

TEST (ActiveSwitch, DoubleClickTogglesTwiceThenWritesTheDefault)
{
    ControlTestRig rig;
    const auto* parameter = rig.environment.findParameter (kSwitch);
    ASSERT_NE (parameter, nullptr);
    const float defaultValue = parameter->getDefaultValue();
    // Starting opposite to the default makes the three writes distinguishable. With a default of 0
    // the value goes from 1 to 0 and back to 1 on the two releases, then to 0 on the double-click.
    rig.model.values[kSwitch] = 1.0f - defaultValue;
    ActiveSwitch control (rig.environment, kSwitch);
    control.setSize (30, 16);

    test::doubleClickAt (control, { 5.0f, 5.0f });

    EXPECT_EQ (rig.model.log.calls(), joined ({ gesture (kSwitch, defaultValue), gesture (kSwitch, 1.0f - defaultValue),
                                                gesture (kSwitch, defaultValue) }));
    EXPECT_EQ (rig.model.values[kSwitch], defaultValue);
    EXPECT_TRUE (rig.model.log.faults().empty());
}

TEST (ActiveSwitch, DisabledOrOutsideReleasesWriteNothing)
{
    ControlTestRig rig;
    ActiveSwitch control (rig.environment, kSwitch, true);
    control.setSize (30, 16);
    // A width of 30 covers x from 0 up to but not including 30, so this release is just outside
    // the right edge.
    test::clickAt (control, { 30.0f, 5.0f });
    control.setEnabled (false);
    test::clickAt (control, { 5.0f, 5.0f });
    // The handler is called directly, so the switch itself has to refuse the double-click while
    // disabled.
    control.mouseDoubleClick (test::mouseAt (control, { 5.0f, 5.0f }, 2));
    EXPECT_TRUE (rig.model.log.calls().empty());
}

TEST (BinaryChoiceButton, CyclesThroughTheThreeFiltersWritingWhatEachStepNeeds)
{
    ControlTestRig rig;
    const auto route = controlOf ("osc2.filter");
    const auto third = controlOf ("osc2.filterC");
    ui044::BinaryChoiceButton button (rig.environment, route);
    button.setSize (24, 16);
    ASSERT_EQ (button.getThirdControl(), third);
    EXPECT_EQ (button.currentLabel(), "F1");

    // Empties the log before the click and returns the calls by value, so each step is compared on
    // its own writes alone.
    const auto step = [&] {
        rig.model.log = {};
        test::clickAt (button, { 4.0f, 4.0f });
        EXPECT_TRUE (rig.model.log.faults().empty());
        return rig.model.log.calls();
    };
    // The label follows two parameters: F1 is route 0 with third 0, F2 is route 1 with third 0,
    // and F3 has third at 1. Going to F3 leaves the route at 1, so the step back to F1 must reset
    // both.
    EXPECT_EQ (step(), joined ({ gesture (route, 1.0f), gesture (third, 0.0f) }));
    EXPECT_EQ (button.currentLabel(), "F2");
    EXPECT_EQ (step(), gesture (third, 1.0f));
    EXPECT_EQ (button.currentLabel(), "F3");
    EXPECT_EQ (step(), joined ({ gesture (route, 0.0f), gesture (third, 0.0f) }));
    EXPECT_EQ (button.currentLabel(), "F1");
}

TEST (BinaryChoiceButton, PairsEachOscillatorWithItsThirdFilterSwitch)
{
    ControlTestRig rig;
    for (const auto& [route, third] : { std::pair { "osc1.filter", "osc1.filterC" }, { "osc2.filter", "osc2.filterC" },
                                        { "osc3.filter", "osc3.filterC" } })
    {
        ui044::BinaryChoiceButton button (rig.environment, controlOf (route));
        EXPECT_EQ (button.getThirdControl(), controlOf (third)) << route;
    }
}

TEST (SegmentedTab, ReleasesSelectByIntegerSegmentsAndOneLabelIgnoresClicks)
{
    ControlTestRig rig;
    const auto control = (preview::Control) state::kVoiceGlideModeIndex;
    SegmentedTab tab (rig.environment, control, { "A", "B", "C" });
    tab.setSize (100, 20);
    // Three segments in 100 px are 33 px each in whole numbers. So 65 / 33 gives 1 and 66 / 33
    // gives 2, where a width of 33.3 would still give 1 for 66. At 99 the division gives 3, which
    // must be held to the last index, 2.
    for (const auto& [x, index] : { std::pair { 65.0f, 1 }, { 66.0f, 2 }, { 99.0f, 2 }, { 0.0f, 0 } })
    {
        test::clickAt (tab, { x, 10.0f });
        EXPECT_EQ (tab.getSelectedIndex(), index) << x;
    }
    EXPECT_TRUE (rig.model.log.faults().empty());

    // The first tab wrote to this log, so it is emptied before checking that a tab with one label
    // writes nothing.
    rig.model.log = {};
    SegmentedTab single (rig.environment, control, { "ONLY" });
    single.setSize (100, 20);
    test::clickAt (single, { 10.0f, 10.0f });
    EXPECT_TRUE (rig.model.log.calls().empty());
}

TEST (SegmentedTab, LabelsFallBackToTheChoicesThenOffAndOn)
{
    ControlTestRig rig;
    // No labels are passed here, so they come from the parameter's own choices; the switch below
    // has none and gets OFF and ON.
    SegmentedTab choices (rig.environment, (preview::Control) state::kFilterModeIndex);
    EXPECT_EQ (choices.getLabels(), (juce::StringArray { "LADDER", "SOVIET LP", "SOVIET BP" }));
    SegmentedTab plain (rig.environment, kSwitch);
    EXPECT_EQ (plain.getLabels(), (juce::StringArray { "OFF", "ON" }));
}

TEST (EditorTabs, DefaultRectanglesShareTheWidthInIntegers)
{
    ControlTestRig rig;
    ui044::EditorTabs tabs (rig.environment, { "A", "B", "C", "D" }, [] (int) {});
    tabs.setSize (200, 20);
    // Four tabs in 200 px get 50 px each, with 2 px left free on both sides: x is 2 + 50 * i and
    // the width 46.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (tabs.tabRectangle (i), juce::Rectangle<int> (2 + 50 * i, 0, 46, 20)) << i;

    // One rectangle is given for four tabs. Tab 0 takes it, and tab 1, which has none, keeps its
    // default at 52.
    tabs.setTabBounds ({ { 0, 0, 10, 10 } });
    EXPECT_EQ (tabs.tabRectangle (0), juce::Rectangle<int> (0, 0, 10, 10));
    EXPECT_EQ (tabs.tabRectangle (1), juce::Rectangle<int> (52, 0, 46, 20));
}

TEST (EditorTabs, ReleasesPassTheTabUnderThemAndNothingOutside)
{
    ControlTestRig rig;
    std::vector<int> chosen;
    ui044::EditorTabs tabs (rig.environment, { "LFO 1", "LFO 2", "LFO 3" }, [&] (int tab) { chosen.push_back (tab); });
    tabs.setSize (300, 20);
    // With 100 px a tab and 2 px free on each side, the tabs cover 2 to 97, 102 to 197 and 202 to
    // 297. The clicks at 0, 299 and 99 fall in the free strips and must not reach the callback.
    for (const float x : { 10.0f, 150.0f, 0.0f, 299.0f, 99.0f })
        test::clickAt (tabs, { x, 10.0f });
    EXPECT_EQ (chosen, (std::vector<int> { 0, 1 }));
}

struct CrossCase
{
    bool dark;
    juce::uint32 ink;
};

TEST (EditorAction, TheCrossReachesTheCornersInsetBySevenOnBothLooks)
{
    for (const auto& c : { CrossCase { false, 0xff000000 }, CrossCase { true, 0xffeee9df } })
    {
        ControlTestRig rig;
        juce::Component parent;
        // The look is set on the parent, so the action has to find it through its parent rather
        // than in its own properties.
        parent.getProperties().set (kDarkEditorProperty, c.dark);
        ui044::EditorAction action (rig.environment, juce::String::charToString ((juce::juce_wchar) 0x00d7), {});
        parent.addAndMakeVisible (action);
        action.setSize (40, 40);
        const auto image = test::render (action);
        const auto isInk = [&] (int x, int y) {
            const auto pixel = image.getPixelAt (x, y);
            // The margin of 60 admits softened edge pixels. The alpha test matters for black ink,
            // as a clear pixel also has red and green at 0 and would pass without it.
            return std::abs (pixel.getRed() - juce::Colour (c.ink).getRed()) < 60 && pixel.getAlpha() > 200
                   && std::abs (pixel.getGreen() - juce::Colour (c.ink).getGreen()) < 60;
        };
        // With an inset of 7 in a 40 px square the arms run from about 7 to 33, so these points
        // lie near the four ends and at the centre.
        for (const auto& [x, y] : { std::pair { 8, 8 }, { 31, 31 }, { 31, 8 }, { 8, 31 }, { 20, 20 } })
            EXPECT_TRUE (isInk (x, y)) << (c.dark ? "dark " : "light ") << x << "," << y;
        // The first two points are outside the inset, on the line of an arm; the other two lie
        // between the arms.
        for (const auto& [x, y] : { std::pair { 4, 4 }, { 35, 35 }, { 20, 10 }, { 10, 20 } })
            EXPECT_FALSE (isInk (x, y)) << (c.dark ? "dark " : "light ") << x << "," << y;
    }
}

TEST (EditorAction, ActsOnlyWhenEnabledAndReleasedInside)
{
    ControlTestRig rig;
    int calls = 0;
    ui044::EditorAction action (rig.environment, "SHAPE", [&] { ++calls; });
    action.setSize (60, 20);
    // One release is past the right edge at 60, the other 1 px above the top.
    test::clickAt (action, { 70.0f, 10.0f });
    test::clickAt (action, { 10.0f, -1.0f });
    EXPECT_EQ (calls, 0);
    test::clickAt (action, { 10.0f, 10.0f });
    EXPECT_EQ (calls, 1);
    action.setEnabled (false);
    test::clickAt (action, { 10.0f, 10.0f });
    EXPECT_EQ (calls, 1);
    action.setLabel ("GRID");
    EXPECT_EQ (action.getLabel(), "GRID");
}

TEST (FilterEnvelopeSourceCaption, ReadsTheThirdFilterSourceHalvesToEven)
{
    ControlTestRig rig;
    struct Case
    {
        float value;
        int source;
        const char* text;
    };
    // The source is the value times 5, rounded with halves to even and held to 5 at most. So 0.5
    // gives 2.5 and goes down to 2, 0.3 gives 1.5 and goes up to 2, and 0.9 gives 4.5 and goes to
    // 4. A value of 1.7 would give 8.5 and ends at 5.
    for (const auto& c : { Case { 0.0f, 0, "ENV OFF" }, Case { 0.5f, 2, "FILTER ENV 2" }, Case { 0.9f, 4, "ENV1" },
                           Case { 1.0f, 5, "ENV2" }, Case { 1.7f, 5, "ENV2" }, Case { 0.05f, 0, "ENV OFF" }, Case { 0.3f, 2, "FILTER ENV 2" } })
    {
        rig.model.values[state::kFilter3EnvSourceIndex] = c.value;
        ui044::FilterEnvelopeSourceCaption caption (rig.environment);
        EXPECT_EQ (caption.getSource(), c.source) << c.value;
        EXPECT_EQ (caption.getText(), c.text) << c.value;
    }
}
} // namespace
} // namespace tarvelo::ui
