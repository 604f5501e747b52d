/*
 * Computes the 256 linear values once, in a function-local static, and hands out a reference that
 * stays valid until the program ends.
 */
#include "skin/art/SrgbDecoding.h"

#include <cmath>

namespace tarvelo::skin::native
{
namespace
{
std::array<float, 256> buildTable() noexcept
{
    std::array<float, 256> table {};
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        const auto v = double (i) / 255.0;
        // Code 10 (0.0392) still takes the linear segment, code 11 (0.0431) the power curve.
        table[i] = float (v <= 0.04045 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4));
    }
    return table;
}
} // namespace

const std::array<float, 256>& srgbDecodingTable() noexcept
{
    static const auto table = buildTable();
    return table;
}
} // namespace tarvelo::skin::native
