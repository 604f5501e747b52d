#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/navigation/NavigationPages.h"
#include "pages/matrix/ModMatrixPage.h"

namespace tarvelo::ui
{
class EditorArtboard;

// The modulation matrix page in its artboard slot, at the bounds the opener gives it. The matrix
// state, the selected source and the focused row reach the page; its close, utility envelope and
// source requests reach the slot's callbacks. [message]
class MatrixPageOverlay : public MatrixStandIn
{
public:
    MatrixPageOverlay (ControlEnvironment& environment, preview::ModMatrixModel* model, bool production);

    [[nodiscard]] ModMatrixPage& getPage() noexcept { return page; }

    void focusRow (int row) override;
    void setMatrixState (const preview::ModMatrixModel::RowsView& rows) override { page.setMatrixState (rows); }
    void setSelectedSource (int source) override;

    // The page's keys (Escape closes it) while the slot holds the focus.
    bool keyPressed (const juce::KeyPress& key) override { return page.keyPressed (key); }
    void resized() override { page.setBounds (getLocalBounds()); }

private:
    ModMatrixPage page;
};

// Makes the artboard's matrix slot open the real page, in the production layout once a production
// page was opened.
void installModMatrixPage (EditorArtboard& artboard);
} // namespace tarvelo::ui
