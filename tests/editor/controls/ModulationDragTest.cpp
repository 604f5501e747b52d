/*
 * Covers how a modulation source is dragged from its handle: when the drag starts, what its
 * description carries and how the chip used as drag image is drawn. A synthetic mouse presses and
 * moves over the handle, which needs a drag container above it to start anything, and the recorder
 * keeps each started drag for the test to read. The helpers that decode a description are checked
 * against the one that builds it, so both ends agree on source numbers and on -1 for no slot.
 */
#include "editor/controls/DragImageChip.h"
#include "editor/controls/ModSourceHandle.h"
#include "editor/controls/ModulationAssignment.h"
#include "editor/controls/ModulationDrag.h"
#include "editor/controls/SyntheticMouse.h"
#include "support/ScopedDragRecorder.h"

#include <gtest/gtest.h>

namespace tarvelo::ui::moddrag
{
namespace
{
// Acts as both parent and drag container, which is what a handle must find above it before a drag
// can start. The child stays owned by the caller, since addAndMakeVisible only links it in.
struct Container : juce::Component, juce::DragAndDropContainer
{
    explicit Container (juce::Component& child)
    {
        setSize (300, 200);
        child.setBounds (10, 10, 40, 40);
        addAndMakeVisible (child);
    }
};

// Pixels in area that are not background.
int inkIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != background)
                ++count;
    return count;
}
} // namespace

TEST (ModSourceHandle, StartsOneDragOnceMovedMoreThanThreePixels)
{
    wireframe::QuorvaneLookAndFeel look;
    ModSourceHandle handle (look, 2);
    Container container (handle);
    tarvelo::test::ScopedDragRecorder recorder;
    ui::test::SyntheticMouse mouse (handle);

    mouse.press();
    // Offsets count from the press and do not add up: 3.0 and 3.9 together would be 6.9, far past
    // the threshold, yet nothing may start until 4.0.
    mouse.dragBy (3.0f);
    mouse.dragBy (3.9f);
    EXPECT_TRUE (recorder.drags().empty());
    EXPECT_FALSE (handle.isDragging());

    mouse.dragBy (4.0f);
    mouse.dragBy (20.0f);
    // Asserted rather than expected because front() below needs an element. The further move to 20
    // must not add a second drag.
    ASSERT_EQ (recorder.drags().size(), 1u);
    EXPECT_TRUE (handle.isDragging());
    mouse.release();
    EXPECT_FALSE (handle.isDragging());

    const auto& drag = recorder.drags().front();
    EXPECT_TRUE (isModulationSourceDescription (drag.description));
    EXPECT_EQ (sourceFromDescription (drag.description), 2);
    EXPECT_EQ (slotFromDescription (drag.description), -1);
    EXPECT_EQ (drag.source, &handle);
    EXPECT_FALSE (drag.allowOtherWindows);
    EXPECT_EQ (drag.imageBounds, juce::Rectangle<int> (DragImageChip::kWidth, DragImageChip::kHeight));

    mouse.press();
    mouse.dragBy (10.0f);
    EXPECT_EQ (recorder.drags().size(), 2u) << "each press may start one drag";
}

TEST (ModSourceHandle, OutsideAnyContainerStartsNothing)
{
    wireframe::QuorvaneLookAndFeel look;
    ModSourceHandle handle (look, 1);
    handle.setSize (40, 40);
    tarvelo::test::ScopedDragRecorder recorder;
    ui::test::SyntheticMouse mouse (handle);

    mouse.press();
    mouse.dragBy (10.0f);
    mouse.release();
    EXPECT_TRUE (recorder.drags().empty());
}

TEST (ModulationDrag, DescriptionCarriesKindSourceAndSlot)
{
    const auto description = makeModulationSourceDescription (13, 5);
    EXPECT_EQ (description["kind"].toString(), "quorvane.mod.source");
    EXPECT_EQ (sourceFromDescription (description), 13);
    EXPECT_EQ (slotFromDescription (description), 5);
    // Source 25 is out of range and reads back as 0, the number for no source, rather than as 25.
    EXPECT_EQ (sourceFromDescription (makeModulationSourceDescription (25, -1)), 0);
}

TEST (DragImageChip, RendersTheSourceNameAtChipSize)
{
    wireframe::QuorvaneLookAndFeel look;
    DragImageChip chip (look, modulationSourceName (11));
    const auto image = chip.createComponentSnapshot (chip.getLocalBounds(), true, 1.0f);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (128, 22));

    // The caption's ink sits left, on the panel's fill; the right of the panel stays plain.
    const auto fill = image.getPixelAt (100, 11);
    // The fill is sampled at x = 100, inside the strip that must stay plain, so ink means any
    // pixel that differs from that sample.
    EXPECT_GT (inkIn (image, { 8, 6, 50, 10 }, fill), 10);
    EXPECT_EQ (inkIn (image, { 90, 6, 30, 10 }, fill), 0);
    EXPECT_LT (fill.getAlpha(), 255) << "the chip is drawn at 0.85 opacity";
    EXPECT_GT (fill.getAlpha(), 200);
}
} // namespace tarvelo::ui::moddrag
