/*
 * Checks how the rack row turns card drags and pushed orders into an order, card positions and
 * reports. RackRowRig supplies the row, the mouse gestures and the list of reported orders.
 * Dragging changes the row's order live, but the report comes at the release; setRackOrder moves
 * cards without animation or report. Slides run on the desktop's shared animator, which advances
 * only while messages are pumped, so tests can look at a slide's first moment before they wait for
 * its end.
 */
#include "pages/rack/EffectRackRow.h"

#include "RackRowRig.h"
#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using test::kDelay;
using test::kLofi;
using test::kMod;
using test::kReverb;
using test::kSat;
using test::RackRowRig;
using Order = dsp::RackOrder;

// Effect indices from the left slot to the right one, not strip-table rows: strip 0 is effect 2,
// strip 3 is effect 0.
const Order kDefault { 2, 3, 4, 0, 1 };

juce::ComponentAnimator& animator() { return juce::Desktop::getInstance().getAnimator(); }

// Where each card sits or is heading, by strip-table row.
std::array<int, 5> destinationsX (RackRowRig& rig)
{
    // The animator gives a resting component's current bounds as its destination, so this works
    // during a slide and after it.
    std::array<int, 5> x {};
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = animator().getComponentDestination (&rig.strip (i)).getX();
    return x;
}

// The x each card of the strip table takes for an order.
std::array<int, 5> slotsOf (const Order& order)
{
    // Inverts the order: for 3, 2, 4, 0, 1 the SAT card, effect 2, gets 308 and the LOFI card,
    // effect 3, gets 0, while the other three keep 616, 924 and 1232.
    std::array<int, 5> x {};
    for (std::size_t slot = 0; slot < order.size(); ++slot)
        for (std::size_t i = 0; i < kRackStrips.size(); ++i)
            if (kRackStrips[i].effectIndex == order[slot])
                x[i] = kRackSlotX[slot];
    return x;
}

bool anyAnimating (RackRowRig& rig)
{
    for (std::size_t i = 0; i < kRackStrips.size(); ++i)
        if (animator().isAnimating (&rig.strip (i)))
            return true;
    return false;
}

void waitForSlides (RackRowRig& rig)
{
    // The slides need the message loop to run. The limit of 3000 ms makes a stuck slide fail the
    // test instead of hanging it.
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! anyAnimating (rig); }, 3000));
}
} // namespace

TEST (EffectRackRow, StartsAsTheDefaultRowWithoutAnimation)
{
    RackRowRig rig;
    EXPECT_EQ (rig.row->getComponentID(), "rack.row");
    // The width is the last slot's x plus one card: 1232 + 294 = 1526.
    EXPECT_EQ (rig.row->getBounds(), juce::Rectangle<int> (64, 500, 1526, 312));
    EXPECT_EQ (rig.row->getRackOrder(), kDefault);
    EXPECT_EQ (rig.row->getNumChildComponents(), 5);
    for (std::size_t i = 0; i < kRackStrips.size(); ++i)
    {
        EXPECT_EQ (rig.row->getChildComponent ((int) i), &rig.strip (i));
        EXPECT_TRUE (rig.strip (i).isVisible());
        EXPECT_EQ (rig.strip (i).getBounds(), juce::Rectangle<int> (kRackSlotX[i], 0, 294, 312));
    }
    EXPECT_FALSE (anyAnimating (rig));
}

