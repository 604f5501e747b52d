#pragma once

#include "engine/voice/Envelope.h"

#include <array>
#include <cstdint>

// The complete sound of one voice, rebuilt from the parameters every block by the per-block
// sync; the voices, the per-voice modulation and the One Note layers each hold one.
// Plain data: the default constructor gives the parameter defaults.
namespace tarvelo::dsp
{
struct OscillatorPatch
{
    std::int32_t type = 1;         // waveform 0..7
    std::int32_t octave = 0;       // -2..2
    double semitone = 0.0;         // -12..12
    double fineCents = 0.0;        // -50..50
    double pan = 0.0;              // -1..1
    std::int32_t unisonVoices = 1; // 1..8
    double unisonDetune = 0.0;     // 0..1
    double spread = 0.0;           // 0..50
    double level = 0.71320194;     // linear gain 0..1.2589254 (+2 dB)
    std::int32_t sourceMode = 0;   // 0 analog, 1 wavetable, 2 one-shot sample
    std::int32_t wavetableIndex = 0;
    float wavetablePosition = 0.0f; // 0..1
};

// Oscillators 1..3 default to "Saw" at -7 cents, "Square 50%" and "Triangle" at +7 cents.
inline constexpr std::array<OscillatorPatch, 3> kDefaultOscillatorPatches { {
    { 1, 0, 0.0, -7.0, 0.0, 1, 0.0, 0.0, 0.71320194, 0, 0, 0.0f },
    { 2, 0, 0.0, 0.0, 0.0, 1, 0.0, 0.0, 0.5547126, 0, 0, 0.0f },
    { 0, 0, 0.0, 7.0, 0.0, 1, 0.0, 0.0, 0.5547126, 0, 0, 0.0f },
} };

struct VoicePatch
{
    std::array<OscillatorPatch, 3> oscillators = kDefaultOscillatorPatches;
    double drift = 0.0;     // 0..1
    double driftRate = 0.5; // 0..1
    double glideSeconds = 0.0;
    bool glideIndividual = false;
    std::array<double, 3> oscGlideSeconds {};

    double filter1Cutoff = 1000.0; // Hz
    double filter1Resonance = 0.0;
    double filter1Drive = 0.0;     // dB
    double filter1EnvAmount = 0.0; // -100..100
    std::int32_t filter1Mode = 0;  // 0 ladder, 1 Soviet low-pass, 2 Soviet band-pass
    std::int32_t filter2Mode = 0;
    bool filter1Vintage = false;
    bool filter2Vintage = false;
    double filter2Cutoff = 1000.0;
    double filter2Resonance = 0.0;
    double filter2Drive = 0.0;
    double filter2EnvAmount = 0.0;
    std::array<std::int32_t, 3> oscFilterRoute {}; // 0 filter 1, 1 filter 2
    std::array<bool, 3> oscToFilter3 {};
    std::int32_t filter3Mode = 0;                  // 0..9
    double filter3Cutoff = 1000.0;
    double filter3Resonance = 0.0; // 0..1
    double filter3Drive = 0.0;     // 0..12
    double filter3EnvAmount = 0.0;

    EnvelopeSettings ampEnv = kAmpEnvelopeDefaults;
    EnvelopeSettings filter1Env = kModEnvelopeDefaults;
    EnvelopeSettings filter2Env = kModEnvelopeDefaults;
    EnvelopeSettings filter3Env = kModEnvelopeDefaults;
    std::int32_t filter1EnvSource = 1; // 0..5
    std::int32_t filter2EnvSource = 2;
    std::int32_t filter3EnvSource = 3;
    bool filter3EnvIsModSource = false;
    EnvelopeSettings env1 = kModEnvelopeDefaults;
    bool env1IsModSource = false;
    EnvelopeSettings env2 = kModEnvelopeDefaults;
    bool env2IsModSource = false;
};

// The patch with its glide (linked and per oscillator) off.
inline VoicePatch withGlideOff (const VoicePatch& patch) noexcept
{
    VoicePatch p = patch;
    p.glideSeconds = 0.0;
    p.oscGlideSeconds = {};
    return p;
}
} // namespace tarvelo::dsp
