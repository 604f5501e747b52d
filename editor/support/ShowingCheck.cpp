/*
 * Answers from the installed check when there is one, and from the component itself otherwise.
 */
#include "editor/support/ShowingCheck.h"

#include "platform/MessageThread.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
ShowingCheck& current()
{
    // Starts empty, which stands for the framework's own answer.
    static ShowingCheck check;
    return check;
}
} // namespace

bool isComponentShowing (const juce::Component& component)
{
    jassert (onMessageThread());
    return current() ? current() (component) : component.isShowing();
}

ShowingCheck replaceShowingCheck (ShowingCheck check)
{
    jassert (onMessageThread());
    return std::exchange (current(), std::move (check));
}
} // namespace tarvelo::ui
