#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

// The preset browser's view, handed to a new browser and kept by the preset bar between
// openings. [message]
namespace tarvelo::ui
{
// Sort columns run 0..4: NAME, AUTHOR, BANK, TYPE, FAVORITE.
inline constexpr int kLastSortColumn = 4;

struct PresetBrowserState
{
    juce::String searchText;
    juce::String collection;       // bank shown in the bank mode
    juce::String typeName;         // empty for "All Types"
    juce::String selectedIdentity; // identity of the selected preset
    int mode = 0;                  // PresetBrowser::BrowseMode
    int sortColumn = 0;
    bool sortAscending = true;
    bool showHidden = false;
    juce::Point<int> listScroll; // view position of the results list
    juce::Point<int> bankScroll; // view position of the bank panel

    // Stores the sort in the browser settings file: true without writing when the file already
    // holds this column and direction, else writes both keys (the column clamped to 0..4) and
    // returns whether the save worked. False for an empty path.
    bool saveSortSettings (const juce::File& file) const;
};
} // namespace tarvelo::ui
