/*
 * Checks which page the artboard shows after an opener, Escape, an artwork code or a request from
 * the matrix page, and how that page is placed, parented and closed. Openers act at once, while
 * requests made by a page are posted, so those tests pump the message queue before asking
 * openPage() for the result. In between, the page or the whole artboard may go away, and several
 * tests pin down what happens then. A board that has opened a production page stays in production
 * mode, which changes the scale, overlay and target of later pages; tests that need the classic
 * behaviour therefore start from a new board.
 */
#include "editor/artboard/ArtboardFixture.h"

#include "editor/envelope/EnvelopePanel.h"
#include "editor/lfo/LfoPanel.h"
#include "editor/navigation/PagePlacement.h"
#include "support/MessagePump.h"

#include <optional>

namespace tarvelo::ui::test
{
namespace
{
using tarvelo::test::pumpPendingMessages;

// Pairs an opener with the page it leads to on a board that has not been in production mode. For
// openEffects a production board gives another page, which the test has to allow for.
struct Opener
{
    const char* name;
    std::function<void (EditorArtboard&)> open;
    ArtboardPage page;
};

// EveryOpenerFromEveryOpenPage lists these entries by index, so a new one must be added there too.
// The lambdas give the openers one signature; the matrix opener takes a row, and -1 asks for none.
const Opener kOpeners[] {
    { "openProductionPanel", [] (EditorArtboard& a) { a.openProductionPanel(); }, ArtboardPage::productionMain },
    { "openProductionEffects", [] (EditorArtboard& a) { a.openProductionEffects(); }, ArtboardPage::productionEffects },
    { "openMainPanel", [] (EditorArtboard& a) { a.openMainPanel(); }, ArtboardPage::classicMain },
    { "openEffects", [] (EditorArtboard& a) { a.openEffects(); }, ArtboardPage::classicEffects },
    { "openModMatrix", [] (EditorArtboard& a) { a.openModMatrix (-1); }, ArtboardPage::modMatrix },
    { "openRoutingPage", [] (EditorArtboard& a) { a.openRoutingPage(); }, ArtboardPage::routing },
};

// openPage() looks through this list, so a page left out of it would never be seen as open.
constexpr ArtboardPage kAllPages[] { ArtboardPage::productionMain, ArtboardPage::productionEffects, ArtboardPage::modMatrix,
                                     ArtboardPage::routing,        ArtboardPage::classicMain,       ArtboardPage::classicEffects };

bool isProductionPage (ArtboardPage page)
{
    return page == ArtboardPage::productionMain || page == ArtboardPage::productionEffects;
}

// The matrix and routing pages leave the board's other children usable; the remaining pages switch
// them off while open.
bool disablesChildren (ArtboardPage page) { return page != ArtboardPage::modMatrix && page != ArtboardPage::routing; }

// Where the far corner of a page lands on the production-sized (1536 x 872) artboard.
juce::Point<float> expectedCorner (ArtboardPage page, bool production)
{
    // The corner is the page's offset plus its scaled size, so one point depends on both. The
    // numbers hold only for the board that productionSizedArtboard() makes.
    switch (page)
    {
        case ArtboardPage::productionMain:
        case ArtboardPage::productionEffects: return { 1536.0f, 872.0f };
        // The scale is 1512 / 1536, the board's width less 12 units on each side, so the right
        // edge falls at 1536 - 12 = 1524.
        case ArtboardPage::classicMain: return { 1524.0f, 816.4609375f };  // scale 0.984375 inside the 12-unit margin
        // A width of 1536 scaled by 0.872 is 1339.392. Centring leaves 98.304 on each side, and
        // 98.304 + 1339.392 = 1437.696.
        case ArtboardPage::classicEffects: return { 1437.696f, 872.0f }; // scale 0.872, centred
        // The same page is placed differently by mode; outside production its corner lies to the
        // right of the board's 1536 units.
        case ArtboardPage::modMatrix: return production ? juce::Point<float> { 1440.0f, 821.76f } : juce::Point<float> { 1952.0f, 812.0f };
        case ArtboardPage::routing: return production ? juce::Point<float> { 1440.0f, 822.0f } : juce::Point<float> { 1536.0f, 872.0f };
    }
    return {};
}

class PageNavigation : public ArtboardFixture
{
protected:
    // A new board each time, so no earlier production page affects the result, at the size that
    // expectedCorner assumes.
    std::unique_ptr<EditorArtboard> productionSizedArtboard()
    {
        auto made = makeArtboard();
        made->setBounds (0, 0, 1536, 872);
        return made;
    }

