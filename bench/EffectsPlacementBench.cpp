#include "skin/effects/EffectsSkinLoad.h"
#include "skin/effects/SharedEffectsLoad.h"
#include "tools/skinkit/DestinationDescriptorWriter.h"

#include <benchmark/benchmark.h>

// A production-shaped version 3 effects package of the kit (the production profile, rotaries of
// 129 frames, 25 views, 120 backgrounds in the order archive): a change of placement through the
// registry with the package at hand (the descriptor hashed, then the five views and the one
// background of the new order) against a full read of the descriptor, chassis, catalogue and the
// default placement. Goal: the change under a quarter of the full read.
namespace
{
using namespace tarvelo::skin;

// Argument 0: every pedal moves; 1: the delay and modulation pedals swap places.
constexpr native::PedalPlacement kChanges[] { { 128, 388, 648, 908, 1168 }, { 908, 1168, 388, 128, 648 } };

struct ProductionEffects
{
    juce::TemporaryFile folder;
    kit::DestinationDescriptorWriter writer { kit::syntheticEffectsMeasurement(), 3, kit::productionProfile() };
    kit::DestinationDescriptorWriter::Written written;

    ProductionEffects()
    {
        writer.artwork().setRotaryFrames (kit::Profile::kContractFrames);
        writer.artwork().addAllBaselines();
        writer.artwork().useOrderArchive();
        written = writer.write (folder.getFile());
    }

    ~ProductionEffects() { folder.getFile().deleteRecursively(); }
};

const ProductionEffects& productionEffects()
{
    static ProductionEffects effects;
    return effects;
}

void fullEffectsRead (benchmark::State& state)
{
    const auto& effects = productionEffects();
    std::uint64_t decoded = 0, chassis = 0;
    for (auto _ : state)
    {
        auto package = native::loadEffectsSkinPackage (effects.written.descriptor, effects.written.sha256,
                                                       native::kDefaultPedalPlacement, {}, false);
        benchmark::DoNotOptimize (package.get());
        state.PauseTiming();
        decoded = package->decodedBytes;
        chassis = package->chassis->decodedArtworkBytes;
        package.reset();
        state.ResumeTiming();
    }
    state.counters["decodedMB"] = double (decoded) / 1e6;
    state.counters["chassisMB"] = double (chassis) / 1e6;
}

void placementChange (benchmark::State& state)
{
    const auto& effects = productionEffects();
    const auto current = native::loadSharedEffectsSkinPackage (effects.written.descriptor, effects.written.sha256,
                                                                native::kDefaultPedalPlacement, {}, nullptr);
    std::uint64_t decoded = 0;
    for (auto _ : state)
    {
        // Each change finds the entry of the new placement empty again: its package was dropped.
        auto moved = native::loadSharedEffectsSkinPackage (effects.written.descriptor, effects.written.sha256,
                                                                 kChanges[state.range (0)], {}, current);
        benchmark::DoNotOptimize (moved.get());
        state.PauseTiming();
        decoded = moved->decodedBytes;
        moved.reset();
        state.ResumeTiming();
    }
    state.counters["decodedMB"] = double (decoded) / 1e6;
}
} // namespace

BENCHMARK (fullEffectsRead)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (20);
BENCHMARK (placementChange)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (20);
