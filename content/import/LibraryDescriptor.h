#pragma once

#include "content/PackageSkinItem.h"

// The unified package descriptor "library.json": the package identity, the file ledger that every
// file of the package must match, and the content lists whose items go into the plan.
// [content job threads]
namespace tarvelo::state
{
inline constexpr const char* kLibraryDescriptorName = "library.json";
inline constexpr int kMaxLedgerEntries = 9216;
inline constexpr int kMaxListEntries = 1024;
inline constexpr int kMaxPresetDependencies = 6;
inline constexpr int kMaxCategoryCharacters = 128;

// Reads the package in the folder through its "library.json" into the context's plan: identity,
// ledger (every file hashed once, in ledger order), the folder's files against the ledger, then
// the presets, skins, one-shots and wavetables. Throws std::runtime_error with the sentence the
// user sees at the first failure; the plan must then be discarded.
void readLibraryDescriptor (const SkinContext& context, const juce::File& packageRoot);

} // namespace tarvelo::state
