/*
 * Moves a folder to a freshly named entry of the content root, repeating the move while the error
 * is one that may pass. The destination is chosen once, so each attempt aims at the same name.
 */
#include "content/FolderRetirement.h"

#include "content/ContentFileMoves.h"
#include "content/integrity/ContentTexts.h"

#include <cerrno>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
// The errors that a reader of the folder or its permissions may lift again.
bool mayPass (int error)
{
    return error == EBUSY || error == EACCES || error == EPERM;
}
} // namespace

juce::File newWorkingEntry (const juce::File& contentRoot, const char* prefix)
{
    return contentRoot.getChildFile (prefix + juce::Uuid().toString());
}

juce::File retireFolder (const juce::File& folder, const juce::File& contentRoot, bool recovery)
{
    const auto destination = newWorkingEntry (contentRoot, recovery ? kRecoveryPrefix : kRetiredPrefix);
    // The parent must exist before the move; a failure here leaves the folder where it was.
    if (contentRoot.createDirectory().failed())
        throw std::runtime_error (contentText::kSkinFolderUnavailable);

    auto& moves = contentFileMoves();
    const double startMs = moves.nowMs();
    for (;;)
    {
        const int error = moves.move (folder, destination);
        if (error == 0)
            return destination;
        if (! mayPass (error))
            throw std::runtime_error (contentText::skinNotRemoved (error, false).toStdString());
        // Tested after a failed attempt, not before: a failure at 1990 ms still sleeps 20 ms and
        // tries once more at about 2010 ms.
        if (moves.nowMs() - startMs >= kRetireRetryLimitMs)
            throw std::runtime_error (contentText::skinNotRemoved (error, true).toStdString());
        moves.sleepMs (kRetireRetryIntervalMs);
    }
}
} // namespace tarvelo::state
