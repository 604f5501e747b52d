#pragma once

#include "pages/presets/PresetBrowserState.h"
#include "presets/PresetSource.h"

#include <juce_data_structures/juce_data_structures.h>

#include <unordered_set>
#include <vector>

// The preset browser's list rules as pure functions over the manager's metadata in list order:
// which presets or folders a browser state shows and in which order, and the type and bank names
// its filters offer. Every operation costs O(n log n) in the number of presets at most. [any]
namespace tarvelo::ui
{
// PresetBrowserState::mode; the numbers appear in component ids.
enum class BrowseMode : int
{
    allPresets = 0,
    favorites = 1,
    userPresets = 4,
    singleBank = 5,
    signaturePresets = 6,
    types = 7
};

[[nodiscard]] bool isBrowseMode (int value) noexcept;

// What the list shows: one row per preset, per distinct type or per distinct bank.
enum class ListView
{
    presets,
    typeFolders, // mode types with "All Types"
    bankFolders  // mode singleBank without a bank
};

[[nodiscard]] ListView listViewOf (const PresetBrowserState& state) noexcept;

// The category, or the source category when the category is empty.
[[nodiscard]] juce::String presetTypeOf (const state::PresetMetadata& preset);

// The identities whose value reads as true, collected once so a list's lookups stay constant-time.
using FavoriteIdentities = std::unordered_set<juce::String>;
[[nodiscard]] FavoriteIdentities favoriteIdentitiesOf (const juce::PropertySet& favorites);

// Indices into `presets` in display order: hidden ones only with showHidden, one row per folder
// name (ignoring case, the first preset in list order standing for it) in a folder view, else the
// presets passing the mode, bank, type and search tests; stably sorted by the view's key, then the
// name, both ignoring case and both reversed when descending.
[[nodiscard]] std::vector<int> buildPresetRows (const std::vector<state::PresetMetadata>& presets,
                                                const FavoriteIdentities& favorites, const PresetBrowserState& state);

// The distinct types of the listed presets (exact text), sorted ignoring case; no empty entry.
[[nodiscard]] juce::StringArray collectTypeNames (const std::vector<state::PresetMetadata>& presets, bool showHidden);

// "Classic Analog", "Experimental", "Contemporary", then each other bank of the listed presets
// (sorted ignoring case, once ignoring case), without "Factory", "QUORVANE Factory" and
// "User Presets".
[[nodiscard]] juce::StringArray collectBankNames (const std::vector<state::PresetMetadata>& presets, bool showHidden);
} // namespace tarvelo::ui
