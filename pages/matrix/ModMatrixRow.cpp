/*
 * Turns presses, drags, releases and drops on a row into edits of the model. The pressed column
 * decides what follows: the amount column opens a depth gesture at once, the source column can
 * become a drag, and the other actions wait for a release in the same column. Edits are not
 * written into the row's own settings; those change only when the page pushes state through
 * takeState. Each beginDepthEdit is matched by one endDepthEdit, on release, inside zeroDepth or
 * in the destructor.
 */
#include "pages/matrix/ModMatrixRow.h"

#include "editor/controls/ModulationAssignment.h"
#include "editor/controls/ModulationDrag.h"
#include "editor/support/ShowingCheck.h"
#include "pages/matrix/MatrixChangeKey.h"
#include "pages/matrix/MatrixSourceDrag.h"
#include "pages/matrix/ModMatrixPage.h"

#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr float kShiftFactor = 0.25f;
constexpr float kEmptyRowDepth = 25.0f;
constexpr float kMaxDepth = 100.0f;
} // namespace

ModMatrixRow::ModMatrixRow (ModMatrixPage& owner, ControlEnvironment& controls, int rowIndex)
    : page (&owner), environment (&controls), index (rowIndex)
{
}

ModMatrixRow::~ModMatrixRow()
{
    if (depthDragging && model() != nullptr)
        model()->endDepthEdit (index);
}

preview::ModMatrixModel* ModMatrixRow::model() const { return page->getModel(); }

bool ModMatrixRow::production() const { return page->isProductionLayout(); }

juce::Rectangle<float> ModMatrixRow::cellBounds (int column) const
{
    return matrixCell (column, matrixLayout (production()));
}

bool ModMatrixRow::takeState (const Settings& pushed, float pushedLevel)
{
    settings = pushed;
    level = pushedLevel;
    // Counted down before the key is made, so the push that reaches 0 changes the key and the row
    // is repainted without its highlight.
    if (highlightCount > 0)
        --highlightCount;
    const auto key = matrixChangeKey (settings, level, { hover, dropHover, highlightCount > 0 });
    if (key == changeKey)
        return false;
    changeKey = key;
    return true;
}

void ModMatrixRow::highlight (int pushes)
{
    highlightCount = pushes;
    repaint();
}

void ModMatrixRow::assignSource (int source)
{
    auto* matrix = model();
    // Accepts 0 to 18; the cast makes a negative source fail the same comparison.
    if (matrix == nullptr || (unsigned) source >= (unsigned) preview::ModMatrixModel::kNumSources)
        return;
    if (source == 0)
    {
        matrix->clearRow (index);
        return;
    }
    // Starts from the current settings, so a row at depth -40 that gets another source keeps -40.
    // The hasSource() test below still sees the old source, and so only an empty row takes the
    // starting depth.
    auto updated = settings;
    updated.source = source;
    if (! hasSource())
        updated.depth = kEmptyRowDepth;
    matrix->setRow (index, updated);
    page->setSelectedSource (source);
}

juce::String ModMatrixRow::modulationSourceName (int source, preview::UiModel* uiModel)
{
    constexpr int kFirstMacro = 11;
    constexpr int kLastMacro = 14;
    // Macro sources map to model indices from 0, so source 12 asks for macro 1. With no model they
    // fall through to the general names.
    if (source >= kFirstMacro && source <= kLastMacro && uiModel != nullptr)
        return uiModel->getMacroName ((std::size_t) (source - kFirstMacro));
    if (source < 1)
        return "-";
    return ui::modulationSourceName (source);
}

void ModMatrixRow::setHover (bool on)
{
    // Mouse moves arrive continuously, so only a real change repaints.
    if (hover == on)
        return;
    hover = on;
    repaint();
}

void ModMatrixRow::setDropHover (bool on)
{
    dropHover = on;
    repaint();
}

void ModMatrixRow::mouseMove (const juce::MouseEvent&) { setHover (true); }
void ModMatrixRow::mouseEnter (const juce::MouseEvent&) { setHover (true); }
void ModMatrixRow::mouseExit (const juce::MouseEvent&) { setHover (false); }

void ModMatrixRow::zeroDepth()
{
    // Callers must have checked that the model exists.
    auto* matrix = model();
    matrix->beginDepthEdit (index);
    matrix->setDepth (index, 0.0f);
    matrix->endDepthEdit (index);
}

