/*
 * Opens the routing page in the editor and checks that values pass both ways between its controls
 * and the processor's parameters, and that opening another page closes it.
 */
#include "editor/EditorRoutingPage.h"

#include "editor/artboard/EditorArtboard.h"
#include "editor/routing/RoutingPage.h"
#include "editor/window/EditorWindowFixture.h"
#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
namespace
{
using ui::ArtboardPage;

class EditorRoutingPage : public EditorWindowFixture
{
protected:
    ui::RoutingPage* routingPage()
    {
        return dynamic_cast<ui::RoutingPage*> (editor->getArtboard().pageIn (ArtboardPage::routing));
    }
};
} // namespace

TEST_F (EditorRoutingPage, TheRoutingSlotOpensTheRealPageOnTheProcessor)
{
    auto& artboard = open().getArtboard();
    // With the timer stopped, the page is refreshed by the explicit tick below and not at some
    // moment in between.
    artboard.stopTimer();
    artboard.openRoutingPage();
    auto* page = routingPage();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getComponentID(), "quorvane.routing.page");
    EXPECT_EQ (page->getParentComponent(), &artboard);
    EXPECT_TRUE (page->isVisible());
    saveSnapshotIfAsked (editor->createComponentSnapshot (editor->getLocalBounds()), "QUORVANE_SNAPSHOT_DIR",
                         "editor-routing-page.png");

    // Parameters take normalised values, so note 60 of 0 to 127 is written as 60 / 127 and shown
    // as C4. Box index 1 belongs to osc2, as indices start at 0.
    processor.parameters.getParameter ("osc2.key.low")->setValueNotifyingHost (60.0f / 127.0f);
    processor.parameters.getParameter ("osc1.fx.reverb")->setValueNotifyingHost (0.0f);
    artboard.refreshTick();
    EXPECT_EQ (page->getKeyBox (1, false).getText(), "C4");
    EXPECT_FALSE (page->getRouteButton (0, 4).getToggleState());

    // triggerClick posts the click as a message, so the parameter changes once the queue has been
    // pumped.
    page->getRouteButton (0, 4).triggerClick();
    pumpPendingMessages();
    EXPECT_EQ (processor.parameters.getParameter ("osc1.fx.reverb")->getValue(), 1.0f);

    artboard.openProductionPanel();
    EXPECT_EQ (routingPage(), nullptr);
}
} // namespace tarvelo::test
