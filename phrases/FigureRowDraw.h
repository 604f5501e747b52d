#pragma once

#include "phrases/RandomStreams.h"

#include <array>
#include <cstdint>

// The figure row a pattern plays: one of the table's rows of a family, in row order, drawn
// with one bounded draw. [any]
namespace tarvelo::onenote
{
template <typename Row, std::size_t rowCount>
[[nodiscard]] std::int32_t drawRowOfFamily (const std::array<Row, rowCount>& table, std::int32_t family,
                                            std::uint64_t& state) noexcept
{
    std::array<std::int32_t, rowCount> rows {};
    std::uint32_t count = 0;
    for (std::size_t r = 0; r < rowCount; ++r)
        if (table[r].family == family)
            rows[count++] = static_cast<std::int32_t> (r);
    return rows[boundedRandom (state, count)];
}
} // namespace tarvelo::onenote
