/*
 * Builds the palette, close control and scrolling rows, then passes pushed state, selection and
 * artwork on to them. Each push goes through setMatrixState, which gives a row its settings
 * together with the current level of its source, and repaints the row only if it asks for it. A
 * selection change repaints the palette and then tells the listener. The artwork load is queued
 * from the constructor with a shared cancel flag that the destructor sets, and its result comes in
 * through showMacroArtwork.
 */
#include "pages/matrix/ModMatrixPage.h"

#include "content/ExpansionSkinFolders.h"
#include "pages/matrix/FlatMatrixLook.h"
#include "pages/matrix/MacroArtworkJob.h"
#include "pages/matrix/MatrixColours.h"
#include "pages/matrix/MatrixColumns.h"
#include "pages/matrix/ModMatrixRow.h"
#include "pages/matrix/ModSourcePalette.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kPaletteX = 16;
constexpr int kPaletteY = 16;
constexpr int kPaletteWidth = 248;
constexpr int kPaletteHeight = 764;
constexpr int kViewportX = 288;
constexpr int kViewportY = 74;
constexpr int kViewportWidth = 1452;
constexpr int kViewportHeight = 704;
constexpr int kMinimumViewportHeight = 56;
constexpr int kScrollBarThickness = 12;
const juce::Rectangle<int> kCloseWellBounds (1632, 8, 96, 28);

void colourScrollBar (juce::ScrollBar& bar, bool production)
{
    using namespace matrixcolours;
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentWhite);
    bar.setColour (juce::ScrollBar::trackColourId, production ? kInk : juce::Colours::black.withAlpha (0.08f));
    bar.setColour (juce::ScrollBar::thumbColourId, production ? kThumb : juce::Colours::black.withAlpha (0.58f));
}

int rowHeight (bool production) { return matrixLayout (production).rowHeight; }
} // namespace

ModMatrixPage::ModMatrixPage (ControlEnvironment& editorEnvironment, preview::ModMatrixModel* matrixModel,
                              bool productionLayout)
    : artworkCancelled (std::make_shared<std::atomic<bool>> (false)),
      model (matrixModel),
      environment (editorEnvironment),
      production (productionLayout)
{
    // The environment member is the page's own copy, so pointing it at this page's control list
    // and look leaves the editor's untouched. This must happen before the palette and rows are
    // made, because they are handed that environment.
    environment.registeredControls = &registeredControls;
    if (production)
    {
        flatLook = std::make_unique<FlatMatrixLook>();
        environment.lookAndFeel = flatLook.get();
    }

    setComponentID ("mod.matrix.page");
    setOpaque (true);
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);

    palette = std::make_unique<ModSourcePalette> (*this, environment);
    palette->setBounds (kPaletteX, kPaletteY, kPaletteWidth, kPaletteHeight);
    addAndMakeVisible (*palette);

    closeWell = std::make_unique<CloseWell> (*this);
    closeWell->setComponentID ("mod.matrix.close");
    closeWell->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    closeWell->setBounds (kCloseWellBounds);
    addAndMakeVisible (*closeWell);

    rowsContainer = std::make_unique<juce::Component>();
    rowsContainer->setComponentID ("mod.matrix.rows");
    // Starts at the standard row height in both layouts; in production, resized() lays the
    // container and rows out again.
    rowsContainer->setSize (kMatrixRowWidth, preview::ModMatrixModel::kNumRows * rowHeight (false));

    viewport = std::make_unique<juce::Viewport>();
    viewport->setComponentID ("mod.matrix.viewport");
    // Vertical bar shown, horizontal bar hidden; the last two flags allow scrolling without a bar
    // vertically but not horizontally.
    viewport->setScrollBarsShown (true, false, true, false);
    viewport->setScrollBarThickness (kScrollBarThickness);
    colourScrollBar (viewport->getVerticalScrollBar(), production);
    // The false leaves ownership with rowsContainer; otherwise the viewport would delete the
    // container as well.
    viewport->setViewedComponent (rowsContainer.get(), false);
    viewport->setBounds (kViewportX, kViewportY, kViewportWidth, kViewportHeight);
    addAndMakeVisible (*viewport);

    createRows();
    // Comes last because it already uses the palette.
    loadMacroArtwork();
}

ModMatrixPage::~ModMatrixPage()
{
    artworkCancelled->store (true);
    // A row with an open depth drag ends it from its destructor through this page's getModel(), so
    // the rows go while the page is still whole.
    rows.clear();
}

void ModMatrixPage::createRows()
{
    const auto height = rowHeight (false);
    for (int n = 0; n < preview::ModMatrixModel::kNumRows; ++n)
    {
        auto row = std::make_unique<ModMatrixRow> (*this, environment, n);
        // Component IDs count from 1 while row indices count from 0: index 0 is
        // "mod.matrix.row.1".
        row->setComponentID ("mod.matrix.row." + juce::String (n + 1));
        row->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        row->setBounds (0, height * n, kMatrixRowWidth, height);
        rowsContainer->addAndMakeVisible (*row);
        rows.push_back (std::move (row));
    }
}

