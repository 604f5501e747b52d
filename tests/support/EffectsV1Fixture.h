#pragma once

#include "skin/effects/EffectsSkinLoad.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/EffectsV1Writer.h"

#include <memory>
#include <string>

// A version 1 effects package written by the skin kit over the synthetic effects measurement, or one
// taken from a live page, into a folder of its own, read as the registry or the verifier reads it.
namespace tarvelo::test
{
struct EffectsV1Fixture
{
    ScopedTempFolder folder;
    skin::kit::EffectsV1Writer writer { skin::kit::syntheticEffectsMeasurement() };
    skin::kit::EffectsV1Writer::Written written;

    EffectsV1Fixture() = default;
    explicit EffectsV1Fixture (skin::kit::EffectsPageMeasurement measurement) : writer (std::move (measurement)) {}

    const skin::kit::EffectsV1Writer::Written& write() { return written = writer.write (folder.file ("effects")); }
    // The descriptor again with the writer's edits as they are now.
    const skin::kit::EffectsV1Writer::Written& rewrite() { return written = writer.writeDescriptor(); }

    [[nodiscard]] std::shared_ptr<const skin::native::EffectsSkinPackage>
        load (const state::CancelCheck& cancel = {}, bool shared = false,
              std::uint64_t budget = skin::native::kVersion1DecodedBudget) const
    {
        return skin::native::loadEffectsSkinPackage (written.descriptor, written.sha256, skin::native::kDefaultPedalPlacement, cancel,
                                                     shared, budget);
    }

    [[nodiscard]] std::string loadFailure (const state::CancelCheck& cancel = {}, bool shared = false,
                                           std::uint64_t budget = skin::native::kVersion1DecodedBudget) const
    {
        return failureOf ([&] { (void) load (cancel, shared, budget); });
    }
};
} // namespace tarvelo::test
