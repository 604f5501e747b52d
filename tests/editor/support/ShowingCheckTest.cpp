/*
 * Checks that isComponentShowing gives the component's real state until a ScopedShowingOverride
 * replaces the answer, and that each override hands back the one before it when its scope ends.
 */
#include "editor/support/ShowingCheck.h"
#include "support/ScopedShowingOverride.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
TEST (ShowingCheck, AnswersIsShowingUnlessATestReplacedIt)
{
    juce::Component parent, child;
    parent.addAndMakeVisible (child);
    EXPECT_FALSE (isComponentShowing (child)) << "without a window peer nothing is showing";
    {
        test::ScopedShowingOverride showing (true);
        EXPECT_TRUE (isComponentShowing (child));
        {
            // An override can also decide by component: the parent counts as showing and the child
            // does not.
            test::ScopedShowingOverride onlyParent ([&] (const juce::Component& c) { return &c == &parent; });
            EXPECT_TRUE (isComponentShowing (parent));
            EXPECT_FALSE (isComponentShowing (child));
        }
        EXPECT_TRUE (isComponentShowing (child)) << "the outer override is back";
    }
    EXPECT_FALSE (isComponentShowing (child));
}
} // namespace tarvelo::ui
