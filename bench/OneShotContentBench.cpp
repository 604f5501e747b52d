#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotContentSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>

// Making the portable form of 16 MiB of audio (digest, zlib level 6, overview), reported in bytes
// per second, and building a set of three lanes of four samples whose audio is cached.
namespace
{
using tarvelo::dsp::oneshot::AudioData;

// 16 MiB of stereo audio: decaying partials with a little noise, as a recorded sound has.
std::shared_ptr<const AudioData> sixteenMebibytes()
{
    static const auto audio = [] {
        auto a = std::make_shared<AudioData>();
        constexpr std::size_t frames = AudioData::kMaxBytes / 8;
        juce::Random random (16);
        a->left.resize (frames);
        a->right.resize (frames);
        for (std::size_t f = 0; f < frames; ++f)
        {
            const auto t = double (f) / 48000.0;
            const auto tone = std::exp (-t) * (0.6 * std::sin (2.0 * M_PI * 220.0 * t) + 0.2 * std::sin (2.0 * M_PI * 661.0 * t));
            a->left[f] = float (tone + 0.01 * (random.nextDouble() - 0.5));
            a->right[f] = float (tone * 0.9 + 0.01 * (random.nextDouble() - 0.5));
        }
        return std::shared_ptr<const AudioData> (a);
    }();
    return audio;
}

void makeResource (benchmark::State& state)
{
    const auto audio = sixteenMebibytes();
    for (auto _ : state)
    {
        // The result dies with the iteration, so the cache never answers the next one.
        auto resource = tarvelo::state::makeOneShotAudioResource (audio);
        if (resource == nullptr)
            state.SkipWithError ("no resource");
        benchmark::DoNotOptimize (resource);
    }
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (AudioData::kMaxBytes));
}

// Three lanes of a head and three round-robin slots of one second of stereo audio each.
tarvelo::state::OneShotLanes twelveSamples (bool withResources)
{
    static const auto slots = [] {
        std::vector<tarvelo::state::OneShotSlot> made;
        for (int i = 0; i < 12; ++i)
            made.push_back (tarvelo::test::makeNamedSlot (
                tarvelo::test::makeOneShotSample (tarvelo::test::makeOneShotAudio (48000, true, i), 48000.0), "Sample " + juce::String (i)));
        return made;
    }();
    tarvelo::state::OneShotLanes lanes;
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        auto slot = slots[i];
        if (! withResources)
            slot.resource = nullptr;
        auto& lane = lanes[i / 4];
        if (i % 4 == 0)
            lane.head = slot;
        else
            lane.roundRobin.push_back (slot);
    }
    return lanes;
}

// Slots taken over from another bundle: checks, previews and identities only.
void buildFromCheckedSlots (benchmark::State& state)
{
    const auto lanes = twelveSamples (true);
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::state::buildOneShotBundle (lanes));
}

// Samples without resources, as a payload gives them: each is hashed and found in the cache.
void buildFromCachedAudio (benchmark::State& state)
{
    const auto lanes = twelveSamples (false);
    const auto kept = twelveSamples (true); // keeps the resources alive in the cache
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::state::buildOneShotBundle (lanes));
}
} // namespace

BENCHMARK (makeResource)->Unit (benchmark::kMillisecond);
BENCHMARK (buildFromCheckedSlots)->Unit (benchmark::kMicrosecond);
BENCHMARK (buildFromCachedAudio)->Unit (benchmark::kMicrosecond);
