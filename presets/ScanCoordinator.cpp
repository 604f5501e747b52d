#include "presets/ScanCoordinator.h"

#include "content/ContentLibrary.h"
#include "platform/SystemSha256.h"

namespace tarvelo::state
{
namespace
{
constexpr int kJobEndTimeoutMs = 10000;
} // namespace

ScanCoordinator::ScanCoordinator() = default;

// Jobs see their state cancelled or superseded and end at their next test.
ScanCoordinator::~ScanCoordinator()
{
    threads.removeAllJobs (true, kJobEndTimeoutMs);
}

std::optional<ScanCoordinator::CachedMetadata> ScanCoordinator::findDigest (const juce::String& sha256) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (const auto* found = digests.find (sha256))
        return *found;
    return std::nullopt;
}

void ScanCoordinator::insertDigest (const juce::String& sha256, const CachedMetadata& metadata)
{
    const std::lock_guard<std::mutex> lock (mutex);
    digests.insert (sha256, metadata, false);
}

std::optional<ScanCoordinator::CachedMetadata> ScanCoordinator::findUnchanged (const juce::String& path,
                                                                               const FileIdentity& identity) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (const auto* found = identities.find (path); found != nullptr && found->identity == identity)
        return found->metadata;
    return std::nullopt;
}

void ScanCoordinator::storeIdentity (const juce::String& path, const FileIdentity& identity,
                                     const CachedMetadata& metadata)
{
    const std::lock_guard<std::mutex> lock (mutex);
    identities.insert (path, { identity, metadata }, true);
}

std::size_t ScanCoordinator::digestKeys() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return digests.size();
}

std::size_t ScanCoordinator::identityKeys() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return identities.size();
}

namespace
{
ScanCoordinator& makeCoordinator()
{
    // libcrypto registers its exit cleanup on first use. Used here first, it cleans up after the
    // pool's threads have ended and released their per-thread state; so is JUCE's per-thread
    // bookkeeping made before the pool that needs it.
    const platform::SystemSha256 firstUse;
    juce::ignoreUnused (firstUse, juce::Thread::getCurrentThread());
    static ScanCoordinator coordinator;
    return coordinator;
}
} // namespace

ScanCoordinator& scanCoordinator()
{
    ContentLibrary::retainSharedState();
    static ScanCoordinator& coordinator = makeCoordinator();
    return coordinator;
}
} // namespace tarvelo::state
