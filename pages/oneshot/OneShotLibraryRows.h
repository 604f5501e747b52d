#pragma once

#include "models/UiModel.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string>
#include <vector>

// The one-shot panel's view of a library listing: its categories, the rows a category filter
// leaves and the stepping through them. Costs grow as n log n in the listing's length. [message]
namespace tarvelo::ui
{
using LibraryListing = std::vector<preview::LibraryEntry>;

// The distinct categories (compared byte for byte), sorted ignoring case; categories that differ
// only in case keep their byte order.
juce::StringArray libraryCategories (const LibraryListing& library);

// The indices of the entries whose category equals the filter exactly, in listing order; all of
// them for an empty filter.
std::vector<std::size_t> filterLibraryRows (const LibraryListing& library, const juce::String& filter);

// The first of the rows whose entry has the id, -1 when none does or the id is empty.
int rowOfLibraryId (const LibraryListing& library, const std::vector<std::size_t>& rows, const std::string& id);

// The first entry whose name equals the name exactly, empty when none.
std::string libraryIdOfName (const LibraryListing& library, const std::string& name);

// The row one step (delta) from `current` among `count` rows, wrapping both ways; from no row
// (current < 0), the last row for delta <= 0 and the first otherwise. -1 when count is 0.
int steppedLibraryRow (int current, int count, int delta);
} // namespace tarvelo::ui
