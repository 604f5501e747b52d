#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The one rule for the files an effects package names. A path is relative when the package path
// helper says so; "/" and "\" both separate its segments, "." and ".." are resolved lexically
// against the root's path without touching the disk, and the result must lie strictly inside the
// root, compared exactly (Linux names are case-sensitive). Links are not followed here. [any]
namespace tarvelo::skin::native
{
// Throws std::runtime_error "FX package path must be relative" or "FX package path escapes its root".
juce::File resolveFxPackagePath (const juce::File& root, const juce::String& relativePath);

// As resolveFxPackagePath, none in place of either failure.
std::optional<juce::File> fxPackageFile (const juce::File& root, const juce::String& relativePath);

// Whether the file's path continues the folder's path by at least one segment, compared exactly.
bool isStrictlyBelow (const juce::File& file, const juce::File& folder);

// 64 characters of "0123456789abcdefABCDEF".
bool isSha256Hex (const juce::String& text);

// Digest text that is also in lower case.
bool isLowerCaseSha256Hex (const juce::String& text);
} // namespace tarvelo::skin::native