void ModMatrixRow::mouseDown (const juce::MouseEvent& event)
{
    // Recorded before any early return, because mouseUp compares the release with it.
    pressedColumn = matrixColumnAt (event.x);
    sourceDragStarted = false;
    auto* matrix = model();
    if (matrix == nullptr || pressedColumn != kAmountColumn || ! hasSource())
        return;
    if (event.mods.isCommandDown())
    {
        // A complete gesture of its own; depthDragging stays false, so a following drag does not
        // move the depth and the release does not end the gesture twice.
        zeroDepth();
        return;
    }
    dragStartDepth = settings.depth;
    depthDragging = true;
    matrix->beginDepthEdit (index);
}

void ModMatrixRow::mouseDrag (const juce::MouseEvent& event)
{
    auto* matrix = model();
    if (matrix == nullptr)
        return;
    if (depthDragging)
    {
        const auto factor = event.mods.isShiftDown() ? kShiftFactor : 1.0f;
        const auto travel = float (event.getDistanceFromDragStartX()) / depthBarSpan() * kMaxDepth * factor;
        // Measured from the depth at the press, not added up per event. Half the bar's span adds
        // 50, or 12.5 with Shift, and a start of 80 plus 50 is held at 100.
        matrix->setDepth (index, juce::jlimit (-kMaxDepth, kMaxDepth, dragStartDepth + travel));
        return;
    }
    if (sourceDragStarted || pressedColumn != kSourceColumn || ! hasSource()
        || event.getDistanceFromDragStart() < kSourceDragDistance)
        return;
    // Set before the drag begins, so later move events do not start another and the release does
    // not open the source menu.
    sourceDragStarted = true;
    moddrag::startModulationDrag (*this, page->drawingLook(), settings.source, index);
}

void ModMatrixRow::mouseUp (const juce::MouseEvent& event)
{
    if (depthDragging)
    {
        depthDragging = false;
        if (auto* matrix = model())
            matrix->endDepthEdit (index);
        return;
    }
    const auto pressed = pressedColumn;
    pressedColumn = kNoMatrixColumn;
    // A release acts only inside the row and in the column that was pressed, so sliding off
    // cancels the click.
    if (sourceDragStarted || model() == nullptr || ! getLocalBounds().contains (event.getPosition())
        || matrixColumnAt (event.x) != pressed)
        return;
    releaseInColumn (pressed, event.x);
}

void ModMatrixRow::releaseInColumn (int column, int x)
{
    auto* matrix = model();
    switch (column)
    {
        case kSourceColumn:
            showSourceMenu();
            break;
        case kPolarityColumn:
            // The pointer's side of bipolarFromX() picks the mode; clicking the mode already set,
            // or an empty row, makes no edit.
            if (const bool bipolar = x >= bipolarFromX(); hasSource() && bipolar != settings.mode)
            {
                auto updated = settings;
                updated.mode = bipolar;
                matrix->setRow (index, updated);
            }
            break;
        case kDestinationColumn:
            showDestinationMenu();
            break;
        case kClearColumn:
            if (hasSource())
                matrix->clearRow (index);
            break;
        // The amount column lands here, since its work is done on press and drag.
        default:
            break;
    }
}

void ModMatrixRow::mouseDoubleClick (const juce::MouseEvent& event)
{
    auto* matrix = model();
    if (matrix == nullptr || matrixColumnAt (event.x) != kAmountColumn || ! hasSource())
        return;
    // With a gesture open the zero joins it and is ended along with it; otherwise zeroDepth makes
    // a whole one, so begin and end stay paired.
    if (depthDragging)
        matrix->setDepth (index, 0.0f);
    else
        zeroDepth();
}

bool ModMatrixRow::isInterestedInDragSource (const SourceDetails& details)
{
    return isComponentShowing (*this) && isEnabled() && model() != nullptr
           && moddrag::isModulationSourceDescription (details.description);
}

void ModMatrixRow::itemDragEnter (const SourceDetails&) { setDropHover (true); }

void ModMatrixRow::itemDragExit (const SourceDetails&) { setDropHover (false); }

void ModMatrixRow::itemDropped (const SourceDetails& details)
{
    // JUCE may send no drag exit after a drop, so the drop highlight is cleared here, even when
    // the drop is then ignored.
    setDropHover (false);
    // A drop on the destination cell is ignored; on any other part of the row it assigns the
    // source.
    if (model() == nullptr || matrixColumnAt (details.localPosition.x) == kDestinationColumn)
        return;
    assignSource (moddrag::sourceFromDescription (details.description));
}
} // namespace tarvelo::ui
