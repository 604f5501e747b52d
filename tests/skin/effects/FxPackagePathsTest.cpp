/*
 * Checks how a descriptor's path text is resolved below a root, how two folders are compared and
 * what counts as digest text. The paths are made up and nothing is written to disk, so the results
 * rest on the text alone.
 */
#include "skin/effects/FxPackagePaths.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using namespace tarvelo::skin::native;

// Folds the resolved path and the refusal sentence into one string, so a table row can expect
// either. An exception of another type is not caught and fails the test.
std::string resolutionOf (const juce::File& root, const char* path)
{
    try
    {
        return resolveFxPackagePath (root, path).getFullPathName().toStdString();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
}

TEST (FxPackagePaths, ResolveLexicallyWithBothSeparators)
{
    const juce::File root ("/skins/silver/effects");
    // What counts is where the path ends: "../effects/x" leaves the root and comes back, so it
    // passes, while "a/../../x" ends at /skins/silver/x and "." is the root itself.
    const struct
    {
        const char* path;
        std::string expected;
    } cases[] = {
        { ".", "FX package path escapes its root" },
        { "a/../../x", "FX package path escapes its root" },
        { "a\\..\\..\\x", "FX package path escapes its root" },
        { "..", "FX package path escapes its root" },
        { "../Effects/x", "FX package path escapes its root" },
        { "C:x", "FX package path must be relative" },
        { "\\x", "FX package path must be relative" },
        { "/x", "FX package path must be relative" },
        { "~/x", "FX package path must be relative" },
        { "", "FX package path must be relative" },
        { "sub/x", "/skins/silver/effects/sub/x" },
        { "sub\\x", "/skins/silver/effects/sub/x" },
        { "./sub//x/.", "/skins/silver/effects/sub/x" },
        { "../effects/x", "/skins/silver/effects/x" },
    };
    for (const auto& row : cases)
        EXPECT_EQ (resolutionOf (root, row.path), row.expected) << row.path;
    // The variant that returns an empty optional where resolveFxPackagePath throws.
    EXPECT_FALSE (fxPackageFile (root, "a/../..").has_value());
    EXPECT_EQ (fxPackageFile (root, "sub/x"), juce::File ("/skins/silver/effects/sub/x"));
}

TEST (FxPackagePaths, StrictlyBelowComparesExactly)
{
    const juce::File folder ("/skins/silver");
    EXPECT_TRUE (isStrictlyBelow (juce::File ("/skins/silver/a"), folder));
    EXPECT_FALSE (isStrictlyBelow (folder, folder));
    EXPECT_FALSE (isStrictlyBelow (juce::File ("/skins/Silver/a"), folder));
    // "/skins/silver" is a textual prefix here, but no separator follows it, so a bare prefix
    // comparison would be wrong.
    EXPECT_FALSE (isStrictlyBelow (juce::File ("/skins/silverx/a"), folder));
    // The root folder already ends in a separator; adding another would look for "//" and miss
    // "/a".
    EXPECT_TRUE (isStrictlyBelow (juce::File ("/a"), juce::File ("/")));
}

TEST (FxPackagePaths, DigestText)
{
    // 32 times two digits gives 64, and the letter makes the upper-case form differ from the
    // lower-case one.
    const auto lower = juce::String::repeatedString ("0a", 32);
    EXPECT_TRUE (isSha256Hex (lower));
    EXPECT_TRUE (isSha256Hex (lower.toUpperCase()));
    EXPECT_TRUE (isLowerCaseSha256Hex (lower));
    EXPECT_FALSE (isLowerCaseSha256Hex (lower.toUpperCase()));
    EXPECT_FALSE (isSha256Hex (lower.dropLastCharacters (1)));
    EXPECT_FALSE (isSha256Hex (lower + "0"));
    // Still 64 characters long, so it is the letter past f that is refused.
    EXPECT_FALSE (isSha256Hex (lower.replaceCharacter ('a', 'g')));
}
} // namespace
