#pragma once

#include <juce_core/juce_core.h>

// The category vocabulary of the preset list: the ten categories a preset may name, and the
// folder words that rank the list and are never taken for bank names ("WQZE", then the ten).
namespace tarvelo::state
{
inline const juce::StringArray kPresetCategories { "ONE NOTE ENGINE", "BASS", "LEAD", "PAD",  "PLUCK",
                                                   "KEYS",            "ARPS", "FX",   "INIT", "PIANO" };

inline const juce::StringArray kCategoryFolderNames { "WQZE", "ONE NOTE ENGINE", "BASS", "LEAD", "PAD",  "PLUCK",
                                                      "KEYS", "ARPS",            "FX",   "INIT", "PIANO" };

// The bank word whose presets take their shown category from a name prefix.
inline constexpr const char* kBankWordCategory = "WQZE";
} // namespace tarvelo::state
