#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

// The largest magnitude of a run of samples, taken in eight lanes: a maximum is the same in any
// order, and NaNs, passed over by std::max (peak, NaN) one sample at a time, are passed over in
// every lane as well.
namespace tarvelo::dsp
{
struct PeakScan
{
    float peak = 0.0f;  // largest magnitude of the samples that are not NaN, 0 for none
    bool within = true; // every sample finite and at most the limit
};

inline PeakScan scanPeak (const float* data, std::size_t n, float limit) noexcept
{
    constexpr std::size_t kLanes = 8;
    float peak[kLanes] {};
    std::uint32_t outside[kLanes] {};
    std::size_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
        for (std::size_t l = 0; l < kLanes; ++l)
        {
            const float m = std::fabs (data[i + l]);
            peak[l] = std::max (peak[l], m);
            outside[l] |= m <= limit ? 0u : 1u;
        }
    PeakScan scan;
    for (; i < n; ++i)
    {
        const float m = std::fabs (data[i]);
        scan.peak = std::max (scan.peak, m);
        scan.within = scan.within && m <= limit;
    }
    for (std::size_t l = 0; l < kLanes; ++l)
    {
        scan.peak = std::max (scan.peak, peak[l]);
        scan.within = scan.within && outside[l] == 0;
    }
    return scan;
}
} // namespace tarvelo::dsp
