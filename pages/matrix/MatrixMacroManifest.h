#pragma once

#include <juce_core/juce_core.h>

// The macro artwork manifest's document: a file (a link to one too) of 1 to
// MatrixMacroArtwork::kMaxManifestBytes read as a regular file, refused with a zero byte or bytes
// that are not UTF-8, parsed by the bounded JSON reader and carrying the schema. Throws
// std::runtime_error with the sentence shown. [any]
namespace tarvelo::skin::native
{
inline constexpr const char* kMatrixMacroSchema = "quorvane-matrix-macros/v1";

juce::var readMatrixMacroManifest (const juce::File& manifest);
} // namespace tarvelo::skin::native
