#pragma once

#include "content/FileIdentity.h"
#include "presets/FifoKeyCache.h"
#include "presets/PresetSource.h"

#include <juce_core/juce_core.h>

#include <mutex>
#include <optional>

// The process-wide side of the preset scan: the pool of two threads every manager's scan job runs
// on, and the metadata caches every scan shares, keyed by document digest and by file path. The
// mutex is held only for a lookup or an insertion, never while a file is read. [any]
namespace tarvelo::state
{
class ScanCoordinator
{
public:
    static constexpr std::size_t kCacheKeys = 4096;
    static constexpr int kScanThreads = 2;

    using CachedMetadata = std::optional<PresetMetadata>; // empty: the document did not read

    struct IdentityEntry
    {
        FileIdentity identity;
        CachedMetadata metadata;
    };

    ScanCoordinator();
    ~ScanCoordinator();

    // The cached metadata of the digest, when the digest is known.
    [[nodiscard]] std::optional<CachedMetadata> findDigest (const juce::String& sha256) const;
    // Keeps the first value when two readers insert one digest.
    void insertDigest (const juce::String& sha256, const CachedMetadata& metadata);

    // The cached metadata of the path when it was read under exactly this identity.
    [[nodiscard]] std::optional<CachedMetadata> findUnchanged (const juce::String& path, const FileIdentity& identity) const;
    void storeIdentity (const juce::String& path, const FileIdentity& identity, const CachedMetadata& metadata);

    [[nodiscard]] std::size_t digestKeys() const;
    [[nodiscard]] std::size_t identityKeys() const;

    juce::ThreadPool& pool() noexcept { return threads; }

private:
    mutable std::mutex mutex;
    FifoKeyCache<CachedMetadata> digests { kCacheKeys };
    FifoKeyCache<IdentityEntry> identities { kCacheKeys };
    juce::ThreadPool threads { kScanThreads };
};

// The one coordinator, made on first use after the content library's shared state, so that it is
// destroyed before that state at exit.
ScanCoordinator& scanCoordinator();
} // namespace tarvelo::state