// (strip, distance) -> where the card follows the mouse, its slot and the live order; the release
// reports that order once and puts the card at its slot at once; the others slide to theirs.
TEST (EffectRackRow, DragsReorderLiveAndReportOnceAtTheRelease)
{
    struct Case
    {
        std::size_t strip;
        int dx;
        int x;
        int slot;
        Order order;
    };
    // The card's x is its slot's x plus the distance, held within 0 to 1232, and the nearest slot
    // wins. An exact midpoint belongs to the lower slot: MOD starts at 616, so 154 gives 770 and
    // slot 2, while 155 gives 771 and slot 3. DELAY by -462 lands on the midpoint 462 and takes
    // slot 1.
    const Case cases[] = {
        { kSat, 300, 300, 1, { 3, 2, 4, 0, 1 } },      { kSat, 154, 154, 0, kDefault },
        { kSat, -50, 0, 0, kDefault },                 { kSat, 5000, 1232, 4, { 3, 4, 0, 1, 2 } },
        { kReverb, 100, 1232, 4, kDefault },           { kReverb, -5000, 0, 0, { 1, 2, 3, 4, 0 } },
        { kLofi, -300, 8, 0, { 3, 2, 4, 0, 1 } },      { kDelay, 1, 925, 3, kDefault },
        { kMod, 155, 771, 3, { 2, 3, 0, 4, 1 } },      { kMod, 154, 770, 2, kDefault },
        { kDelay, -462, 462, 1, { 2, 0, 3, 4, 1 } },
    };
    for (const auto& c : cases)
    {
        RackRowRig rig;
        auto& card = rig.strip (c.strip);
        const auto label = juce::String (kRackStrips[c.strip].name) + " by " + juce::String (c.dx);
        rig.pressAndDrag (c.strip, c.dx);
        EXPECT_EQ (card.getX(), c.x) << label;
        EXPECT_EQ (rig.row->getTargetSlot(), c.slot) << label;
        EXPECT_EQ (rig.row->getRackOrder(), c.order) << label;
        EXPECT_TRUE (rig.reported.empty()) << label;

        rig.release();
        ASSERT_EQ (rig.reported.size(), 1u) << label;
        EXPECT_EQ (rig.reported[0], c.order) << label;
        EXPECT_EQ (card.getX(), kRackSlotX[(size_t) c.slot]) << label;
        EXPECT_FALSE (animator().isAnimating (&card)) << label;
        // Compares destinations, since the other cards may still be sliding here; their real
        // bounds are checked after the wait.
        EXPECT_EQ (destinationsX (rig), slotsOf (c.order)) << label;
        waitForSlides (rig);
        for (std::size_t i = 0; i < kRackStrips.size(); ++i)
            EXPECT_EQ (rig.strip (i).getBounds(), juce::Rectangle<int> (slotsOf (c.order)[i], 0, 294, 312)) << label;
        // The end of the slides must not report the order a second time.
        EXPECT_EQ (rig.reported.size(), 1u) << label;
    }
}

TEST (EffectRackRow, TheCardsInTheWaySlideIn110Ms)
{
    RackRowRig rig;
    auto& lofi = rig.strip (kLofi);
    rig.pressAndDrag (kSat, 300);
    EXPECT_TRUE (animator().isAnimating (&lofi));
    // Still at its old x, because no message has been pumped since the slide began.
    EXPECT_EQ (lofi.getX(), 308);
    EXPECT_EQ (animator().getComponentDestination (&lofi), juce::Rectangle<int> (0, 0, 294, 312));
    for (const auto untouched : { kMod, kDelay, kReverb }) // already at their slots
        EXPECT_FALSE (animator().isAnimating (&rig.strip (untouched)));

    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! animator().isAnimating (&lofi); }, 3000));
    // The slide began before start was read, so the measured time may fall a little short of 110
    // ms.
    EXPECT_GE (juce::Time::getMillisecondCounter() - start, 100u);
    EXPECT_EQ (lofi.getX(), 0);
    EXPECT_EQ (rig.strip (kSat).getX(), 300); // the dragged card stays with the mouse
    rig.release();
}

TEST (EffectRackRow, TheDraggedCardIsLiftedUntilTheRelease)
{
    RackRowRig rig;
    auto& mod = rig.strip (kMod);
    rig.pressAndDrag (kMod, 40);
    EXPECT_TRUE (mod.isDragging());
    EXPECT_TRUE (mod.isLifted());
    EXPECT_NEAR (mod.getAlpha(), 0.72f, 1.0f / 255.0f); // kept in 8 bits
    // The last of the five children is painted on top, so the card passes over the others.
    EXPECT_EQ (rig.row->getChildComponent (4), &mod); // in front
    EXPECT_EQ (rig.row->getDraggedStrip(), &mod);

    rig.release();
    EXPECT_FALSE (mod.isDragging());
    EXPECT_FALSE (mod.isLifted());
    EXPECT_FLOAT_EQ (mod.getAlpha(), 1.0f);
    EXPECT_EQ (rig.row->getDraggedStrip(), nullptr);
}

