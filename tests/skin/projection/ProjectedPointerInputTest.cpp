#include "skin/projection/ProjectedInteraction.h"
#include "skin/projection/ProjectionTestSupport.h"

#include <gtest/gtest.h>

namespace tarvelo::skin::r27
{
namespace
{
using Kind = test::RecordingComponent::Kind;
using test::ProjectionStage;

const juce::Point<float> kOutside { -99999.0f, -99999.0f };
const juce::Point<float> kUnmapped { -100000.0f, -100000.0f };

// A projective plane over the native rectangle (100, 100, 100, 50): its render trapezoid narrows
// downwards, and its horizon, where nothing maps, is the line y = 200 of the interaction.
juce::var trapezoidControl (const juce::String& sourceId)
{
    return test::control (sourceId, { 100, 100, 100, 50 },
                          test::corners ({ { 100, 100 }, { 200, 100 }, { 175, 150 }, { 125, 150 } }));
}

// A recording knob on that plane.
struct TrapezoidKnob
{
    test::RecordingComponent knob;
    ProjectionStage stage;

    TrapezoidKnob()
    {
        stage.place (knob, "knob", { 100, 100, 100, 50 });
        stage.controls.set (0, trapezoidControl ("knob"));
        stage.build();
    }
};

struct ClickCount
{
    int clicks = 0;
    void attach (juce::Button& button) { button.onClick = [this] { ++clicks; }; }
};
} // namespace

TEST (ProjectedPointerInput, APressAndReleaseInsideAProjectedButtonClickItOnce)
{
    struct Case
    {
        const char* name;
        juce::Point<float> release;
        int clicks;
    };
    const Case cases[] = { { "inside", { 60, 30 }, 1 }, { "outside", { 300, 200 }, 0 } };
    for (const auto& c : cases)
    {
        juce::TextButton button ("Save");
        ProjectionStage stage;
        stage.place (button, "save", { 40, 20, 80, 24 });
        stage.build();
        ClickCount count;
        count.attach (button);

        stage.press ({ 50, 30 });
        EXPECT_EQ (stage.interaction->activeGestureSourceId(), "save") << c.name;
        EXPECT_TRUE (button.isDown()) << c.name;
        stage.release ({ 50, 30 }, c.release);
        EXPECT_EQ (count.clicks, c.clicks) << c.name;
        EXPECT_FALSE (button.isDown()) << c.name;
        EXPECT_TRUE (stage.interaction->activeGestureSourceId().isEmpty()) << c.name;
    }
}

TEST (ProjectedPointerInput, AReleaseThatCannotBeMappedArrivesFarOutside)
{
    TrapezoidKnob rig;
    auto& [knob, stage] = rig;

    stage.press ({ 150, 125 });
    ASSERT_EQ (knob.kinds(), (std::vector<Kind> { Kind::down }));
    const auto pressedAt = knob.received[0].position;
    EXPECT_NEAR (pressedAt.x, 50.0f, 1e-3f); // the trapezoid's centre line
    EXPECT_EQ (knob.received[0].mouseDownPosition, pressedAt);

    stage.release ({ 150, 125 }, { 150, 200 });
    ASSERT_EQ (knob.kinds().back(), Kind::up);
    EXPECT_EQ (knob.received.back().position, kUnmapped);
    EXPECT_EQ (knob.received.back().mouseDownPosition, pressedAt);
}

TEST (ProjectedPointerInput, ADragThroughAnUnmappableRegionDeliversNothingThereAndGoesOn)
{
    TrapezoidKnob rig;
    auto& [knob, stage] = rig;

    stage.press ({ 150, 125 });
    stage.drag ({ 150, 125 }, { 150, 200 });
    EXPECT_EQ (knob.kinds(), (std::vector<Kind> { Kind::down })) << "nothing maps on the horizon";
    EXPECT_EQ (stage.interaction->activeGestureSourceId(), "knob");
    stage.drag ({ 150, 125 }, { 150, 140 });
    ASSERT_EQ (knob.kinds(), (std::vector<Kind> { Kind::down, Kind::drag }));
    EXPECT_EQ (knob.received[1].mouseDownPosition, knob.received[0].position);
}

TEST (ProjectedPointerInput, AKnobWhoseParametersChangeIsReleasedAtTheNextWatchdogTick)
{
    test::RecordingComponent knob;
    ProjectionStage stage;
    stage.place (knob, "delay", { 20, 20, 40, 40 }, nullptr, { "delay.time" });
    stage.build();

    stage.press ({ 30, 30 });
    stage.drag ({ 30, 30 }, { 30, 25 });
    stage.interaction->checkActiveGesture();
    EXPECT_EQ (knob.kinds(), (std::vector<Kind> { Kind::down, Kind::drag })) << "still the same binding";

    stage.routes.route ("delay").parameterIds = { "delay.division" };
    stage.interaction->checkActiveGesture();
    ASSERT_EQ (knob.kinds(), (std::vector<Kind> { Kind::down, Kind::drag, Kind::up }));
    EXPECT_EQ (knob.received.back().position, kOutside);
    EXPECT_EQ (knob.received.back().mouseDownPosition, juce::Point<float> (10, 10));
    EXPECT_TRUE (stage.interaction->activeGestureSourceId().isEmpty());

    stage.release ({ 30, 30 }, { 30, 25 });
    EXPECT_EQ (knob.received.size(), 3u) << "the ended gesture takes no second release";
}

TEST (ProjectedPointerInput, EveryHitReadsTheLiveTree)
{
    {
        test::RecordingComponent hidden;
        ProjectionStage stage;
        stage.place (hidden, "hidden", { 20, 20, 40, 40 });
        stage.build();
        hidden.setVisible (false);
        stage.press ({ 30, 30 });
        EXPECT_TRUE (hidden.received.empty());
        EXPECT_TRUE (stage.interaction->activeGestureSourceId().isEmpty());
    }
    {
        // the plane spans the whole root, so the native point follows wherever the control went
        test::RecordingComponent moved;
        ProjectionStage stage;
        stage.place (moved, "moved", { 10, 10, 50, 50 });
        stage.controls.set (0, test::identityControl ("moved", { 0, 0, 400, 300 }));
        stage.build();
        moved.setTopLeftPosition (200, 100);
        stage.press ({ 30, 30 });
        EXPECT_TRUE (moved.received.empty()) << "nothing left at the old place";
        stage.press ({ 210, 112 });
        ASSERT_EQ (moved.kinds(), (std::vector<Kind> { Kind::down }));
        EXPECT_EQ (moved.received[0].position, juce::Point<float> (10, 12));
    }
}

TEST (ProjectedPointerInput, OverlappingControlsGoToTheFrontMostComponent)
{
    test::RecordingComponent back, front, panel, deep, shared;
    ProjectionStage stage;
    stage.place (back, "back", { 10, 10, 60, 60 });
    stage.place (front, "front", { 10, 10, 60, 60 }); // the later sibling
    stage.place (panel, "panel", { 100, 10, 60, 60 });
    stage.place (deep, "deep", { 0, 0, 60, 60 }, &panel);
    stage.controls.move (2, -1); // the panel's control last, so document order cannot explain the winner
    stage.place (shared, "shared-first", { 200, 10, 60, 60 });
    stage.routes.add ("shared-second", &shared);
    stage.controls.add (test::identityControl ("shared-second", { 200, 10, 60, 60 }));
    stage.build();

    stage.press ({ 20, 20 });
    EXPECT_EQ (front.kinds(), (std::vector<Kind> { Kind::down }));
    EXPECT_TRUE (back.received.empty());
    stage.press ({ 120, 20 });
    EXPECT_EQ (deep.kinds(), (std::vector<Kind> { Kind::down }));
    EXPECT_TRUE (panel.received.empty());
    stage.press ({ 220, 20 });
    EXPECT_EQ (stage.interaction->activeGestureSourceId(), "shared-first");
}

TEST (ProjectedPointerInput, ThePlaneMatchingTheLiveSizeIsUsed)
{
    // the own plane shows the 50-wide control in place, the variant the 80-wide one 100 px lower
    test::RecordingComponent preview;
    ProjectionStage stage;
    stage.place (preview, "preview", { 100, 100, 50, 20 });
    stage.controls.set (0, test::control ("preview", { 100, 100, 50, 20 }, test::quadOf ({ 100, 100, 50, 20 }),
                                          { test::planeOf ({ 100, 100, 80, 20 }, test::quadOf ({ 100, 200, 80, 20 })) }));
    auto& interaction = stage.build();

    const auto pressesAt = [&] (juce::Point<float> at) {
        preview.received.clear();
        stage.press (at);
        interaction.endActiveGesture();
        return preview.received.empty() ? std::optional<juce::Point<float>>() : preview.received.front().position;
    };
    EXPECT_EQ (pressesAt ({ 110, 110 }), juce::Point<float> (10, 10));
    EXPECT_FALSE (pressesAt ({ 110, 210 }));

    preview.setSize (80, 20);
    EXPECT_FALSE (pressesAt ({ 110, 110 }));
    EXPECT_EQ (pressesAt ({ 110, 210 }), juce::Point<float> (10, 10));

    preview.setSize (60, 20);
    EXPECT_FALSE (pressesAt ({ 110, 110 }));
    EXPECT_FALSE (pressesAt ({ 110, 210 }));
}

TEST (ProjectedPointerInput, HidingDisablingOrResizingTheInteractionReleasesTheControl)
{
    const std::pair<const char*, std::function<void (ProjectedInteraction&)>> cases[] = {
        { "hidden", [] (ProjectedInteraction& i) { i.setVisible (false); } },
        { "disabled", [] (ProjectedInteraction& i) { i.setEnabled (false); } },
        { "resized", [] (ProjectedInteraction& i) { i.setSize (ProjectionStage::kWidth + 1, ProjectionStage::kHeight); } },
    };
    for (const auto& [name, change] : cases)
    {
        test::RecordingComponent knob;
        ProjectionStage stage;
        stage.place (knob, "knob", { 20, 20, 40, 40 });
        stage.build();
        stage.press ({ 30, 30 });
        stage.drag ({ 30, 30 }, { 35, 30 });
        change (*stage.interaction);
        ASSERT_EQ (knob.kinds(), (std::vector<Kind> { Kind::down, Kind::drag, Kind::up })) << name;
        EXPECT_EQ (knob.received.back().position, kOutside) << name;
        EXPECT_TRUE (stage.interaction->activeGestureSourceId().isEmpty()) << name;
    }
}

TEST (ProjectedPointerInput, DoubleClicksAndWheelStepsArriveWithoutAGesture)
{
    test::RecordingComponent knob;
    ProjectionStage stage;
    stage.place (knob, "knob", { 20, 20, 40, 40 });
    auto& interaction = stage.build();
    const juce::MouseWheelDetails step { 0.0f, 0.25f, false, false, false };

    for (const juce::Point<float> empty : { juce::Point<float> (200, 200), juce::Point<float> (-1, 30),
                                            juce::Point<float> (400, 30) })
    {
        interaction.mouseDoubleClick (test::mouseOn (interaction, empty, empty, 2));
        interaction.mouseWheelMove (test::mouseOn (interaction, empty, empty), step);
    }
    EXPECT_TRUE (knob.received.empty());

    interaction.mouseDoubleClick (test::mouseOn (interaction, { 30, 30 }, { 30, 30 }, 2));
    interaction.mouseWheelMove (test::mouseOn (interaction, { 31, 30 }, { 31, 30 }), step);
    ASSERT_EQ (knob.kinds(), (std::vector<Kind> { Kind::doubleClick, Kind::wheel }));
    EXPECT_EQ (knob.received[1].position, juce::Point<float> (11, 10));
    EXPECT_EQ (knob.received[1].mouseDownPosition, juce::Point<float> (11, 10));
    EXPECT_TRUE (interaction.activeGestureSourceId().isEmpty());
}

TEST (ProjectedPointerInput, HoverEntersMovesAndExitsOnePerControl)
{
    test::TwoControlStage rig;
    auto& [first, second, stage, interaction] = rig;
    first.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    const auto move = [&rig] (juce::Point<float> at) { rig.moveTo (at); };

    move ({ 30, 30 });
    move ({ 32, 30 });
    EXPECT_EQ (interaction.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    move ({ 110, 30 });
    EXPECT_EQ (first.kinds(), (std::vector<Kind> { Kind::enter, Kind::move, Kind::move, Kind::exit }));
    EXPECT_EQ (first.received.back().position, kOutside);
    EXPECT_EQ (first.received.back().mouseDownPosition, juce::Point<float> (12, 10));
    move ({ 300, 200 });
    EXPECT_EQ (interaction.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    EXPECT_EQ (second.kinds(), (std::vector<Kind> { Kind::enter, Kind::move, Kind::exit }));

    move ({ 30, 30 });
    interaction.mouseExit (test::mouseOn (interaction, { 500, 30 }, { 500, 30 }));
    EXPECT_EQ (first.kinds().back(), Kind::exit);
}

TEST (ProjectedPointerInput, AControlThatFollowsNativeMovementGetsTheDragInItsNewPlace)
{
    for (const bool follows : { true, false })
    {
        test::RecordingComponent pedal;
        ProjectionStage stage;
        stage.place (pedal, "pedal", { 20, 20, 100, 100 });
        stage.controls.set (0, test::identityControl ("pedal", { 0, 0, 400, 300 }));
        if (follows)
            pedal.getProperties().set ("projectedFollowNativeMovement", true);
        stage.build();

        stage.press ({ 30, 30 });
        pedal.setTopLeftPosition (60, 20); // the page moves the pedal under the pointer
        stage.drag ({ 30, 30 }, { 70, 30 });
        ASSERT_EQ (pedal.kinds(), (std::vector<Kind> { Kind::down, Kind::drag }));
        EXPECT_EQ (pedal.received[1].position, follows ? juce::Point<float> (10, 10) : juce::Point<float> (50, 10));
        EXPECT_EQ (pedal.received[1].mouseDownPosition, juce::Point<float> (10, 10));
    }
}

TEST (ProjectedPointerInput, EveryDeliveryIsReportedToTheOwner)
{
    test::RecordingComponent knob;
    ProjectionStage stage;
    stage.place (knob, "knob", { 20, 20, 40, 40 });
    auto& interaction = stage.build();
    std::vector<ProjectedInteraction::DispatchContext> reports;
    interaction.onDispatch = [&reports] (const auto& context) { reports.push_back (context); };

    stage.press ({ 30, 30 });
    stage.drag ({ 30, 30 }, { 35, 30 });
    stage.release ({ 30, 30 }, { 35, 30 });
    stage.press ({ 30, 30 });
    interaction.endActiveGesture(); // a release the user did not make is not reported
    ASSERT_EQ (reports.size(), 4u);
    for (const auto& report : reports)
    {
        EXPECT_EQ (report.sourceId, "knob");
        EXPECT_EQ (report.target.getComponent(), &knob);
        EXPECT_EQ (report.popup.getComponent(), nullptr);
        EXPECT_NEAR (report.projectedBounds.getX(), 20.0f, 1e-4f);
        EXPECT_NEAR (report.projectedBounds.getRight(), 60.0001f, 1e-4f);
    }
    EXPECT_EQ (interaction.projectedBoundsOf (&knob), juce::Rectangle<int> (20, 20, 41, 41));
}
} // namespace tarvelo::skin::r27

namespace tarvelo::skin::r27
{
TEST (ProjectedPointerInput, AModalComponentTheControlOpensInsideTheScopeIsItsPopup)
{
    struct Case
    {
        const char* name;
        bool insideRoot;
        bool reported;
    };
    const Case cases[] = { { "inside the root", true, true }, { "elsewhere", false, false } };
    for (const auto& c : cases)
    {
        test::RecordingComponent menuButton;
        juce::Component popup, elsewhere;
        ProjectionStage stage;
        stage.place (menuButton, "menu", { 20, 20, 40, 40 });
        auto& interaction = stage.build();
        (c.insideRoot ? stage.root : elsewhere).addChildComponent (popup);
        menuButton.onEvent = [&popup] (test::RecordingComponent::Kind kind) {
            if (kind == test::RecordingComponent::Kind::down)
                popup.enterModalState (false);
        };
        std::vector<juce::Rectangle<float>> popups;
        juce::Component* reportedPopup = nullptr;
        interaction.onNativePopup = [&] (juce::Component& opened, juce::Rectangle<float> bounds) {
            EXPECT_EQ (&opened, &popup);
            popups.push_back (bounds);
        };
        interaction.onDispatch = [&] (const auto& context) { reportedPopup = context.popup.getComponent(); };

        stage.press ({ 30, 30 });
        EXPECT_EQ (popups.size(), c.reported ? 1u : 0u) << c.name;
        EXPECT_EQ (reportedPopup, c.reported ? &popup : nullptr) << c.name;
        if (! popups.empty())
            EXPECT_NEAR (popups[0].getX(), 20.0f, 1e-4f);
        popup.exitModalState (0);
    }
}
} // namespace tarvelo::skin::r27
