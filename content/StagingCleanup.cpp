/*
 * Sweeps the direct children of the content root and deletes those that carry a staging prefix,
 * are no links and were last modified before the cutoff. The age test spares the folder of an
 * import that has changed it within the last day.
 */
#include "content/StagingCleanup.h"

#include "platform/FolderListing.h"

#include <array>

namespace tarvelo::state
{
namespace
{
constexpr std::array<const char*, 4> kStagingPrefixes { ".inspect-", ".publish-", ".retired-", ".receipt-" };

bool hasStagingName (const platform::FolderEntry& entry)
{
    if (! entry.hasUtf8Name()) // never one of ours
        return false;
    const auto name = entry.file.getFileName();
    for (const auto* prefix : kStagingPrefixes)
        if (name.startsWith (prefix))
            return true;
    return false;
}
} // namespace

void removeAbandonedStagingFolders (const juce::File& contentRoot, juce::Time now)
{
    // A root that is itself a link is left alone, so nothing is deleted in the folder it points
    // to.
    if (! contentRoot.isDirectory() || contentRoot.isSymbolicLink())
        return;
    const auto oldest = now - juce::RelativeTime::seconds (kAbandonedStagingSeconds);
    platform::visitFolder (contentRoot, false, [&] (const platform::FolderEntry& entry) {
        const auto& child = entry.file;
        if (hasStagingName (entry) && ! child.isSymbolicLink() && child.getLastModificationTime() < oldest)
            platform::deleteRecursively (child); // a failure leaves it for a later inspection
        return true;
    });
}
} // namespace tarvelo::state
