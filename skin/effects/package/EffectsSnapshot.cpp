/*
 * Makes snapshots whose deleter hands them to the registry's release pool instead of deleting them
 * in place.
 */
#include "skin/effects/package/EffectsSnapshot.h"

#include "skin/effects/package/SharedEffectsRegistry.h"
#include "skin/package/ReleaseOnPool.h"

namespace tarvelo::skin::native
{
namespace
{
void releaseEffectsPackage (const EffectsSkinPackage* package) noexcept
{
    releaseOnPool (package, effectsReleasePoolRunning,
                   [] () -> juce::ThreadPool& { return sharedEffectsRegistry().releasePool; }, "effects package release");
}

EffectsSkinPackage* emptyPackage()
{
    // Marked a proof from the start, unlike a default-constructed package.
    auto* package = new EffectsSkinPackage();
    package->proofOnly = true;
    return package;
}
} // namespace

std::shared_ptr<EffectsSkinPackage> makeSnapshot (const EffectsSkinPackage* source)
{
    // The registry must exist before the snapshot does: making it sets the running flag and
    // creates the pool that the deleter asks for.
    sharedEffectsRegistry();
    return std::shared_ptr<EffectsSkinPackage> (source != nullptr ? new EffectsSkinPackage (*source) : emptyPackage(),
                                                &releaseEffectsPackage);
}
} // namespace tarvelo::skin::native