    // The slot must hold a page of this type. A gtest ASSERT returns from its function without a
    // value, so a helper that returns a reference can only use EXPECT.
    template <typename Page>
    Page& pageOf (ArtboardPage slot)
    {
        auto* page = dynamic_cast<Page*> (artboard->pageIn (slot));
        EXPECT_NE (page, nullptr) << int (slot);
        return *page;
    }

    // The one open page; none when several or none are open.
    static std::optional<ArtboardPage> openPage (const EditorArtboard& board)
    {
        std::optional<ArtboardPage> open;
        for (auto page : kAllPages)
            if (board.isOpen (page))
            {
                // A second open page ends the search with an empty result, so a test that expects
                // one particular page also proves that it is open alone.
                if (open)
                    return std::nullopt;
                open = page;
            }
        return open;
    }

    void pressEscapeOn (ArtboardPage slot)
    {
        // The key goes straight to the overlay, so keyboard focus plays no part. A failed ASSERT
        // leaves just this helper, not the test that called it.
        auto* overlay = artboard->overlayOf (slot);
        ASSERT_NE (overlay, nullptr);
        // Expects the key to be consumed on each page this is used for, even on the r73 main page,
        // where nothing else happens.
        EXPECT_TRUE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
        pumpPendingMessages();
    }
};
} // namespace

//============================================================================== state machine

TEST_F (PageNavigation, EveryOpenerFromEveryOpenPage)
{
    // Seven starting points, null standing for no page, times six openers make 42 combinations.
    // The cast gives the braced list one element type, which a bare nullptr would not allow.
    for (const auto* from : { (const Opener*) nullptr, &kOpeners[0], &kOpeners[1], &kOpeners[2], &kOpeners[3], &kOpeners[4], &kOpeners[5] })
        for (const auto& opener : kOpeners)
        {
            const auto label = juce::String (from != nullptr ? from->name : "nothing") + " then " + opener.name;
            auto board = productionSizedArtboard();
            // Two probes, one enabled and one disabled, added before any page opens so that
            // opening affects them. Declared after the board, they are destroyed first and leave
            // it by themselves.
            juce::Component plain, off;
            off.setEnabled (false);
            board->addAndMakeVisible (plain);
            board->addAndMakeVisible (off);
            if (from != nullptr)
                from->open (*board);
            // Production mode sticks: having opened an r73 page first is enough, even when the
            // second opener is a classic one.
            const auto production = (from != nullptr && isProductionPage (from->page)) || isProductionPage (opener.page);
            const auto reopening = from != nullptr && from->page == opener.page;
            // Read before the second open, so that the page found afterwards can be compared with
            // it.
            auto* pageBefore = reopening ? board->pageIn (opener.page) : nullptr;
            const auto openingsBefore = board->getOpenings().size();

            opener.open (*board);
            // The one redirected case: openProductionPanel followed by openEffects must end on the
            // r73 effects page, not on the r30 one.
            const auto expected = opener.page == ArtboardPage::classicEffects && production ? ArtboardPage::productionEffects : opener.page;
            EXPECT_EQ (openPage (*board), std::optional (expected)) << label;
            EXPECT_EQ (board->wasProductionPageOpened(), production) << label;
            auto* page = board->pageIn (expected);
            ASSERT_NE (page, nullptr) << label;
            if (reopening && expected == opener.page)
            {
                EXPECT_EQ (page, pageBefore) << label << ": reopening changes nothing";
                EXPECT_EQ (board->getOpenings().size(), openingsBefore) << label;
            }

            // The overlay and the page's parent.
            auto* overlay = board->overlayOf (expected);
            // With an overlay the page is a child of the overlay, which covers the whole board;
            // without one the page hangs directly on the board. Whether there is one depends on
            // the mode as well as the page.
            if (hasOverlay (expected, production))
            {
                ASSERT_NE (overlay, nullptr) << label;
                EXPECT_EQ (overlay->getComponentID(), juce::String (pageSlot (expected).overlayId)) << label;
                EXPECT_EQ (overlay->getParentComponent(), board.get()) << label;
                EXPECT_EQ (overlay->getBounds(), board->getLocalBounds()) << label;
                EXPECT_EQ (page->getParentComponent(), overlay) << label;
            }
            else
            {
                EXPECT_EQ (overlay, nullptr) << label;
                EXPECT_EQ (page->getParentComponent(), board.get()) << label;
            }
            if (expected == ArtboardPage::routing)
                EXPECT_EQ (page->getComponentID(), "quorvane.routing.page") << label;

            // The page transform: the page's far corner in artboard units.
            const auto corner = board->getLocalPoint (page, juce::Point<float> ((float) page->getWidth(), (float) page->getHeight()));
            // The corner was converted from the page's own space to the board's, through the
            // overlay if there is one, so a wrong scale or a wrong offset moves it away from this
            // point.
            const auto wanted = expectedCorner (expected, production);
            EXPECT_NEAR (corner.x, wanted.x, 0.01f) << label;
            EXPECT_NEAR (corner.y, wanted.y, 0.01f) << label;

            // The children disabled while it is open, and what closing gives back.
            EXPECT_EQ (plain.isEnabled(), ! disablesChildren (expected)) << label;
            EXPECT_FALSE (off.isEnabled()) << label;
            // The menu layer keeps working on every page, including those that disable the other
            // children.
            EXPECT_TRUE (board->getMenuLayer().isEnabled()) << label;
            // All four closers run whichever page is open, so those with nothing to close must
            // leave the outcome alone.
            board->closeProductionPanel();
            board->closeMainPanel();
            board->closeEffects();
            board->closeModMatrix();
            EXPECT_TRUE (plain.isEnabled()) << label;
            // Closing gives back the state from before the opening. Enabling all children instead
            // would turn this one on.
            EXPECT_FALSE (off.isEnabled()) << label << ": disabled before, disabled after";
            EXPECT_EQ (board->overlayOf (expected), nullptr) << label;
        }
}

TEST_F (PageNavigation, AChildDeletedWhileAPageIsOpenIsNotTouchedOnClose)
{
    auto doomed = std::make_unique<juce::Component>();
    artboard->addAndMakeVisible (*doomed);
    artboard->openMainPanel();
    EXPECT_FALSE (doomed->isEnabled());
    // The artboard disabled this child while opening and would enable it again on closing.
    // Deleting it in between means the close must notice that it is gone and skip it.
    doomed.reset();
    artboard->closeMainPanel();
    EXPECT_FALSE (artboard->isOpen (ArtboardPage::classicMain));
}

//==================================================================================== Escape

TEST_F (PageNavigation, EscapeOnEachPage)
{
    // Opened directly, with no main page before it, so the main page that Escape leads to is not
    // simply the previous one.
    artboard->openProductionEffects();
    pressEscapeOn (ArtboardPage::productionEffects);
    EXPECT_EQ (openPage (*artboard), std::optional (ArtboardPage::productionMain)) << "r73 effects: back to the r73 main page";

    auto* main = artboard->pageIn (ArtboardPage::productionMain);
    pressEscapeOn (ArtboardPage::productionMain);
    EXPECT_EQ (artboard->pageIn (ArtboardPage::productionMain), main) << "r73 main: nothing happens";

    auto classic = makeArtboard();
    // Needs a board that never was in production mode. The old one moves into the local variable
    // and lives on to the end of the test.
    artboard.swap (classic);
    artboard->openMainPanel();
    pressEscapeOn (ArtboardPage::classicMain);
    EXPECT_EQ (openPage (*artboard), std::nullopt) << "r34: the page closes";

    artboard->openEffects(); // not from a main page: "ART-019" only closes
    pressEscapeOn (ArtboardPage::classicEffects);
    EXPECT_EQ (openPage (*artboard), std::nullopt);

    artboard->openMainPanel();
    artboard->openEffects(); // from the r34 page: "ART-018" goes back to it
    pressEscapeOn (ArtboardPage::classicEffects);
    EXPECT_EQ (openPage (*artboard), std::optional (ArtboardPage::classicMain));
}

TEST_F (PageNavigation, TheProductionMatrixOverlayHasNoEscape)
{
    artboard->openProductionPanel();
    artboard->openModMatrix (-1);
    auto* overlay = artboard->overlayOf (ArtboardPage::modMatrix);
    ASSERT_NE (overlay, nullptr);
    // Calls the overlay directly because pressEscapeOn expects the key to be consumed. Here it is
    // not, so JUCE may offer it to the components further up.
    EXPECT_FALSE (overlay->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
}

//============================================================================= artwork codes

TEST_F (PageNavigation, ArtworkCodesPerPage)
{
    // The expanded editors belong to the envelope and LFO panels and are not pages, so a row
    // states them separately. For none, neither may be open.
    enum class Editor
    {
        none,
        envelope,
        lfo
    };
    struct Case
    {
        // The page that receives the code. An empty after means that no page is left open.
        ArtboardPage page;
        const char* code;
        std::optional<ArtboardPage> after;
        Editor editor;
    };
    constexpr auto r73Main = ArtboardPage::productionMain, r34Main = ArtboardPage::classicMain;
    constexpr auto r73Effects = ArtboardPage::productionEffects, r30Effects = ArtboardPage::classicEffects;
    constexpr auto matrix = ArtboardPage::modMatrix;
    const std::optional<ArtboardPage> nothing;
    // A code means something different on each page: ART-005 opens the effects from a main page,
    // keeps the r73 effects page open and closes the r30 one. The editor codes ART-006 and ART-007
    // leave the r73 main page open but close the r34 page. A code with no action of its own
    // differs too: ART-021 leaves the r73 main page as it is, while ART-099 closes the r34 page.
    const Case cases[] {
        { r73Main, "ART-003", r73Main, Editor::none },
        { r73Main, "ART-004", r73Main, Editor::none },
        { r73Main, "ART-005", r73Effects, Editor::none },
        { r73Main, "ART-006", r73Main, Editor::envelope },
        { r73Main, "ART-007", r73Main, Editor::lfo },
        { r73Main, "ART-008", matrix, Editor::none },
        { r73Main, "ART-009", matrix, Editor::none },
        { r73Main, "ART-021", r73Main, Editor::none },
        { r34Main, "ART-003", r34Main, Editor::none },
        { r34Main, "ART-005", r30Effects, Editor::none },
        { r34Main, "ART-004", nothing, Editor::none },
        { r34Main, "ART-006", nothing, Editor::envelope },
        { r34Main, "ART-007", nothing, Editor::lfo },
        { r34Main, "ART-008", matrix, Editor::none },
        { r34Main, "ART-009", matrix, Editor::none },
        { r34Main, "ART-099", nothing, Editor::none },
        { r73Effects, "ART-005", r73Effects, Editor::none },
        { r73Effects, "ART-003", r73Main, Editor::none },
        { r73Effects, "ART-008", matrix, Editor::none },
        { r73Effects, "ART-009", matrix, Editor::none },
        { r73Effects, "ART-006", r73Effects, Editor::none },
        { r30Effects, "ART-020", r30Effects, Editor::none },
        { r30Effects, "ART-018", r34Main, Editor::none },
        { r30Effects, "ART-019", nothing, Editor::none },
        { r30Effects, "ART-021", nothing, Editor::envelope },
        { r30Effects, "ART-022", nothing, Editor::lfo },
        { r30Effects, "ART-023", matrix, Editor::none },
        { r30Effects, "ART-005", nothing, Editor::none },
    };
    for (const auto& c : cases)
    {
        const auto label = juce::String (int (c.page)) + " " + c.code;
        // A new board for each row, or the production mode of the first rows would carry over to
        // the classic ones.
        artboard = makeArtboard();
        const auto opener = std::find_if (std::begin (kOpeners), std::end (kOpeners), [&] (const Opener& o) { return o.page == c.page; });
        opener->open (*artboard);
        auto* page = artboard->pageIn (c.page);
        // Set on the page before the code is sent, so the check at the end of the loop can tell
        // that the LFO editor opened on the page's bank.
        page->setLfoBank (2);
        // The callback has a different name depending on the page type, so the type is found by
        // casting. What remains for the last branch is the r30 effects page.
        if (auto* r73 = dynamic_cast<ProductionMainStandIn*> (page))
            r73->onArtworkAction (c.code);
        else if (auto* effects = dynamic_cast<ProductionEffectsStandIn*> (page))
            effects->onArtworkAction (c.code);
        else if (auto* r34 = dynamic_cast<ClassicMainStandIn*> (page))
            r34->onNavigate (c.code);
        else
            pageOf<ClassicEffectsStandIn> (c.page).onNavigate (c.code);
        // The callback merely posts the request, so it can return to its page before that page is
        // replaced.
        EXPECT_EQ (artboard->pageIn (c.page), page) << label << ": nothing before the message arrives";

        pumpPendingMessages();
        EXPECT_EQ (openPage (*artboard), c.after) << label;
        // Compares the page object as well as its slot, so closing the page and opening another of
        // its kind would not pass.
        if (c.after == c.page)
            EXPECT_EQ (artboard->pageIn (c.page), page) << label << ": the same page";
        auto* envelope = artboard->getEnvelopePanel();
        auto* lfo = artboard->getLfoPanel();
        ASSERT_NE (envelope, nullptr);
        ASSERT_NE (lfo, nullptr);
        EXPECT_EQ (envelope->getExpandedChild() != nullptr, c.editor == Editor::envelope) << label;
        EXPECT_EQ (lfo->getExpanded() != nullptr, c.editor == Editor::lfo) << label;
        if (c.editor == Editor::lfo && c.page != r30Effects)
            EXPECT_EQ (lfo->getSelectedLfo(), 2) << label << ": the page's LFO bank";
    }
}

TEST_F (PageNavigation, ACodePostedJustBeforeItsPageWasReplacedIsDropped)
{
    artboard->openProductionPanel();
    pageOf<ProductionMainStandIn> (ArtboardPage::productionMain).onArtworkAction ("ART-008");
    // Replaces the page after it has posted its request but before the message is handled. If the
    // request were still obeyed, the matrix would be open instead.
    artboard->openRoutingPage();
    pumpPendingMessages();
    EXPECT_EQ (openPage (*artboard), std::optional (ArtboardPage::routing));

    // A new page of the same kind in the slot is not the one that asked.
    auto classic = makeArtboard();
    artboard.swap (classic);
    artboard->openMainPanel();
    pageOf<ClassicMainStandIn> (ArtboardPage::classicMain).onNavigate ("ART-005");
    // Closing and reopening puts another page object in the same slot while the first one's
    // request is still queued.
    artboard->closeMainPanel();
    artboard->openMainPanel();
    pumpPendingMessages();
    // A request matched by slot alone would be accepted here, and ART-005 would have opened the
    // effects page.
    EXPECT_EQ (openPage (*artboard), std::optional (ArtboardPage::classicMain));

    // The message outlives both the page and the artboard, so its handler has to find out that
    // they are gone before using them.
    pageOf<ClassicMainStandIn> (ArtboardPage::classicMain).onNavigate ("ART-005");
    artboard.reset();
    pumpPendingMessages(); // the artboard is gone: nothing happens
}

TEST_F (PageNavigation, TheMatrixArtworkReplacesTheMainPageAndClosingItBringsItBackAsItWas)
{
    artboard->openProductionPanel();
    auto& main = pageOf<ProductionMainStandIn> (ArtboardPage::productionMain);
    // Both views are given their own values before leaving, so the page that comes back can be
    // checked for them.
    main.setEnvelopeView (3);
    main.setLfoBank (2);
    main.onArtworkAction ("ART-008");
    pumpPendingMessages();
    EXPECT_EQ (openPage (*artboard), std::optional (ArtboardPage::modMatrix));
    EXPECT_TRUE (artboard->getMatrixButton().isActive());

    // Closing from inside the page is posted like the artwork codes, which is why the matrix is
    // still open right after the call.
    pageOf<MatrixStandIn> (ArtboardPage::modMatrix).onClose();
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::modMatrix)) << "posted";
    pumpPendingMessages();
    EXPECT_EQ (openPage (*artboard), std::optional (ArtboardPage::productionMain));
    // The main page is fetched again because the earlier reference belongs to the page that the
    // matrix replaced.
    EXPECT_EQ (artboard->pageIn (ArtboardPage::productionMain)->getEnvelopeView(), 3);
    EXPECT_EQ (artboard->pageIn (ArtboardPage::productionMain)->getLfoBank(), 2);
    EXPECT_FALSE (artboard->getMatrixButton().isActive());
}

