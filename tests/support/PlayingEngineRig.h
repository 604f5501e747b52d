#pragma once

#include "support/EngineInputs.h"
#include "support/FakeBundleExchange.h"

#include <cstdint>
#include <memory>

// A SoundEngine with its own voices over test-owned inputs, a real One Note engine and the two
// bundle exchanges the test publishes one-shots and custom wavetables to.
namespace tarvelo::dsp::testing
{
struct PlayingEngineRig
{
    explicit PlayingEngineRig (std::uint64_t oneNoteSeed)
        : oneNote (oneNoteSeed)
    {
        inputs.oneNoteEngine = &oneNote;
        auto engineInputs = inputs.inputs (&oneShots);
        engineInputs.wavetableBundles = &wavetables;
        engine = std::make_unique<SoundEngine> (engineInputs);
    }

    void prepare (double sampleRate, int maxBlock) { engine->prepare (sampleRate, maxBlock, builtInWavetableBank()); }

    EngineInputs inputs;
    onenote::Engine oneNote;
    FakeBundleExchange oneShots, wavetables;
    std::unique_ptr<SoundEngine> engine;
};
} // namespace tarvelo::dsp::testing
