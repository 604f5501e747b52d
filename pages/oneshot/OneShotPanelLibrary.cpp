// The panel's library browsing: the listing and its once-a-second renewal, the category filter,
// the list's rows and selection, and stepping through the rows.
#include "pages/oneshot/OneShotPanel.h"

#include "pages/oneshot/OneShotPanelTexts.h"

namespace tarvelo::ui
{
void OneShotPanel::takeListing (LibraryListing listing)
{
    // visibleRows holds indices into library, so both callers run rebuildFilteredRows after this,
    // before the rows are used.
    library = std::move (listing);
    categories = libraryCategories (library);
}

// The filter stays even when its category is no longer listed: it then shows no rows.
void OneShotPanel::relistLibrary()
{
    if (++tickCount < kTicksPerListing)
        return;
    tickCount = 0;
    auto listing = model->listOneShotLibrary();
    // An unchanged listing leaves the rows and the selection untouched.
    if (listing == library)
        return;
    takeListing (std::move (listing));
    rebuildFilteredRows();
}

void OneShotPanel::rebuildFilteredRows()
{
    visibleRows = filterLibraryRows (library, categoryFilter);
    // updateContent may report a changed selection when rows vanish; the flag keeps
    // selectedRowsChanged from loading a sample for it.
    const juce::ScopedValueSetter<bool> selecting (selectingRow, true);
    list.updateContent();
    selectCurrentRow();
}

void OneShotPanel::selectCurrentRow()
{
    const juce::ScopedValueSetter<bool> selecting (selectingRow, true);
    list.deselectAllRows();
    // A negative row means the current sample is not among the visible rows, and nothing stays
    // selected.
    const auto row = rowOfLibraryId (library, visibleRows, currentId);
    if (row >= 0)
        list.selectRow (row, false, true);
}

void OneShotPanel::selectLibraryRow (int row)
{
    // Row -1, which JUCE reports for an emptied selection, ends here.
    if (! canEdit() || row < 0 || row >= int (visibleRows.size()))
        return;
    releaseAudition();
    const auto& entry = library[visibleRows[size_t (row)]];
    // Set without waiting for the new record, so the next stepLibrary counts on from this row.
    currentId = entry.id;
    currentName = entry.name;
    model->loadOneShotFromLibrary (lane(), entry.id, currentSettingsOrDefault());
    // Needed for stepLibrary, whose row is not selected yet; the flag stops this selection from
    // loading the sample again.
    const juce::ScopedValueSetter<bool> selecting (selectingRow, true);
    list.selectRow (row, false, true);
}

void OneShotPanel::stepLibrary (int delta)
{
    const auto count = int (visibleRows.size());
    if (count == 0)
        return;
    selectLibraryRow (steppedLibraryRow (rowOfLibraryId (library, visibleRows, currentId), count, delta));
}

int OneShotPanel::getNumRows()
{
    return int (visibleRows.size());
}

void OneShotPanel::selectedRowsChanged (int lastRowSelected)
{
    // The panel's own selections arrive with the flag set and must not load anything.
    if (! selectingRow)
        selectLibraryRow (lastRowSelected);
}

juce::String OneShotPanel::getTooltipForRow (int row)
{
    if (row < 0 || row >= int (visibleRows.size()))
        return {};
    const auto& entry = library[visibleRows[size_t (row)]];
    return juce::String::fromUTF8 (entry.name.c_str()) + juce::String::fromUTF8 (kRowTooltipSeparator)
           + juce::String::fromUTF8 (entry.category.c_str());
}
} // namespace tarvelo::ui
