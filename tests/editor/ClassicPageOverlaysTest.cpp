/*
 * Opens the r34 main page and the r30 effects page in the editor's artboard and checks their
 * placement, their backdrops and the values that pass between overlay, page and processor. The
 * fixture installs the classic pages on a new editor, after which the tests open a page and fetch
 * its overlay by type from the slot. The last test needs no editor and drives a main overlay
 * directly.
 */
#include "editor/ClassicPageOverlays.h"

#include "editor/ProductionOverlay.h"
#include "editor/artboard/EditorArtboard.h"
#include "editor/window/EditorWindowFixture.h"
#include "pages/r34/MainPageWidgets.h"
#include "pages/r30/EffectsPageRig.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
namespace
{
using ui::ArtboardPage;

class ClassicPages : public EditorWindowFixture
{
protected:
    // The editor before any page opened, so the effects opener takes the r30 page.
    ui::EditorArtboard& artboard()
    {
        auto& board = construct().getArtboard();
        ui::installClassicPages (board);
        // The expected page transforms are worked out from these bounds, so the size has to be set
        // before a page is measured.
        board.setBounds (0, 0, 2016, 1206);
        return board;
    }

    template <typename Overlay>
    Overlay* overlayIn (ArtboardPage page)
    {
        // Null means either that the slot is empty or that it holds another type of page; the cast
        // accepts a null page.
        return dynamic_cast<Overlay*> (editor->getArtboard().pageIn (page));
    }

    static juce::Point<float> farCorner (juce::Component& page, ui::EditorArtboard& board)
    {
        // Maps the page's bottom right corner into the board's coordinates. That one point depends
        // on both the scale and the offset, so it shows where the page really ended up.
        return board.getLocalPoint (&page, juce::Point<float> ((float) page.getWidth(), (float) page.getHeight()));
    }
};
} // namespace

TEST_F (ClassicPages, TheMainSlotOpensTheR34PageInsetByItsMargin)
{
    auto& board = artboard();
    board.openMainPanel();
    auto* slot = overlayIn<ui::ClassicMainOverlay> (ArtboardPage::classicMain);
    ASSERT_NE (slot, nullptr);
    auto* backdrop = slot->getParentComponent();
    ASSERT_NE (backdrop, nullptr);
    EXPECT_EQ (backdrop->getComponentID(), "main.overlay");
    EXPECT_TRUE (backdrop->isOpaque());
    EXPECT_EQ (backdrop->getBounds(), board.getLocalBounds());
    auto& page = slot->getPage();
    EXPECT_EQ (page.getComponentID(), "r34.main.page");
    // Taking 12 off each side of the 2016 by 1206 board leaves 1992 by 1182 for the page to be
    // centred in.
    const auto expected = ui::centredPageTransform (board.getLocalBounds().reduced (12), 1536, 773);
    EXPECT_EQ (farCorner (page, board), juce::Point<float> (1536.0f, 773.0f).transformedBy (expected));
    saveSnapshotIfAsked (backdrop->createComponentSnapshot (backdrop->getLocalBounds()), "QUORVANE_SNAPSHOT_DIR",
                         "editor-r34-main-page.png");

    // Changed on the page and read from the slot, so the overlay must report the page's current
    // view. This has to happen before the effects open, since that empties the main slot.
    page.setEnvelopeView (4);
    EXPECT_EQ (slot->getEnvelopeView(), 4);
    board.openEffects();
    EXPECT_EQ (overlayIn<ui::ClassicMainOverlay> (ArtboardPage::classicMain), nullptr);
    EXPECT_NE (overlayIn<ui::ClassicEffectsOverlay> (ArtboardPage::classicEffects), nullptr);
}

TEST_F (ClassicPages, TheEffectsSlotOpensTheR30PageOnTheProcessorsRackOrder)
{
    auto& board = artboard();
    // Set before the page opens, to show that a new page begins with the processor's order and not
    // with a default one.
    processor.setRackOrder ({ 1, 0, 4, 3, 2 });
    board.openEffects();
    auto* slot = overlayIn<ui::ClassicEffectsOverlay> (ArtboardPage::classicEffects);
    ASSERT_NE (slot, nullptr);
    ASSERT_NE (slot->getParentComponent(), nullptr);
    EXPECT_EQ (slot->getParentComponent()->getComponentID(), "effects.overlay");
    EXPECT_TRUE (slot->getParentComponent()->isOpaque());
    auto& page = slot->getPage();
    // Unlike the main page, this one is centred in the whole board, with no margin.
    const auto expected = ui::centredPageTransform (board.getLocalBounds(), 1536, 1000);
    EXPECT_EQ (farCorner (page, board), juce::Point<float> (1536.0f, 1000.0f).transformedBy (expected));
    EXPECT_EQ (ui::r30::test::moduleLefts (page), ui::r30::test::leftsFor ({ 1, 0, 4, 3, 2 }));

    // A preset's order reaches the page on the next tick; the page's order reaches the processor.
    processor.setRackOrder ({ 4, 3, 2, 1, 0 });
    // Runs the tick by hand, so the test need not wait for a timer.
    board.refreshTick();
    EXPECT_EQ (ui::r30::test::moduleLefts (page), ui::r30::test::leftsFor ({ 4, 3, 2, 1, 0 }));
    // Calls the callback directly in place of a reordering by the user.
    page.onRackOrderChanged ({ 0, 1, 2, 3, 4 });
    EXPECT_EQ (processor.getRackOrder(), (std::array<std::uint8_t, 5> { 0, 1, 2, 3, 4 }));
}
} // namespace tarvelo::test

namespace tarvelo::test
{
TEST (ClassicMainOverlay, DisplaySettersReachThePage)
{
    ui::ControlEnvironment environment;
    ui::ClassicMainOverlay overlay (environment);
    auto& page = overlay.getPage();
    overlay.setPresetName ("Keys / Glass");
    // The right level lies above the range on purpose: the meter must show 1.0 for 2.0, while 0.25
    // passes unchanged.
    overlay.setMeterLevels (0.25f, 2.0f);
    overlay.setOneNoteStatus (true, "Dark", "E Minor");
    auto* label = dynamic_cast<juce::Label*> (page.findComponentBySourceId ("r34-83320823fc21b1022d887e57"));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "Keys / Glass");
    auto* right = dynamic_cast<ui::r34::Meter*> (page.findComponentBySourceId ("r34-da1b8f960b9361fe5659da53"));
    ASSERT_NE (right, nullptr);
    EXPECT_EQ (right->getLevel(), 1.0f);
    EXPECT_EQ (overlay.meterLevels()[0], 0.25f); // the stand-in still records it
    EXPECT_TRUE (overlay.showsOneNoteOn());
    auto* oneNote = dynamic_cast<juce::TextButton*> (page.findChildWithID ("one.note.enable"));
    ASSERT_NE (oneNote, nullptr);
    // The two escaped bytes are the UTF-8 form of a middle dot, hence fromUTF8. The space after
    // them also ends the second escape, which would otherwise take in any hexadecimal digit that
    // follows.
    EXPECT_EQ (oneNote->getButtonText(), juce::String::fromUTF8 ("ONE NOTE \xc2\xb7 ON"));
}
} // namespace tarvelo::test
