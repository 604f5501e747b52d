#include "skin/projection/NearAreaPlacement.h"

#include <gtest/gtest.h>

namespace tarvelo::skin::r27
{
namespace
{
// A window of 400 × 300 with a reference component and a popup of 100 × 40 to place.
struct PlacementRig
{
    juce::Component window, reference, popup, other;

    PlacementRig()
    {
        window.setBounds (0, 0, 400, 300);
        reference.setBounds (50, 50, 300, 200);
        window.addAndMakeVisible (reference);
        window.addAndMakeVisible (popup);
        window.addAndMakeVisible (other);
        popup.setBounds (0, 0, 100, 40);
    }
};
} // namespace

TEST (NearAreaPlacement, BelowWhenThereIsRoomElseAboveClampedToTheVisibleArea)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<float> area; // in the reference's coordinates
        juce::Point<int> placed;
    };
    const Case cases[] = {
        { "below", { 20, 30, 50, 20 }, { 70, 100 } },
        { "above", { 20, 170, 50, 20 }, { 70, 180 } },
        { "clamped right", { 280, 30, 10, 10 }, { 250, 90 } },
        { "clamped left", { -40, 30, 10, 10 }, { 50, 90 } },
        { "clamped to the top", { 20, 10, 50, 185 }, { 70, 50 } },
    };
    for (const auto& c : cases)
    {
        PlacementRig rig;
        rig.other.toFront (false);
        EXPECT_TRUE (placeComponentNearArea (rig.reference, rig.popup, c.area)) << c.name;
        EXPECT_EQ (rig.popup.getPosition(), c.placed) << c.name;
        EXPECT_EQ (rig.window.getIndexOfChildComponent (&rig.popup), 2) << c.name << ": brought to front";
    }
}

TEST (NearAreaPlacement, NothingMovesWithoutSomewhereToShowIt)
{
    PlacementRig rig;
    const auto untouched = rig.popup.getBounds();
    rig.reference.setTopLeftPosition (500, 50); // the window shows nothing of it
    EXPECT_FALSE (placeComponentNearArea (rig.reference, rig.popup, { 10, 10, 20, 20 }));
    rig.reference.setTopLeftPosition (50, 50);
    EXPECT_FALSE (placeComponentNearArea (rig.reference, rig.popup, { 10, 10, 0, 20 }));
    juce::Component orphan;
    EXPECT_FALSE (placeComponentNearArea (rig.reference, orphan, { 10, 10, 20, 20 }));
    EXPECT_EQ (rig.popup.getBounds(), untouched);
}
} // namespace tarvelo::skin::r27
