/*
 * Checks that canonicalPath gives the real path behind a link, both for the link itself and for an
 * entry below it, and no value for a dangling link, a missing entry or an empty juce::File.
 */
#include "platform/CanonicalPath.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
using tarvelo::platform::canonicalPath;

TEST (CanonicalPath, FollowsLinksAndRefusesWhatDoesNotResolve)
{
    juce::TemporaryFile temporary;
    const auto base = temporary.getFile();
    ASSERT_TRUE (base.getChildFile ("real/inner").createDirectory());
    // The temporary folder may itself lie below a link, so later expectations build on this
    // resolved path and not on `base`.
    const auto real = canonicalPath (base.getChildFile ("real"));
    ASSERT_TRUE (real.has_value());
    EXPECT_EQ (real->getFileName(), "real");

    const auto link = base.getChildFile ("link");
    ASSERT_EQ (symlink (real->getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    EXPECT_EQ (canonicalPath (link.getChildFile ("inner")), real->getChildFile ("inner"));
    EXPECT_EQ (canonicalPath (link), real);

    const auto dangling = base.getChildFile ("dangling");
    ASSERT_EQ (symlink (base.getChildFile ("gone").getFullPathName().toRawUTF8(), dangling.getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (canonicalPath (dangling).has_value());
    EXPECT_FALSE (canonicalPath (base.getChildFile ("missing")).has_value());
    EXPECT_FALSE (canonicalPath (juce::File()).has_value());
    base.deleteRecursively();
}
} // namespace
