/*
 * Fills in macro names that a preset document leaves at their defaults, by looking the document up
 * under its SHA-256. completeMacroNames first rules out the cases where no table can help, then
 * obtains the key, tries the sorted digest table and last the legacy table. The first row found
 * decides.
 */
#include "presets/PresetMacroNameTables.h"

#include "content/integrity/Sha256Digests.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tarvelo::state
{
namespace
{
// Sets of the factory library; the digest tables name documents this product never shipped.
constexpr MacroNameSet kMacroNameSets[] {
    { "CUTOFF", "DELAY MIX", "REVERB MIX", "GLIDE" },
};

// Both lookup tables are empty here, so completeMacroNames returns false with these tables before
// hashing anything.
constexpr MacroNameTables kBuiltIn { nullptr, 0, kMacroNameSets, std::size (kMacroNameSets), nullptr, 0 };

bool anyAtDefault (const MacroNames& names)
{
    const auto defaults = defaultMacroNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == defaults[i])
            return true;
    return false;
}

juce::String keyOf (const juce::String& documentText, const juce::String& expectedSha256)
{
    // Taken as given and compared byte by byte, so upper-case hexadecimal would not match the
    // lower-case rows.
    if (expectedSha256.isNotEmpty())
        return expectedSha256;
    try
    {
        return sha256Hex (documentText.toRawUTF8(), documentText.getNumBytesAsUTF8());
    }
    catch (...)
    {
        // The empty key equals no 64-character digest, so a failed hash ends as no match instead
        // of an exception.
        return {};
    }
}

const MacroNameDigestRow* findDigestRow (const MacroNameTables& tables, std::string_view key)
{
    const auto* begin = tables.byDigest;
    const auto* end = tables.byDigest + tables.numByDigest;
    // Binary search, which relies on the table's order; it stops at the first digest not below the
    // key, hence the equality test after it.
    const auto* found = std::lower_bound (begin, end, key, [] (const MacroNameDigestRow& row, std::string_view k) {
        return std::string_view (row.digest) < k;
    });
    // A row pointing past the sets counts as not found, which still lets the legacy table be
    // tried.
    return found != end && std::string_view (found->digest) == key && found->set < tables.numSets ? found : nullptr;
}

const LegacyMacroNameRow* findLegacyRow (const MacroNameTables& tables, std::string_view key)
{
    const auto* end = tables.legacy + tables.numLegacy;
    const auto* found = std::find_if (tables.legacy, end, [key] (const LegacyMacroNameRow& row) {
        return std::string_view (row.digest) == key;
    });
    return found != end ? found : nullptr;
}
} // namespace

const MacroNameTables& builtInMacroNameTables() { return kBuiltIn; }

bool completeMacroNames (MacroNames& names, const juce::String& documentText, const juce::String& expectedSha256,
                         bool documentHasMacroNames, const MacroNameTables& tables)
{
    const bool legacyApplies = ! documentHasMacroNames && tables.numLegacy > 0;
    if (! anyAtDefault (names) || (tables.numByDigest == 0 && ! legacyApplies))
        return false;

    const auto key = keyOf (documentText, expectedSha256);
    // Views the bytes of key, so key must outlive it.
    const std::string_view keyBytes (key.toRawUTF8(), key.getNumBytesAsUTF8());
    const auto defaults = defaultMacroNames();
    if (const auto* row = findDigestRow (tables, keyBytes))
    {
        const auto& set = tables.sets[row->set];
        // With the set CUTOFF, DELAY MIX, REVERB MIX, GLIDE and just the second name at its
        // default, that one becomes DELAY MIX and the other three stay.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == defaults[i])
                names[i] = juce::String::fromUTF8 (set[i]);
        return true;
    }
    if (! legacyApplies)
        return false;
    if (const auto* row = findLegacyRow (tables, keyBytes))
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = juce::String::fromUTF8 (row->names[i]);
        return true;
    }
    return false;
}
} // namespace tarvelo::state
