#include "content/StagingCleanup.h"

#include <array>

namespace tarvelo::state
{
namespace
{
constexpr std::array<const char*, 4> kStagingPrefixes { ".inspect-", ".publish-", ".retired-", ".receipt-" };

bool hasStagingName (const juce::File& child)
{
    const auto name = child.getFileName();
    for (const auto* prefix : kStagingPrefixes)
        if (name.startsWith (prefix))
            return true;
    return false;
}
} // namespace

void removeAbandonedStagingFolders (const juce::File& contentRoot, juce::Time now)
{
    if (! contentRoot.isDirectory() || contentRoot.isSymbolicLink())
        return;
    const auto oldest = now - juce::RelativeTime::seconds (kAbandonedStagingSeconds);
    for (const auto& entry : juce::RangedDirectoryIterator (contentRoot, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto child = entry.getFile();
        if (! hasStagingName (child) || child.isSymbolicLink())
            continue;
        if (child.getLastModificationTime() < oldest)
            child.deleteRecursively (false); // a failure leaves it for a later inspection
    }
}
} // namespace tarvelo::state
