/*
 * Chooses the plan items to publish, namely those of the selected kinds and the sounds their
 * presets depend on, and computes a digest of the choice. The first pass over the plan gathers
 * wanted keys, the second keeps the items with such a key in plan order. One pass would not do,
 * because a sound may stand before the preset that needs it.
 */
#include "content/PublishSelection.h"

#include "content/InstalledInventory.h"
#include "content/PublishTexts.h"
#include "content/integrity/Sha256Digests.h"
#include "content/SoundDependency.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace tarvelo::state
{
namespace
{
using Item = ContentLibrary::Item;

// Fixes what each position of PublishSelection's counts means: 0 is presets, 1 skins, 2 one-shots
// and 3 wavetables.
constexpr std::array<ContentKind, 4> kCountOrder { ContentKind::presets, ContentKind::skins, ContentKind::oneShots,
                                                   ContentKind::wavetables };

// The keys of the selected kinds' items and of what their presets depend on.
std::set<juce::String> wantedKeys (const ContentLibrary::Plan& plan, int selectionMask, const std::vector<Item>& resolvable)
{
    std::set<juce::String> keys;
    for (const auto& item : plan.items)
    {
        // Kinds are tested as bits: a mask of 5 lets kinds 1 and 4 through and stops kind 2.
        if ((selectionMask & item.kind) == 0)
            continue;
        keys.insert (inventoryKey (item));
        if (item.isKind (ContentKind::presets))
            if (const auto* dependencies = item.metadata.getArray())
                for (const auto& record : *dependencies)
                    keys.insert (inventoryKey (resolveSoundDependency (record, resolvable).item));
    }
    return keys;
}

juce::String digestOfKeys (std::vector<juce::String> keys)
{
    // Sorting makes the digest independent of plan order: keys b, a and keys a, b both hash "a", a
    // line break and "b". Repeats are not merged, so a key held by two plan items enters twice.
    std::sort (keys.begin(), keys.end(), [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });
    juce::StringArray sorted;
    for (const auto& key : keys)
        sorted.add (key);
    return sha256HexOfText (sorted.joinIntoString ("\n"));
}

void count (PublishSelection& selection, const Item& item)
{
    for (std::size_t k = 0; k < kCountOrder.size(); ++k)
        if (item.isKind (kCountOrder[k]))
            ++selection.counts[k];
    // Each skin item raises the count, but an id is listed once, so there can be fewer ids than
    // counted skins.
    if (item.isKind (ContentKind::skins))
        selection.skinIds.addIfNotAlreadyThere (item.id);
}
} // namespace

PublishSelection selectPublishItems (const ContentLibrary::Plan& plan, int selectionMask, const std::vector<Item>& resolvable)
{
    const auto wanted = wantedKeys (plan, selectionMask, resolvable);
    PublishSelection selection;
    std::vector<juce::String> keys;
    for (const auto& item : plan.items)
    {
        auto key = inventoryKey (item);
        if (wanted.count (key) == 0)
            continue;
        selection.items.push_back (item);
        keys.push_back (std::move (key));
        count (selection, item);
    }
    // Reached when the mask matches no item of the plan; no digest is made for an empty choice.
    if (selection.items.empty())
        throw std::runtime_error (publishText::kSelectionEmpty);
    selection.digest = digestOfKeys (std::move (keys));
    return selection;
}
} // namespace tarvelo::state
