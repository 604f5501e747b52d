#include "engine/voice/CustomWavetableBuilder.h"
#include "presets/OneShotBundleBuilder.h"
#include "support/OneShotContentSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The custom wavetable build of 256 frames, and the payload write and read of a 48 MiB set of
// twelve 4 MiB stereo samples: cold (nothing cached) and with the set alive, where the read costs
// the base64 decode and the comparison of the compressed bytes only.
namespace
{
using namespace tarvelo;

// Twelve 4 MiB stereo samples: three lanes of four, each a decaying tone with a little noise.
state::SharedOneShotBundle fortyEightMebibytes()
{
    state::OneShotLanes lanes;
    juce::Random random (48);
    constexpr std::size_t frames = 4u * 1024u * 1024u / 8u;
    for (int n = 0; n < 12; ++n)
    {
        auto audio = std::make_shared<dsp::oneshot::AudioData>();
        audio->left.resize (frames);
        audio->right.resize (frames);
        for (std::size_t f = 0; f < frames; ++f)
        {
            const auto t = double (f) / 48000.0;
            const auto tone = std::exp (-t) * 0.6 * std::sin (2.0 * M_PI * (110.0 + 20.0 * n) * t);
            audio->left[f] = float (tone + 0.01 * (random.nextDouble() - 0.5));
            audio->right[f] = float (tone * 0.9 + 0.01 * (random.nextDouble() - 0.5));
        }
        auto slot = test::makeNamedSlot (test::makeOneShotSample (std::move (audio)), "Sample " + juce::String (n));
        auto& lane = lanes[std::size_t (n / 4)];
        if (n % 4 == 0)
            lane.head = slot;
        else
            lane.roundRobin.push_back (slot);
    }
    return state::buildOneShotBundle (lanes);
}

void BM_CustomWavetableBuild256Frames (benchmark::State& state)
{
    std::vector<float> samples (256 * 2048);
    juce::Random random (256);
    for (auto& v : samples)
        v = random.nextFloat() * 2.0f - 1.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize (dsp::buildCustomWavetable (samples.data(), samples.size()));
}
BENCHMARK (BM_CustomWavetableBuild256Frames)->Unit (benchmark::kMillisecond);

void BM_OneShotPayloadWrite48MiB (benchmark::State& state)
{
    const auto bundle = fortyEightMebibytes();
    for (auto _ : state)
        benchmark::DoNotOptimize (state::writeOneShotPayload (bundle));
}
BENCHMARK (BM_OneShotPayloadWrite48MiB)->Unit (benchmark::kMillisecond);

void BM_OneShotPayloadRead48MiBCold (benchmark::State& state)
{
    const auto text = state::writeOneShotPayload (fortyEightMebibytes()); // the set dies here
    juce::String error;
    for (auto _ : state)
        benchmark::DoNotOptimize (state::readOneShotPayload (text, error));
}
BENCHMARK (BM_OneShotPayloadRead48MiBCold)->Unit (benchmark::kMillisecond);

void BM_OneShotPayloadRead48MiBCached (benchmark::State& state)
{
    const auto bundle = fortyEightMebibytes();
    const auto text = state::writeOneShotPayload (bundle);
    juce::String error;
    for (auto _ : state)
        benchmark::DoNotOptimize (state::readOneShotPayload (text, error));
}
BENCHMARK (BM_OneShotPayloadRead48MiBCached)->Unit (benchmark::kMillisecond);
} // namespace
