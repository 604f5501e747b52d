#include "content/integrity/ContentTexts.h"
#include "skin/package/NativeSkinPackages.h"
#include "skin/OrderPngDecoder.h"

#include <stdexcept>

namespace tarvelo::skin::native
{
namespace
{
class UnavailableLoaders final : public NativeSkinLoaders
{
public:
    std::shared_ptr<const Package> loadPackage (const juce::File&, const juce::String&, const state::CancelCheck&) const override
    {
        throw std::runtime_error (artworkText::kNativeArtworkUnavailable);
    }

    std::shared_ptr<const EffectsSkinPackage> loadEffectsPackage (const juce::File&, const juce::String&, const PedalPlacement&,
                                                                  const state::CancelCheck&) const override
    {
        throw std::runtime_error (artworkText::kNativeArtworkUnavailable);
    }

    std::shared_ptr<const EffectsSkinPackage> loadDestinationViews (const std::shared_ptr<const EffectsSkinPackage>&, const PedalPlacement&,
                                                                    const state::CancelCheck&) const override
    {
        throw std::runtime_error (artworkText::kNativeArtworkUnavailable);
    }
};
} // namespace

juce::Image NativeSkinLoaders::decodePng (const juce::File& png) const
{
    return decodeOrderPng (png);
}

const NativeSkinLoaders& NativeSkinLoaders::installed()
{
    static const UnavailableLoaders loaders;
    return loaders;
}
} // namespace tarvelo::skin::native
