#pragma once

#include "engine/notes/ArpSettings.h"
#include "engine/render/ParameterReader.h"
#include "engine/render/SoundEngine.h"
#include "phrases/OneNoteEngine.h"
#include "parameters/ParameterTable.h"

#include <array>
#include <atomic>
#include <string>

// Everything a headless SoundEngine reads from its processor, owned by the test or benchmark:
// parameters at their defaults, the request and display atomics, and a One Note engine whose
// playback state the caller sets (idle, like the processor's, until it does), or a real engine.
namespace tarvelo::dsp::testing
{
struct FakeOneNote final : OneNoteSeam
{
    void setDeferPitchWheel (bool defer) noexcept override { engine.setDeferPitchWheel (defer); }
    void prepare (double sampleRate) override { engine.prepare (sampleRate); }
    void reset() noexcept override { engine.reset(); }
    void processBlock (juce::MidiBuffer& midi, int numSamples, double bpm) noexcept override
    {
        engine.processBlock (midi, numSamples, bpm);
    }
    [[nodiscard]] LayerBendQueue pitchWheelQueue() const noexcept override { return engine.pitchWheelQueue(); }
    [[nodiscard]] bool isActive() const noexcept override { return active; }
    [[nodiscard]] bool playsLoadedSound() const noexcept override { return loadedSound; }
    [[nodiscard]] std::uint64_t takenPhraseWord() const noexcept override { return phraseWord; }
    // A layer's sound is marked by its cutoff: 100 Hz times the channel.
    void fillLayerVoicePatch (int channel, VoicePatch& patch) noexcept override
    {
        if (active && ! loadedSound && channel >= 1 && channel <= 3)
            patch.filter1Cutoff = 100.0 * channel;
    }
    void getLayerChannelOverrides (int channel, float& release, float& curve) noexcept override
    {
        if (! active || loadedSound || channel < 1 || channel > 3)
            return;
        release = layerRelease[static_cast<std::size_t> (channel - 1)];
        curve = 0.0f;
    }

    onenote::Engine engine { 1 };
    bool active = false;
    bool loadedSound = true;
    std::uint64_t phraseWord = 0;
    std::array<float, 3> layerRelease { 1.0f, 2.0f, 4.0f };
};

struct EngineInputs
{
    EngineInputs()
    {
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            values[i].store (state::kParameterDefaults[i]);
            raw[i] = &values[i];
        }
    }

    void set (const char* id, float value) { values[static_cast<std::size_t> (ParameterReader::indexOf (id))].store (value); }

    // The heavy patch of the engine's benchmarks: three saws of eight detuned unison units
    // (spread 50), filter 1 ladder with vintage, filter 2 Soviet low-pass fed by oscillators 2 and
    // 3, both at 2 kHz and 50 % resonance, all five effects on.
    void setHeavyPatch()
    {
        for (const char* osc : { "osc1", "osc2", "osc3" })
        {
            const std::string o (osc);
            set ((o + ".type").c_str(), 1.0f); // saw
            set ((o + ".voices").c_str(), 8.0f);
            set ((o + ".unison").c_str(), 50.0f);
            set ((o + ".spread").c_str(), 50.0f);
        }
        set ("osc2.filter", 1.0f);
        set ("osc3.filter", 1.0f);
        set ("filter.vintage", 1.0f);
        filterModes.store (1u << 2); // filter 2: Soviet low-pass
        for (const char* f : { "filter.frequency", "filter2.frequency" })
            set (f, 2000.0f);
        set ("filter.resonance", 0.5f);
        set ("filter2.resonance", 0.5f);
        for (const char* fx : { "delay.active", "reverb.active", "sat.active", "lofi.active", "mod.active" })
            set (fx, 1.0f);
    }

    // The engine's inputs; the one-shot bundles come from oneShots when given.
    [[nodiscard]] SoundEngineInputs inputs (BundleReader* oneShots = nullptr)
    {
        return { raw, &filterModes, requests, rackOrder, resetRequest, lightCpu, &storedModWheel, scope, peaks, held, *oneNoteEngine,
                 &arpeggiatorWord, oneShots, nullptr, nullptr, nullptr, nullptr, nullptr, &roleRouting, &macroDisplay };
    }

    std::array<std::atomic<float>, state::kNumParameters> values {};
    state::RawParameterValues raw {};
    std::atomic<std::uint32_t> filterModes { 0 };
    std::atomic<std::uint32_t> arpeggiatorWord { ArpSettings::kDefaultWord };
    PerformanceRequests requests;
    std::atomic<std::uint32_t> rackOrder { 0x10432u };
    std::atomic<std::int32_t> resetRequest { -1 };
    std::atomic<bool> lightCpu { false };
    std::atomic<float> storedModWheel { 0.0f };
    ScopeFeed scope;
    OutputPeaks peaks;
    HeldNoteMask held;
    FakeOneNote oneNote;
    OneNoteSeam* oneNoteEngine = &oneNote; // the One Note engine the SoundEngine plays
    std::atomic<bool> roleRouting { false };
    MacroDisplayValues macroDisplay;
};
} // namespace tarvelo::dsp::testing
