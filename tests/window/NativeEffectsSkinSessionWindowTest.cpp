/*
 * Runs an effects skin session over the real effects page in a desktop window, with loading,
 * capture and compositing driven by pumped messages. Both tests write a package, show the editor,
 * start a load and wait for it to finish before they touch anything. One then drags a pedal and
 * follows the new order through to a replaced package; the other flips a parameter and waits for a
 * new picture of its light. State is read from the session, so a wait has to come before each
 * check of a result that arrives later.
 */
#include "window/WindowTestSupport.h"

#include "pages/r73/EffectsPageGeometry.h"
#include "pages/r73/EffectsPageTables.h"
#include "skin/effects/EffectsSessionRig.h"
#include "support/MessagePump.h"
#include "support/PackageHookRecord.h"
#include "support/ScopedWatchdog.h"

// The real r73 effects page in a window on the display with an effects session over it and a
// grounded version 3 package measured from the page: the session's own timer runs with the
// message pump.
namespace tarvelo::skin::native
{
namespace
{
constexpr int kTimeoutMs = 30'000;

using NativeEffectsSkinSessionWindow = tarvelo::test::WindowTest;
} // namespace

TEST_F (NativeEffectsSkinSessionWindow, ANativePedalDragLoadsOnlyTheMovedPedalsViewsAndPresentsTheNewOrder)
{
    // The limit of 120 seconds leaves room for the 30-second waits below to time out and report
    // their own failure first.
    const tarvelo::test::ScopedWatchdog watchdog ("an effects window", 120'000);
    test::EffectsSessionRig rig;
    const auto grounded = rig.writeVersion3 (true);
    rig.editor.setTopLeftPosition (100, 100);
    rig.editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    rig.editor.setVisible (true);

    rig.load (*grounded, true);
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! rig.session->loadState().loading; }, kTimeoutMs));
    // Loading also ends when it fails, so the package is checked separately and the session's
    // message is printed.
    ASSERT_NE (rig.session->package(), nullptr) << rig.session->loadState().message;
    ASSERT_EQ (rig.session->package()->presentation, ReorderPresentation::groundedMarker);
    // Kept so that the wait after the drag can tell a replaced package from the one already on
    // show.
    const auto shown = rig.session->package();

    // Saturation dragged from the first rack position to the second: lo-fi and saturation swap.
    tarvelo::test::PackageHookRecord loads (Package::HookEvent::load);
    // The load record was created after the first load finished, so it counts only what the drag
    // causes.
    auto mouse = rig.startPedalDrag (ui::r73::geometry::kSaturation, 260.0f);
    ASSERT_TRUE (rig.page->isPedalDragActive());
    tarvelo::test::pumpPendingMessages();
    // While the pedal is still held, the session must go on using the old order.
    EXPECT_EQ (rig.session->effectivePlacement(), kDefaultPedalPlacement);
    test::EffectsSessionRig::releasePedalDrag (*mouse);
    ASSERT_FALSE (rig.page->isPedalDragActive());
    auto moved = kDefaultPedalPlacement;
    // The placement is indexed by pedal, so exchanging these two entries swaps the two pedals'
    // positions and leaves the others alone.
    std::swap (moved[(std::size_t) ui::r73::geometry::kSaturation], moved[(std::size_t) ui::r73::geometry::kLofi]);
    ASSERT_EQ (rig.session->nativePlacement(), moved);

    // A changed package alone could be seen while work is still going on, so the wait also asks
    // for loading to have ended.
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return rig.session->package() != shown && ! rig.session->loadState().loading; },
                                                   kTimeoutMs))
        << rig.session->loadState().message;
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
    // One load for each of the two pedals that changed places.
    EXPECT_EQ (loads.count(), 2u);
    EXPECT_TRUE (rig.session->package()->matchesPlacement (moved));
    EXPECT_EQ (rig.session->effectivePlacement(), moved);
    EXPECT_EQ (rig.session->getPresentedPlacement(), moved);
    EXPECT_EQ (rig.session->getProjectedPlacement(), moved);
    // Equal generations mean that what is shown answers the latest request and not an earlier one.
    EXPECT_EQ (rig.session->loadState().shownGeneration, rig.session->loadState().requestGeneration);
}

TEST_F (NativeEffectsSkinSessionWindow, TheTimerCompositesTheLiveControlsAndFollowsAnLedChange)
{
    const tarvelo::test::ScopedWatchdog watchdog ("an effects window", 120'000);
    test::EffectsSessionRig rig;
    const auto translated = rig.writeVersion3();
    rig.editor.setTopLeftPosition (100, 100);
    rig.editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    rig.editor.setVisible (true);

    rig.load (*translated, true);
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! rig.session->loadState().loading; }, kTimeoutMs));
    ASSERT_NE (rig.session->package(), nullptr) << rig.session->loadState().message;
    // The live pictures may arrive later than the package, so they get a wait of their own.
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! rig.session->widgetImages().empty(); }, kTimeoutMs));
    EXPECT_EQ (rig.session->getCompositePlacement(), rig.session->getPresentedPlacement());

    // The saturation light goes off: its picture is captured again and composited.
    const juce::String light = ui::r73::geometry::kEffectsPageLights[0].sourceId;
    const auto imageOf = [&rig, &light] {
        for (const auto& widget : rig.session->widgetImages())
            if (widget.id == light)
                return widget.image;
        // A null image stands for "no picture for this light", which the callers test with
        // isValid().
        return juce::Image();
    };
    const auto before = imageOf();
    ASSERT_TRUE (before.isValid());
    auto* active = rig.tree.tree.getParameter ("sat.active");
    ASSERT_NE (active, nullptr);
    // The value is flipped across the halfway point, so the light changes whichever state it
    // started in.
    active->setValueNotifyingHost (active->getValue() >= 0.5f ? 0.0f : 1.0f);
    // Image comparison is by shared pixel data, not by content, so a new capture counts as
    // different. The validity test keeps a missing picture from passing as a change.
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return imageOf().isValid() && imageOf() != before; }, kTimeoutMs));
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
}
} // namespace tarvelo::skin::native
