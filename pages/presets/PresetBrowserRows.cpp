/*
 * Turns preset metadata and a browser state into the rows the list shows and the names its filters
 * offer. buildPresetRows asks listViewOf once what a row stands for, then either tests presets
 * with passesPresetTests or folds them into one row per folder, and sortRows puts the result in
 * order. Rows are indices into the caller's vector, so a result goes stale when that vector
 * changes. Nothing is kept between calls, and collectNames applies the same hidden rule to the
 * filter names.
 */
#include "pages/presets/PresetBrowserRows.h"

#include "pages/presets/SignaturePresets.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

namespace tarvelo::ui
{
namespace
{
// The enum's numbers have a gap (0, 1, then 4 to 7), so isBrowseMode searches this list instead of
// checking a range; a new mode must be added here as well to be accepted.
constexpr std::array<BrowseMode, 6> kBrowseModes { BrowseMode::allPresets, BrowseMode::favorites,
                                                   BrowseMode::userPresets, BrowseMode::singleBank,
                                                   BrowseMode::signaturePresets, BrowseMode::types };

constexpr std::array<const char*, 3> kBuiltInBanks { "Classic Analog", "Experimental", "Contemporary" };
// Collections rather than banks: left out of the bank folder view (exact) and of the bank buttons
// (ignoring case).
constexpr std::array<const char*, 2> kFolderViewCollections { "Factory", "User Presets" };
constexpr std::array<const char*, 3> kFilterCollections { "Factory", "QUORVANE Factory", "User Presets" };

// The order matches PresetBrowserState::sortColumn, 0 to 4, whose number is saved to the settings
// file: inserting a column in the middle would change what a stored number means, and
// kLastSortColumn must follow the last entry.
enum SortColumn
{
    nameColumn,
    authorColumn,
    bankColumn,
    typeColumn,
    favoriteColumn
};

// A row with its key and name upper-cased once: comparing code points of the upper-cased texts is
// the framework's comparison ignoring case, without converting inside the sort.
struct SortedRow
{
    int index;
    juce::String key, name;
};

juce::String sortKeyOf (const state::PresetMetadata& preset, int column, bool favorite)
{
    switch (column)
    {
        case authorColumn: return preset.author;
        case bankColumn: return preset.bank;
        case typeColumn: return presetTypeOf (preset);
        // "0" sorts before "1", so ascending order lists favorites first.
        case favoriteColumn: return favorite ? "0" : "1";
        // A column outside 0 to 4 also sorts by name.
        default: return preset.name;
    }
}

bool isFavorite (const FavoriteIdentities& favorites, const state::PresetMetadata& preset)
{
    return favorites.count (preset.identity) > 0;
}

bool isFolderViewCollection (const juce::String& bank)
{
    return std::any_of (kFolderViewCollections.begin(), kFolderViewCollections.end(),
                        [&bank] (const char* collection) { return bank == collection; });
}

// The search over name, type, bank, author and comment joined by single spaces, ignoring case: the
// joined text is upper-cased into one buffer that every preset reuses, so a keystroke over a large
// list allocates nothing per preset.
class JoinedSearch
{
public:
    explicit JoinedSearch (const juce::String& search) { appendUpper (needle, search); }

    [[nodiscard]] bool isEmpty() const noexcept { return needle.empty(); }

    bool matches (const state::PresetMetadata& preset, const juce::String& type)
    {
        text.clear();
        for (const auto* field : { &preset.name, &type, &preset.bank, &preset.author, &preset.comment })
        {
            // Each field but the first gets a space before it, even an empty one: name "Pad", no
            // type and bank "Lab" are joined with two spaces between them. A search may span
            // fields, so "pad keys" finds name "Pad" of type "Keys".
            if (field != &preset.name)
                text.push_back (U' ');
            appendUpper (text, *field);
        }
        return text.find (needle) != std::u32string::npos;
    }

private:
    // The framework's own per-character upper case, as its comparisons ignoring case use.
    static void appendUpper (std::u32string& to, const juce::String& from)
    {
        for (auto p = from.getCharPointer(); ! p.isEmpty();)
            to.push_back (char32_t (juce::CharacterFunctions::toUpperCase (p.getAndAdvance())));
    }

