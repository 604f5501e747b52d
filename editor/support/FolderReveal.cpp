/*
 * Passes each folder to the function held in a function-local static, which starts as
 * File::revealToUser.
 */
#include "editor/support/FolderReveal.h"

#include "platform/MessageThread.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
FolderRevealer& current()
{
    static FolderRevealer revealer = [] (const juce::File& folder) { folder.revealToUser(); };
    return revealer;
}
} // namespace

FolderRevealer replaceFolderRevealer (FolderRevealer revealer)
{
    jassert (onMessageThread());
    return std::exchange (current(), std::move (revealer));
}

void revealFolder (const juce::File& folder)
{
    jassert (onMessageThread());
    // An installed empty function makes this do nothing; calling it would throw.
    if (current())
        current() (folder);
}
} // namespace tarvelo::ui
