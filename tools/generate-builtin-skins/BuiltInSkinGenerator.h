#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The generator of the built-in skin "silver-console": the r73 main page and effects page built
// offscreen on a detached model, measured with the skin kit's measurers, drawn in code and written
// by the kit's writers as the product reads them. [message thread, inside a JUCE GUI initialiser]
namespace tarvelo::skin::builtin
{
inline constexpr const char* kSilverConsoleId = "silver-console";

// What a generation may change: the manifests' ids and the plate's colour (each channel scaled),
// so an expansion can be drawn as a recolouring of the built-in skin.
struct GenerationOptions
{
    juce::String id = kSilverConsoleId;
    std::array<float, 3> plateTint { 1.0f, 1.0f, 1.0f };
};

struct GeneratedSkin
{
    juce::File folder;      // skinsRoot/silver-console
    juce::String mainSha256;
    juce::String effectsSha256;
    int rotaries = 0;        // of the main page, each with its frames
};

// Writes skinsRoot/silver-console afresh, the order baselines (which no reader opens once the
// archive holds them) under baselineRoot. Throws std::runtime_error, the first when no embedded
// typeface can be set as the default: text would vanish or depend on the machine.
GeneratedSkin generateSilverConsole (const juce::File& skinsRoot, const juce::File& baselineRoot, const GenerationOptions& options = {});
} // namespace tarvelo::skin::builtin
