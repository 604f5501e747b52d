#pragma once

// The "TAPE" character of the saturation effect: a hysteresis-like pair of followers,
// a slew limiter, an envelope squash and a bass lift. Coefficients follow the drive amount
// and are shared by both channels; each channel keeps its own State.
namespace tarvelo::dsp
{
class TapeCharacter
{
public:
    struct State
    {
        float s[9] {};
    };

    // Drive amount d in 0..1.
    void update (double d, double sampleRate) noexcept;
    // One sample of the driven input f.
    float process (State& st, float f) const noexcept;

private:
    float lp1 = 0, blend = 0, bias = 0, biasLimited = 0, width1 = 0, width2 = 0, hysteresisMix = 0;
    float follow = 0, slew = 1, dcTrack = 0, attack = 0, release = 0, squash = 0, lp2 = 0, lp2Mix = 0;
    float bass = 0, bassBoost = 0, makeup = 1;
};
} // namespace tarvelo::dsp
