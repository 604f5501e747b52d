/*
 * Times the hand-over of one-shot bundles to the voices, with nothing new waiting and with a fresh
 * bundle before each timed pair of blocks. Both cases share one rig: replaceBundle publishes into
 * its one-shot state, and block() reaches the bundle through that state's audio reader.
 */
#include "engine/render/BundleHandOver.h"
#include "engine/render/EngineVoices.h"
#include "presets/OneShotState.h"

#include <benchmark/benchmark.h>

namespace
{
// The lanes share one buffer, and each lane refers to its one sample four times: the head and
// three round-robin slots.
tarvelo::state::SharedOneShotBundle fullBundle()
{
    auto audio = std::make_shared<tarvelo::dsp::oneshot::AudioData>();
    audio->left.assign (4800, 0.1f);
    auto bundle = std::make_shared<tarvelo::state::OneShotBundle>();
    for (auto& lane : bundle->lanes)
    {
        auto sample = std::make_shared<tarvelo::dsp::oneshot::Sample>();
        sample->audio = audio;
        lane.head.sample = sample;
        for (int r = 0; r < 3; ++r)
            lane.roundRobin.push_back ({ sample });
    }
    return bundle;
}

struct Rig
{
    Rig()
    {
        std::array<std::uint64_t, tarvelo::dsp::VoiceBank::kNumVoices> seeds {};
        voices.prepare (48000.0, 256, seeds, bank.get());
    }
    std::shared_ptr<const tarvelo::dsp::WavetableBank> bank = tarvelo::dsp::builtInWavetableBank();
    tarvelo::state::OneShotState oneShots { tarvelo::state::OneShotState::Kind::oneShots };
    tarvelo::state::OneShotState wavetables { tarvelo::state::OneShotState::Kind::wavetables };
    tarvelo::dsp::EngineVoices voices;
    // Built from the addresses of both states' readers, so the states must stay declared above it.
    tarvelo::dsp::BundleHandOver handOver { &oneShots.audioReader(), &wavetables.audioReader() };

    void block()
    {
        handOver.retireOneShotBundle (voices);
        handOver.takeWavetables (voices);
        handOver.takeOneShots (voices);
        handOver.retireOneShotBundle (voices);
    }
};

// A block's hand-over steps when nothing new was published.
void handOverIdleBlock (benchmark::State& state)
{
    Rig rig;
    rig.oneShots.replaceBundle (fullBundle());
    // These two untimed blocks take the bundle just published, so the loop finds nothing new.
    rig.block();
    rig.block();
    for (auto _ : state)
        rig.block();
}
BENCHMARK (handOverIdleBlock)->Unit (benchmark::kNanosecond);

// Two blocks around a new three-lane bundle with full round-robin sets: take it into the eight
// voices, then hand the previous one back (the message-thread publish is outside the timing).
void handOverNewBundle (benchmark::State& state)
{
    Rig rig;
    // Published in turn (0, 1, 0), so each publish differs from the last; the array's references
    // keep a retired bundle from being freed inside a timed block.
    const std::array<tarvelo::state::SharedOneShotBundle, 2> bundles { fullBundle(), fullBundle() };
    std::size_t next = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.oneShots.replaceBundle (bundles[next]);
        next ^= 1;
        state.ResumeTiming();
        rig.block();
        rig.block();
    }
}
BENCHMARK (handOverNewBundle)->Unit (benchmark::kNanosecond);
} // namespace
