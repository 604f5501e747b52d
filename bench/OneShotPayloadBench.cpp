#include "engine/voice/CustomWavetableBuilder.h"
#include "presets/format/CustomWavetableAttach.h"
#include "presets/format/OneShotAudioEntry.h"
#include "presets/format/OneShotBase64.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotContentSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The custom wavetable build of 256 frames, and the payload write and read of a 48 MiB set of
// twelve 4 MiB stereo samples: cold (nothing cached) and with the set alive, where the read costs
// the base64 decode and the comparison of the compressed bytes only; that pair is measured alone
// beside it. Last, a host restore of the custom wavetables it has just saved: three lanes of 256
// frames read back while the saved set is alive.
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

// Reads the text in every iteration and reports the blocks inflated per read.
void readAndCountInflations (benchmark::State& state, const juce::String& text)
{
    const auto before = state::oneShotAudioInflationCount();
    juce::String error;
    for (auto _ : state)
        benchmark::DoNotOptimize (state::readOneShotPayload (text, error));
    state.counters["inflated"] = benchmark::Counter (double (state::oneShotAudioInflationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_OneShotPayloadRead48MiBCold (benchmark::State& state)
{
    const auto text = state::writeOneShotPayload (fortyEightMebibytes()); // the set dies here
    readAndCountInflations (state, text);
}
BENCHMARK (BM_OneShotPayloadRead48MiBCold)->Unit (benchmark::kMillisecond);

void BM_OneShotPayloadRead48MiBCached (benchmark::State& state)
{
    const auto bundle = fortyEightMebibytes();
    const auto text = state::writeOneShotPayload (bundle);
    readAndCountInflations (state, text);
}
BENCHMARK (BM_OneShotPayloadRead48MiBCached)->Unit (benchmark::kMillisecond);

// The floor of the cached read: each sample's base64 text decoded and compared with its bytes.
void BM_OneShotPayloadBase64DecodeAndCompare48MiB (benchmark::State& state)
{
    const auto bundle = fortyEightMebibytes();
    std::vector<std::pair<juce::String, const juce::MemoryBlock*>> texts;
    for (int lane = 0; lane < state::OneShotBundle::kLanes; ++lane)
        for (int n = 1; n <= 4; ++n)
            if (const auto* slot = bundle->sampleSlot (lane, n))
                texts.emplace_back (juce::Base64::toBase64 (slot->resource->compressed.getData(), slot->resource->compressed.getSize()),
                                    &slot->resource->compressed);
    for (auto _ : state)
        for (const auto& [text, compressed] : texts)
        {
            juce::MemoryBlock block;
            benchmark::DoNotOptimize (state::decodeOneShotBase64 (text, block) && block == *compressed);
        }
}
BENCHMARK (BM_OneShotPayloadBase64DecodeAndCompare48MiB)->Unit (benchmark::kMillisecond);

// Three lanes of 256 single-cycle frames, each lane its own harmonic mix.
state::SharedOneShotBundle threeWavetableLanes()
{
    state::OneShotLanes lanes;
    for (int n = 0; n < state::OneShotBundle::kLanes; ++n)
    {
        auto audio = std::make_shared<dsp::oneshot::AudioData>();
        audio->left.resize (256u * 2048u);
        for (std::size_t i = 0; i < audio->left.size(); ++i)
        {
            const auto phase = 2.0 * M_PI * double (i % 2048u) / 2048.0;
            const auto frame = double (i / 2048u) / 256.0;
            audio->left[i] = float (0.5 * std::sin (phase) + 0.3 * frame * std::sin ((n + 2) * phase));
        }
        auto& lane = lanes[std::size_t (n)];
        lane.head = test::makeNamedSlot (test::makeOneShotSample (std::move (audio)), "Table " + juce::String (n));
        juce::String error;
        if (! state::attachCustomWavetable (lane, error))
            return nullptr;
    }
    return state::buildOneShotBundle (lanes);
}

void BM_CustomWavetablePayloadRestoreLive (benchmark::State& state)
{
    const auto bundle = threeWavetableLanes();
    const auto text = state::writeOneShotPayload (bundle);
    juce::String error;
    for (auto _ : state)
        benchmark::DoNotOptimize (state::readCustomWavetablePayload (text, error));
    if (bundle == nullptr || error.isNotEmpty())
        state.SkipWithError ("the wavetable set did not restore");
}
BENCHMARK (BM_CustomWavetablePayloadRestoreLive)->Unit (benchmark::kMillisecond);
} // namespace
