/*
 * Checks that pages lead to one another when their artwork codes or the Escape key are used. Each
 * test starts on a main page, calls the navigation callback of the page that is open, pumps the
 * queued messages and asks the artboard which page is open now. The steps build on each other,
 * since the next callback is taken from the page the previous step opened; for that reason the
 * steps in between use ASSERT.
 */
#include "editor/ClassicPageOverlays.h"
#include "editor/ProductionOverlay.h"
#include "editor/window/EditorWindowFixture.h"

#include "support/MessagePump.h"

namespace tarvelo::test
{
namespace
{
using ui::ArtboardPage;

class RealPageNavigation : public EditorWindowFixture
{
protected:
    template <typename Slot>
    Slot& slotIn (ArtboardPage page)
    {
        auto* slot = dynamic_cast<Slot*> (editor->getArtboard().pageIn (page));
        EXPECT_NE (slot, nullptr) << int (page);
        return *slot;
    }
};
} // namespace

TEST_F (RealPageNavigation, TheR73PagesArtworkAndEscapeNavigate)
{
    auto& artboard = open().getArtboard();
    slotIn<ui::ProductionOverlay> (ArtboardPage::productionMain).getPage().onArtworkAction ("ART-005");
    pumpPendingMessages();
    ASSERT_TRUE (artboard.isOpen (ArtboardPage::productionEffects));

    slotIn<ui::ProductionEffectsOverlay> (ArtboardPage::productionEffects).getPage().onArtworkAction ("ART-008");
    pumpPendingMessages();
    ASSERT_TRUE (artboard.isOpen (ArtboardPage::modMatrix));

    // The toggle closes the matrix page that ART-008 has just opened. The effects page is then
    // opened directly, so Escape is tested on it without the matrix in the way.
    artboard.toggleModMatrix();
    artboard.openProductionEffects();
    ASSERT_NE (artboard.overlayOf (ArtboardPage::productionEffects), nullptr);
    EXPECT_TRUE (artboard.overlayOf (ArtboardPage::productionEffects)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    pumpPendingMessages();
    EXPECT_TRUE (artboard.isOpen (ArtboardPage::productionMain));
}

TEST_F (RealPageNavigation, TheR34AndR30PagesNavigateBetweenEachOther)
{
    // The classic pages must be installed before openMainPanel(), which opens the first of them.
    // The trip then goes from main to effects and back, and the last check makes sure that the
    // effects page did not stay open.
    auto& artboard = construct().getArtboard();
    ui::installClassicPages (artboard);
    artboard.openMainPanel();
    slotIn<ui::ClassicMainOverlay> (ArtboardPage::classicMain).getPage().onNavigate ("ART-005");
    pumpPendingMessages();
    ASSERT_TRUE (artboard.isOpen (ArtboardPage::classicEffects));

    slotIn<ui::ClassicEffectsOverlay> (ArtboardPage::classicEffects).getPage().onNavigate ("ART-018");
    pumpPendingMessages();
    EXPECT_TRUE (artboard.isOpen (ArtboardPage::classicMain));
    EXPECT_FALSE (artboard.isOpen (ArtboardPage::classicEffects));
}
} // namespace tarvelo::test
