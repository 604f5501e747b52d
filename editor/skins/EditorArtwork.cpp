/*
 * Keeps an editor's decoded packages in two maps and makes sure that dropping one does not free
 * its images on the message thread. Each way out of a map, by replacement, family change or
 * destruction, first moves the package into a release list and then hands that list to the release
 * thread. Adoption fills the same maps from the retained store, through the same store methods,
 * before anything is loaded again.
 */
#include "editor/skins/EditorArtwork.h"

#include "editor/skins/ArtworkReleasePool.h"
#include "editor/skins/RetainedSkinArt.h"

namespace tarvelo::skin
{
namespace
{
template <typename Map>
const typename Map::mapped_type* find (const Map& map, const juce::String& skinId)
{
    const auto found = map.find (skinId);
    return found == map.end() ? nullptr : &found->second;
}

template <typename Map>
void store (Map& map, const juce::String& skinId, typename Map::mapped_type entry)
{
    ArtworkReleaseList replaced;
    auto& slot = map[skinId];
    // The old package must leave the slot before the assignment below, which would otherwise drop
    // its reference on this thread. A slot just created by the lookup is empty and adds nothing.
    moveArtworkPackage (slot, replaced);
    slot = std::move (entry);
    releaseOnArtworkThread (std::move (replaced));
}

template <typename Map>
void removeOtherFamilies (Map& map, const juce::String& familyId, ArtworkReleaseList& released)
{
    for (auto entry = map.begin(); entry != map.end();)
    {
        if (entry->first == familyId)
        {
            ++entry;
            continue;
        }
        // The package is taken out before the erase destroys its entry; erase then returns the
        // next entry to look at.
        moveArtworkPackage (entry->second, released);
        entry = map.erase (entry);
    }
}

template <typename Map>
void removeAll (Map& map, ArtworkReleaseList& released)
{
    for (auto& entry : map)
        moveArtworkPackage (entry.second, released);
    map.clear();
}

template <typename Entry>
bool holdsPackage (const Entry* entry)
{
    // An entry may exist with a null package, which counts as nothing held, so adoption may
    // replace it.
    return entry != nullptr && entry->package != nullptr;
}
} // namespace

EditorArtwork::~EditorArtwork()
{
    ArtworkReleaseList released;
    removeAll (mainArtwork, released);
    removeAll (effectsArtwork, released);
    releaseOnArtworkThread (std::move (released));
}

const MainArtworkEntry* EditorArtwork::findMain (const juce::String& skinId) const { return find (mainArtwork, skinId); }

const EffectsArtworkEntry* EditorArtwork::findEffects (const juce::String& skinId) const
{
    return find (effectsArtwork, skinId);
}

void EditorArtwork::storeMain (const juce::String& skinId, MainArtworkEntry entry)
{
    store (mainArtwork, skinId, std::move (entry));
}

void EditorArtwork::storeEffects (const juce::String& skinId, EffectsArtworkEntry entry)
{
    store (effectsArtwork, skinId, std::move (entry));
}

void EditorArtwork::keepFamily (const juce::String& familyId)
{
    // One list collects from both maps, so a family change queues at most one release job.
    ArtworkReleaseList released;
    removeOtherFamilies (mainArtwork, familyId, released);
    removeOtherFamilies (effectsArtwork, familyId, released);
    releaseOnArtworkThread (std::move (released));
}

void adoptRetainedArtwork (EditorArtwork& artwork, const juce::String& currentSkinId)
{
    auto family = RetainedSkinArt::take (currentSkinId);
    const auto id = family.familyId;
    // Both the family and the choice must match. If "ember-walnut" was shown for that choice and
    // the user has since chosen another skin, nothing is adopted and the two fields stay as they
    // were.
    const bool showsThisFamily = artwork.lastShownFamily.isEmpty()
                                 || (artwork.lastShownFamily == id && artwork.chosenAtShow == currentSkinId);
    if (id.isNotEmpty() && showsThisFamily)
    {
        // A package already in the map wins. The retained one then stays in the local family and
        // is released at the end.
        if (family.main.package != nullptr && ! holdsPackage (artwork.findMain (id)))
            artwork.storeMain (id, std::move (family.main));
        if (family.effects.package != nullptr && ! holdsPackage (artwork.findEffects (id)))
            artwork.storeEffects (id, std::move (family.effects));
        artwork.lastShownFamily = id;
        artwork.chosenAtShow = currentSkinId;
    }
    // What was not adopted may hold the last reference, should the store have let go meanwhile.
    releaseFamilyPackages (family);
}
} // namespace tarvelo::skin
