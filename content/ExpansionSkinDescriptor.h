#pragma once

#include "content/ExpansionSkin.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// The validation of an expansion skin descriptor ("package.json", already parsed) into its
// record, with the identifier, resource path and colour rules that others apply too. Touches no
// file. [any]
namespace tarvelo::skin
{
inline constexpr int kMaxSkinResources = 8192;
inline constexpr juce::int64 kMaxSkinResourceBytes = 536870912;  // 512 MiB
inline constexpr juce::int64 kMaxSkinArtworkBytes = 1073741824;  // 1 GiB
inline constexpr juce::int64 kMaxSkinPreviewBytes = 524288;      // 512 KiB

// Begins with "expansion.", 11 to 96 characters of lower-case letters, digits and "._-", no "..".
bool isValidExpansionSkinId (const juce::String& id);

// A relative "/" path of 1 to 24 plain parts, at most 768 characters, no device name, not a preset.
bool isSafeExpansionResourcePath (const juce::String& path);

// When the "colours" object holds the key, its "#RRGGBB" or "#RRGGBBAA" value replaces argb, or
// the call throws std::runtime_error naming the key; an absent key changes nothing.
void readSkinColour (const juce::var& colours, const juce::String& key, std::uint32_t& argb);

// Throws std::runtime_error with the message of the first failed rule.
ExpansionSkin parseExpansionSkinPackage (const juce::var& descriptor);
} // namespace tarvelo::skin
