#include "content/FileIdentity.h"

#include "platform/FileIdentity.h"

#include <atomic>

namespace tarvelo::state
{
namespace
{
// A plain pointer, so that a job still running at exit never meets a destroyed static.
std::atomic<IdentityFileSystemCheck> replacedCheck { nullptr };
} // namespace

FileIdentity captureFileIdentity (const juce::File& entry, bool isFolder)
{
    try
    {
        const auto check = replacedCheck.load();
        const bool stable = check != nullptr ? check (entry) : platform::hasStableFileIdentities (entry);
        if (! stable)
            return {};
        if (const auto values = platform::readFileIdentityValues (entry, isFolder))
            return { *values, true };
    }
    catch (...)
    {
    }
    return {};
}

void replaceIdentityFileSystemCheck (IdentityFileSystemCheck check) noexcept
{
    replacedCheck = check;
}
} // namespace tarvelo::state
