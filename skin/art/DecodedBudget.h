#pragma once

#include <cstdint>

// The one budget test of the skin loads: whether charging cost to a counter passes the budget. Both
// are unsigned, so budget − counter wraps once the counter is above the budget; that case is
// refused first. [any]
namespace tarvelo::skin::native
{
constexpr bool exceedsDecodedBudget (std::uint64_t counter, std::uint64_t cost, std::uint64_t budget) noexcept
{
    return counter > budget || cost > budget - counter;
}
} // namespace tarvelo::skin::native
