#pragma once

#include <array>

// The plug-in's own version (the CMake project version), against which content states the
// product version it needs. Not the productVersion text state and preset documents write.
namespace tarvelo::state
{
// Major, minor, patch.
using VersionTriple = std::array<int, 3>;

inline constexpr VersionTriple kProductVersion { 1, 2, 0 };
} // namespace tarvelo::state
