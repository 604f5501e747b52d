/*
 * Replaces the current bundle while the audio thread may still be reading the old one through a
 * raw pointer. publish parks the old bundle in `retained`, and pruneRetired drops it once no one
 * else owns it and none of the audio thread's marks points to it. The functions take no lock
 * themselves and rely on the caller holding the mutex.
 */
#include "presets/OneShotShared.h"

#include "presets/format/OneShotBundleBuilder.h"

#include <algorithm>

namespace tarvelo::state
{
void OneShotShared::publish (SharedOneShotBundle bundle)
{
    if (bundle == nullptr || bundle == current)
        return;
    // A second entry for the same bundle would keep its use count at two, and neither entry could
    // then be collected.
    if (current != nullptr && std::find (retained.begin(), retained.end(), current) == retained.end())
        retained.push_back (current);
    current = std::move (bundle);
    // A bundle that becomes current again, as an earlier one can, has to leave the retained list.
    retained.erase (std::remove (retained.begin(), retained.end(), current), retained.end());
    // The raw pointer goes out only after `current` owns the new bundle and `retained` the old
    // one, so both stay alive across the switch.
    published.exchange (current.get());
    for (std::size_t l = 0; l < lanePreviews.size(); ++l)
        // A lane at work or showing its last failure keeps its record: this bundle does not
        // change its content, and the message stays until the lane's next request.
        if (lanePreviews[l] == nullptr || (! lanePreviews[l]->busy && lanePreviews[l]->message.empty()))
            lanePreviews[l] = current->lanes[l].head.preview;
    collectPending.store (true);
}

void OneShotShared::showCurrentPreviews()
{
    for (std::size_t l = 0; l < lanePreviews.size(); ++l)
        lanePreviews[l] = current->lanes[l].head.preview;
}

bool OneShotShared::hasPendingRequest() const noexcept
{
    return std::any_of (requests.begin(), requests.end(),
                        [] (const OneShotLaneRequest& r) { return r.kind != OneShotOperationKind::none; });
}

bool OneShotShared::isCollectable (const SharedOneShotBundle& bundle, const OneShotBundle* a, const OneShotBundle* b,
                                   const OneShotBundle* c) const noexcept
{
    // The process-wide empty set is never freed here: dropping it from `retained` frees nothing.
    const auto* raw = bundle.get();
    // A count of one means that the retained entry is the only owner.
    const bool lastOwner = bundle.use_count() == 1 || bundle == emptyOneShotBundle();
    return lastOwner && raw != a && raw != b && raw != c;
}

bool OneShotShared::hasCollectable() const noexcept
{
    const auto* a = inUse.load();
    const auto* b = audioCurrent.load();
    const auto* c = retired.load();
    return std::any_of (retained.begin(), retained.end(),
                        [&] (const SharedOneShotBundle& bundle) { return isCollectable (bundle, a, b, c); });
}

void OneShotShared::pruneRetired()
{
    const auto* a = inUse.load();
    const auto* b = audioCurrent.load();
    const auto* c = retired.load();
    retained.erase (std::remove_if (retained.begin(), retained.end(),
                                    [&] (const SharedOneShotBundle& bundle) { return isCollectable (bundle, a, b, c); }),
                    retained.end());
    // Stays set while entries remain, so that bundles still in use now are looked at again later.
    collectPending.store (! retained.empty());
}

void OneShotShared::trimResults (std::vector<SharedAction>& trimmed)
{
    // Counted afresh after each removal, because records can share objects and dropping one frees
    // only what the others do not hold.
    const auto overBudget = [this]
    {
        EditHistory::MemoryCount count;
        for (const auto& record : results)
            count.add (*record);
        return count.isOverBudget();
    };
    // Nine waiting records lose the oldest one. A single record over the budget is dropped too,
    // which leaves the list empty.
    while (! results.empty() && (results.size() > kMaxWaitingRecords || overBudget()))
    {
        trimmed.push_back (std::move (results.front()));
        results.erase (results.begin());
        resultsTrimmed = true;
    }
}

bool OneShotShared::retainedHoldAudio() const noexcept
{
    return std::any_of (retained.begin(), retained.end(),
                        [] (const SharedOneShotBundle& bundle) { return bundle->holdsAudio(); });
}
} // namespace tarvelo::state
