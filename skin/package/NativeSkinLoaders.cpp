/*
 * Connects the loader interface to the actual package readers. Callers get one shared object from
 * installed and reach the readers through its virtual methods, which pass their arguments on and
 * let exceptions through. The object holds no state of its own.
 */
#include "skin/package/NativeSkinPackages.h"
#include "skin/OrderPngDecoder.h"

namespace tarvelo::skin::native
{
namespace
{
// The readers themselves: Package::load and the effects descriptor and destination-view loaders.
class ReaderLoaders final : public NativeSkinLoaders
{
public:
    std::shared_ptr<const Package> loadPackage (const juce::File& manifest, const juce::String& expectedSha256,
                                                const state::CancelCheck& cancel) const override
    {
        return Package::load (manifest, expectedSha256, cancel);
    }

    std::shared_ptr<const EffectsSkinPackage> loadEffectsPackage (const juce::File& manifest, const juce::String& expectedSha256,
                                                                  const PedalPlacement& order, const state::CancelCheck& cancel) const override
    {
        return EffectsSkinPackage::load (manifest, expectedSha256, order, cancel);
    }

    std::shared_ptr<const EffectsSkinPackage> loadDestinationViews (const std::shared_ptr<const EffectsSkinPackage>& package,
                                                                    const PedalPlacement& order, const state::CancelCheck& cancel) const override
    {
        // The package is dereferenced here, so the caller must not pass null.
        return EffectsSkinPackage::loadDestinationViews (*package, order, cancel);
    }
};
} // namespace

juce::Image NativeSkinLoaders::decodePng (const juce::File& png) const
{
    // Implemented in the base class, so an implementation that replaces just the package loaders
    // still decodes order backgrounds.
    return decodeOrderPng (png);
}

const NativeSkinLoaders& NativeSkinLoaders::installed()
{
    // Initialised once, even when several threads make the first call together.
    static const ReaderLoaders loaders;
    return loaders;
}
} // namespace tarvelo::skin::native
