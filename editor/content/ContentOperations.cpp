/*
 * Keeps one shared set of content library calls, created on first use, and lets message-thread
 * code read it or swap it as a whole.
 */
#include "editor/content/ContentOperations.h"

#include "platform/MessageThread.h"

#include <utility>

namespace tarvelo::ui
{
namespace
{
ContentOperations& current()
{
    static ContentOperations operations { state::ContentLibrary::inspect, state::ContentLibrary::publish,
                                          state::ContentLibrary::refreshCatalog };
    return operations;
}
} // namespace

const ContentOperations& contentOperations()
{
    jassert (onMessageThread());
    // A held reference shows later replacements; only a copy stays fixed.
    return current();
}

ContentOperations replaceContentOperations (ContentOperations operations)
{
    jassert (onMessageThread());
    return std::exchange (current(), std::move (operations));
}
} // namespace tarvelo::ui
