#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The one rule for paths that skin documents give inside their package folder. A path is absolute
// when the framework says so (a leading "/" or "~") and also when it begins with "\" or has a colon
// as its second character, so a package made on Windows is refused alike on both systems. A
// relative path is applied lexically ("." and ".." included) and must stay inside the folder,
// compared case-sensitively; links are not followed, so every file read this way is still proved
// by its digest. [any]
namespace tarvelo::skin::native
{
bool isAbsolutePackagePath (const juce::String& path);

// The folder's file at the relative path; none for an empty or absolute path or one that leaves the folder.
std::optional<juce::File> fileInsidePackage (const juce::File& folder, const juce::String& relativePath);
} // namespace tarvelo::skin::native
