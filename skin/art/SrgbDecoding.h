#pragma once

#include <array>

// The sRGB transfer function of IEC 61966-2-1 as a table: entry i is the linear value of the 8-bit
// code i. Built on first use (thread-safe), then only read. [any]
namespace tarvelo::skin::native
{
const std::array<float, 256>& srgbDecodingTable() noexcept;
} // namespace tarvelo::skin::native