//=============================================================================== matrix page

TEST_F (PageNavigation, AnOpenMatrixPageOnlyFocusesTheRequestedRow)
{
    artboard->openModMatrix (-1);
    auto& matrix = pageOf<MatrixStandIn> (ArtboardPage::modMatrix);
    EXPECT_EQ (matrix.getFocusedRow(), -1);
    EXPECT_EQ (matrix.getSelectedSource(), artboard->getSelectedModSource());
    const auto openings = artboard->getOpenings().size();
    artboard->openModMatrix (5);
    EXPECT_EQ (artboard->pageIn (ArtboardPage::modMatrix), &matrix);
    EXPECT_EQ (matrix.getFocusedRow(), 5);
    // The first call came from opening the page with -1, the second from asking for row 5. No new
    // opening is recorded for it.
    EXPECT_EQ (matrix.focusCount(), 2);
    EXPECT_EQ (artboard->getOpenings().size(), openings);
}

TEST_F (PageNavigation, TheMatrixPagesSourceChoiceGoesThroughTheArtboard)
{
    artboard->openModMatrix (-1);
    auto& matrix = pageOf<MatrixStandIn> (ArtboardPage::modMatrix);
    const auto current = artboard->getSelectedModSource();
    // Choosing the current source again and passing an index that is not accepted, 19 or -1, must
    // leave the selection alone.
    for (auto ignored : { current, 19, -1 })
    {
        matrix.onSelectedSourceChanged (ignored);
        EXPECT_EQ (artboard->getSelectedModSource(), current) << ignored;
    }
    matrix.onSelectedSourceChanged (4);
    EXPECT_EQ (artboard->getSelectedModSource(), 4);
    // The page only reports the choice; the artboard selects the source and hands it back, so both
    // must agree on 4.
    EXPECT_EQ (matrix.getSelectedSource(), 4);
}

