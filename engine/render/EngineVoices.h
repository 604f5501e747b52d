/*
 * Implements the voice bank by forwarding each per-voice call to one Voice of a fixed array,
 * chosen by a masked index. Calls that concern the whole bank loop over the array or, for
 * rendering, pass it on in one piece. Samples and wavetables travel through as raw pointers that
 * the bank doesn't own, and the uses queries ask a voice about such a pointer. prepare has to run
 * before notes and rendering, as it gives the voices their sample rate, block size and seeds.
 */
#pragma once

#include "engine/render/VoiceBank.h"
#include "engine/voice/Voice.h"

#include <array>
#include <memory>

// The eight Voice objects of the instrument behind the render loop's voice bank. Audio thread
// only after prepare.
namespace tarvelo::dsp
{
class EngineVoices final : public VoiceBank
{
public:
    EngineVoices();
    ~EngineVoices() override;

    bool prepare (double sampleRate, int maxBlock, const std::array<std::uint64_t, kNumVoices>& seeds,
                  const WavetableBank* wavetables) override;

    void reset (int v, std::uint64_t seed) noexcept override { at (v).reset (seed); }
    void setPatch (int v, const VoicePatch& patch) noexcept override { at (v).setPatch (patch); }
    void startNote (int v, int note, float velocity, std::uint32_t noteId) noexcept override { at (v).startNote (note, velocity, noteId); }
    void stealNote (int v, std::uint64_t seed, int note, float velocity, std::uint32_t noteId) noexcept override
    {
        at (v).stealNote (seed, note, velocity, noteId);
    }
    void retriggerNote (int v, int note, float velocity, std::uint32_t noteId) noexcept override { at (v).retriggerNote (note, velocity, noteId); }
    void legatoNote (int v, int note, float velocity, std::uint32_t noteId) noexcept override { at (v).legatoNote (note, velocity, noteId); }
    void releaseNote (int v) noexcept override { at (v).releaseNote(); }
    // Takes the same three-value layout that oscillatorFrequencies returns, so frequencies read
    // from one voice can start the glide of another.
    void setGlideStart (int v, const std::array<double, 3>& hz) noexcept override { at (v).setGlideStart (hz[0], hz[1], hz[2]); }
    void setPatchBeforeReset (int v, const VoicePatch& patch) noexcept override { at (v).setPatchBeforeReset (patch); }
    void restartNote (int v, std::uint64_t seed, int note, float velocity, std::uint32_t noteId,
                      const std::array<double, 3>* glideStartHz) noexcept override
    {
        // The glide pointer is passed on as it is, null included.
        at (v).restartNote (seed, note, velocity, noteId, glideStartHz);
    }
    [[nodiscard]] std::array<double, 3> oscillatorFrequencies (int v) const noexcept override { return voices[index (v)].getOscillatorFrequencies(); }
    [[nodiscard]] bool isFinished (int v) const noexcept override { return voices[index (v)].isFinished(); }
    void setPitchBend (int v, float semitones) noexcept override { at (v).setPitchBend (semitones); }
    void setFxBusRouting (const std::array<std::uint8_t, 3>& busOfOscillator, std::uint64_t busCount) noexcept override;
    bool setLightCpuMode (bool on) noexcept override;
    // Covers wavetables and one-shots, whereas releaseIdleOneShots leaves the wavetables alone.
    void releaseIdleTables() noexcept override;
    void releaseIdleOneShots() noexcept override;
    void describeOneShots (int v, OneShotPlayDisplay::VoiceState& state) const noexcept override;
    void takeOneShotSets (int v, const std::array<const oneshot::Sample*, 3>& s) noexcept override { at (v).takeOneShotSets (s); }
    void takeCustomWavetables (int v, const std::array<const CustomWavetable*, 3>& t) noexcept override { at (v).takeCustomWavetables (t); }
    // Answers for one voice only; to learn whether the bank still uses a set, ask all voices.
    [[nodiscard]] bool usesOneShotSet (int v, const oneshot::Sample* s) const noexcept override { return voices[index (v)].usesOneShotSet (s); }
    [[nodiscard]] bool usesCustomWavetable (int v, const CustomWavetable* t) const noexcept override
    {
        return voices[index (v)].usesCustomWavetable (t);
    }
    [[nodiscard]] VoiceSourceLevels sourceLevels (int v) const noexcept override;
    void render (float* const* left, float* const* right, int busCount, int numSamples) noexcept override;

    [[nodiscard]] const Voice& voice (int v) const noexcept { return voices[index (v)]; }

private:
    // The mask keeps the index in range for any v, but wraps properly only while kNumVoices is a
    // power of two. With eight voices, 8 becomes 0 and -1 becomes 7, so a wrong number reaches
    // another voice instead of failing.
    static std::size_t index (int v) noexcept { return static_cast<std::size_t> (v & (kNumVoices - 1)); }
    // Not const, so the const queries index the array directly.
    Voice& at (int v) noexcept { return voices[index (v)]; }

    std::array<Voice, kNumVoices> voices;
    // Shared by all voices, so two render calls must not overlap.
    std::unique_ptr<Voice::RenderScratch> scratch;
};
} // namespace tarvelo::dsp
