/*
 * Keeps the version compiled into the product equal to the one declared in the project's
 * CMakeLists.txt, which is found two folders above the test fixtures.
 */
#include "content/ExpansionSkin.h"
#include "state/ProductVersion.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
TEST (ProductVersion, IsTheProjectVersionOfTheBuild)
{
    const auto cmake = juce::File (QUORVANE_TEST_FIXTURES).getParentDirectory().getParentDirectory().getChildFile ("CMakeLists.txt");
    // Takes the text between the project prefix and the next space, so the declaration has to keep
    // that exact spelling and a space after the version.
    const auto declared = cmake.loadFileAsString().fromFirstOccurrenceOf ("project(QUORVANE VERSION ", false, false)
                              .upToFirstOccurrenceOf (" ", false, false);
    EXPECT_EQ (declared, skin::formatVersionTriple (kProductVersion[0], kProductVersion[1], kProductVersion[2]));
}
} // namespace
} // namespace tarvelo::state
