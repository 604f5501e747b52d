/*
 * Keeps one flag per page and tells the editor about changes through hooks. open closes the other
 * pages first, so their closing hooks run before the new page's opening hook; opening an open page
 * or closing a closed one does nothing.
 */
#include "editor/window/EditorArtboard.h"

#include "editor/looks/MenuLayer.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
const juce::Rectangle<int> kInitialMenuLayer { 64, 112, 1888, 982 };

void invoke (const std::function<void()>& hook)
{
    if (hook)
        hook();
}
} // namespace

EditorArtboard::EditorArtboard (bool tallLayout) : tall (tallLayout)
{
    setComponentID (kArtboardId);
    // Gives the environment a model from the start, before any setUiModel call.
    environment.model = &detachedModel;
    menuLayer.setComponentID (kMenuLayerId);
    // The layer itself lets clicks through to what lies below; only its children take them.
    menuLayer.setInterceptsMouseClicks (false, true);
    menuLayer.setBounds (kInitialMenuLayer);
    addAndMakeVisible (menuLayer);
}

void EditorArtboard::setUiModel (preview::UiModel* model)
{
    // Read first, because the closers clear these flags.
    const auto mainWasOpen = isOpen (ArtboardPage::productionMain);
    const auto effectsWereOpen = isOpen (ArtboardPage::productionEffects);
    closeProductionPanel();
    closeEffectsPages();
    closeModMatrix();
    // Changed only after closing, so the closing hooks still run with the old model. The mod
    // matrix stays closed afterwards, while an open routing page is left as it is.
    environment.model = model != nullptr ? model : &detachedModel;
    if (mainWasOpen)
        openProductionPanel();
    else if (effectsWereOpen)
        openProductionEffects();
    repaint();
}

void EditorArtboard::openProductionPanel()
{
    open (ArtboardPage::productionMain, onProductionPageOpened);
}

void EditorArtboard::openProductionEffects()
{
    open (ArtboardPage::productionEffects, onProductionEffectsOpened);
}

void EditorArtboard::openModMatrix (int)
{
    // Until a production page has been opened once, the mod matrix opens without a layout hook.
    open (ArtboardPage::modMatrix, productionPageOpened ? onLayoutChanged : std::function<void()> {});
}

void EditorArtboard::openRoutingPage()
{
    open (ArtboardPage::routing, onLayoutChanged);
}

void EditorArtboard::closeProductionPanel()
{
    close (ArtboardPage::productionMain, onProductionPageClosing);
}

void EditorArtboard::closeEffectsPages()
{
    close (ArtboardPage::productionEffects, onProductionEffectsClosing);
}

void EditorArtboard::closeModMatrix()
{
    close (ArtboardPage::modMatrix, {});
}

bool EditorArtboard::isOpen (ArtboardPage page) const noexcept
{
    return openPages[static_cast<size_t> (page)];
}

void EditorArtboard::placeMenuLayer()
{
    if (menuArea.getWidth() > 0 && menuArea.getHeight() > 0)
        menuLayer.setBounds (getLocalBounds().getIntersection (menuArea));
    else
        menuLayer.setBounds (getLocalBounds());
}

void EditorArtboard::open (ArtboardPage page, const std::function<void()>& hook)
{
    if (isOpen (page))
        return;
    closeAllBut (page);
    openPages[static_cast<size_t> (page)] = true;
    openings.push_back (page);
    if (page == ArtboardPage::productionMain || page == ArtboardPage::productionEffects)
    {
        // Nothing here clears this again, so it also stays true after the page closes.
        productionPageOpened = true;
        placeMenuLayer();
    }
    invoke (hook);
}

void EditorArtboard::closeAllBut (ArtboardPage page)
{
    if (page != ArtboardPage::productionMain)
        closeProductionPanel();
    if (page != ArtboardPage::productionEffects)
        closeEffectsPages();
    if (page != ArtboardPage::modMatrix)
        closeModMatrix();
    // Routing has no closing hook, so clearing its flag is all there is to do.
    if (page != ArtboardPage::routing)
        openPages[static_cast<size_t> (ArtboardPage::routing)] = false;
}

void EditorArtboard::close (ArtboardPage page, const std::function<void()>& hook)
{
    // The flag falls before the hook runs, so a hook that asks isOpen gets false and a nested
    // close returns at once.
    if (! std::exchange (openPages[static_cast<size_t> (page)], false))
        return;
    invoke (hook);
}
} // namespace tarvelo::ui
