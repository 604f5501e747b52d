#include "skin/projection/ProjectedInteraction.h"
#include "skin/projection/ProjectionTestSupport.h"

#include <gtest/gtest.h>

// Native handlers that reach back into the interaction while it delivers to them; the ASan build
// shows any use of what they destroyed.
namespace tarvelo::skin::r27
{
namespace
{
using Kind = test::RecordingComponent::Kind;
using test::ProjectionStage;

// A button that runs a hook inside its own press or drag handler.
struct HookedButton : juce::TextButton
{
    std::function<void()> onPress, onDragged;

    void mouseDown (const juce::MouseEvent& e) override
    {
        juce::TextButton::mouseDown (e);
        if (onPress)
            onPress();
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        juce::TextButton::mouseDrag (e);
        if (onDragged)
            onDragged();
    }
};
} // namespace

TEST (ProjectedReentrancy, ANativePressMayDeleteTheInteraction)
{
    test::RecordingComponent knob;
    ProjectionStage stage;
    stage.place (knob, "knob", { 20, 20, 40, 40 });
    auto& interaction = stage.build();
    bool reported = false;
    interaction.onDispatch = [&reported] (const auto&) { reported = true; };
    knob.onEvent = [&stage] (Kind kind) {
        if (kind == Kind::down)
            stage.interaction.reset();
    };

    interaction.mouseDown (test::mouseOn (interaction, { 30, 30 }, { 30, 30 }));
    EXPECT_EQ (stage.interaction, nullptr);
    EXPECT_FALSE (reported);
    ASSERT_EQ (knob.kinds(), (std::vector<Kind> { Kind::down, Kind::up })) << "its destructor ends the gesture";
    EXPECT_EQ (knob.received.back().position, juce::Point<float> (-99999.0f, -99999.0f));
}

TEST (ProjectedReentrancy, ANativeHandlerMayStartASecondGesture)
{
    HookedButton first;
    test::RecordingComponent second;
    ProjectionStage stage;
    stage.place (first, "first", { 20, 20, 40, 40 });
    stage.place (second, "second", { 100, 20, 40, 40 });
    auto& interaction = stage.build();

    // inside the first button's press
    first.onPress = [&] {
        first.onPress = nullptr;
        stage.press ({ 110, 30 });
    };
    stage.press ({ 30, 30 });
    EXPECT_EQ (interaction.activeGestureSourceId(), "second");
    EXPECT_FALSE (first.isDown()) << "the first gesture ended with a release outside";
    EXPECT_EQ (second.kinds(), (std::vector<Kind> { Kind::down }));

    // inside the first button's drag: its state is not forced after the second gesture began
    stage.press ({ 30, 30 });
    EXPECT_TRUE (first.isDown());
    first.onDragged = [&] {
        first.onDragged = nullptr;
        stage.press ({ 110, 30 });
    };
    stage.drag ({ 30, 30 }, { 32, 30 });
    EXPECT_EQ (interaction.activeGestureSourceId(), "second");
    EXPECT_FALSE (first.isDown());
    EXPECT_EQ (first.getState(), juce::Button::buttonNormal);
}

TEST (ProjectedReentrancy, AnOwnerMayDeleteTheTargetItWasToldAbout)
{
    auto knob = std::make_unique<test::RecordingComponent>();
    ProjectionStage stage;
    stage.place (*knob, "knob", { 20, 20, 40, 40 });
    auto& interaction = stage.build();
    int reports = 0;
    interaction.onDispatch = [&] (const ProjectedInteraction::DispatchContext& context) {
        ++reports;
        EXPECT_EQ (context.target.getComponent(), knob.get());
        knob.reset();
    };

    stage.press ({ 30, 30 });
    EXPECT_EQ (reports, 1);
    stage.drag ({ 30, 30 }, { 35, 30 });
    stage.release ({ 30, 30 }, { 35, 30 });
    interaction.checkActiveGesture();
    interaction.mouseMove (test::mouseOn (interaction, { 30, 30 }, { 30, 30 }));
    EXPECT_EQ (reports, 1);
    EXPECT_TRUE (interaction.activeGestureSourceId().isEmpty());
}

TEST (ProjectedReentrancy, AHoverMayDeleteTheInteraction)
{
    test::TwoControlStage rig;
    rig.moveTo ({ 30, 30 });
    rig.first.onEvent = [&rig] (Kind kind) {
        if (kind == Kind::exit)
            rig.stage.interaction.reset();
    };
    rig.moveTo ({ 110, 30 });
    EXPECT_EQ (rig.stage.interaction, nullptr);
    EXPECT_TRUE (rig.second.received.empty());
}
} // namespace tarvelo::skin::r27
