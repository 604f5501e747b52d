/*
 * Runs the page overlays inside a real editor window joined to its processor. The tests open or
 * construct the editor through the fixture, fetch a page's overlay with slotIn, call the page's
 * callbacks directly instead of clicking on artwork, and then look for the effect in the
 * processor, the artboard or the page itself. Navigation needs the message queue pumped after a
 * callback or key press before the artboard is checked. The fixture's editor and processor are the
 * state that the tests and helpers share.
 */
#include "editor/ClassicPageOverlays.h"
#include "editor/MatrixPageOverlay.h"
#include "editor/ProductionOverlay.h"
#include "editor/lfo/LfoPanel.h"
#include "editor/onenote/OneNoteActions.h"
#include "editor/routing/RoutingPage.h"
#include "editor/window/EditorWindowFixture.h"
#include "engine/notes/ArpSettings.h"

#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"

namespace tarvelo::test
{
namespace
{
using ui::ArtboardPage;
using Openings = std::vector<ArtboardPage>;

class RealPageCallbacks : public EditorWindowFixture
{
protected:
    // The dynamic_cast gives null both when the page holds no component and when it holds one of
    // another type, so a single null check proves that the page is open and that the expected
    // class fills it.
    template <typename Slot>
    Slot* slotIn (ArtboardPage page)
    {
        return dynamic_cast<Slot*> (editor->getArtboard().pageIn (page));
    }

