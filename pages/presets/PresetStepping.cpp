/*
 * Works out the order in which previous and next move through the presets, and the entry a step
 * lands on. orderForStepping splits a list of manager indices into the groups of groupOf and joins
 * them in enum order; steppedEntry then walks such an order and wraps at both ends.
 */
#include "pages/presets/PresetStepping.h"

#include "pages/presets/PresetBrowserRows.h"
#include "pages/presets/SignaturePresets.h"

#include <algorithm>
#include <array>

namespace tarvelo::ui
{
namespace
{
constexpr const char* kInitCategory = "INIT";
constexpr const char* kStartPresetName = "INIT - POLY";

// The order of the entries is the stepping order, and groupCount must stay last because it sizes
// the array of groups.
enum Group
{
    signature,
    other,
    init,
    startPreset,
    groupCount
};

Group groupOf (const state::PresetMetadata& preset)
{
    if (isSignaturePreset (preset))
        return signature;
    if (! preset.sourceCategory.equalsIgnoreCase (kInitCategory))
        return other;
    return preset.factory && preset.name == kStartPresetName ? startPreset : init;
}
} // namespace

std::vector<int> collectUnhiddenPresets (const state::PresetManager& manager)
{
    std::vector<int> list;
    for (int i = 0; i < manager.getNumPresets(); ++i)
        if (! manager.getPreset (i).hidden)
            list.push_back (i);
    return list;
}

std::vector<int> orderForStepping (const state::PresetManager& manager, const std::vector<int>& list)
{
    std::array<std::vector<int>, groupCount> groups;
    std::vector<juce::String> names (size_t (manager.getNumPresets()));
    for (const auto index : list)
    {
        const auto preset = manager.getPreset (index);
        const auto group = groupOf (preset);
        if (group == signature)
            names[size_t (index)] = preset.name;
        groups[size_t (group)].push_back (index);
    }
    auto& signatures = groups[signature];
    // Without a signature preset the list keeps its given order, and INIT entries are not moved to
    // the end.
    if (signatures.empty())
        return list;
    std::stable_sort (signatures.begin(), signatures.end(), [&names] (int a, int b) {
        return names[size_t (a)].compareIgnoreCase (names[size_t (b)]) < 0;
    });

    std::vector<int> order;
    order.reserve (list.size());
    for (const auto& group : groups)
        order.insert (order.end(), group.begin(), group.end());
    return order;
}

int steppedEntry (const std::vector<int>& order, int current, bool next)
{
    if (order.empty())
        return -1;
    const auto n = int (order.size());
    const auto found = std::find (order.begin(), order.end(), current);
    if (found == order.end())
        return next ? order.front() : order.back();
    const auto p = int (found - order.begin());
    // With 3 entries, next from position 2 gives (2 + 1) % 3 = 0 and previous from 0 gives (0 + 3
    // - 1) % 3 = 2; adding n keeps the value from going negative.
    return order[size_t (next ? (p + 1) % n : (p + n - 1) % n)];
}

bool isUnfilteredState (const PresetBrowserState& state)
{
    // showHidden and the scroll positions do not count as filters here.
    return state.mode == int (BrowseMode::allPresets) && state.collection.isEmpty() && state.typeName.isEmpty()
           && state.searchText.trim().isEmpty() && state.sortColumn == 0 && state.sortAscending;
}
} // namespace tarvelo::ui
