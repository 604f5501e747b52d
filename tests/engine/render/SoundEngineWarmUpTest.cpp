#include "support/EngineInputs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
struct Patch
{
    const char* name;
    std::vector<std::pair<const char*, float>> values;
    std::uint32_t filterModes = 0;
    ArpSettings arpeggiator {};
    bool lightCpu = false;
};

struct Case
{
    const Patch* patch;
    double rate;
    int block;
};

const Patch kDefault { "default", {} };
const Patch kAllEffects { "all effects",
                          { { "delay.feedback", 80.0f }, { "delay.mix", 60.0f }, { "stability.drift", 100.0f },
                            { "stability.rate", 15.0f }, { "stability.color", 60.0f }, { "reverb.active", 1.0f },
                            { "reverb.drift", 70.0f }, { "sat.active", 1.0f }, { "lofi.active", 1.0f },
                            { "lofi.drift", 80.0f }, { "mod.active", 1.0f } } };
const Patch kFourEffects { "four effects",
                           { { "reverb.active", 1.0f }, { "sat.active", 1.0f }, { "lofi.active", 1.0f }, { "mod.active", 1.0f },
                             { "lofi.drift", 80.0f } } };
const Patch kReverb { "reverb", { { "reverb.active", 1.0f } } };
const Patch kModulated { "modulated", { { "lfo1.depth", 60.0f }, { "lfo1.dest", 3.0f }, { "lfo1.rate", 7.0f },
                                        { "macro1.value", 70.0f }, { "delay.mix", 40.0f } } };
const Patch kHeavy { "heavy",
                     { { "osc1.type", 1.0f }, { "osc1.voices", 8.0f }, { "osc1.unison", 50.0f }, { "osc1.spread", 50.0f },
                       { "osc2.filter", 1.0f }, { "filter.vintage", 1.0f }, { "filter.frequency", 2000.0f },
                       { "filter.resonance", 0.5f }, { "reverb.active", 1.0f } },
                     1u << 2 };
// Note handling that keeps state from block to block: the warm-up leaves none of it behind.
const Patch kLatchedArpeggio { "latched arpeggio", {}, 0, { true, true, 1, 3, 2 } };
const Patch kMonoGlide { "mono glide", { { "voice.mode", 0.0f }, { "voice.glide", 40.0f } } };
const Patch kPolyGlide { "poly glide", { { "voice.poly.glide", 1.0f }, { "voice.glide", 40.0f } } };
// Voice state the warm-up chord plays through besides the default patch's.
const Patch kWavetablePathC { "wavetable, path C, drift and two buses",
                              { { "osc1.mode", 1.0f }, { "osc1.wavetable.table", 3.0f }, { "osc1.wavetable.position", 40.0f },
                                { "osc2.filterC", 1.0f }, { "engine.drift", 0.6f }, { "osc3.fx.delay", 0.0f },
                                { "osc3.voices", 4.0f }, { "osc3.unison", 30.0f } } };
const Patch kLightCpu { "light CPU", { { "osc1.voices", 3.0f } }, 0, {}, true };

// Two engines on the same inputs, one preparing with the warm-up render and one without.
struct Pair
{
    Pair()
    {
        coldEngine = std::make_unique<SoundEngine> (cold.inputs());
        warmEngine = std::make_unique<SoundEngine> (warm.inputs());
        coldEngine->setWarmUpOnPrepare (false);
    }

    void setPatch (const Patch& patch)
    {
        for (auto* rig : { &cold, &warm })
        {
            for (const auto& [id, value] : patch.values)
                rig->set (id, value);
            rig->filterModes.store (patch.filterModes);
            rig->arpeggiatorWord.store (patch.arpeggiator.encode());
            rig->lightCpu.store (patch.lightCpu);
        }
    }

    void prepare (double rate, int block)
    {
        coldEngine->prepare (rate, block, builtInWavetableBank());
        warmEngine->prepare (rate, block, builtInWavetableBank());
    }

