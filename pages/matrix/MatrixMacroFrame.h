#pragma once

#include "pages/matrix/MatrixMacroArtwork.h"

#include <optional>

// One frame of a macro strip as the manifest lists it: its position, a safe path inside the
// manifest's folder, the file read whole and proved by its digest, the PNG header's size and the
// decoded budget tested before the image is decoded with its alpha. Throws std::runtime_error with
// the sentence shown. [any]
namespace tarvelo::skin::native
{
struct MatrixMacroFrameRead
{
    juce::File folder;             // the manifest's folder
    MatrixMacroFrameReader reader; // how the file's bytes are read
};

// Whether a frame path may not be read: empty, holding "..", or absolute by the skin path rule.
bool isUnsafeMacroFramePath (const juce::String& path);

// Frame i of a strip (the frame object `frame`); adds its cost to decodedBytes. frameSize is the
// strip's size: none before its first frame, which sets it.
ValueFrame readMatrixMacroFrame (const MatrixMacroFrameRead& read, const juce::var& frame, int i,
                                 std::uint64_t& decodedBytes, std::optional<juce::Rectangle<int>>& frameSize);
} // namespace tarvelo::skin::native