TEST (EffectRackRow, DraggingBackBeforeTheReleaseRestoresTheOrderAndStillReportsOnce)
{
    RackRowRig rig;
    rig.pressAndDrag (kSat, 300);
    // Distances count from the press, not from the last position: 700 px is nearest to slot 2, and
    // 0 below brings the card back to where it started.
    rig.dragBy (700);
    EXPECT_EQ (rig.row->getRackOrder(), (Order { 3, 4, 2, 0, 1 }));
    rig.dragBy (0);
    EXPECT_EQ (rig.row->getRackOrder(), kDefault);
    EXPECT_TRUE (rig.reported.empty());
    rig.release();
    ASSERT_EQ (rig.reported.size(), 1u);
    EXPECT_EQ (rig.reported[0], kDefault);
    waitForSlides (rig);
    EXPECT_EQ (destinationsX (rig), slotsOf (kDefault));
}

// Only a press inside the 24 x 28 handle around the grip starts a drag.
TEST (EffectRackRow, OnlyAPressInTheGripHandleStartsADrag)
{
    struct Case
    {
        std::size_t strip;
        juce::Point<float> at;
        bool starts;
    };
    // The handle includes its first pixel and excludes its end: for SAT x runs from 15 to 38 and y
    // from 7 to 34, so 39 and 35 miss. The LOFI handle starts one pixel further left, so 14 hits
    // and 38 misses.
    const Case cases[] = { { kSat, { 15.0f, 7.0f }, true },   { kSat, { 38.0f, 34.0f }, true },
                           { kSat, { 14.0f, 20.0f }, false }, { kSat, { 39.0f, 20.0f }, false },
                           { kSat, { 27.0f, 6.0f }, false },  { kSat, { 27.0f, 35.0f }, false },
                           { kSat, { 150.0f, 300.0f }, false }, { kLofi, { 14.0f, 7.0f }, true },
                           { kLofi, { 38.0f, 20.0f }, false } };
    for (const auto& c : cases)
    {
        RackRowRig rig;
        const auto label = juce::String (kRackStrips[c.strip].name) + " at " + c.at.toString();
        rig.pressAt (c.strip, c.at);
        rig.dragBy (300);
        EXPECT_EQ (rig.strip (c.strip).isDragging(), c.starts) << label;
        EXPECT_EQ (rig.strip (c.strip).getX() != kRackSlotX[c.strip], c.starts) << label;
        rig.release();
        EXPECT_EQ (rig.reported.size(), c.starts ? 1u : 0u) << label;
        EXPECT_EQ (rig.row->getRackOrder() != kDefault, c.starts) << label;
        EXPECT_FALSE (rig.strip (c.strip).isLifted()) << label;
    }
}

TEST (EffectRackRow, ADragWithoutACallbackOnlyMovesTheCards)
{
    RackRowRig rig;
    // Replaces the rig's recorder with an empty callback; the release must still keep the new
    // order.
    rig.row->onRackOrderChanged = nullptr;
    rig.pressAndDrag (kSat, 300);
    rig.release();
    EXPECT_EQ (rig.row->getRackOrder(), (Order { 3, 2, 4, 0, 1 }));
    EXPECT_TRUE (rig.reported.empty());
}

