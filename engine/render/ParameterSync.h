#pragma once

#include "engine/render/ParameterReader.h"
#include "engine/voice/VoicePatch.h"
#include "engine/effects/FxSettings.h"
#include "engine/modulation/LfoSettings.h"

#include <array>
#include <atomic>
#include <cstdint>

// Turns the host parameters into the records the engines read once per block: the voice patch,
// an effect-chain settings record, the three LFO settings, the routing switches, the master
// level and age, and the few mode switches of the render path. Plain reads with the parameter
// fallbacks and clamps; the modulation evaluation is applied on top by the caller.
// Built on the message thread; every read is [audio] and allocation-free.
namespace tarvelo::dsp
{
// The matrix-derived flags of the patch.
struct PatchSourceFlags
{
    bool filter3Env = false;
    bool env1 = false;
    bool env2 = false;
};

class ParameterSync
{
public:
    // filterModeWord: the filter-mode pair word (filter 1 in bits 0-1, filter 2 in bits 2-3).
    ParameterSync (const state::RawParameterValues& values, const std::atomic<std::uint32_t>* filterModeWord);

    void readVoicePatch (VoicePatch& patch, const PatchSourceFlags& sources) const noexcept;
    void readFxSettings (FxSettings& settings) const noexcept;
    void readLfoSettings (std::array<LfoSettings, 3>& settings) const noexcept;

    // Effect routing bits of each oscillator: 1 delay, 2 reverb, 4 saturation, 8 lo-fi, 16 modulation.
    [[nodiscard]] std::array<std::uint8_t, 3> readFxMasks() const noexcept;

    [[nodiscard]] float masterLevel() const noexcept;  // 0..1
    [[nodiscard]] float masterAge() const noexcept;    // master.age / 100
    [[nodiscard]] bool polyModeSelected() const noexcept;
    [[nodiscard]] bool polyGlideOn() const noexcept;
    [[nodiscard]] bool arpSynced() const noexcept;
    [[nodiscard]] float arpFreeRateHz() const noexcept;
    [[nodiscard]] float macroPercent (int macro) const noexcept; // macro 0..3, macroN.value as read
    [[nodiscard]] float aftertouchPercent() const noexcept;      // aftertouch.amount as read
    [[nodiscard]] float keyTrackCentre() const noexcept;
    [[nodiscard]] std::array<std::int32_t, 3> lfoPitchSnaps() const noexcept; // 0..2
    // oscN.key.low (fallback 0) and oscN.key.high (fallback 127) as read.
    void readKeyRanges (std::array<float, 3>& low, std::array<float, 3>& high) const noexcept;

    // Copies the record and switches off each effect whose routing bit is absent.
    static void maskFxSettings (const FxSettings& settings, FxSettings& out, std::uint8_t routingBits) noexcept;

    [[nodiscard]] const ParameterReader& reader() const noexcept { return params; }

private:
    struct EnvelopeIds { int attack, decay, sustain, release, attackCurve, decayCurve, releaseCurve; };
    struct OscillatorIds
    {
        int type, octave, semitone, fine, pan, voices, unison, spread, level;
        int oneShot, mode, table, position, glide, filterRoute, toFilter3, keyLow, keyHigh;
        std::array<int, 5> fx;
    };
    struct LfoIds { int rate, depth, shape, editable, aftertouch, sync, division, phaseMode, phasePosition; };
    struct GlobalIds
    {
        int cutoff1, res1, drive1, env1Amount, vintage1, vintage2, cutoff2, res2, drive2, env2Amount;
        int mode3, cutoff3, res3, drive3, env3Amount, source1, source2, link2, source3;
        int drift, driftRate, glide, glideMode;
        int masterOutput, masterAge, voiceMode, polyGlide, arpSync, arpRate;
        int aftertouch, keyTrackCentre;
        std::array<int, 4> macros;
        std::array<int, 3> pitchSnaps;
    };
    struct FxIds
    {
        int delayTime, delayFeedback, delayMix, delayActive, delaySync, delayDivision, stabilityDrift, stabilityRate, stabilityColor;
        int reverbMode, reverbMix, reverbDecay, reverbPredelay, reverbSize, reverbTone, reverbDrift, reverbDamp;
        int satType, satDrive, satTone, satMix, satOutput;
        int lofiDrift, lofiRate, lofiMix, lofiSpread, lofiColor;
        int modType, modRate, modDepth, modFeedback, modMix, fluxRange, fluxTime, fluxShape, fluxDrive, fluxStereo, fluxSync, fluxDivision;
        int reverbActive, satActive, lofiActive, modActive;
    };

    static EnvelopeIds envelopeIds (const char* prefix);
    [[nodiscard]] EnvelopeSettings readEnvelope (const EnvelopeIds& ids, const EnvelopeSettings& defaults) const noexcept;
    void readOscillator (int n, OscillatorPatch& osc) const noexcept;
    void readFilters (VoicePatch& patch) const noexcept;
    [[nodiscard]] float value (int index, float structDefault) const noexcept;

    ParameterReader params;
    const std::atomic<std::uint32_t>* filterModes;
    std::array<OscillatorIds, 3> osc {};
    std::array<LfoIds, 3> lfo {};
    EnvelopeIds ampEnv, filter1Env, filter2Env, filter3Env, env1, env2;
    GlobalIds g {};
    FxIds fx {};
};
} // namespace tarvelo::dsp
