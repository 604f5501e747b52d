/*
 * Clicks the editor's navigation tabs and checks which artboard page opens and which tab shows as
 * current. The tabs are addressed by index: 0 for the main page, 1 for effects, 2 for the matrix
 * and 3 for routing. Pages are also opened without a tab, by the matrix command, a restored view
 * or a direct call, and the tabs have to follow. Messages are pumped after a click, before the
 * results are read.
 */
#include "editor/looks/ProductionChromeLook.h"
#include "editor/window/EditorWindowFixture.h"

#include "support/MessagePump.h"

namespace tarvelo::test
{
namespace
{
using ui::ArtboardPage;

class NavigationTabs : public EditorWindowFixture
{
protected:
    juce::Button& tab (std::size_t index)
    {
        auto* button = dynamic_cast<juce::Button*> (editor->findChildWithID (ui::kNavigationButtonIds[index]));
        EXPECT_NE (button, nullptr) << index;
        return *button;
    }

    // triggerClick only posts a message, so without the pump the page would not have changed yet
    // when the test looks.
    void click (std::size_t index)
    {
        tab (index).triggerClick();
        pumpPendingMessages();
    }

    // Which tabs show as the current page.
    std::vector<bool> toggles()
    {
        std::vector<bool> on;
        for (std::size_t i = 0; i < ui::kNavigationButtonIds.size(); ++i)
            on.push_back (tab (i).getToggleState());
        return on;
    }
};
} // namespace

// construct() alone leaves the editor outside the production layout, so the click has to change
// the layout as well as the page.
TEST_F (NavigationTabs, SynthOutsideProductionEntersItAndOpensTheR73MainPage)
{
    auto& e = construct();
    ASSERT_FALSE (e.isProductionLayout());
    click (0);
    EXPECT_TRUE (e.isProductionLayout());
    EXPECT_TRUE (e.getArtboard().isOpen (ArtboardPage::productionMain));
    EXPECT_TRUE (e.getArtboard().wasProductionPageOpened());
    EXPECT_EQ (toggles(), (std::vector<bool> { true, false, false, false }));
}

// The second click on the tab must leave the matrix open. toggleModMatrix, in contrast, closes it
// to the production main page and opens it again on the next call.
TEST_F (NavigationTabs, TheMatrixTabOnlyOpensWhileTheMatrixCommandToggles)
{
    auto& e = open();
    auto& artboard = e.getArtboard();
    auto& button = artboard.getMatrixButton();
    click (2);
    click (2);
    ASSERT_TRUE (artboard.isOpen (ArtboardPage::modMatrix));
    EXPECT_TRUE (button.isActive());
    EXPECT_EQ (toggles(), (std::vector<bool> { false, false, true, false }));

    // In production the page sits on its own overlay, scaled into the visible page region.
    auto* page = artboard.pageIn (ArtboardPage::modMatrix);
    auto* overlay = artboard.overlayOf (ArtboardPage::modMatrix);
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (overlay->getComponentID(), "production.matrix.page");
    EXPECT_EQ (page->getParentComponent(), overlay);
    // The page is scaled by 1344 / 1888, about 0.712, from an origin of (96, 122): 96 + 1344 =
    // 1440, and 122 + 983 x 0.712 gives 821.76.
    const auto corner = artboard.getLocalPoint (page, juce::Point<float> (1888.0f, 983.0f));
    EXPECT_NEAR (corner.x, 1440.0f, 0.01f);
    EXPECT_NEAR (corner.y, 821.76f, 0.01f);

    e.toggleModMatrix();
    EXPECT_TRUE (artboard.isOpen (ArtboardPage::productionMain));
    EXPECT_FALSE (button.isActive());
    e.toggleModMatrix();
    EXPECT_TRUE (artboard.isOpen (ArtboardPage::modMatrix));
    EXPECT_TRUE (button.isActive());
    EXPECT_EQ (toggles(), (std::vector<bool> { false, false, true, false }));
}

// Unlike the matrix, the routing page is a direct child of the artboard and unscaled in its
// bounds, which end at 96 + 1344 = 1440 and 122 + 700 = 822. Opening the effects page has to close
// it.
TEST_F (NavigationTabs, RoutingOpensTheRoutingPageBelowTheNavigationBand)
{
    auto& e = open();
    click (3);
    auto& artboard = e.getArtboard();
    auto* routing = artboard.pageIn (ArtboardPage::routing);
    ASSERT_NE (routing, nullptr);
    EXPECT_EQ (routing->getParentComponent(), &artboard);
    EXPECT_EQ (routing->getBounds(), juce::Rectangle<int> (96, 122, 1344, 700));
    EXPECT_EQ (toggles(), (std::vector<bool> { false, false, false, true }));

    click (1); // FX in production: straight to the r73 effects page
    EXPECT_FALSE (artboard.isOpen (ArtboardPage::routing));
    EXPECT_TRUE (artboard.isOpen (ArtboardPage::productionEffects));
    EXPECT_EQ (toggles(), (std::vector<bool> { false, true, false, false }));
    click (0);
    EXPECT_TRUE (artboard.isOpen (ArtboardPage::productionMain));
    EXPECT_EQ (toggles(), (std::vector<bool> { true, false, false, false }));
}

// The tabs show the page however it was opened: a view stored on the effects page, or the page
// opened without a tab.
TEST_F (NavigationTabs, TheFxTabShowsTheEffectsPageHoweverItOpens)
{
    // The view is stored before the editor is built, so that restoreViewState finds it. The second
    // half goes back to the main page first; otherwise the effects tab would already be lit and
    // the direct call would prove nothing.
    storeView (1, 0);
    auto& e = construct();
    e.restoreViewState();
    pumpPendingMessages();
    ASSERT_TRUE (e.getArtboard().isOpen (ArtboardPage::productionEffects));
    EXPECT_EQ (toggles(), (std::vector<bool> { false, true, false, false }));

    click (0);
    ASSERT_TRUE (e.getArtboard().isOpen (ArtboardPage::productionMain));
    e.getArtboard().openProductionEffects();
    pumpPendingMessages();
    EXPECT_EQ (toggles(), (std::vector<bool> { false, true, false, false }));
}
} // namespace tarvelo::test
