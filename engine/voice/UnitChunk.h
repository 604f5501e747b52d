#pragma once

#include <cstddef>
#include <cstdint>

// The samples of chunked voices' units over a chunk. Each writer stores its lanes side by side
// (SawRuns' and AheadLanes' regions of a sample's columns), and each unit row says per oscillator
// which column holds its sample; a row no writer maps reads the column of zeros. [audio]
namespace tarvelo::dsp
{
// Units' samples as a reader takes them: unit j's oscillator k of sample s.
struct UnitRows
{
    const float* samples = nullptr;
    std::size_t stride = 0; // floats from one sample to the next
    const std::uint16_t (*columns)[3] = nullptr;

    [[nodiscard]] float at (std::size_t s, std::size_t j, std::size_t k) const noexcept
    {
        return samples[s * stride + columns[j][k]];
    }

    static constexpr std::size_t kMaxPackedUnits = 8;
    // One sample of units in rows[j][k], at most kMaxPackedUnits.
    static UnitRows packed (const float (*rows)[3]) noexcept;
};

struct UnitChunk
{
    static constexpr std::size_t kChunk = 64;
    static constexpr std::size_t kRows = 64; // eight voices of eight units
    static constexpr std::size_t kLanes = 3 * kRows; // a writer's lanes at most
    static constexpr std::size_t kZeroColumn = 0;
    static constexpr std::size_t kSawColumns = 16; // SawRuns' lanes, a cache line past the zeros
    static constexpr std::size_t kAheadColumns = kSawColumns + kLanes; // AheadLanes' lanes
    static constexpr std::size_t kColumns = kAheadColumns + kLanes;

    float samples[kChunk][kColumns];
    std::uint16_t columns[kRows][3];

    // The column of zeros, for every sample; no writer stores there.
    void writeZeros() noexcept
    {
        for (std::size_t t = 0; t < kChunk; ++t)
            samples[t][kZeroColumn] = 0.0f;
    }
    // Maps the rows [first, first + count) to the zeros.
    void clearRows (std::size_t first, std::size_t count) noexcept
    {
        for (std::size_t r = first; r < first + count; ++r)
            for (auto& column : columns[r])
                column = static_cast<std::uint16_t> (kZeroColumn);
    }

    [[nodiscard]] UnitRows rows (std::size_t first) const noexcept { return { samples[0], kColumns, columns + first }; }
    [[nodiscard]] UnitRows rows (std::size_t t, std::size_t first) const noexcept { return { samples[t], 0, columns + first }; }
};
} // namespace tarvelo::dsp
