#pragma once

#include "content/integrity/ContentCancellation.h"
#include "skin/LosslessOrderArchive.h"
#include "skin/package/Package.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The validated native skin packages (the main package in Package.h, the effects packages here),
// and the one interface through which their readers are reached. [any]
namespace tarvelo::skin::native
{
// Five native x positions, one per effect in effect-index order.
using EngineOrder = std::array<int, 5>;

// One order background: an image of the package's order archive, or a PNG file with its digest.
struct OrderBaseline
{
    std::uint64_t archiveImage = 0;
    juce::File png;
    juce::String pngSha256;
};

class EffectsSkinPackage
{
public:
    bool proofOnly = false;
    int canvasWidth = 0;
    int canvasHeight = 0;
    std::vector<OrderBaseline> orderBaselines;
    std::shared_ptr<const LosslessOrderArchive> orderArchive; // null: the baselines are PNG files
};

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
                                                                          const EngineOrder& order, const state::CancelCheck& cancel) const = 0;
    virtual std::shared_ptr<const EffectsSkinPackage> loadDestinationViews (const std::shared_ptr<const EffectsSkinPackage>& package,
                                                                            const EngineOrder& order, const state::CancelCheck& cancel) const = 0;
    virtual juce::Image decodePng (const juce::File& png) const;

    // This build's readers: the package loads throw "Native skin artwork is not available in this build.".
    static const NativeSkinLoaders& installed();
};
} // namespace tarvelo::skin::native
