#pragma once

#include "skin/effects/EffectsSkinLoad.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/DestinationDescriptorWriter.h"

#include <memory>
#include <string>
#include <vector>

// A version 2 or 3 effects package written by the skin kit over the synthetic effects measurement,
// or one taken from a live page, into a folder of its own, read as the registry or the verifier reads it.
namespace tarvelo::test
{
struct DestinationDescriptorFixture
{
    using Writer = skin::kit::DestinationDescriptorWriter;

    explicit DestinationDescriptorFixture (int version = 2) : writer (skin::kit::syntheticEffectsMeasurement(), version) {}
    DestinationDescriptorFixture (skin::kit::EffectsPageMeasurement measurement, int version,
                                  const skin::kit::Profile& profile = skin::kit::tinyProfile())
        : writer (std::move (measurement), version, profile)
    {
    }

    ScopedTempFolder folder;
    Writer writer;
    Writer::Written written;

    const Writer::Written& write (const std::vector<skin::native::PedalPlacement>& placements = {})
    {
        return written = writer.write (folder.file ("effects"), placements);
    }
    // The descriptor again with the writer's edits as they are now.
    const Writer::Written& rewrite() { return written = writer.writeDescriptor(); }

    [[nodiscard]] std::shared_ptr<const skin::native::EffectsSkinPackage>
        load (const skin::native::PedalPlacement& placement = skin::native::kDefaultPedalPlacement, const state::CancelCheck& cancel = {},
              bool shared = false) const
    {
        return skin::native::loadEffectsSkinPackage (written.descriptor, written.sha256, placement, cancel, shared);
    }

    [[nodiscard]] std::string loadFailure (const skin::native::PedalPlacement& placement = skin::native::kDefaultPedalPlacement,
                                           const state::CancelCheck& cancel = {}) const
    {
        return failureOf ([&] { (void) load (placement, cancel); });
    }
};
} // namespace tarvelo::test
