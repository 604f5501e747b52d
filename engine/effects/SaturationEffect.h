#pragma once

#include "engine/effects/TapeCharacter.h"
#include "engine/effects/TubeCharacter.h"

#include <array>
#include <cstddef>

// The saturation of an effects chain: drive into a "TAPE" or "TUBE" character, a tilt
// tone around 1 kHz, a 5 Hz DC blocker, output gain and dry/wet mix. Settings reach the
// audio through 15 ms smoothing; a type change crossfades the characters over 10 ms.
// Audio thread only.
namespace tarvelo::dsp
{
struct SaturationParams
{
    int type = 0;              // 1 "TUBE", anything else "TAPE"
    float drivePercent = 30.0f; // 0..100
    float tonePercent = 0.0f;   // -100..100
    float mixPercent = 100.0f;  // 0..100
    float outputDb = 0.0f;      // -24..12
};

// The smoothed values a set of parameters leads to.
struct SaturationTargets
{
    float driveGain = 1.0f;    // 0..+36 dB
    float compensation = 1.0f; // level compensation after the character
    float outputGain = 1.0f;
    float mix = 1.0f;          // 0..1
    float toneHigh = 1.0f;     // gain above the 1 kHz split, +-6 dB
    float toneLow = 1.0f;      // gain below it
    float amount = 0.0f;       // drive 0..1, drives the character
};

class SaturationEffect
{
public:
    static constexpr int kTape = 0;
    static constexpr int kTube = 1;

    SaturationEffect();

    // Sample rate 8000..768000 Hz, maxBlock above 0.
    bool prepare (double sampleRate, std::size_t maxBlock) noexcept;
    void setParams (const SaturationParams& newParams) noexcept;
    // In place. [audio]
    void process (float* left, float* right, std::size_t numSamples) noexcept;
    void reset() noexcept;
    [[nodiscard]] bool isSilent() const noexcept { return ! typeFading && envelope < 1e-6f; }
    [[nodiscard]] static double tailSeconds() noexcept { return 0.05; }

    [[nodiscard]] static SaturationTargets targetsFor (const SaturationParams& p) noexcept;
    [[nodiscard]] const SaturationParams& getParams() const noexcept { return params; }

private:
    struct ChannelState
    {
        TapeCharacter::State tape;
        TubeCharacter::State tube;
        float toneLowState = 0.0f;
        float dcIn = 0.0f;
        float dcOut = 0.0f;
    };

    void updateTargets() noexcept;
    void updateCharacter() noexcept;
    void stepSmoothing() noexcept;
    void clearTypeStates (int type) noexcept;
    float processChannel (ChannelState& ch, float input, float fadeWeight) noexcept;
    float characterOutput (int type, ChannelState& ch, float driven) noexcept;

    SaturationParams params;
    SaturationTargets target, current;
    float smoothing = 1.0f;
    float toneSplit = 0.0f, dcBlock = 0.0f, typeFadeStep = 1.0f, envelopeDecay = 0.0f;
    TapeCharacter tapeCharacter;
    TubeCharacter tubeCharacter;
    int currentType = kTape, previousType = kTape;
    float typeFade = 1.0f;
    bool typeFading = false;
    int controlCounter = 1;
    std::array<ChannelState, 2> channels {};
    float envelope = 0.0f;
    double sampleRate = 48000.0;
    std::size_t maxBlock = 0;
    bool prepared = false;
};
} // namespace tarvelo::dsp
