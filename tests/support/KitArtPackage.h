#pragma once

#include "skin/art/ArtPackage.h"
#include "support/FailureText.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/ArtPackageWriter.h"
#include "tools/skinkit/KitProfile.h"

#include <string>

// An art package written by the skin kit into a folder of its own, opened and decoded as the skin
// loader does, with the load budget.
namespace tarvelo::test
{
struct KitArtPackage
{
    ScopedTempFolder folder;
    juce::File file = folder.file ("art.orartpk");
    skin::kit::ArtPackageWriter writer;
    juce::String sha256;

    void write() { sha256 = writer.write (file).sha256; }

    [[nodiscard]] skin::native::ArtPackage::Decoded decode (const state::CancelCheck& cancel = {}) const
    {
        skin::native::ArtPackage package (file, sha256, {}, skin::native::ArtPackage::kLoadDecodedBudget);
        return skin::native::ArtPackage::decodeOpaque (package, cancel);
    }

    // The decode's sentence, empty when it succeeds.
    [[nodiscard]] std::string decodeFailure (const state::CancelCheck& cancel = {}) const
    {
        return failureOf ([&] { (void) decode (cancel); });
    }

    // count chunks of a tiny-profile effects knob (10 × 10), each drawn with its own seed and named
    // by its own asset "knob-i".
    void addKnobPatches (int count)
    {
        const auto patch = skin::kit::tinyProfile().toCanvas ({ 0, 0, 40, 40 });
        for (int i = 0; i < count; ++i)
        {
            const auto chunk = writer.addPictureChunk (skin::kit::drawPattern (patch.getWidth(), patch.getHeight(), std::uint64_t (i)));
            writer.addAsset ("knob-" + juce::String (i), chunk);
        }
    }
};

// The worker count the machine gives, without the override.
struct UnsetDecodeWorkers
{
    ScopedEnvironment variable { "QUORVANE_ART_DECODE_WORKERS", std::nullopt };
};

// Installs a decode hook for one scope.
class ScopedDecodeHook
{
public:
    explicit ScopedDecodeHook (skin::native::ArtPackage::DecodeHook hook) { skin::native::ArtPackage::decodeHook.store (hook); }
    ~ScopedDecodeHook() { skin::native::ArtPackage::decodeHook.store (nullptr); }
    ScopedDecodeHook (const ScopedDecodeHook&) = delete;
    ScopedDecodeHook& operator= (const ScopedDecodeHook&) = delete;
};
} // namespace tarvelo::test