TEST_F (PageNavigation, TheUtilityEnvelopeRequestClosesTheMatrixAndOpensTheEnvelopeEditorOnBankZero)
{
    artboard->openProductionPanel();
    artboard->openModMatrix (-1);
    auto* envelope = artboard->getEnvelopePanel();
    ASSERT_NE (envelope, nullptr);
    // Starts on bank 1 so that the return to bank 0 shows.
    envelope->setUtilityBank (1);
    pageOf<MatrixStandIn> (ArtboardPage::modMatrix).onEditUtilityEnvelope();
    pumpPendingMessages();
    // The main page was open before the matrix, so closing the matrix brings it back, with the
    // envelope editor expanded on it.
    EXPECT_EQ (openPage (*artboard), std::optional (ArtboardPage::productionMain));
    EXPECT_EQ (envelope->getUtilityBank(), 0);
    EXPECT_NE (envelope->getExpandedChild(), nullptr);
}

TEST_F (PageNavigation, APostedMatrixRequestAfterTheArtboardIsGoneDoesNothing)
{
    artboard->openModMatrix (-1);
    auto& matrix = pageOf<MatrixStandIn> (ArtboardPage::modMatrix);
    // Queues two requests from the same page and then destroys the artboard, so both messages
    // arrive with nothing left to act on.
    matrix.onClose();
    matrix.onEditUtilityEnvelope();
    artboard.reset();
    pumpPendingMessages();
    // There is no state left to compare. The test passes if pumping the messages returns normally.
    SUCCEED();
}

TEST_F (PageNavigation, TheMatrixButtonTogglesThePageAndLightsWhileItIsOpen)
{
    auto& button = artboard->getMatrixButton();
    ASSERT_TRUE (button.onClick);
    button.onClick();
    EXPECT_TRUE (artboard->isOpen (ArtboardPage::modMatrix));
    EXPECT_TRUE (button.isActive());
    // The button closes the page at once, with no pump in between, unlike the page's own onClose,
    // which is posted.
    button.onClick();
    EXPECT_EQ (openPage (*artboard), std::nullopt) << "outside production closing opens nothing";
    EXPECT_FALSE (button.isActive());
}
} // namespace tarvelo::ui::test
