/*
 * Decides which digest pair counts as pinned: a replacement kept behind one mutex while it is set,
 * the generated pair otherwise.
 */
#include "content/FactoryDigests.h"

#include <mutex>

namespace tarvelo::state
{
namespace
{
struct Replacement
{
    std::mutex mutex;
    std::optional<FactoryDigests> digests;
};

Replacement& replacement()
{
    static Replacement instance;
    return instance;
}
} // namespace

FactoryDigests pinnedFactoryDigests()
{
    auto& r = replacement();
    std::lock_guard<std::mutex> lock (r.mutex);
    // The result is copied out while the lock is held, so a concurrent replacement cannot change
    // it halfway.
    return r.digests ? *r.digests : generatedFactoryDigests();
}

void replacePinnedFactoryDigests (std::optional<FactoryDigests> digests)
{
    auto& r = replacement();
    std::lock_guard<std::mutex> lock (r.mutex);
    r.digests = std::move (digests);
}
} // namespace tarvelo::state
