#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace tarvelo::onenote
{
class Engine;

// What a layer of the part editor says it plays: "Selected preset" under the current sound bank;
// else "Legacy sound " + the stored sound number + 1, or, under sound bank version 1, the name
// of the layer's preset row whose digest the performance names, "No sound selected" without one.
// `performance` is the parsed performance JSON (read only when the bank is not current).
juce::String layerSoundLine (const Engine& engine, std::int32_t layer, bool soundBankCurrent,
                             const juce::var& performance);
} // namespace tarvelo::onenote