void ModMatrixPage::loadMacroArtwork()
{
    const auto manifest = macroArtworkManifest();
    if (! manifest.has_value())
        return;
    getProperties().set (kMatrixArtworkStatusProperty, "loading");
    // The standard layout keeps drawing its knobs while the artwork loads.
    if (production)
        palette->getMacroLook().setLoading (true);
    palette->repaintKnobs();
    queueMacroArtworkLoad ({ this, *manifest, skin::allowSkinProof(), artworkCancelled });
}

void ModMatrixPage::showMacroArtwork (std::shared_ptr<const skin::native::MatrixMacroArtwork> artwork, const juce::String& error)
{
    // Taken before the move below, which leaves the pointer empty.
    const bool ready = artwork != nullptr;
    auto& look = palette->getMacroLook();
    look.setLoading (false);
    look.setArtwork (std::move (artwork));
    palette->repaintKnobs();
    getProperties().set (kMatrixArtworkStatusProperty, ready ? juce::String ("ready") : error);
}

int ModMatrixPage::setMatrixState (const Snapshot& snapshot)
{
    state = snapshot;
    int repainted = 0;
    for (size_t n = 0; n < rows.size(); ++n)
    {
        const auto& settings = state.rows[n];
        // Source 0 means an empty row; the range test also keeps an odd source number from
        // indexing sourceValues, and such a row gets level 0.
        const bool sourced = settings.source >= 1 && settings.source < preview::ModMatrixModel::kNumSources;
        const auto level = sourced ? state.sourceValues[(size_t) settings.source] : 0.0f;
        // Has to run for each row on each push, even with unchanged settings, since it also counts
        // the row's highlight down.
        if (rows[n]->takeState (settings, level))
        {
            rows[n]->repaint();
            ++repainted;
        }
    }
    palette->refreshControls();
    return repainted;
}

void ModMatrixPage::setSelectedSource (int source)
{
    // The cast turns a negative source into a huge number, so one comparison rejects both ends of
    // the range.
    if ((unsigned) source >= (unsigned) preview::ModMatrixModel::kNumSources || source == selectedSource)
        return;
    // Stored before the callback, so a listener that sets the same source again returns at once
    // instead of looping.
    selectedSource = source;
    palette->repaint();
    if (onSelectedSourceChanged)
        onSelectedSourceChanged (source);
}

void ModMatrixPage::focusRow (int row)
{
    if ((unsigned) row >= (unsigned) rows.size())
        return;
    auto& target = *rows[(size_t) row];
    if (viewport != nullptr && ! viewport->getViewArea().contains (target.getBounds()))
    {
        const auto limit = juce::jmax (0, rowsContainer->getHeight() - viewport->getHeight());
        // Aims to leave two rows visible above the target. With 56-unit rows and a 704-unit
        // viewport the limit is 24 * 56 - 704 = 640: row 10 at 560 scrolls to 448, while row 20 at
        // 1120 would want 1008 and gets 640.
        viewport->setViewPosition (0, juce::jlimit (0, limit, target.getY() - 2 * target.getHeight()));
    }
    target.highlight (kHighlightPushes);
}

void ModMatrixPage::resized()
{
    // The standard layout keeps the bounds given in the constructor.
    if (! production || palette == nullptr || viewport == nullptr || rowsContainer == nullptr)
        return;
    const auto height = getHeight();
    // The 32 is the 16-unit margin above and below; the palette stops shrinking at a page height
    // of 796.
    palette->setBounds (kPaletteX, kPaletteY, kPaletteWidth, juce::jmax (height - 32, kPaletteHeight));
    // The 92 is the list's top at 74 plus 18 below it. A page 1000 high gives a list of 908, and
    // the minimum still shows one production row.
    viewport->setBounds (kViewportX, kViewportY, kViewportWidth, juce::jmax (height - 92, kMinimumViewportHeight));
    const auto rowH = rowHeight (true);
    rowsContainer->setSize (kMatrixRowWidth, preview::ModMatrixModel::kNumRows * rowH);
    for (size_t n = 0; n < rows.size(); ++n)
        rows[n]->setBounds (0, rowH * (int) n, kMatrixRowWidth, rowH);
}

bool ModMatrixPage::keyPressed (const juce::KeyPress& key)
{
    // Without a close handler the key is reported as unused, so a parent can still act on it.
    if (key != juce::KeyPress::escapeKey || ! onClose)
        return false;
    onClose();
    return true;
}

void ModMatrixPage::paintMatrixPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius,
                                      bool raised) const
{
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    ui::paintMatrixPanel (g, grain->image, area, cornerRadius, raised);
}
} // namespace tarvelo::ui
