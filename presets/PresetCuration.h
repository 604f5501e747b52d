#pragma once

#include <juce_core/juce_core.h>

// The curation file ".library-curation.json" in the user preset folder: {"version": 1, "hidden":
// [identities]}, at most 1 MiB, and the name of the system-wide lock its writers share. [any]
namespace tarvelo::state
{
inline constexpr const char* kCurationFileName = ".library-curation.json";
inline constexpr juce::int64 kMaxCurationBytes = 1048576;
inline constexpr int kMaxCuratedIdentityLength = 1024;
inline constexpr int kCurationLockWaitMs = 1000;

// A missing file reads as the empty set. False with the sentence the user sees for any other file
// that is not acceptable; `identities` is then untouched. Repeats are dropped, the first kept.
bool readCurationIdentities (const juce::File& file, juce::StringArray& identities, juce::String& error);

// The file's text in the framework's multi-line JSON layout, "version" first.
juce::String curationText (const juce::StringArray& identities);

// "QUORVANE-curation-" and the hexadecimal of hash × 101 + code point over the path, modulo 2^64.
juce::String curationLockName (const juce::String& userFolderPath);
} // namespace tarvelo::state
