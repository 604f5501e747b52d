#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/effects/package/EffectsSkinPackage.h"
#include "skin/package/Package.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

// The validated native skin packages (the main package in Package.h, the effects packages in
// skin/effects/package/EffectsSkinPackage.h), and the one interface through which their readers
// are reached. [any]
namespace tarvelo::skin::native
{
// The native skin readers: each throws std::runtime_error on a digest mismatch, an invalid
// manifest or artwork, or cancellation. decodePng decodes an order background (an invalid image
// when it does not decode).
class NativeSkinLoaders
{
public:
    virtual ~NativeSkinLoaders() = default;

    virtual std::shared_ptr<const Package> loadPackage (const juce::File& manifest, const juce::String& expectedSha256,
                                                        const state::CancelCheck& cancel) const = 0;
    virtual std::shared_ptr<const EffectsSkinPackage> loadEffectsPackage (const juce::File& manifest, const juce::String& expectedSha256,
                                                                          const PedalPlacement& order, const state::CancelCheck& cancel) const = 0;
    virtual std::shared_ptr<const EffectsSkinPackage> loadDestinationViews (const std::shared_ptr<const EffectsSkinPackage>& package,
                                                                            const PedalPlacement& order, const state::CancelCheck& cancel) const = 0;
    virtual juce::Image decodePng (const juce::File& png) const;

    // The readers: Package::load, EffectsSkinPackage::load and EffectsSkinPackage::loadDestinationViews.
    static const NativeSkinLoaders& installed();
};
} // namespace tarvelo::skin::native
