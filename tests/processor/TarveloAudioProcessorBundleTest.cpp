#include "processor/TarveloAudioProcessor.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

using tarvelo::state::OneShotState;

// One lane-1 bundle holding a loud one-second 440 Hz sine with root note A4.
tarvelo::state::SharedOneShotBundle sineBundle()
{
    auto audio = std::make_shared<tarvelo::dsp::oneshot::AudioData>();
    audio->left.resize (48000);
    for (std::size_t i = 0; i < audio->left.size(); ++i)
        audio->left[i] = 0.8f * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * double (i) / kRate));
    auto sample = std::make_shared<tarvelo::dsp::oneshot::Sample>();
    sample->audio = std::move (audio);
    sample->rate = kRate;
    sample->root = 69;
    auto bundle = std::make_shared<tarvelo::state::OneShotBundle>();
    bundle->lanes[0].head.sample = std::move (sample);
    return bundle;
}

// Oscillator 1 in one-shot mode, the other two silent; the energy of a held A4 over 20 blocks.
double oneShotEnergy (TarveloAudioProcessor& p, std::size_t& allocations)
{
    p.parameters.getRawParameterValue ("osc1.oneshot.enabled")->store (1.0f);
    p.parameters.getRawParameterValue ("osc2.level")->store (0.0f);
    p.parameters.getRawParameterValue ("osc3.level")->store (0.0f);
    p.prepareToPlay (kRate, kBlock);
    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);
    double energy = 0.0;
    tarvelo::test::RealtimeGuard guard;
    for (int b = 0; b < 20; ++b)
    {
        midi.clear();
        if (b == 1)
            midi.addEvent (juce::MidiMessage::noteOn (1, 69, 0.9f), 0);
        p.processBlock (buffer, midi);
        for (int i = 0; i < kBlock; ++i)
            energy += double (buffer.getSample (0, i)) * buffer.getSample (0, i);
    }
    allocations = guard.counts().allocations + guard.counts().locks;
    return energy;
}
} // namespace

TEST (TarveloAudioProcessorBundle, PlaysAOneShotBundleHandedOverThroughReplaceBundle)
{
    std::size_t realtimeCalls = 0;
    TarveloAudioProcessor silent;
    const double without = oneShotEnergy (silent, realtimeCalls);

    TarveloAudioProcessor p;
    std::weak_ptr<const tarvelo::state::OneShotBundle> bundle;
    {
        auto made = sineBundle();
        bundle = made;
        p.getOneShotState().replaceBundle (std::move (made));
    }
    const double with = oneShotEnergy (p, realtimeCalls);

    EXPECT_GT (with, 1.0);
    EXPECT_GT (with, 100.0 * without + 1.0e-9);
    EXPECT_EQ (realtimeCalls, 0u);
    // The held note is 19 blocks into the one-second sample.
    const auto& display = p.getOneShotPlayDisplay();
    EXPECT_NEAR (display.getPlayPosition (0), 19.0 * kBlock / kRate, 0.02);
    EXPECT_EQ (display.getPlayingSample (0), 0);
    EXPECT_EQ (display.getPlayPosition (1), -1.0);
    EXPECT_EQ (silent.getOneShotPlayDisplay().getPlayPosition (0), -1.0);

    // The audio thread took it: the state no longer hands it out as new, and a replacement with
    // nothing playing retires it; the timer then lets it go.
    p.getOneShotState().replaceBundle (std::make_shared<tarvelo::state::OneShotBundle>());
    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    for (int b = 0; b < 400 && ! bundle.expired(); ++b)
    {
        p.processBlock (buffer, midi);
        midi.clear();
        p.getOneShotState().collectRetiredAsync();
        if (b > 200)
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    EXPECT_TRUE (bundle.expired());
}
