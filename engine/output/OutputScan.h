#pragma once

#include <cstdint>

// The last safety net before the host: a clean check of the finished block, and only when it
// fails a full pass that mutes the block when any sample is non-finite and clamps it to +-0.98
// when a sample is above that. Audio thread only.
namespace tarvelo::dsp
{
struct OutputScan
{
    static constexpr float kOverLimit = 0.98f;

    float peak = 0.0f;              // largest finite magnitude
    std::int32_t overCount = 0;     // finite samples above kOverLimit
    std::int32_t nonFiniteCount = 0;
    std::int32_t firstChannel = -1; // first over or non-finite sample, -1 when none
    std::int32_t firstSample = -1;
    std::uint8_t event = 0;
    std::uint8_t repaired = 0;
    std::uint8_t muted = 0;
};

// Scans and repairs channels[0..channelCount) of numSamples each; null channels are skipped.
OutputScan scanOutput (float* const* channels, std::uint64_t channelCount, std::uint64_t numSamples) noexcept;
} // namespace tarvelo::dsp
