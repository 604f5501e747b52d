#pragma once

// The eight reverb settings of an effects chain, in the order of its settings group.
// clamped() applies the ranges; a non-finite value takes the field's stated fallback.
namespace tarvelo::dsp
{
struct ReverbParams
{
    int mode = 0;              // 0..21, an index into kReverbModes
    float mixPercent = 30.0f;  // 0..100
    float decaySeconds = 3.0f; // 0.2..20
    float predelayMs = 20.0f;  // 0..250
    float sizePercent = 75.0f; // 0..100
    float toneHz = 8000.0f;    // 1000..20000
    float driftPercent = 0.0f; // 0..100
    float dampHz = 6000.0f;    // 1000..12000

    [[nodiscard]] ReverbParams clamped() const noexcept;
};
} // namespace tarvelo::dsp
