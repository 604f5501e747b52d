/*
 * Wraps one sample's rows as a UnitRows: a fixed table sends unit j's oscillator k to float 3j +
 * k.
 */
#include "engine/voice/UnitChunk.h"

namespace tarvelo::dsp
{
UnitRows UnitRows::packed (const float (*rows)[3]) noexcept
{
    static constexpr std::uint16_t kPacked[kMaxPackedUnits][3] {
        { 0, 1, 2 }, { 3, 4, 5 }, { 6, 7, 8 }, { 9, 10, 11 }, { 12, 13, 14 }, { 15, 16, 17 }, { 18, 19, 20 }, { 21, 22, 23 },
    };
    return { rows[0], 0, kPacked };
}
} // namespace tarvelo::dsp
