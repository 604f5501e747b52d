/*
 * Joins the effects page to a real processor and checks both directions. A finished drag reaches
 * the processor through onRackOrderChanged, and the page picks up the processor's state when
 * setRackOrder() or refresh() is called, which the tests do in place of the editor.
 */
#include "pages/r30/EffectsPageRig.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvelo::ui::r30
{
namespace
{
// A page on a real processor, as the editor builds it.
struct ProcessorPage
{
    ProcessorPage()
    {
        environment.model = &processor;
        environment.parameters = &processor.parameters;
        page = std::make_unique<EffectsPage> (environment);
        page->setVisible (true);
    }

    // The environment points into the processor and the page is built on the environment, so this
    // order destroys the page first.
    TarveloAudioProcessor processor;
    ControlEnvironment environment;
    std::unique_ptr<EffectsPage> page;
};
} // namespace

TEST (R30EffectsPageOnTheProcessor, ADragReordersTheEngineOnceAtRelease)
{
    ProcessorPage rig;
    auto& processor = rig.processor;
    auto& page = *rig.page;
    page.setRackOrder (processor.getRackOrder());
    int stores = 0;
    page.onRackOrderChanged = [&] (const std::array<std::uint8_t, 5>& order) {
        ++stores;
        processor.setRackOrder (order);
    };
    const test::Order start = processor.getRackOrder();
    ASSERT_EQ (start, (test::Order { 2, 3, 4, 0, 1 }));

    auto* satModule = test::childWithId (page, "r30.effects.module.2");
    test::GripDrag drag (page, *test::childWithId (*satModule, "r30.effects.grip.2"));
    drag.press();
    // Slots are 298 apart, so 300 carries SAT just past LOFI: 2, 3 becomes 3, 2.
    drag.moveBy (300.0f);
    // Passing the old order in mid-drag must neither cancel the drag nor store anything.
    page.setRackOrder (processor.getRackOrder()); // the editor's tick during the drag
    page.refresh();
    EXPECT_EQ (processor.getRackOrder(), start);
    drag.release();
    EXPECT_EQ (stores, 1);
    EXPECT_EQ (processor.getRackOrder(), (test::Order { 3, 2, 4, 0, 1 }));

    processor.setRackOrder ({ 1, 0, 4, 3, 2 });
    // The page still shows the dragged order, as it does not watch the processor by itself.
    EXPECT_EQ (test::moduleLefts (page), test::leftsFor ({ 3, 2, 4, 0, 1 }));
    page.setRackOrder (processor.getRackOrder());
    EXPECT_EQ (test::moduleLefts (page), test::leftsFor ({ 1, 0, 4, 3, 2 }));
    // An order set from outside is not reported back, which would otherwise store it again.
    EXPECT_EQ (stores, 1);
}

TEST (R30EffectsPageOnTheProcessor, FollowsTheModulationTypeParameter)
{
    ProcessorPage rig;
    auto& processor = rig.processor;
    auto& page = *rig.page;
    tarvelo::test::saveSnapshotIfAsked (page.createComponentSnapshot (page.getLocalBounds()), "QUORVANE_SNAPSHOT_DIR",
                                        "r30-effects-page-processor.png");
    auto* fluxTime = test::childWithId (*test::childWithId (page, "r30.effects.module.4"), "mod.flux.time");
    ASSERT_NE (fluxTime, nullptr);
    EXPECT_TRUE (fluxTime->isVisible());
    // The value is normalised, so 1.0 means the top of the parameter's range.
    processor.parameters.getParameter ("mod.type")->setValueNotifyingHost (1.0f);
    page.refresh();
    EXPECT_FALSE (fluxTime->isVisible());
}
} // namespace tarvelo::ui::r30
