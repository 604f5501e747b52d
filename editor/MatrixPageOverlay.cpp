#include "editor/MatrixPageOverlay.h"

#include "editor/artboard/EditorArtboard.h"

namespace tarvelo::ui
{
MatrixPageOverlay::MatrixPageOverlay (ControlEnvironment& environment, preview::ModMatrixModel* model, bool production)
    : page (environment, model, production)
{
    page.onClose = forwardTo (onClose);
    page.onEditUtilityEnvelope = forwardTo (onEditUtilityEnvelope);
    page.onSelectedSourceChanged = forwardTo (onSelectedSourceChanged);
    setWantsKeyboardFocus (true);
    addAndMakeVisible (page);
}

void MatrixPageOverlay::focusRow (int row)
{
    MatrixStandIn::focusRow (row);
    page.focusRow (row);
}

void MatrixPageOverlay::setSelectedSource (int source)
{
    MatrixStandIn::setSelectedSource (source);
    page.setSelectedSource (source);
}

void installModMatrixPage (EditorArtboard& artboard)
{
    // The model pointer and the production flag are read when the factory runs, not at
    // installation, so the page reflects whether a production page had been opened by then.
    artboard.setPageFactory (ArtboardPage::modMatrix,
                             [&artboard]
                             {
                                 auto& environment = artboard.getEnvironment();
                                 return std::make_unique<MatrixPageOverlay> (environment, environment.modMatrix,
                                                                             artboard.wasProductionPageOpened());
                             });
}
} // namespace tarvelo::ui
