#pragma once

// The "TUBE" character of the saturation effect: an envelope-biased asymmetric clip with
// a soft knee, asymmetric slew, presence lift and low cut. Coefficients follow the drive
// amount and are shared by both channels; each channel keeps its own State.
namespace tarvelo::dsp
{
class TubeCharacter
{
public:
    struct State
    {
        float t[7] {};
    };

    // Drive amount d in 0..1.
    void update (double d, double sampleRate) noexcept;
    // One sample of the driven input f.
    float process (State& st, float f) const noexcept;

private:
    float dcTrack = 0, lp = 0, lpMix = 0, highpass = 0, biasBase = 0, biasEnv = 0, attack = 0, release = 0;
    float kneeAmount = 0, clipScale = 16, riseSlew = 1, fallSlew = 1, presence = 0, presenceAmount = 0;
    float lowCut = 0, lowCutAmount = 0, makeup = 1;
};
} // namespace tarvelo::dsp
