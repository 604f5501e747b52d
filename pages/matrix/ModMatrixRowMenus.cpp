/*
 * Builds the source and destination menus of one matrix row, opens them at the row's cell and
 * turns the chosen item into a routing change. Item ids are one above the source or destination
 * number, since a menu reports 0 when it is dismissed; the apply methods take that one off again.
 * Opening is asynchronous: showMenu returns at once and the choice arrives later through the
 * function menuResultHandler made.
 */
#include "pages/matrix/ModMatrixRow.h"

#include "editor/controls/ModulationDestinationMenu.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "pages/matrix/ModMatrixPage.h"
#include "parameters/ModulationDestinations.h"

namespace tarvelo::ui
{
namespace
{
constexpr int kClearItem = 1;
constexpr const char* kClearText = "NONE (CLEAR)";
} // namespace

juce::PopupMenu ModMatrixRow::createSourceMenu() const
{
    juce::PopupMenu menu;
    if (environment->lookAndFeel != nullptr)
        menu.setLookAndFeel (environment->lookAndFeel);
    menu.addItem (kClearItem, kClearText, true, settings.source == 0);
    for (int source = 1; source < preview::ModMatrixModel::kNumSources; ++source)
        menu.addItem (source + 1, modulationSourceName (source, environment->model), true, settings.source == source);
    return menu;
}

juce::PopupMenu ModMatrixRow::createDestinationMenu() const
{
    juce::PopupMenu menu;
    buildModulationDestinationMenu (menu, hasSource() ? settings.destination : -1, environment->lookAndFeel);
    return menu;
}

juce::PopupMenu::Options ModMatrixRow::menuOptions (int column)
{
    const auto cell = cellBounds (column);
    // withTargetComponent also sets the target area, to the whole row, so the cell's own area has
    // to follow it to take effect.
    return juce::PopupMenu::Options()
        .withTargetComponent (this)
        .withTargetScreenArea (localAreaToGlobal (cell.toNearestInt()))
        .withMinimumWidth (juce::roundToInt (cell.getWidth()))
        .withMaximumNumColumns (1);
}

void ModMatrixRow::applySourceMenuResult (int result)
{
    assignSource (result - 1);
}

void ModMatrixRow::applyDestinationMenuResult (int result)
{
    auto* matrix = model();
    if (matrix == nullptr || ! hasSource() || result > state::kNumModulationDestinations)
        return;
    // Starts from a copy of the current settings so that source, depth and mode go back to the
    // model unchanged.
    auto updated = settings;
    updated.destination = result - 1;
    matrix->setRow (index, updated);
}

std::function<void (int)> ModMatrixRow::menuResultHandler (ResultHandler handler)
{
    // The row can be deleted while its menu is open. SafePointer then turns null and the late
    // result is dropped, as is the 0 of a dismissed menu.
    return [row = juce::Component::SafePointer<ModMatrixRow> (this), handler] (int result)
    {
        if (row != nullptr && result > 0)
            (row.getComponent()->*handler) (result);
    };
}

void ModMatrixRow::showMenu (juce::PopupMenu menu, int column, ResultHandler handler)
{
    menu.showMenuAsync (menuOptions (column), menuResultHandler (handler));
}

void ModMatrixRow::showSourceMenu()
{
    showMenu (createSourceMenu(), kSourceColumn, &ModMatrixRow::applySourceMenuResult);
}

void ModMatrixRow::showDestinationMenu()
{
    showMenu (createDestinationMenu(), kDestinationColumn, &ModMatrixRow::applyDestinationMenuResult);
}
} // namespace tarvelo::ui
