#pragma once

#include "skin/package/ValueFrame.h"

#include <array>
#include <cstdint>
#include <vector>

// The pre-rendered frames of the matrix page's four macro knobs, made once per successful load
// and never changed afterwards; held by shared pointer. [any]
namespace tarvelo::skin::native
{
struct MatrixMacroArtwork
{
    static constexpr int kMacros = 4;

    // Strip m holds the frames of macro m in ascending value order.
    std::array<std::vector<ValueFrame>, kMacros> strips;
    // Identity of the scene the frames were rendered from; kept, not interpreted.
    juce::String sourceSceneSha256;
    bool proofOnly = false;
    // Width x height x 4 summed over every decoded frame.
    std::uint64_t decodedBytes = 0;
};
} // namespace tarvelo::skin::native
