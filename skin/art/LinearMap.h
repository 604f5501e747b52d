#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// One scene-linear light map of a glass plane: a bare array of little-endian IEEE-754 floats, no
// header, named by {"path": p, "sha256": d} relative to the package folder. [the loading worker thread]
namespace tarvelo::skin::native
{
// The largest count of floats one map may hold.
inline constexpr std::uint64_t kMaxLinearMapFloats = 134'217'728;

// The count floats of the referenced file, each finite and not negative (−0 passes), the file
// exactly count × 4 bytes and proved by its lower-case digest. count × 4 is tested against the load
// budget with decodedBytes before the file is read, and added to decodedBytes only on success.
// Throws std::runtime_error with the sentence shown.
std::vector<float> readLinearMap (const juce::File& packageRoot, const juce::var& reference, std::uint64_t count,
                                  std::uint64_t& decodedBytes);
} // namespace tarvelo::skin::native
