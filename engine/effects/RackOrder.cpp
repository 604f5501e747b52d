/*
 * Checks that an effect order repeats no index, and packs it into a word with four bits per slot.
 */
#include "engine/effects/RackOrder.h"

namespace tarvelo::dsp
{
RackOrder defaultRackOrder() noexcept { return { 2, 3, 4, 0, 1 }; }

bool isValidRackOrder (const RackOrder& order) noexcept
{
    unsigned seen = 0;
    for (auto entry : order)
    {
        // The range test comes first, which keeps the shift small.
        if (entry >= kNumRackEffects || (seen & (1u << entry)) != 0)
            return false;
        seen |= 1u << entry;
    }
    return true;
}

std::uint32_t packRackOrder (const RackOrder& order) noexcept
{
    std::uint32_t word = 0;
    // Slot 0 takes the lowest bits; the default order packs to 0x10432.
    for (int k = 0; k < kNumRackEffects; ++k)
        word |= std::uint32_t (order[std::size_t (k)] & 0xF) << (4 * k);
    return word;
}

RackOrder unpackRackOrder (std::uint32_t word) noexcept
{
    RackOrder order {};
    // Values aren't checked here; isValidRackOrder does that.
    for (int k = 0; k < kNumRackEffects; ++k)
        order[std::size_t (k)] = std::uint8_t ((word >> (4 * k)) & 0xF);
    return order;
}
} // namespace tarvelo::dsp
