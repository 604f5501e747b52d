/*
 * Packs a row's source, destination, quantised depth and level, mode and look flags into separate
 * bit fields of one integer.
 */
#include "pages/matrix/MatrixChangeKey.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr double kCodeSteps = 1024.0;
constexpr double kCodeMax = 4095.0;
constexpr int kSourceShift = 31;
constexpr int kDestinationShift = 24;
constexpr int kDepthShift = 12;
constexpr int kFlagBits = 4;

int quantise (double value) noexcept
{
    // A NaN would pass through the clamp, and its conversion to int is undefined.
    if (! std::isfinite (value))
        return 0;
    // 0 gives 2048 and 0.5 gives 2560; 2.0 would give 4096 and is held at 4095, the most that fits
    // the 12 bits each code has in the key.
    return (int) std::clamp (std::round ((value + 2.0) * kCodeSteps), 0.0, kCodeMax);
}
} // namespace

int matrixLevelCode (float level) noexcept { return quantise (level); }

int matrixDepthCode (float depthPercent) noexcept { return quantise (depthPercent * 0.01); }

std::int64_t matrixChangeKey (const preview::ModMatrixModel::Row& row, float level, const MatrixRowLook& look) noexcept
{
    // Unsigned, so that out-of-range fields wrap instead of overflowing; the destination (+1 up to
    // 110) keeps its 7 bits apart from the source's.
    auto key = (std::uint64_t (std::uint32_t (row.source + 1)) << kSourceShift)
               + (std::uint64_t (std::uint32_t (row.destination + 1)) << kDestinationShift)
               + std::uint64_t (matrixLevelCode (level))
               + (std::uint64_t (matrixDepthCode (row.depth)) << kDepthShift);
    // Frees bits 3..0 for the flags, which moves the source from bit 31 to 35.
    key <<= kFlagBits;
    key |= (row.mode ? 8u : 0u) | (look.hovered ? 4u : 0u) | (look.dropHover ? 2u : 0u) | (look.highlighted ? 1u : 0u);
    return (std::int64_t) key;
}
} // namespace tarvelo::ui
