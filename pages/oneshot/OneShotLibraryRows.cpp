/*
 * Answers the one-shot panel's questions about a library listing without keeping any state.
 * Filtering yields indices into the listing, and the row numbers used for lookup and stepping are
 * positions in that filtered list, so a row has to go through it to reach its entry.
 */
#include "pages/oneshot/OneShotLibraryRows.h"

#include <algorithm>
#include <set>

namespace tarvelo::ui
{
namespace
{
juce::String categoryOf (const preview::LibraryEntry& entry)
{
    return juce::String::fromUTF8 (entry.category.data(), int (entry.category.size()));
}
} // namespace

juce::StringArray libraryCategories (const LibraryListing& library)
{
    std::set<std::string> distinct;
    for (const auto& entry : library)
        distinct.insert (entry.category);
    std::vector<juce::String> names;
    names.reserve (distinct.size());
    for (const auto& category : distinct)
        names.push_back (juce::String::fromUTF8 (category.data(), int (category.size())));
    // The set delivers the names in byte order, and the stable sort keeps that order among names
    // equal but for case: "Bass", "FX", "bass" becomes "Bass", "bass", "FX".
    std::stable_sort (names.begin(), names.end(),
                      [] (const juce::String& a, const juce::String& b) { return a.compareIgnoreCase (b) < 0; });
    juce::StringArray sorted;
    sorted.ensureStorageAllocated (int (names.size()));
    for (const auto& name : names)
        sorted.add (name);
    return sorted;
}

std::vector<std::size_t> filterLibraryRows (const LibraryListing& library, const juce::String& filter)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < library.size(); ++i)
        if (filter.isEmpty() || categoryOf (library[i]) == filter)
            rows.push_back (i);
    return rows;
}

int rowOfLibraryId (const LibraryListing& library, const std::vector<std::size_t>& rows, const std::string& id)
{
    if (id.empty())
        return -1;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row] < library.size() && library[rows[row]].id == id)
            return int (row);
    return -1;
}

std::string libraryIdOfName (const LibraryListing& library, const std::string& name)
{
    const auto found = std::find_if (library.begin(), library.end(),
                                     [&] (const preview::LibraryEntry& entry) { return entry.name == name; });
    return found != library.end() ? found->id : std::string();
}

int steppedLibraryRow (int current, int count, int delta)
{
    if (count <= 0)
        return -1;
    if (current < 0)
        return delta <= 0 ? count - 1 : 0;
    // delta % count keeps the sign of delta but is smaller than count in size, so adding count
    // keeps the sum positive: from row 0 of 5, delta -1 gives (5 + 0 - 1) % 5 = 4. The sum is made
    // in long long so that it can't overflow an int.
    return int (((long long) count + current + delta % count) % count);
}
} // namespace tarvelo::ui
