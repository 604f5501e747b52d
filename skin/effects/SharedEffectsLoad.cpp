#include "skin/effects/SharedEffectsLoad.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/effects/EffectsSkinLoad.h"
#include "skin/effects/FxPackagePaths.h"
#include "skin/effects/package/SharedEffectsRegistry.h"
#include "skin/package/SharedEntries.h"
#include "skin/package/SharedPackageLoad.h"

namespace tarvelo::skin::native
{
namespace
{
void throwIfObsolete (const state::CancelCheck& cancel)
{
    throwUnless (! state::cancelRequested (cancel), fxText::kObsoleteSharedLoad);
}

// The descriptor on disk is a regular file of 1 to 4 MiB whose SHA-256 is the expected digest.
void proveDescriptor (const juce::File& descriptor, const juce::String& expectedSha256)
{
    throwUnless (isSha256Hex (expectedSha256), fxText::kDescriptorChanged);
    verifyManifestFile (descriptor, expectedSha256.toLowerCase(), kMaxEffectsDescriptorBytes, fxText::kDescriptorChanged,
                        fxText::kDescriptorChanged);
}

// Read through the registry from the descriptor's folder (paths compared exactly) and digest.
bool reusable (const EffectsSkinPackage* current, const juce::File& descriptor, const juce::String& expectedSha256)
{
    return current != nullptr && current->shared
        && current->packageRoot.getFullPathName() == descriptor.getParentDirectory().getFullPathName()
        && current->descriptorSha256.equalsIgnoreCase (expectedSha256);
}

std::shared_ptr<const EffectsSkinPackage> obtain (const juce::File& descriptor, const juce::String& expectedSha256,
                                                  const PedalPlacement& placement, const state::CancelCheck& cancel,
                                                  const std::shared_ptr<const EffectsSkinPackage>& current)
{
    if (! reusable (current.get(), descriptor, expectedSha256))
        return loadEffectsSkinPackage (descriptor, expectedSha256, placement, cancel, true);
    // Without destination views the package fits every placement (its pedals are translated).
    if (current->matchesPlacement (placement))
        return current;
    return EffectsSkinPackage::loadDestinationViews (*current, placement, cancel);
}
} // namespace

juce::String sharedEffectsKey (const juce::File& descriptor, const juce::String& expectedSha256, const PedalPlacement& placement)
{
    auto key = descriptor.getFullPathName() + "|" + expectedSha256.toLowerCase();
    for (const auto x : placement)
        key << "|" << x;
    return key;
}

std::shared_ptr<const EffectsSkinPackage> loadSharedEffectsSkinPackage (const juce::File& descriptor, const juce::String& expectedSha256,
                                                                        const PedalPlacement& placement, const state::CancelCheck& cancel,
                                                                        const std::shared_ptr<const EffectsSkinPackage>& current)
{
    throwIfObsolete (cancel);
    proveDescriptor (descriptor, expectedSha256);
    auto& registry = sharedEffectsRegistry();
    const auto entry = sharedEntryFor (registry.mutex, registry.entries, sharedEffectsKey (descriptor, expectedSha256, placement));

    // Held to the end: a second request for the key waits here and then takes the published package.
    const std::lock_guard<std::mutex> lock (entry->mutex);
    throwIfObsolete (cancel);
    if (auto alive = entry->package.lock())
        return alive;
    auto package = obtain (descriptor, expectedSha256, placement, cancel, current);
    // A load that became obsolete meanwhile is dropped with the entry left empty.
    throwIfObsolete (cancel);
    entry->package = package;
    return package;
}
} // namespace tarvelo::skin::native
