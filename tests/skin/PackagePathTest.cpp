/*
 * Checks the text rules that keep a package's paths inside its folder, using path strings alone
 * and creating no files.
 */
#include "skin/PackagePath.h"

#include <gtest/gtest.h>

namespace
{
using namespace tarvelo::skin::native;

TEST (PackagePath, AbsoluteOnEitherSystem)
{
    // Both systems' forms count on either host. A drive is a single letter, so "ab:" is relative,
    // and a backslash matters only at the start.
    for (const auto* path : { "/x", "~", "~x/y", "\\x", "\\\\server\\share", "C:x", "c:\\x", "x:", "x:y" })
        EXPECT_TRUE (isAbsolutePackagePath (path)) << path;
    for (const auto* path : { "x", "a/b.png", "./x", "../x", "ab:", "a\\b", "" })
        EXPECT_FALSE (isAbsolutePackagePath (path)) << path;
}

TEST (PackagePath, RelativePathsStayInsideTheFolderLexically)
{
    const juce::File folder ("/packages/Skin");
    EXPECT_EQ (fileInsidePackage (folder, "art/knob.png"), folder.getChildFile ("art/knob.png"));
    EXPECT_EQ (fileInsidePackage (folder, "./art/../knob.png"), folder.getChildFile ("knob.png"));
    // In "art/../../x" the depth runs 1, 0, -1, which leaves the folder. An absolute path is
    // refused even when it points inside.
    for (const auto* path : { "", ".", "..", "../x", "art/../../x", "../skin/x", "/packages/Skin/x", "\\x", "C:x" })
        EXPECT_FALSE (fileInsidePackage (folder, path).has_value()) << path;
}
} // namespace