    // Plays a chord, releases it and strikes another, in blocks of `block`; true when both
    // engines give the same bits in every block.
    bool playsAlike (double rate, int block, std::string& where)
    {
        juce::AudioBuffer<float> a (2, block), b (2, block);
        const auto total = static_cast<int> (rate * 1.5);
        const auto at = [rate] (double seconds) { return static_cast<int> (rate * seconds); };
        for (int start = 0; start < total; start += block)
        {
            juce::MidiBuffer midi;
            const auto add = [&] (const juce::MidiMessage& m, int time)
            {
                if (time >= start && time < start + block)
                    midi.addEvent (m, time - start);
            };
            for (int n = 0; n < 8; ++n)
            {
                add (juce::MidiMessage::noteOn (1, 48 + 4 * n, 0.8f), 0);
                add (juce::MidiMessage::noteOff (1, 48 + 4 * n), at (0.4));
            }
            for (int n = 0; n < 3; ++n)
                add (juce::MidiMessage::noteOn (1, 60 + 3 * n, 0.6f), at (0.7) + 17 * n);
            juce::MidiBuffer midiCopy (midi);
            coldEngine->process (a.getArrayOfWritePointers(), 2, block, midi, {});
            warmEngine->process (b.getArrayOfWritePointers(), 2, block, midiCopy, {});
            for (int c = 0; c < 2; ++c)
                if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * static_cast<std::size_t> (block)) != 0)
                {
                    where = "block at sample " + std::to_string (start) + ", channel " + std::to_string (c);
                    return false;
                }
        }
        return true;
    }

    testing::EngineInputs cold, warm;
    std::unique_ptr<SoundEngine> coldEngine, warmEngine;
};
} // namespace

// The warm-up renders leave the engine exactly as a preparation without them: prepared at the
// defaults as a host creates it, then after the patch changed, and again after playing.
TEST (SoundEngineWarmUp, AWarmedEngineRendersTheSameBitsAsAnUnwarmedOne)
{
    const Case cases[] { { &kDefault, 48000.0, 256 }, { &kDefault, 44100.0, 64 }, { &kFourEffects, 48000.0, 256 },
                         { &kAllEffects, 48000.0, 256 }, { &kAllEffects, 96000.0, 1024 }, { &kHeavy, 48000.0, 128 },
                         { &kHeavy, 44100.0, 1024 }, { &kLatchedArpeggio, 48000.0, 256 }, { &kMonoGlide, 48000.0, 256 },
                         { &kPolyGlide, 44100.0, 128 }, { &kWavetablePathC, 48000.0, 256 }, { &kLightCpu, 48000.0, 256 } };
    for (const auto& c : cases)
    {
        Pair pair;
        pair.prepare (c.rate, c.block);
        pair.setPatch (*c.patch);
        for (int round = 0; round < 2; ++round)
        {
            pair.prepare (c.rate, c.block);
            std::string where;
            EXPECT_TRUE (pair.playsAlike (c.rate, c.block, where))
                << c.patch->name << " at " << c.rate << " Hz in blocks of " << c.block << ", preparation " << round + 1
                << ": " << where;
        }
    }
}

// Parameters changed between prepare and the first block reach both engines in that block (the
// effects prepare from the settings they last took, so the warm-up block leaves them as they were).
TEST (SoundEngineWarmUp, APatchChangedAfterPrepareRendersTheSameBitsWarmedOrNot)
{
    const Case cases[] { { &kAllEffects, 48000.0, 256 }, { &kHeavy, 44100.0, 512 }, { &kFourEffects, 96000.0, 64 },
                         { &kReverb, 48000.0, 256 }, { &kModulated, 44100.0, 128 } };
    for (const auto& c : cases)
    {
        Pair pair;
        pair.prepare (c.rate, c.block);
        pair.setPatch (*c.patch);
        std::string where;
        EXPECT_TRUE (pair.playsAlike (c.rate, c.block, where))
            << c.patch->name << " at " << c.rate << " Hz in blocks of " << c.block << ": " << where;
    }
}

// The warm-up chord plays inside prepare, where an editor may be reading the displays: neither the
// held keys nor the meters ever show it.
TEST (SoundEngineWarmUp, TheDisplaysNeverShowTheWarmUpChord)
{
    testing::EngineInputs rig;
    SoundEngine engine (rig.inputs());
    std::atomic<bool> preparing { true }, keyShown { false }, levelShown { false };
    std::thread editor ([&]
    {
        while (preparing.load())
        {
            for (int note = 48; note < 80; note += 4)
                keyShown = keyShown || rig.held.isKeyHeld (note);
            levelShown = levelShown || rig.peaks.getLastPeak (0) != 0.0f || rig.peaks.getLastPeak (1) != 0.0f;
        }
    });
    for (int round = 0; round < 10; ++round)
        engine.prepare (48000.0, 256, builtInWavetableBank());
    preparing = false;
    editor.join();
    EXPECT_FALSE (keyShown.load());
    EXPECT_FALSE (levelShown.load());
}
} // namespace tarvelo::dsp