TEST (EffectRackRow, SetRackOrderIgnoresInvalidEqualAndMidDragOrders)
{
    // An order must hold each effect index from 0 to 4 once. These have a duplicate 0, a 5 and a
    // 255.
    const Order invalid[] = { { 0, 0, 1, 2, 3 }, { 5, 0, 1, 2, 3 }, { 2, 3, 4, 0, 255 } };
    for (const auto& order : invalid)
    {
        RackRowRig rig;
        rig.row->setRackOrder (order);
        EXPECT_EQ (rig.row->getRackOrder(), kDefault);
        EXPECT_EQ (destinationsX (rig), slotsOf (kDefault));
    }

    RackRowRig rig;
    rig.row->setRackOrder (kDefault);
    EXPECT_FALSE (anyAnimating (rig));
    EXPECT_EQ (destinationsX (rig), slotsOf (kDefault));

    rig.pressAndDrag (kSat, 20);
    // A valid order, so it is the running drag alone that makes the row refuse it.
    rig.row->setRackOrder ({ 0, 1, 2, 3, 4 });
    EXPECT_EQ (rig.row->getRackOrder(), kDefault);
    EXPECT_EQ (rig.strip (kSat).getX(), 20);
    EXPECT_EQ (destinationsX (rig)[kLofi], 308);
    rig.release();
}

TEST (EffectRackRow, AValidOrderMovesTheCardsAtOnce)
{
    RackRowRig rig;
    const Order order { 0, 1, 2, 3, 4 };
    rig.row->setRackOrder (order);
    EXPECT_EQ (rig.row->getRackOrder(), order);
    EXPECT_FALSE (anyAnimating (rig));
    for (std::size_t i = 0; i < kRackStrips.size(); ++i)
        EXPECT_EQ (rig.strip (i).getX(), slotsOf (order)[i]);
    EXPECT_TRUE (rig.reported.empty());

    // An order pushed while the cards still slide from a drag stops them at the new slots.
    rig.pressAndDrag (kSat, 900);
    rig.release();
    // SAT went from slot 2 to slot 4, so LOFI and MOD are each sliding one slot to the left.
    EXPECT_TRUE (anyAnimating (rig));
    // This must also cancel the running slides, or the animator would carry those cards on to
    // their old targets.
    rig.row->setRackOrder (kDefault);
    EXPECT_FALSE (anyAnimating (rig));
    for (std::size_t i = 0; i < kRackStrips.size(); ++i)
        EXPECT_EQ (rig.strip (i).getX(), slotsOf (kDefault)[i]);
}

// The row as the artboard shows it, on the artboard's grey, idle and with the MOD card picked up
// and carried over the DELAY card in PHASER; QUORVANE_SNAPSHOT_DIR keeps both images.
TEST (EffectRackRow, RendersTheRowWithTheEnvironmentsLook)
{
    // Declared before the rig so that it outlives the components that use it.
    wireframe::QuorvaneLookAndFeel look;
    RackRowRig rig (&look);
    const auto render = [&rig]
    {
        juce::Image image (juce::Image::ARGB, rig.row->getWidth(), rig.row->getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xffeeeeec));
        rig.row->paintEntireComponent (g, false);
        return image;
    };

    const auto idle = render();
    for (std::size_t slot = 0; slot < kRackSlotX.size(); ++slot)
        EXPECT_EQ (idle.getPixelAt (kRackSlotX[slot] + 150, 300), juce::Colours::white) << slot;
    // Cards are 294 px wide and 308 px apart, so x = 301 falls in the 14 px gap.
    EXPECT_EQ (idle.getPixelAt (301, 300), juce::Colour (0xffeeeeec)); // between the cards
    tarvelo::test::saveSnapshotIfAsked (idle, "QUORVANE_SNAPSHOT_DIR", "rack-row.png");

    rig.controls.model.values[test::kModType] = test::kPhaser;
    // The new type goes into the model first and the controls are then refreshed, so the card
    // shows PHASER before it is picked up.
    rig.refreshControls();
    rig.pressAndDrag (kMod, 250);
    const auto dragging = render();
    // MOD now starts at 616 + 250 = 866, and DELAY is still at 924 because no messages were
    // pumped. At x = 880 only the grey lies under the translucent card.
    EXPECT_NE (dragging.getPixelAt (880, 300), juce::Colours::white); // the lifted card lets the grey through
    tarvelo::test::saveSnapshotIfAsked (dragging, "QUORVANE_SNAPSHOT_DIR", "rack-row-dragging.png");
    rig.release();
}
} // namespace tarvelo::ui
