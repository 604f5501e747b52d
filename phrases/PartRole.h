#pragma once

#include <array>
#include <cstdint>

// What a scene part plays. Stored as a 32-bit value so that a scene holds a defined value for
// every bit pattern; the validator also accepts roles other than the three the generators write.
namespace tarvelo::onenote
{
enum class PartRole : std::uint32_t
{
    Bass = 1,
    Chords = 2,
    Pattern = 8,
};

// The role the generators give part 0, 1 and 2.
constexpr std::array<PartRole, 3> kGeneratedPartRoles { PartRole::Chords, PartRole::Bass, PartRole::Pattern };
} // namespace tarvelo::onenote
