/*
 * Checks that drags begun through the editor's two starter functions reach a ScopedDragRecorder
 * while one exists, and that no real drag starts. A small component inside a drag container stands
 * for the editor's drag sources, and hand-made mouse events drive it through press, drag and
 * release. Recorders form a stack: the innermost takes the drags, and the end of its scope gives
 * the place back to the one before, or to the framework's own starter.
 */
#include "editor/support/DragStarter.h"
#include "support/ScopedDragRecorder.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
// A chip that starts an in-window drag of its description when dragged, and a file drag when
// dragged with Alt held, as the editor's drag sources do.
struct DragSource : juce::Component
{
    void mouseDrag (const juce::MouseEvent& event) override
    {
        if (event.mods.isAltDown())
        {
            // The second argument is recorded as canMove, so the file is offered for copying only.
            // The return keeps the same gesture from also starting an in-window drag.
            startExternalFileDrag ({ "/tmp/phrase.mid" }, false, this);
            return;
        }
        // The Ptr owns the object while it is being filled. The var passed on takes a reference of
        // its own, so the description outlives this function.
        juce::DynamicObject::Ptr description (new juce::DynamicObject());
        description->setProperty ("kind", "quorvane.mod.source");
        description->setProperty ("source", 7);
        startInWindowDrag (description.get(), *this, juce::ScaledImage (juce::Image (juce::Image::ARGB, 128, 22, true)), false);
    }
};

// JUCE looks for a DragAndDropContainer among the source's parents when an in-window drag starts.
// With this one present a real drag would have a place to run, so isDragAndDropActive() is a
// meaningful check.
struct Container : juce::Component, juce::DragAndDropContainer
{
    DragSource source;
    Container()
    {
        setSize (200, 100);
        source.setBounds (10, 10, 128, 22);
        addAndMakeVisible (source);
    }
};

// Sends a synthetic press and drag to the component, as a test can without a real mouse.
void dragSynthetically (juce::Component& component, juce::ModifierKeys mods)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const auto event = [&] (juce::Point<float> at, bool dragged) {
        // withFlags adds the left button to the given modifiers, so Alt stays set and reaches
        // mouseDrag. The component is both the event's target and its originator, and positions
        // are relative to it.
        return juce::MouseEvent (source, at, mods.withFlags (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &component, &component, now, { 2.0f, 2.0f }, now, 1, dragged);
    };
    component.mouseDown (event ({ 2.0f, 2.0f }, false));
    // The pointer moves from (2, 2) to (30, 12), and the event is marked as dragged since the
    // press.
    component.mouseDrag (event ({ 30.0f, 12.0f }, true));
    component.mouseUp (event ({ 30.0f, 12.0f }, true));
}
} // namespace

TEST (DragStarter, SyntheticDragsGoThroughTheStarterAndStartNoRealDrag)
{
    Container container;
    {
        test::ScopedDragRecorder recorder;
        dragSynthetically (container.source, {});
        ASSERT_EQ (recorder.drags().size(), 1u);
        const auto& drag = recorder.drags().front();
        EXPECT_EQ (drag.kind, test::RecordedDrag::Kind::inWindow);
        EXPECT_EQ (drag.description["kind"].toString(), "quorvane.mod.source");
        EXPECT_EQ (int (drag.description["source"]), 7);
        // The bounds are those of the image passed in, 128 by 22 at scale 1, with the origin at
        // zero.
        EXPECT_EQ (drag.imageBounds, juce::Rectangle<int> (128, 22));
        EXPECT_FALSE (drag.allowOtherWindows);
        EXPECT_EQ (drag.source, &container.source);
        EXPECT_FALSE (container.isDragAndDropActive());

        dragSynthetically (container.source, juce::ModifierKeys (juce::ModifierKeys::altModifier));
        // The recorder keeps the earlier drag, so the Alt drag is the second entry and is read
        // from the back.
        ASSERT_EQ (recorder.drags().size(), 2u);
        const auto& files = recorder.drags().back();
        EXPECT_EQ (files.kind, test::RecordedDrag::Kind::files);
        EXPECT_EQ (files.files, juce::StringArray ("/tmp/phrase.mid"));
        EXPECT_FALSE (files.canMove);
        EXPECT_EQ (files.source, &container.source);
    }
    // The framework's starter is back: a synthetic drag starts nothing, since no real mouse drags.
    dragSynthetically (container.source, {});
    EXPECT_FALSE (container.isDragAndDropActive());
}

TEST (DragStarter, RecordersNestAndRestoreInOrder)
{
    // This source has no drag container around it, which is enough here because the recorders take
    // each drag before the framework sees it.
    DragSource source;
    test::ScopedDragRecorder outer;
    {
        test::ScopedDragRecorder inner;
        startInWindowDrag ("inner", source, {}, true);
        EXPECT_EQ (inner.drags().size(), 1u);
        EXPECT_TRUE (inner.drags().front().allowOtherWindows);
    }
    startInWindowDrag ("outer", source, {}, false);
    // A count of exactly 1 shows that the inner recorder kept its drag to itself and that the
    // outer one works again after it.
    ASSERT_EQ (outer.drags().size(), 1u);
    EXPECT_EQ (outer.drags().front().description.toString(), "outer");
    // While a recorder is in place a file drag reports success, even with no source component.
    EXPECT_TRUE (startExternalFileDrag ({ "a" }, true, nullptr));
    EXPECT_TRUE (outer.drags().back().canMove);
}
} // namespace tarvelo::ui
