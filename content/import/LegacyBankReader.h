#pragma once

#include "content/PackageSkinItem.h"

// A legacy preset bank folder described by "bank.json": its presets, each proved by its digest,
// and in version 2 an optional expansion skin written out from the descriptor. [content job threads]
namespace tarvelo::state
{
inline constexpr const char* kBankDescriptorName = "bank.json";
inline constexpr const char* kBankSkinFolder = "skin";

// Appends the bank's presets (the bank name as their default bank) and its skin to the plan.
// Throws std::runtime_error with the sentence the user sees at the first failure.
void readLegacyBank (const SkinContext& context, const juce::File& folder);
} // namespace tarvelo::state
