#include "editor/skins/RetainedSkinArt.h"

#include "editor/skins/ArtworkReleasePool.h"
#include "processor/InstanceRegistry.h"

#include <utility>

namespace tarvelo::skin
{
namespace
{
using Family = RetainedSkinArt::Family;

void moveFamilyPackages (Family& family, ArtworkReleaseList& list)
{
    moveArtworkPackage (family.main, list);
    moveArtworkPackage (family.effects, list);
}

// Nobody else may hold the object a stored or taken projection refers to.
void ownProjection (MainArtworkEntry& entry)
{
    if (entry.projection.isObject())
        entry.projection = entry.projection.clone();
}

// Swaps the entry into the family's slot under the lock, unless nothing may be stored.
// An entry stored for another skin leaves the store with its whole family.
template <typename Entry>
void swapIn (const juce::String& shownId, const juce::String& chosenId, Entry& entry, Entry Family::*slot, Family& dropped)
{
    if (shownId.isEmpty())
        return;
    auto& store = RetainedSkinArt::storage();
    const std::lock_guard<std::mutex> lock (store.mutex);
    // Counted under the lock: a last release that has already emptied the store is never followed
    // by a stale family.
    if (state::liveInstanceCount() <= 0)
        return;
    if (store.family.familyId != shownId)
    {
        dropped = std::exchange (store.family, Family {});
        store.family.familyId = shownId;
    }
    store.chosenId = chosenId;
    std::swap (entry, store.family.*slot);
}

template <typename Entry>
void retain (const juce::String& shownId, const juce::String& chosenId, Entry entry, Entry Family::*slot)
{
    Family dropped; // destroyed after unlocking, as is the entry swapped out (or refused)
    swapIn (shownId, chosenId, entry, slot, dropped);
    ArtworkReleaseList released;
    moveArtworkPackage (entry, released);
    moveFamilyPackages (dropped, released);
    releaseOnArtworkThread (std::move (released));
}
} // namespace

void releaseFamilyPackages (RetainedSkinArt::Family& family)
{
    ArtworkReleaseList list;
    moveFamilyPackages (family, list);
    releaseOnArtworkThread (std::move (list));
}

RetainedSkinArt::Storage::Storage()
{
    state::setLastInstanceReleaseHook (&RetainedSkinArt::releaseAll);
}

RetainedSkinArt::Storage::~Storage()
{
    // At exit: a processor destroyed after this point must not reach a store that is gone.
    state::setLastInstanceReleaseHook ({});
}

RetainedSkinArt::Storage& RetainedSkinArt::storage()
{
    static Storage instance;
    return instance;
}

void RetainedSkinArt::retainMain (const juce::String& shownId, const juce::String& chosenId, MainArtworkEntry entry)
{
    ownProjection (entry);
    retain (shownId, chosenId, std::move (entry), &Family::main);
}

void RetainedSkinArt::retainEffects (const juce::String& shownId, const juce::String& chosenId, EffectsArtworkEntry entry)
{
    retain (shownId, chosenId, std::move (entry), &Family::effects);
}

RetainedSkinArt::Family RetainedSkinArt::take (const juce::String& chosenId)
{
    Family result;
    Family dropped;
    {
        auto& store = storage();
        const std::lock_guard<std::mutex> lock (store.mutex);
        if (store.family.familyId.isEmpty())
            return result;
        if (store.chosenId == chosenId)
        {
            result = store.family;
        }
        else
        {
            // Another skin was chosen since the family was stored: it is not kept.
            dropped = std::exchange (store.family, Family {});
            store.chosenId.clear();
        }
    }
    releaseFamilyPackages (dropped);
    ownProjection (result.main);
    return result;
}

void RetainedSkinArt::releaseAll()
{
    // Destroyed here rather than on the release thread: this runs as the last processor goes, and
    // a queued job could outlive the module.
    Family released;
    {
        auto& store = storage();
        const std::lock_guard<std::mutex> lock (store.mutex);
        released = std::exchange (store.family, Family {});
        store.chosenId.clear();
    }
}
} // namespace tarvelo::skin
