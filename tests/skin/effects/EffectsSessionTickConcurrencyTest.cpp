#include "skin/effects/EffectsSessionRig.h"

#include "pages/r73/EffectsPageTables.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

// The tick on the message thread and the composite job on the effects pool, run against each
// other without waiting: LEDs change while the job projects, a pedal drag moves the placement
// (each tick a new revision that supersedes the job's), and the reorder it commits loads the
// views of the new order while composites run. Run under ThreadSanitizer by the test script.
namespace tarvelo::skin::native
{
namespace
{
namespace geometry = ui::r73::geometry;
using test::EffectsSessionRig;

constexpr const char* kSaturationActive = "sat.active";
} // namespace

TEST (EffectsSessionTickConcurrency, TheTickAndTheCompositeJobRunAgainstEachOtherAcrossAPlacementChange)
{
    const tarvelo::test::ScopedWatchdog watchdog ("ticks against the composite job", 240'000);
    EffectsSessionRig rig;
    const auto v3 = rig.writeVersion3();
    ASSERT_TRUE (rig.present (*v3, true)) << rig.session->loadState().message;
    auto* active = rig.tree.tree.getParameter (kSaturationActive);
    ASSERT_NE (active, nullptr);
    const auto presented = rig.session->package()->placement();

    for (int i = 0; i < 40; ++i)
    {
        active->setValueNotifyingHost (i % 2 == 0 ? 0.0f : 1.0f);
        rig.tick();
        if (i % 3 == 0)
            std::this_thread::yield();
    }

    // Every tick of the drag moves the placement under the job.
    auto mouse = rig.startPedalDrag (geometry::kSaturation, 20.0f);
    ASSERT_TRUE (rig.page->isPedalDragActive());
    for (int i = 0; i < 25; ++i)
    {
        mouse->dragTo (EffectsSessionRig::kFreeSurface.translated (20.0f, 0.0f));
        rig.tick();
    }
    EffectsSessionRig::releasePedalDrag (*mouse);
    ASSERT_FALSE (rig.page->isPedalDragActive());

    // The new order loads while composites of the old placement run.
    for (int i = 0; i < 30'000 && (rig.session->package()->placement() == presented || rig.session->loadState().loading); ++i)
    {
        active->setValueNotifyingHost (i % 2 == 0 ? 0.0f : 1.0f);
        rig.tick();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    EXPECT_NE (rig.session->package()->placement(), presented);
    EXPECT_TRUE (rig.session->package()->matchesPlacement (rig.session->nativePlacement()));

    // Once the job is idle the images are those of the current revision.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE (rig.roundTrip());
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
    EXPECT_EQ (rig.session->getCompositePlacement(), rig.session->getPresentedPlacement());
    EXPECT_FALSE (rig.session->widgetImages().empty());
}
} // namespace tarvelo::skin::native
