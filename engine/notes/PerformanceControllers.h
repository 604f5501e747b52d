#pragma once

#include <array>
#include <cmath>
#include <cstdint>

// Performance controller state of the engine: mod wheel, pitch bend, the One Note layer bends,
// channel pressure and polyphonic aftertouch. Written by the MIDI path on the audio thread,
// read by voice start and the parameter sync.
namespace tarvelo::dsp
{
struct PerformanceControllers
{
    float modWheel = 0.0f;          // 0..1, live
    float modWheelAtReset = 0.0f;   // 0..1, the value a reset starts from
    float pitchBend = 0.0f;         // -1..1
    float pitchBendNormalised = 0.5f; // 0..1, 0.5 at the centre
    float pitchBendSemitones = 0.0f;  // the bend target of the voices
    std::array<float, 3> layerBends {}; // layer channels 1..3, twice the normalised bend
    std::array<std::uint8_t, 16> channelPressure {};
    std::array<std::array<std::uint8_t, 128>, 16> polyAftertouch {};
    std::array<std::uint8_t, 16> aftertouchSeen {};
    bool pitchBendSeen = false;

    // [audio] Controllers back to rest; the mod wheel takes modWheel0to1 rounded to 1/127 steps.
    void reset (float modWheel0to1) noexcept
    {
        const float clamped = std::isfinite (modWheel0to1) ? std::fmin (std::fmax (modWheel0to1, 0.0f), 1.0f) : 0.0f;
        for (auto& row : polyAftertouch)
            row.fill (0);
        channelPressure.fill (0);
        aftertouchSeen.fill (0);
        modWheel = modWheelAtReset = static_cast<float> (std::lroundf (clamped * 127.0f)) / 127.0f;
        pitchBend = 0.0f;
        pitchBendNormalised = 0.5f;
        pitchBendSemitones = 0.0f;
        layerBends.fill (0.0f);
        pitchBendSeen = false;
    }
};
} // namespace tarvelo::dsp
