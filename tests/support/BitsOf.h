#pragma once

#include <cstdint>
#include <cstring>

// A float's or a double's bits, for tests that compare results bit for bit (a -0 and a NaN's
// payload included).
namespace tarvelo::test
{
inline std::uint32_t bitsOf (float value) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

inline std::uint64_t bitsOf (double value) noexcept
{
    std::uint64_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}
} // namespace tarvelo::test
