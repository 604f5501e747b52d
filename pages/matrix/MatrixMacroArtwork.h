#pragma once

#include "platform/RegularFile.h"
#include "skin/package/ValueFrame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The pre-rendered frames of the matrix page's four macro knobs, made once per successful load
// and never changed afterwards; held by shared pointer. [any]
namespace tarvelo::skin::native
{
struct MatrixMacroArtwork
{
    static constexpr int kMacros = 4;
    static constexpr int kFramesPerMacro = 129;
    static constexpr std::int64_t kMaxManifestBytes = 1'048'575;
    static constexpr std::int64_t kMaxFrameBytes = 2'097'151;
    static constexpr std::uint32_t kMaxFrameSide = 512;
    static constexpr std::uint64_t kDecodedBudget = 67'108'864;

    // Strip m holds the frames of macro m in ascending value order.
    std::array<std::vector<ValueFrame>, kMacros> strips;
    // Identity of the scene the frames were rendered from; kept, not interpreted.
    juce::String sourceSceneSha256;
    bool proofOnly = false;
    // Width x height x 4 summed over every decoded frame.
    std::uint64_t decodedBytes = 0;

    // The artwork the manifest lists, every frame read, proved by its digest and decoded; throws
    // std::runtime_error with the sentence shown. `cancelled` is asked first and before every
    // frame. [worker]
    static std::shared_ptr<MatrixMacroArtwork> load (const juce::File& manifest, bool allowProof,
                                                     const std::function<bool()>& cancelled);
};

// Reads a frame file of at most maxBytes (a failure, or the tooLarge one past them). Loads read
// every frame through one process-wide reader, platform::readRegularFile until a test replaces it.
using MatrixMacroFrameReader = std::function<platform::RegularFileRead (const juce::File& frame, std::size_t maxBytes)>;

// Installs the reader for the loads that start afterwards; returns the one it replaces. [any]
MatrixMacroFrameReader replaceMatrixMacroFrameReader (MatrixMacroFrameReader reader);
} // namespace tarvelo::skin::native
