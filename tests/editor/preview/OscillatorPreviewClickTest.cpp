/*
 * Checks how an oscillator preview treats the mouse in each source kind. One test hands mouseUp a
 * made-up event and counts the load requests that come back; the other puts the preview in a
 * parent and asks which component lies under a point. In both, the kind is planted in the model
 * first and refresh() is called before the preview is probed.
 */
#include "editor/preview/OscillatorPreview.h"

#include "editor/preview/PreviewTestModel.h"

#include <gtest/gtest.h>

namespace tarvelo::ui044
{
namespace
{
// The press and the release share one position and one time, with a click count of 1 and no drag,
// so the event reads as a plain click.
juce::MouseEvent mouseUpOn (juce::Component& component, juce::ModifierKeys::Flags button)
{
    const juce::Point<float> at (20.0f, 10.0f);
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys (button),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, at, now, 1, false };
}
} // namespace

TEST (OscillatorPreviewClicks, OnlyALeftClickInOneShotKindRequestsALoad)
{
    struct Case
    {
        const char* name;
        int kind;
        juce::ModifierKeys::Flags button;
        bool requests;
    };
    const Case cases[] {
        { "left click on a one-shot", ui::kOneShotSource, juce::ModifierKeys::leftButtonModifier, true },
        { "right click on a one-shot", ui::kOneShotSource, juce::ModifierKeys::rightButtonModifier, false },
        { "left click on an analog shape", ui::kAnalogSource, juce::ModifierKeys::leftButtonModifier, false },
        { "left click on a wavetable", ui::kWavetableSource, juce::ModifierKeys::leftButtonModifier, false },
    };
    for (const auto& c : cases)
    {
        ui::test::PreviewTestModel model;
        model.setKind (1, c.kind);
        ui::ControlEnvironment environment;
        environment.model = &model;
        OscillatorPreview preview (environment, 1);
        preview.refresh();
        int requests = 0;
        preview.onLoadRequest = [&] (const juce::MouseEvent&) { ++requests; };
        preview.mouseUp (mouseUpOn (preview, c.button));
        // Counting the calls, instead of setting a flag, also catches a click that fires the
        // callback twice.
        EXPECT_EQ (requests, c.requests ? 1 : 0) << c.name;
    }
}

TEST (OscillatorPreviewClicks, ClicksPassThroughOutsideOneShotKind)
{
    ui::test::PreviewTestModel model;
    ui::ControlEnvironment environment;
    environment.model = &model;
    juce::Component parent;
    parent.setSize (300, 100);
    parent.setVisible (true);
    OscillatorPreview preview (environment, 0);
    parent.addAndMakeVisible (preview);
    // The one-shot kind comes first and last, so that turning clicks back on is checked as well as
    // turning them off.
    for (const auto kind : { ui::kOneShotSource, ui::kAnalogSource, ui::kWavetableSource, ui::kOneShotSource })
    {
        model.setKind (0, kind);
        preview.refresh();
        // When no child takes the point, getComponentAt returns the parent itself; it would return
        // null if the parent were not visible.
        const auto* hit = parent.getComponentAt (juce::Point<int> (10, 10));
        EXPECT_EQ (hit == &preview, kind == ui::kOneShotSource) << kind;
        EXPECT_EQ (preview.getMouseCursor() == juce::MouseCursor::PointingHandCursor, kind == ui::kOneShotSource) << kind;
    }
}
} // namespace tarvelo::ui044
