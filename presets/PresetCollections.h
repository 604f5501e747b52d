#pragma once

#include <juce_core/juce_core.h>

// The library's built-in collections: the bank of user presets without a bank, the factory's
// bank, and the names the browser gives its groups, none of which can be a bank of its own. [any]
namespace tarvelo::state
{
inline constexpr const char* kUserPresetsBank = "User Presets";
inline constexpr const char* kFactoryBank = "Factory";

// Whether the name is one of the built-in collections, ignoring case.
bool isBuiltInCollectionName (const juce::String& name);
} // namespace tarvelo::state