    // Hands Escape straight to the overlay, so keyboard focus plays no part, then pumps messages
    // so that callers see the page change finished. A failed ASSERT leaves only this helper, not
    // the calling test.
    void pressEscapeOn (ArtboardPage page)
    {
        auto* overlay = editor->getArtboard().overlayOf (page);
        ASSERT_NE (overlay, nullptr) << int (page);
        EXPECT_TRUE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        pumpPendingMessages();
    }
};
} // namespace

TEST_F (RealPageCallbacks, TheStoredPageOpensTheRealPages)
{
    struct Case
    {
        int page;
        // Holds the whole sequence of openings, not just the final page. Stored pages 2 and 3
        // expect the production main page first and their own page second, so a missing,
        // additional or reordered opening fails.
        Openings openings;
        ArtboardPage open;
    };
    const Case cases[] {
        { 0, { ArtboardPage::productionMain }, ArtboardPage::productionMain },
        { 1, { ArtboardPage::productionEffects }, ArtboardPage::productionEffects },
        { 2, { ArtboardPage::productionMain, ArtboardPage::modMatrix }, ArtboardPage::modMatrix },
        { 3, { ArtboardPage::productionMain, ArtboardPage::routing }, ArtboardPage::routing },
    };
    for (const auto& c : cases)
    {
        // The view has to be stored before open(), because the opening editor is what turns the
        // stored page number into pages.
        storeView (c.page, 1210);
        auto& artboard = open().getArtboard();
        const auto name = "editor-stored-page-" + juce::String (c.page) + ".png";
        saveSnapshotIfAsked (editor->createComponentSnapshot (editor->getLocalBounds()), "QUORVANE_SNAPSHOT_DIR", name.toRawUTF8());
        EXPECT_EQ (artboard.getOpenings(), c.openings) << "page " << c.page;
        EXPECT_TRUE (artboard.isOpen (c.open)) << "page " << c.page;
        if (c.page == 0)
            EXPECT_NE (slotIn<ui::ProductionOverlay> (ArtboardPage::productionMain), nullptr);
        if (c.page == 1)
            EXPECT_NE (slotIn<ui::ProductionEffectsOverlay> (ArtboardPage::productionEffects), nullptr);
        if (c.page == 3)
            EXPECT_NE (slotIn<ui::RoutingPage> (ArtboardPage::routing), nullptr);
        if (c.page == 2)
        {
            // Page 2 gets a longer check because it lies over the main page: the matrix must use
            // the production layout, share the artboard's selected source, and uncover the main
            // page when Escape closes it.
            auto* matrix = slotIn<ui::MatrixPageOverlay> (ArtboardPage::modMatrix);
            ASSERT_NE (matrix, nullptr);
            EXPECT_TRUE (matrix->getPage().isProductionLayout());
            EXPECT_EQ (matrix->getPage().getSelectedSource(), artboard.getSelectedModSource());
            EXPECT_TRUE (matrix->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
            pumpPendingMessages();
            EXPECT_FALSE (artboard.isOpen (ArtboardPage::modMatrix)) << "Escape closes the matrix page";
            EXPECT_NE (slotIn<ui::ProductionOverlay> (ArtboardPage::productionMain), nullptr) << "back to the r73 main page";
        }
        // Destroys this case's editor so that the next turn of the loop opens a new one from its
        // own stored page. The artboard reference above ends with it.
        editor.reset();
    }
}

TEST_F (RealPageCallbacks, TheR73MainPagesCallbacksReachTheProcessorAndComeBackToThePage)
{
    open();
    auto* slot = slotIn<ui::ProductionOverlay> (ArtboardPage::productionMain);
    ASSERT_NE (slot, nullptr);
    auto& page = slot->getPage();
    // Checks that the callbacks are connected before any of them is called. Several, such as the
    // arpeggiator rate and LFO shape ones, are checked for presence only and are not called below.
    ASSERT_TRUE (page.onArpeggiatorChange && page.onArpeggiatorRate && page.onArpeggiatorRateGesture && page.onPitchWheel
                 && page.onModWheel && page.onOneNoteAction && page.onPresetAction && page.onLfoBankChanged
                 && page.onEnvelopeViewChanged && page.canEditLfoShape && page.onLfoShapeEdited && page.onLfoShapeMenu);

    page.onArpeggiatorChange ("enabled", 1);
    page.onArpeggiatorChange ("mode", 4);
    // Both changes are read from one encoded word after the second call, so this also shows that
    // setting the mode to 4 did not lose the enabled flag set before it.
    const auto settings = dsp::ArpSettings::decode (processor.getArpeggiatorWord());
    EXPECT_TRUE (settings.enabled);
    EXPECT_EQ (settings.mode, 4);
    EXPECT_EQ (slot->arpeggiatorState().mode, 4) << "pushed back through the slot";

    // 0.75 has an exact binary value, so the float can be compared with plain equality after its
    // trip to the processor.
    page.onPitchWheel (0.75f);
    EXPECT_EQ (processor.getPitchBendPosition(), 0.75f);

    // One bank change has to arrive in two places: the LFO panel, which shows the selection, and
    // the processor's view state, which holds it apart from the editor.
    page.onLfoBankChanged (2);
    EXPECT_EQ (editor->getArtboard().getLfoPanel()->getSelectedLfo(), 2);
    EXPECT_EQ (processor.getViewState().lfoBank, 2);

    ASSERT_NE (editor->getArtboard().getOneNoteActions(), nullptr);
    // The mood is read first and only compared for difference, so the test does not depend on
    // which mood the engine starts with or on their order.
    const auto mood = processor.getOneNote().getMood();
    page.onOneNoteAction ("next-mood", nullptr);
    EXPECT_NE (processor.getOneNote().getMood(), mood);

    page.onPresetAction ("previous", nullptr); // steps through the factory presets, whatever is installed
    // Nothing is checked about the preset step; the test passes here as long as the callback
    // returns normally.
    SUCCEED();
}

TEST_F (RealPageCallbacks, TheR73EffectsPageStoresItsRackOrderAndGoesBackOnEscape)
{
    open().getArtboard().openProductionEffects();
    auto* slot = slotIn<ui::ProductionEffectsOverlay> (ArtboardPage::productionEffects);
    ASSERT_NE (slot, nullptr);
    auto& page = slot->getPage();
    ASSERT_TRUE (page.onRackOrderChanged && page.onOneNoteAction && page.onPresetAction && page.onPitchWheel && page.onModWheel);
    // Each value from 0 to 4 occurs once, with the first two swapped and the last three reversed,
    // so a rack order left in ascending sequence would not match.
    const std::array<std::uint8_t, 5> order { 1, 0, 4, 3, 2 };
    page.onRackOrderChanged (order);
    EXPECT_EQ (processor.getRackOrder(), order);
    page.onModWheel (0.25f);
    EXPECT_EQ (processor.getPerformanceModWheel(), 0.25f);

    // Escape is pressed twice in a row: the first press leads from the effects page to the main
    // page, and the second must leave the main page where it is.
    pressEscapeOn (ArtboardPage::productionEffects);
    EXPECT_NE (slotIn<ui::ProductionOverlay> (ArtboardPage::productionMain), nullptr);
    pressEscapeOn (ArtboardPage::productionMain);
    EXPECT_NE (slotIn<ui::ProductionOverlay> (ArtboardPage::productionMain), nullptr) << "Escape on the r73 main page does nothing";
}

TEST_F (RealPageCallbacks, TheEarlierPagesOpenFromTheirArtworkCodesAndEscape)
{
    // Uses construct() rather than open() because the test sets up the artboard itself: the
    // classic pages are installed and the processor is set as the model before openMainPanel()
    // asks for a page.
    auto& artboard = construct().getArtboard();
    ui::installClassicPages (artboard);
    artboard.setUiModel (&processor);
    artboard.openMainPanel();
    auto* main = slotIn<ui::ClassicMainOverlay> (ArtboardPage::classicMain);
    ASSERT_NE (main, nullptr);
    ASSERT_TRUE (main->getPage().onOneNoteAction && main->getPage().onPresetAction && main->getPage().onLfoBankChanged
                 && main->getPage().onLfoShapeEditRequest && main->getPage().onLfoShapeEdited && main->getPage().onLfoPresetMenu);
    main->getPage().onLfoBankChanged (1);
    EXPECT_EQ (artboard.getLfoPanel()->getSelectedLfo(), 1);

    // The artwork code stands in for a click on the page. The effects overlay can be looked up
    // only after the pump, once the page change has taken place.
    main->getPage().onNavigate ("ART-005");
    pumpPendingMessages();
    auto* effects = slotIn<ui::ClassicEffectsOverlay> (ArtboardPage::classicEffects);
    ASSERT_NE (effects, nullptr);
    const std::array<std::uint8_t, 5> order { 0, 1, 2, 3, 4 };
    effects->getPage().onRackOrderChanged (order);
    EXPECT_EQ (processor.getRackOrder(), order);

    pressEscapeOn (ArtboardPage::classicEffects); // came from the r34 page: back to it
    ASSERT_NE (slotIn<ui::ClassicMainOverlay> (ArtboardPage::classicMain), nullptr);
    pressEscapeOn (ArtboardPage::classicMain);
    EXPECT_FALSE (artboard.isOpen (ArtboardPage::classicMain));

    // The classic main page was closed just above, and the effects page is now opened directly.
    // ART-018 therefore has to open the main page itself and cannot rely on one left open
    // underneath.
    artboard.openEffects();
    slotIn<ui::ClassicEffectsOverlay> (ArtboardPage::classicEffects)->getPage().onNavigate ("ART-018");
    pumpPendingMessages();
    EXPECT_NE (slotIn<ui::ClassicMainOverlay> (ArtboardPage::classicMain), nullptr) << "ART-018 opens the main page";
    slotIn<ui::ClassicMainOverlay> (ArtboardPage::classicMain)->getPage().onNavigate ("ART-008");
    pumpPendingMessages();
    // Both states are checked because ART-008 must replace the classic main page, not put the
    // matrix over it.
    EXPECT_TRUE (artboard.isOpen (ArtboardPage::modMatrix));
    EXPECT_FALSE (artboard.isOpen (ArtboardPage::classicMain));
}
} // namespace tarvelo::test
