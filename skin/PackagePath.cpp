/*
 * Turns a path from a skin document into a file, refusing absolute forms first and then any result
 * that is not below the folder.
 */
#include "skin/PackagePath.h"

namespace tarvelo::skin::native
{
bool isAbsolutePackagePath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) || path.startsWithChar ('\\') || (path.length() >= 2 && path[1] == ':');
}

std::optional<juce::File> fileInsidePackage (const juce::File& folder, const juce::String& relativePath)
{
    if (relativePath.isEmpty() || isAbsolutePackagePath (relativePath))
        return std::nullopt;
    const auto file = folder.getChildFile (relativePath);
    // False for the folder itself too, so "." is refused like "../x".
    if (! file.isAChildOf (folder))
        return std::nullopt;
    return file;
}
} // namespace tarvelo::skin::native
