#pragma once

#include "content/ExpansionSkin.h"

#include <juce_core/juce_core.h>

// Expansion skins on disk: the built-in skin root, the proof switch, contained-file tests, the
// bounded descriptor reader and the reader of one skin folder. Re-entrant, no state. [any]
namespace tarvelo::skin
{
inline constexpr const char* kSkinRootVariable = "QUORVANE_SKIN_ROOT";
inline constexpr const char* kAllowSkinProofVariable = "QUORVANE_ALLOW_SKIN_PROOF";
inline constexpr const char* kSkinDescriptorFileName = "package.json";
inline constexpr juce::int64 kMaxSkinDescriptorBytes = 4 * 1024 * 1024;
inline constexpr juce::int64 kMaxSkinManifestBytes = 8 * 1024 * 1024;

// QUORVANE_SKIN_ROOT when set (empty when relative), else "Resources/QUORVANE/skins" two folders
// above the module holding this code when that is a folder, else an empty File.
juce::File skinRoot();

// "Resources/QUORVANE/skins" two folders above the module file (the bundle's Contents from its
// architecture folder), whether or not it exists.
juce::File skinRootBesideModule (const juce::File& module);

// Whether QUORVANE_ALLOW_SKIN_PROOF is exactly "1", read at every call.
bool allowSkinProof();

// A file (no link) inside the folder (a folder, no link), with no link among the folders between.
bool isSafeContainedFile (const juce::File& file, const juce::File& folder);

// The JSON object in a file of 1 to maxBytes bytes; throws std::runtime_error.
juce::var readSkinMetadataJson (const juce::File& file, juce::int64 maxBytes);

// The JSON object in bytes already read, under the same rules; throws std::runtime_error.
juce::var parseSkinMetadataJson (const juce::MemoryBlock& bytes);

// The skin in the folder, its descriptor validated and every resource present at its listed size
// (not hashed); throws std::runtime_error.
ExpansionSkin readExpansionSkin (const juce::File& folder);
} // namespace tarvelo::skin
