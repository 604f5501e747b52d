/*
 * Resolves package paths by comparing lists of segments, never by asking the disk. resolve does
 * the work and reports one of three outcomes, which resolveFxPackagePath turns into exceptions and
 * fxPackageFile into an empty optional.
 */
#include "skin/effects/FxPackagePaths.h"

#include "skin/PackagePath.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/effects/FxPackageTexts.h"

namespace tarvelo::skin::native
{
namespace
{
juce::StringArray segmentsOf (const juce::String& path, const char* separators)
{
    juce::StringArray segments;
    // Empty tokens are kept, so "a//b" gives three segments; the callers drop the empty one.
    segments.addTokens (path, separators, {});
    return segments;
}

// A file system path: only "/" separates; a backslash is an ordinary character of a Linux name.
juce::StringArray segmentsOf (const juce::File& file)
{
    auto segments = segmentsOf (file.getFullPathName(), "/");
    segments.removeEmptyStrings();
    return segments;
}

juce::File fileOfSegments (const juce::StringArray& segments)
{
    return juce::File ("/" + segments.joinIntoString ("/"));
}

bool continues (const juce::StringArray& longer, const juce::StringArray& prefix)
{
    // Equal length is refused too, so a path that resolves to the root itself does not count as
    // inside it.
    if (longer.size() <= prefix.size())
        return false;
    for (int i = 0; i < prefix.size(); ++i)
        if (longer[i] != prefix[i])
            return false;
    return true;
}

// The root's segments with the relative path applied; ".." at the top stays at the top, as a path does.
juce::StringArray resolvedSegments (const juce::File& root, const juce::String& relativePath)
{
    auto segments = segmentsOf (root);
    for (const auto& segment : segmentsOf (relativePath, "/\\"))
    {
        if (segment.isEmpty() || segment == ".")
            continue;
        // With no segments left the index is -1, which StringArray::remove ignores.
        if (segment == "..")
            segments.remove (segments.size() - 1);
        else
            segments.add (segment);
    }
    return segments;
}

enum class Resolution
{
    inside,
    notRelative,
    escapes,
};

Resolution resolve (const juce::File& root, const juce::String& relativePath, juce::File& result)
{
    if (relativePath.isEmpty() || isAbsolutePackagePath (relativePath))
        return Resolution::notRelative;
    // For the root /a/b, "../b/c" resolves to /a/b/c and is inside. "../bc/x" gives /a/bc/x and
    // escapes, because whole segments are compared and "bc" is not "b".
    const auto segments = resolvedSegments (root, relativePath);
    if (! continues (segments, segmentsOf (root)))
        return Resolution::escapes;
    // Written on success alone, so result keeps the caller's value after the other two outcomes.
    result = fileOfSegments (segments);
    return Resolution::inside;
}
} // namespace

juce::File resolveFxPackagePath (const juce::File& root, const juce::String& relativePath)
{
    juce::File result;
    const auto resolution = resolve (root, relativePath, result);
    throwUnless (resolution != Resolution::notRelative, fxText::kPathMustBeRelative);
    throwUnless (resolution != Resolution::escapes, fxText::kPathEscapesRoot);
    return result;
}

std::optional<juce::File> fxPackageFile (const juce::File& root, const juce::String& relativePath)
{
    juce::File result;
    if (resolve (root, relativePath, result) != Resolution::inside)
        return std::nullopt;
    return result;
}

bool isStrictlyBelow (const juce::File& file, const juce::File& folder)
{
    return continues (segmentsOf (file), segmentsOf (folder));
}

bool isSha256Hex (const juce::String& text)
{
    return text.length() == 64 && text.containsOnly ("0123456789abcdefABCDEF");
}

bool isLowerCaseSha256Hex (const juce::String& text)
{
    // Digits have no case, so a digest made of digits alone passes as well.
    return isSha256Hex (text) && text == text.toLowerCase();
}
} // namespace tarvelo::skin::native
