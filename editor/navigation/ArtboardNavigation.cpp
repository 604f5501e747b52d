/*
 * Each page lives in a slot indexed by ArtboardPage, with a second array for its overlay; an empty
 * page slot means closed. An opener closes the competing pages, creates its own, wires the
 * callbacks and then places it, while a closer deletes the page, enables what was disabled and
 * takes the focus back. Page callbacks that lead to navigation are posted through
 * postWhileCurrent, because the action may delete the page that raised them. The production
 * openers set productionMode, which later decides placement and which main or effects page opens.
 */
#include "editor/artboard/EditorArtboard.h"

#include "editor/envelope/EnvelopePanel.h"
#include "editor/lfo/LfoPanel.h"
#include "editor/navigation/ArtworkCodes.h"
#include "editor/navigation/PagePlacement.h"
#include "processor/TarveloAudioProcessor.h"

// The artboard's page openers and close operations: which pages an opener closes, the overlay
// and placement of its page, the children disabled while it is open, and the navigation its
// page and overlay post back.
namespace tarvelo::ui
{
namespace
{
std::size_t slotOf (ArtboardPage page) { return static_cast<std::size_t> (page); }

void callIfSet (const std::function<void()>& hook)
{
    if (hook)
        hook();
}
} // namespace

StandInPage* EditorArtboard::pageIn (ArtboardPage page) const noexcept { return pages[slotOf (page)].get(); }

EffectsBackdrop* EditorArtboard::overlayOf (ArtboardPage page) const noexcept { return overlays[slotOf (page)].get(); }

void EditorArtboard::setPageFactory (ArtboardPage page, PageFactory factory)
{
    pageFactories[slotOf (page)] = std::move (factory);
}

//==================================================================================== opening

void EditorArtboard::prepare()
{
    releaseKeys();
    hideValueReadout();
    closeExpandedEditors();
}

// Closing comes before the new page is presented, so the children the old page disabled are
// enabled again. Otherwise present would find them already disabled, leave them off its own list,
// and closing the old page later would enable them under the new one. Each closer returns at once
// when its page is not open. The routing page is not closed here; the other openers delete it
// themselves.
void EditorArtboard::closePagesAndPrepare()
{
    closeProductionPanel();
    closeMainPanel();
    closeEffects();
    closeModMatrix();
    endRotaryGestures (registeredControls);
    prepare();
}

// Builds the slot's page from its factory, or default-constructs Page when there is no factory, it
// returns null, or its page has another type. It does not show the page: the opener still has to
// place it.
template <typename Page>
Page& EditorArtboard::create (ArtboardPage page)
{
    const auto& factory = pageFactories[slotOf (page)];
    std::unique_ptr<Page> made;
    if (auto built = factory ? factory() : nullptr)
    {
        if (auto* typed = dynamic_cast<Page*> (built.get()))
        {
            // Ownership moves only after the cast succeeds; on a mismatch built still owns the
            // object and deletes it.
            built.release();
            made.reset (typed);
        }
        else
            jassertfalse; // a factory for this slot makes pages of the slot's type
    }
    if (made == nullptr)
        made = std::make_unique<Page>();
    auto& slot = pages[slotOf (page)];
    // Emptying the slot first means pageIn returns null, not the new page, while the old page's
    // destructor runs.
    slot.reset();
    slot = std::move (made);
    openings.push_back (page);
    return static_cast<Page&> (*slot);
}

// The slot's page must already exist, since it is dereferenced here. The overlay becomes its
// parent but not its owner: both stay owned by the artboard's two arrays.
EffectsBackdrop& EditorArtboard::makeOverlay (ArtboardPage page)
{
    auto& slotPage = *pages[slotOf (page)];
    const auto local = getLocalBounds();
    auto& overlay = overlays[slotOf (page)];
    overlay = std::make_unique<EffectsBackdrop>();
    overlay->setComponentID (pageSlot (page).overlayId);
    overlay->setBounds (local);
    overlay->addAndMakeVisible (slotPage);
    slotPage.setBounds (pageBounds (page, local, productionMode));
    slotPage.setTransform (pageTransform (page, local, productionMode));
    return *overlay;
}

// Shows a created page in its overlay and makes the escape key post the given code as if the page
// had sent it. The caller passes the list that the matching closer hands to finishClosing.
void EditorArtboard::present (ArtboardPage page, DisabledList& disabled, const juce::String& escapeCode)
{
    auto& overlay = makeOverlay (page);
    overlay.onEscape = [this, page, &slotPage = *pages[slotOf (page)], escapeCode] { postArtworkCode (page, slotPage, escapeCode); };
    // This runs before the overlay is added, so the overlay does not disable itself. Only children
    // that are enabled now are listed, so one that was already disabled stays so after closing.
    // The menu layer and the value readout keep working.
    for (auto* child : getChildren())
        if (child != &menuLayer && child != &valueReadout && child->isEnabled())
        {
            disabled.emplace_back (child);
            child->setEnabled (false);
        }
    addAndMakeVisible (overlay);
    if (isShowing())
        overlay.grabKeyboardFocus();
    refreshTick();
}

// The page goes first and detaches itself from the overlay as it is destroyed. Calling this for an
// empty slot does nothing.
void EditorArtboard::deletePage (ArtboardPage page)
{
    pages[slotOf (page)].reset();
    overlays[slotOf (page)].reset();
}

void EditorArtboard::openProductionPanel()
{
    // Deleted before the early return, so a routing page on top goes away even when the requested
    // page is already open beneath it.
    deletePage (ArtboardPage::routing);
    if (isOpen (ArtboardPage::productionMain))
        return;
    closePagesAndPrepare();
    // Set before present, because the page's bounds and transform are computed from it.
    productionMode = true;
    placeMenuLayer();
    auto& page = create<ProductionMainStandIn> (ArtboardPage::productionMain);
    page.onArtworkAction = [this, &page] (const juce::String& code) { postArtworkCode (ArtboardPage::productionMain, page, code); };
    wireProductionMain (page);
    // The page reports each change back, which remembers the pair: read both first.
    const auto view = envelopeBank, bank = lfoBank;
    page.setEnvelopeView (view);
    page.setLfoBank (bank);
    if (lfoPanel != nullptr)
        lfoPanel->selectLfo (page.getLfoBank());
    present (ArtboardPage::productionMain, productionDisabled, "ART-004");
    callIfSet (onProductionPageOpened);
}

void EditorArtboard::openProductionEffects()
{
    deletePage (ArtboardPage::routing);
    if (isOpen (ArtboardPage::productionEffects))
        return;
    closePagesAndPrepare();
    productionMode = true;
    placeMenuLayer();
    auto& page = create<ProductionEffectsStandIn> (ArtboardPage::productionEffects);
    // The order is loaded before onRackOrderChanged is set, so loading it cannot write it back to
    // the processor.
    page.setRackOrder (processor.getRackOrder());
    page.setMenuLayer (&menuLayer);
    page.onRackOrderChanged = [this] (const std::array<std::uint8_t, 5>& order) { processor.setRackOrder (order); };
    page.onArtworkAction = [this, &page] (const juce::String& code) { postArtworkCode (ArtboardPage::productionEffects, page, code); };
    wireProductionEffects (page);
    // Both effects pages share effectsDisabled. That works because closeEffects has emptied the
    // list before either one is presented.
    present (ArtboardPage::productionEffects, effectsDisabled, "ART-003");
    callIfSet (onProductionEffectsOpened);
}

void EditorArtboard::openMainPanel()
{
    deletePage (ArtboardPage::routing);
    if (isOpen (ArtboardPage::classicMain))
        return;
    closePagesAndPrepare();
    auto& page = create<ClassicMainStandIn> (ArtboardPage::classicMain);
    page.onNavigate = [this, &page] (const juce::String& code) { postArtworkCode (ArtboardPage::classicMain, page, code); };
    wireClassicMain (page);
    if (lfoPanel != nullptr)
        lfoPanel->selectLfo (page.getLfoBank());
    present (ArtboardPage::classicMain, mainDisabled, "ART-004");
}

void EditorArtboard::openEffects()
{
    deletePage (ArtboardPage::routing);
    if (productionMode)
    {
        openProductionEffects();
        return;
    }
    if (isOpen (ArtboardPage::classicEffects))
        return;
    // Read before closePagesAndPrepare deletes those pages. It selects the escape code: ART-018
    // when a main page was open, ART-019 otherwise.
    const auto cameFromMain = isOpen (ArtboardPage::classicMain) || isOpen (ArtboardPage::productionMain);
    closePagesAndPrepare();
    auto& page = create<ClassicEffectsStandIn> (ArtboardPage::classicEffects);
    page.setRackOrder (processor.getRackOrder());
    page.onRackOrderChanged = [this] (const std::array<std::uint8_t, 5>& order) { processor.setRackOrder (order); };
    page.onNavigate = [this, &page] (const juce::String& code) { postArtworkCode (ArtboardPage::classicEffects, page, code); };
    present (ArtboardPage::classicEffects, effectsDisabled, cameFromMain ? "ART-018" : "ART-019");
    page.refresh();
}

// Closes the other pages one by one instead of through closePagesAndPrepare, which would also
// close an open matrix. An open matrix is kept and only moves its focus to the row. No children
// are disabled here.
void EditorArtboard::openModMatrix (int focusedRow)
{
    deletePage (ArtboardPage::routing);
    closeProductionPanel();
    closeMainPanel();
    closeEffects();
    if (auto* open = dynamic_cast<MatrixStandIn*> (pageIn (ArtboardPage::modMatrix)))
    {
        open->focusRow (focusedRow);
        return;
    }
    prepare();
    auto& page = create<MatrixStandIn> (ArtboardPage::modMatrix);
    page.setSelectedSource (selectedSource);
    page.onClose = [this, &page]
    {
        // Still current when delivered, so the toggle closes it (back to the r73 main page in production).
        postWhileCurrent (ArtboardPage::modMatrix, page, [] (EditorArtboard& board) { board.toggleModMatrix(); });
    };
    page.onEditUtilityEnvelope = [this, &page]
    {
        postWhileCurrent (ArtboardPage::modMatrix, page, [] (EditorArtboard& board) { board.editUtilityEnvelope(); });
    };
    // This runs at once, not posted, and selects a source without any navigation. It holds no
    // reference to the page, and the checked pointer covers an artboard that is gone.
    page.onSelectedSourceChanged = [safe = juce::Component::SafePointer<EditorArtboard> (this)] (int source)
    {
        if (safe != nullptr)
            safe->selectModSource (source);
    };

    // What gets added to the artboard is either the overlay, which has already placed the page
    // inside itself, or the bare page, which is placed here.
    juce::Component* shown = &page;
    if (hasOverlay (ArtboardPage::modMatrix, productionMode))
        shown = &makeOverlay (ArtboardPage::modMatrix);
    else
    {
        page.setBounds (pageBounds (ArtboardPage::modMatrix, getLocalBounds(), productionMode));
        page.setTransform (pageTransform (ArtboardPage::modMatrix, getLocalBounds(), productionMode));
    }
    addAndMakeVisible (*shown);
    shown->toFront (false);
    if (isShowing())
        page.grabKeyboardFocus();
    // The rows are filled in before one of them is focused.
    page.setMatrixState (matrixCache.rows());
    page.focusRow (focusedRow);
    if (productionMode)
        callIfSet (onLayoutChanged);
    refreshMatrixButton();
}

void EditorArtboard::openRoutingPage()
{
    if (isOpen (ArtboardPage::routing))
        return;
    closePagesAndPrepare();
    auto& page = create<StandInPage> (ArtboardPage::routing);
    // A page from a factory may bring its own component ID, which is kept.
    if (page.getComponentID().isEmpty())
        page.setComponentID (kRoutingPageId);
    page.setBounds (pageBounds (ArtboardPage::routing, getLocalBounds(), productionMode));
    addAndMakeVisible (page);
    page.toFront (false);
    callIfSet (onLayoutChanged);
}

// Closing in production mode leads back to the main page, which openModMatrix closed on the way
// in.
void EditorArtboard::toggleModMatrix()
{
    if (! isOpen (ArtboardPage::modMatrix))
    {
        openModMatrix (-1);
        return;
    }
    closeModMatrix();
    if (productionMode)
        openProductionPanel();
}

void EditorArtboard::refreshMatrixButton()
{
    if (matrixButton != nullptr)
        matrixButton->setActive (isOpen (ArtboardPage::modMatrix));
}

//================================================================================= navigation

void EditorArtboard::postWhileCurrent (ArtboardPage slot, StandInPage& page, std::function<void (EditorArtboard&)> action)
{
    juce::MessageManager::callAsync (
        [board = juce::Component::SafePointer<EditorArtboard> (this), target = juce::Component::SafePointer<StandInPage> (&page), slot,
         action = std::move (action)]
        {
            if (board != nullptr && target != nullptr && board->pageIn (slot) == target.getComponent())
                action (*board);
        });
}

void EditorArtboard::postArtworkCode (ArtboardPage slot, StandInPage& page, const juce::String& code)
{
    postWhileCurrent (slot, page, [slot, code] (EditorArtboard& board) { board.followArtworkCode (slot, code); });
}

// Reached through postWhileCurrent, so the slot still holds its page and pageIn is not null here.
// Once closeFirst has acted the page may be gone, and the steps below must not use it.
void EditorArtboard::followArtworkCode (ArtboardPage slot, const juce::String& code)
{
    const auto route = routeArtworkCode (slot, code);
    const auto pageBank = pageIn (slot)->getLfoBank(); // read before the page closes
    if (route.closeFirst)
    {
        if (slot == ArtboardPage::classicMain)
            closeMainPanel();
        else
            closeEffects();
    }
    switch (route.step)
    {
        case ArtworkStep::none: break;
        case ArtworkStep::openEffects: openEffects(); break;
        case ArtworkStep::openProductionPanel: openProductionPanel(); break;
        case ArtworkStep::openMainPage:
            if (productionMode)
                openProductionPanel();
            else
                openMainPanel();
            break;
        case ArtworkStep::openEnvelopeEditor:
            if (envelopePanel != nullptr)
                envelopePanel->openExpanded();
            break;
        // Selects the bank the page was showing, then falls through to open the editor on it.
        case ArtworkStep::openPageLfoEditor:
            if (lfoPanel != nullptr)
                lfoPanel->selectLfo (pageBank);
            [[fallthrough]];
        case ArtworkStep::openLfoEditor:
            if (lfoPanel != nullptr)
                lfoPanel->openExpanded();
            break;
        case ArtworkStep::openModMatrix: openModMatrix (-1); break;
    }
}

// Expects the matrix to be open, as it is when its page posts this; with the matrix closed, the
// toggle would open it instead.
void EditorArtboard::editUtilityEnvelope()
{
    toggleModMatrix(); // closes the open matrix page, back to the production main page
    if (envelopePanel == nullptr)
        return;
    // An expanded editor that already exists takes the bank directly; otherwise the panel takes it
    // before it expands.
    if (auto* expanded = envelopePanel->getExpandedChild())
        expanded->setUtilityBank (0);
    else
        envelopePanel->setUtilityBank (0);
    envelopePanel->openExpanded();
}

//==================================================================================== closing

void EditorArtboard::closeProductionPanel()
{
    auto* page = pageIn (ArtboardPage::productionMain);
    if (page == nullptr)
        return;
    hideValueReadout();
    // The hook, the reading of the view and bank, and the end of input all need the live page, so
    // they come before deletePage, which leaves the page pointer dangling.
    callIfSet (onProductionPageClosing);
    rememberModulationView (page->getEnvelopeView(), page->getLfoBank());
    endInput (*page);
    deletePage (ArtboardPage::productionMain);
    finishClosing (productionDisabled);
}

void EditorArtboard::closeMainPanel()
{
    auto* page = pageIn (ArtboardPage::classicMain);
    if (page == nullptr)
        return;
    hideValueReadout();
    endInput (*page);
    deletePage (ArtboardPage::classicMain);
    finishClosing (mainDisabled);
}

// Serves both effects pages. The production page also gets its closing hook, the end of its input
// and the closing of its extra settings; the classic one is simply deleted.
void EditorArtboard::closeEffects()
{
    auto* production = pageIn (ArtboardPage::productionEffects);
    if (production == nullptr && ! isOpen (ArtboardPage::classicEffects))
        return;
    hideValueReadout();
    if (production != nullptr)
    {
        callIfSet (onProductionEffectsClosing);
        endInput (*production);
        production->closeExtraSettings();
    }
    deletePage (ArtboardPage::productionEffects);
    deletePage (ArtboardPage::classicEffects);
    showRackOrder();
    finishClosing (effectsDisabled);
}

void EditorArtboard::closeModMatrix()
{
    if (! isOpen (ArtboardPage::modMatrix))
        return;
    deletePage (ArtboardPage::modMatrix);
    // Opening the matrix recorded no disabled children, so an empty list is passed for the sake of
    // the tick and focus steps.
    DisabledList none;
    finishClosing (none);
}

// Called before a page is deleted, so gestures and buttons still held at that moment are ended
// while the page exists.
void EditorArtboard::endInput (StandInPage& page)
{
    page.endGestures();
    page.releaseHeldButtons();
}

void EditorArtboard::finishClosing (DisabledList& disabled)
{
    // A listed component may have been deleted while the page was open, in which case its entry is
    // null and is skipped. The list is then cleared so the next opening starts empty.
    for (auto& component : disabled)
        if (component != nullptr)
            component->setEnabled (true);
    disabled.clear();
    refreshTick();
    takeFocus();
}

void EditorArtboard::takeFocus()
{
    // Focus is requested only while the artboard is on screen, since JUCE expects a showing
    // component here.
    if (isShowing())
        grabKeyboardFocus();
}
} // namespace tarvelo::ui
