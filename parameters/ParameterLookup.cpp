/*
 * Converts between parameter ids and indices: an id is found by binary search over indices sorted
 * by id, and an index reads the id table directly.
 */
#include "parameters/ParameterLookup.h"

#include "parameters/ParameterTable.h"

#include <algorithm>
#include <numeric>

namespace tarvelo::state
{
namespace
{
using SortedIndices = std::array<short, kNumParameters>;

// Parameter indices ordered by id, built once and then only read.
const SortedIndices& indicesById()
{
    // A function-local static is built on the first call, once even if threads race, and leaves
    // kParameterIds in index order.
    static const SortedIndices sorted = []
    {
        SortedIndices indices {};
        std::iota (indices.begin(), indices.end(), short { 0 });
        std::sort (indices.begin(), indices.end(), [] (short a, short b) { return kParameterIds[(size_t) a] < kParameterIds[(size_t) b]; });
        return indices;
    }();
    return sorted;
}
} // namespace

int parameterIndexOf (std::string_view id)
{
    const auto& sorted = indicesById();
    const auto found = std::lower_bound (sorted.begin(), sorted.end(), id,
                                         [] (short index, std::string_view key) { return kParameterIds[(size_t) index] < key; });
    // lower_bound gives the first id not less than the key, so equality must still be tested.
    if (found == sorted.end() || kParameterIds[(size_t) *found] != id)
        return -1;
    return *found;
}

int parameterIndexOf (const juce::String& id)
{
    const auto utf8 = id.toUTF8();
    // sizeInBytes counts the terminating null, which is not part of the id.
    return parameterIndexOf (std::string_view (utf8.getAddress(), utf8.sizeInBytes() - 1));
}

juce::String parameterIdText (int index)
{
    if (index < 0 || index >= kNumParameters)
        return {};
    const auto id = kParameterIds[(size_t) index];
    return juce::String (id.data(), id.size());
}
} // namespace tarvelo::state
