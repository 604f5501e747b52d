#pragma once

#include "state/MacroNamesText.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

// Macro names for preset documents that do not carry all of their own: sets keyed by the
// SHA-256 of known documents, and older documents keyed the same way with four whole names.
// Read-only data. [any]
namespace tarvelo::state
{
using MacroNameSet = std::array<const char*, 4>;

struct MacroNameDigestRow
{
    const char* digest; // 64 lower-case hexadecimal characters
    std::size_t set;    // row of the sets table
};

struct LegacyMacroNameRow
{
    const char* digest;
    MacroNameSet names;
};

struct MacroNameTables
{
    const MacroNameDigestRow* byDigest; // sorted ascending by digest, byte order
    std::size_t numByDigest;
    const MacroNameSet* sets;
    std::size_t numSets;
    const LegacyMacroNameRow* legacy; // in no order
    std::size_t numLegacy;
};

// The factory library's tables.
const MacroNameTables& builtInMacroNameTables();

// Completes `names` when one of them is still its default. The key is `expectedSha256`, else
// the SHA-256 of `documentText` (computed only when a table could match). A row of the digest
// table fills each name still at its default; otherwise, for a document without its own macro
// names, a legacy row replaces all four. True when a table supplied names.
bool completeMacroNames (MacroNames& names, const juce::String& documentText, const juce::String& expectedSha256,
                         bool documentHasMacroNames, const MacroNameTables& tables);
} // namespace tarvelo::state