    // text is scratch space rewritten by matches, so one object cannot serve two threads at once.
    std::u32string needle, text;
};

// The preset view's tests: mode, bank, type and the search.
bool passesPresetTests (const state::PresetMetadata& preset, const FavoriteIdentities& favorites,
                        const PresetBrowserState& state, JoinedSearch& search)
{
    // The number is not checked: one outside the enum, such as 2, triggers none of the mode tests
    // and lists what allPresets would.
    const auto mode = BrowseMode (state.mode);
    const auto type = presetTypeOf (preset);
    // Bank and type must match exactly and apply in whichever mode is set; an empty one sets no
    // limit. The search comes last, as it has to build the joined text.
    if ((mode == BrowseMode::favorites && ! isFavorite (favorites, preset))
        || (mode == BrowseMode::userPresets && preset.factory)
        || (mode == BrowseMode::signaturePresets && ! isSignaturePreset (preset))
        || (state.collection.isNotEmpty() && preset.bank != state.collection)
        || (state.typeName.isNotEmpty() && type != state.typeName))
        return false;
    return search.isEmpty() || search.matches (preset, type);
}

void sortRows (std::vector<SortedRow>& rows, bool ascending)
{
    // Descending flips the comparison rather than the finished list, so rows equal in key and name
    // keep list order in both directions. Both branches must stay strict, since the sort needs
    // equal rows to compare as false.
    std::stable_sort (rows.begin(), rows.end(), [ascending] (const SortedRow& a, const SortedRow& b) {
        auto order = a.key.compare (b.key);
        if (order == 0)
            order = a.name.compare (b.name);
        return ascending ? order < 0 : order > 0;
    });
}

// Sorted ignoring case; texts equal ignoring case keep their list order.
void sortIgnoringCase (juce::StringArray& names)
{
    std::vector<std::pair<juce::String, juce::String>> keyed;
    keyed.reserve (size_t (names.size()));
    for (const auto& name : names)
        keyed.emplace_back (name.toUpperCase(), name);
    std::stable_sort (keyed.begin(), keyed.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    names.clearQuick();
    for (const auto& [key, name] : keyed)
        names.add (name);
}

// Each exact text once, in list order, of the presets shown with showHidden.
template <typename NameOf>
juce::StringArray collectNames (const std::vector<state::PresetMetadata>& presets, bool showHidden, NameOf nameOf)
{
    std::set<juce::String> seen;
    juce::StringArray names;
    for (const auto& preset : presets)
    {
        if (preset.hidden && ! showHidden)
            continue;
        // Case counts here, so "Pad" and "PAD" both stay; an empty name drops the preset, which
        // collectBankNames uses to leave out collections.
        if (auto name = nameOf (preset); name.isNotEmpty() && seen.insert (name).second)
            names.add (std::move (name));
    }
    sortIgnoringCase (names);
    return names;
}
} // namespace

bool isBrowseMode (int value) noexcept
{
    return std::any_of (kBrowseModes.begin(), kBrowseModes.end(), [value] (BrowseMode m) { return int (m) == value; });
}

ListView listViewOf (const PresetBrowserState& state) noexcept
{
    // Picking a folder ends the folder view: singleBank with no bank lists banks, with
    // "Experimental" it lists that bank's presets.
    if (state.mode == int (BrowseMode::singleBank) && state.collection.isEmpty())
        return ListView::bankFolders;
    if (state.mode == int (BrowseMode::types) && state.typeName.isEmpty())
        return ListView::typeFolders;
    return ListView::presets;
}

juce::String presetTypeOf (const state::PresetMetadata& preset)
{
    return preset.category.isNotEmpty() ? preset.category : preset.sourceCategory;
}

FavoriteIdentities favoriteIdentitiesOf (const juce::PropertySet& favorites)
{
    FavoriteIdentities identities;
    // The framework offers the pairs only through a non-const accessor; they are only read here.
    const auto& all = const_cast<juce::PropertySet&> (favorites).getAllProperties();
    // "1", "2x" and " TRUE " count as true; "0", "no" and an empty value do not.
    for (int i = 0; i < all.size(); ++i)
        if (const auto& value = all.getAllValues()[i]; value.getIntValue() != 0 || value.trim().equalsIgnoreCase ("true"))
            identities.insert (all.getAllKeys()[i]);
    return identities;
}

std::vector<int> buildPresetRows (const std::vector<state::PresetMetadata>& presets,
                                  const FavoriteIdentities& favorites, const PresetBrowserState& state)
{
    const auto searchText = state.searchText.trim();
    JoinedSearch search (searchText);
    const auto upperSearch = searchText.toUpperCase();
    const auto view = listViewOf (state);
    std::set<juce::String> folders; // upper-cased folder names already listed
    std::vector<SortedRow> rows;
    for (int i = 0; i < int (presets.size()); ++i)
    {
        const auto& preset = presets[size_t (i)];
        if (preset.hidden && ! state.showHidden)
            continue;
        if (view == ListView::presets)
        {
            if (passesPresetTests (preset, favorites, state, search))
                rows.push_back ({ i, sortKeyOf (preset, state.sortColumn, isFavorite (favorites, preset)).toUpperCase(),
                                  preset.name.toUpperCase() });
            continue;
        }
        const auto folder = view == ListView::bankFolders ? preset.bank : presetTypeOf (preset);
        if (folder.isEmpty() || (view == ListView::bankFolders && isFolderViewCollection (folder)))
            continue;
        auto upperFolder = folder.toUpperCase();
        // "Leads" at index 3 and "LEADS" at index 7 give one row with index 3. insert copies the
        // text, so it can still be moved into the row below.
        if (upperFolder.contains (upperSearch) && folders.insert (upperFolder).second)
            rows.push_back ({ i, std::move (upperFolder), preset.name.toUpperCase() });
    }
    // In a folder view the key is the folder name, so the sort column has no effect but the
    // direction does.
    sortRows (rows, state.sortAscending);

    std::vector<int> indices;
    indices.reserve (rows.size());
    for (const auto& row : rows)
        indices.push_back (row.index);
    return indices;
}

juce::StringArray collectTypeNames (const std::vector<state::PresetMetadata>& presets, bool showHidden)
{
    return collectNames (presets, showHidden, presetTypeOf);
}

juce::StringArray collectBankNames (const std::vector<state::PresetMetadata>& presets, bool showHidden)
{
    const auto collected = collectNames (presets, showHidden, [] (const state::PresetMetadata& preset) {
        const auto excluded = std::any_of (kFilterCollections.begin(), kFilterCollections.end(),
                                           [&preset] (const char* collection) { return preset.bank.equalsIgnoreCase (collection); });
        return excluded ? juce::String() : preset.bank;
    });
    juce::StringArray banks;
    std::set<juce::String> listed; // upper-cased
    // The first spelling wins, so a preset's "classic analog" adds nothing to the built-in name;
    // the built-ins are listed even when no preset uses them.
    const auto addOnce = [&] (const juce::String& bank) {
        if (listed.insert (bank.toUpperCase()).second)
            banks.add (bank);
    };
    for (const auto* bank : kBuiltInBanks)
        addOnce (bank);
    for (const auto& bank : collected)
        addOnce (bank);
    return banks;
}
} // namespace tarvelo::ui
