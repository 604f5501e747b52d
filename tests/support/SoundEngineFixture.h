/*
 * Drives a SoundEngine over a fake voice bank, so its output can be predicted by arithmetic
 * instead of by synthesis. The rig builds the engine from the test inputs and installs the bank; a
 * test then prepares it, processes blocks and compares the buffer with what the bank recorded.
 * Note starts are stamped with the number of renders logged before them, which ties the two logs
 * into one sequence.
 */
#pragma once

#include "engine/render/VoiceBank.h"
#include "support/EngineInputs.h"

#include <array>
#include <memory>
#include <vector>

// A headless render path for tests: the engine inputs, and a voice bank that records the calls
// it gets and plays a constant level per sounding voice into the bus of oscillator 1.
namespace tarvelo::dsp::testing
{
// The logs grow only within reserved capacity, so recording does not allocate during a render.
// Used without the rig, the bank logs no starts or renders until reserve() is called.
class RecordingVoiceBank : public VoiceBank
{
public:
    // A power of two, so sums of voices are exact in float: three voices add 0.75.
    static constexpr float kLevel = 0.25f;

    // One render call; busCount here is the number of buses passed in, unlike the bank's own
    // busCount, which comes from the routing call.
    struct Render
    {
        int samples = 0;
        int busCount = 0;
        int sounding = 0;
    };
    struct Start
    {
        int voice = 0, note = 0;
        std::size_t afterRenders = 0; // renders done before the note started
        bool stolen = false;
    };

    bool prepare (double sampleRate, int, const std::array<std::uint64_t, kNumVoices>& seeds, const WavetableBank*) override
    {
        // Stored before the rate is judged, so a refused rate still replaces the seeds. Both
        // limits, 8000 and 384000, are accepted.
        preparedSeeds = seeds;
        return sampleRate >= 8000.0 && sampleRate <= 384000.0;
    }
    void reset (int v, std::uint64_t seed) noexcept override { sounding[idx (v)] = false; resetSeeds[idx (v)] = seed; }
    void setPatch (int v, const VoicePatch& patch) noexcept override
    {
        // lastPatch follows the latest call for whichever voice; voicePatches keeps the latest for
        // each.
        lastPatch = voicePatches[idx (v)] = patch;
        ++patches;
    }
    void startNote (int v, int note, float, std::uint32_t) noexcept override { begin (v, note, false); }
    void stealNote (int v, std::uint64_t, int note, float, std::uint32_t) noexcept override { begin (v, note, true); }
    // Retriggered and legato notes are logged just like fresh ones; only a steal can be told apart
    // in starts.
    void retriggerNote (int v, int note, float, std::uint32_t) noexcept override { begin (v, note, false); }
    void legatoNote (int v, int note, float, std::uint32_t) noexcept override { begin (v, note, false); }
    // There is no release tail: the voice counts as finished at once.
    void releaseNote (int v) noexcept override { sounding[idx (v)] = false; }
    void setGlideStart (int v, const std::array<double, 3>& hz) noexcept override { glideStarts[idx (v)] = hz; }
    std::array<double, 3> oscillatorFrequencies (int v) const noexcept override
    {
        // Equal temperament around note 69: 69 gives 440 Hz and 81 gives 880 Hz. Bends and glide
        // starts are recorded but do not enter here.
        const double hz = 440.0 * std::pow (2.0, (notes[idx (v)] - 69) / 12.0);
        return { hz, hz, hz };
    }
    bool isFinished (int v) const noexcept override { return ! sounding[idx (v)]; }
    void setPitchBend (int v, float semitones) noexcept override { bends[idx (v)] = semitones; }
    [[nodiscard]] VoiceSourceLevels sourceLevels (int v) const noexcept override { return levels[idx (v)]; }
    void setFxBusRouting (const std::array<std::uint8_t, 3>&, std::uint64_t count) noexcept override { busCount = count; }
    bool setLightCpuMode (bool) noexcept override { return true; }
    void releaseIdleTables() noexcept override {}
    void render (float* const* left, float* const*, int buses, int numSamples) noexcept override
    {
        int count = 0;
        for (bool s : sounding)
            count += s ? 1 : 0;
        // A full log drops the record, but the audio below is still written.
        if (renders.size() < renders.capacity())
            renders.push_back ({ numSamples, buses, count });
        // Adds to what the buffer holds, in the left channel of the first bus only; two sounding
        // voices raise each sample by 0.5.
        for (int i = 0; i < numSamples; ++i)
            left[0][i] += kLevel * static_cast<float> (count);
    }

    std::vector<Render> renders = std::vector<Render> (0);
    std::vector<Start> starts;
    std::array<std::uint64_t, kNumVoices> preparedSeeds {}, resetSeeds {};
    std::array<std::array<double, 3>, kNumVoices> glideStarts {};
    std::array<bool, kNumVoices> sounding {};
    std::array<int, kNumVoices> notes {};
    VoicePatch lastPatch;
    std::array<VoicePatch, kNumVoices> voicePatches {};
    std::array<float, kNumVoices> bends {};
    // Nothing in the bank writes these; a test sets them to choose what sourceLevels() reports.
    std::array<VoiceSourceLevels, kNumVoices> levels {};
    std::uint64_t busCount = 1;
    int patches = 0;

    void reserve (std::size_t n)
    {
        renders.reserve (n);
        starts.reserve (n);
    }

private:
    // The mask wraps the index into 0 to 7, so 8 lands on voice 0. The logged voice number stays
    // unwrapped.
    static std::size_t idx (int v) { return static_cast<std::size_t> (v & 7); }
    void begin (int v, int note, bool stolen)
    {
        sounding[idx (v)] = true;
        notes[idx (v)] = note;
        // With two renders logged the stamp is 2, placing the start just before renders[2].
        if (starts.size() < starts.capacity())
            starts.push_back ({ v, note, renders.size(), stolen });
    }
};

struct EngineRig : EngineInputs
{
    explicit EngineRig (BundleReader* oneShots = nullptr) { build (oneShots); }
    // Plays the given One Note engine in place of the fake.
    explicit EngineRig (onenote::Engine& played)
    {
        // Set before build(), because the engine is made there from the inputs.
        oneNoteEngine = &played;
        build (nullptr);
    }

    // The recording bank plays no wavetables: no bank is needed.
    void prepare (double sampleRate, int maxBlock) { engine->prepare (sampleRate, maxBlock, nullptr); }

    // Renders one block into left/right; returns the host MIDI left behind.
    int process (juce::MidiBuffer& midi, int n)
    {
        // Reuses the allocation while the block fits and does not clear it here. At least one
        // sample is kept so that a block of 0 still has a valid buffer.
        buffer.setSize (2, std::max (1, n), false, false, true);
        engine->process (buffer.getArrayOfWritePointers(), 2, n, midi, {});
        return midi.getNumEvents();
    }

    // Declared before the engine, so it is destroyed after it and the engine's reference to the
    // bank holds to the end.
    RecordingVoiceBank voices;
    std::unique_ptr<SoundEngine> engine;
    juce::AudioBuffer<float> buffer { 2, 65536 };

private:
    void build (BundleReader* oneShots)
    {
        // Room for 4096 renders and 4096 starts; later ones go unlogged.
        voices.reserve (4096);
        engine = std::make_unique<SoundEngine> (inputs (oneShots));
        engine->setVoices (voices);
    }
};
} // namespace tarvelo::dsp::testing
