#pragma once

#include "engine/output/ScopeFrame.h"

#include <array>

// The visualiser's analysis of one output snapshot: both channels resampled to 2048 points, the
// spectrum bins (left at zero), the levels and the display gain. [message]
namespace tarvelo::ui044
{
struct AnalysisFrame
{
    static constexpr int kPoints = 2048;
    static constexpr int kLeft = 0, kRight = 2048, kSpectrum = 4096, kSpectrumBins = 1024;
    static constexpr int kRmsLeft = 5120, kRmsRight = 5121, kRmsBoth = 5122;
    static constexpr int kGain = 5125, kPeak = 5126, kFirstDecibels = 5127;
    static constexpr int kFieldCount = 5131;
    static constexpr float kSilentDecibels = -120.0f;

    std::array<float, kFieldCount> fields {};

    [[nodiscard]] float left (int point) const noexcept { return fields[std::size_t (kLeft + point)]; }
    [[nodiscard]] float right (int point) const noexcept { return fields[std::size_t (kRight + point)]; }
    [[nodiscard]] float gain() const noexcept { return fields[std::size_t (kGain)]; }
};

// The largest absolute finite sample of both channels over the valid samples, at most 16.
float scopePeak (const dsp::ScopeFrame& snapshot);

// The analysis of the snapshot's valid samples, with the display gain in its field.
AnalysisFrame analyseSnapshot (const dsp::ScopeFrame& snapshot, float displayGain);

// Brings every field into its range; a non-finite value takes the field's rest value.
void clampAnalysisFrame (AnalysisFrame& frame);
} // namespace tarvelo::ui044
