#pragma once

#include "engine/Random.h"
#include "engine/voice/VoicePatch.h"
#include "engine/output/OneShotPlayDisplay.h"

#include <array>
#include <cstdint>

// The eight voices as the render loop drives them: note operations per voice, and one render
// call that adds every sounding voice into up to three stereo buses. The processor's bank
// wraps the Voice objects; tests use a recording bank. Audio thread only after prepare.
namespace tarvelo::dsp
{
struct CustomWavetable;
class WavetableBank;
namespace oneshot
{
struct Sample;
}

// What a voice offers the modulation as its own sources: the levels of its six envelopes (amp,
// filter 1..3, ENV1, ENV2) and its velocity, which ramps during a legato change.
struct VoiceSourceLevels
{
    std::array<float, 6> envelopes {};
    float velocity = 0.0f;
};

class VoiceBank
{
public:
    static constexpr int kNumVoices = 8;

    virtual ~VoiceBank() = default;

    // [message] Voice v is prepared with seeds[v], reading the built wavetable bank (which must
    // outlive the bank's use); false when any voice refuses the rate.
    virtual bool prepare (double sampleRate, int maxBlock, const std::array<std::uint64_t, kNumVoices>& seeds,
                          const WavetableBank* wavetables) = 0;

    virtual void reset (int voice, std::uint64_t seed) noexcept = 0;
    virtual void setPatch (int voice, const VoicePatch& patch) noexcept = 0;
    virtual void startNote (int voice, int note, float velocity, std::uint32_t noteId) noexcept = 0;
    virtual void stealNote (int voice, std::uint64_t seed, int note, float velocity, std::uint32_t noteId) noexcept = 0;
    virtual void retriggerNote (int voice, int note, float velocity, std::uint32_t noteId) noexcept = 0;
    virtual void legatoNote (int voice, int note, float velocity, std::uint32_t noteId) noexcept = 0;
    virtual void releaseNote (int voice) noexcept = 0;
    virtual void setGlideStart (int voice, const std::array<double, 3>& frequenciesHz) noexcept = 0;
    // Note restarts: setPatch when reset comes next with nothing in between; reset, setGlideStart
    // when glideStartHz is given, then startNote. A bank may leave to reset what reset redoes.
    virtual void setPatchBeforeReset (int voice, const VoicePatch& patch) noexcept { setPatch (voice, patch); }
    virtual void restartNote (int voice, std::uint64_t seed, int note, float velocity, std::uint32_t noteId,
                              const std::array<double, 3>* glideStartHz) noexcept
    {
        reset (voice, seed);
        if (glideStartHz != nullptr)
            setGlideStart (voice, *glideStartHz);
        startNote (voice, note, velocity, noteId);
    }
    [[nodiscard]] virtual std::array<double, 3> oscillatorFrequencies (int voice) const noexcept = 0;
    [[nodiscard]] virtual bool isFinished (int voice) const noexcept = 0;
    virtual void setPitchBend (int voice, float semitones) noexcept = 0;
    virtual void setFxBusRouting (const std::array<std::uint8_t, 3>& busOfOscillator, std::uint64_t busCount) noexcept = 0;
    // Silent voices switch at once, sounding ones when they fall silent; false while any defers.
    virtual bool setLightCpuMode (bool on) noexcept = 0;
    // Once per block: silent units drop the wavetables and samples they were fading from.
    virtual void releaseIdleTables() noexcept = 0;
    // Silent units reset their one-shot players before a retired bundle is checked.
    virtual void releaseIdleOneShots() noexcept {}

    // Bundle hand-over: per oscillator lane the sample or wavetable a voice plays from now on,
    // and whether a voice still refers to one. A bank without sample playback keeps nothing.
    virtual void takeOneShotSets (int, const std::array<const oneshot::Sample*, 3>&) noexcept {}
    virtual void takeCustomWavetables (int, const std::array<const CustomWavetable*, 3>&) noexcept {}
    [[nodiscard]] virtual bool usesOneShotSet (int, const oneshot::Sample*) const noexcept { return false; }
    [[nodiscard]] virtual bool usesCustomWavetable (int, const CustomWavetable*) const noexcept { return false; }
    // Fills sounding, oneShotMode and playPosition of voice v for the play display.
    virtual void describeOneShots (int, OneShotPlayDisplay::VoiceState&) const noexcept {}

    [[nodiscard]] virtual VoiceSourceLevels sourceLevels (int) const noexcept { return {}; }

    // Adds numSamples of every voice into left[b]/right[b] for b < busCount.
    virtual void render (float* const* left, float* const* right, int busCount, int numSamples) noexcept = 0;
};
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
// The reset seed of voice v: the SplitMix64 output for the state engineSeed + v.
constexpr std::uint64_t voiceSeed (std::uint64_t engineSeed, int voice) noexcept
{
    return splitMix64 (engineSeed + static_cast<std::uint64_t> (voice));
}
} // namespace tarvelo::dsp
