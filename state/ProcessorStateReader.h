#pragma once

#include "engine/effects/RackOrder.h"
#include "parameters/ParameterTable.h"
#include "presets/format/OneShotPayload.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>

namespace tarvelo::state
{
// Accepts a state tree of any of the 17 schema versions in host or preset mode, validating
// every property and parameter, and migrates it: `values` receives the 506 plain values,
// `order` the effect order (the default unless the tree has one), the holders, when given,
// the two payload bundles. False for any rejected tree; never throws. [any]
bool readAndMigrateState (const juce::ValueTree& tree, std::array<float, kNumParameters>& values,
                          dsp::RackOrder& order, bool presetMode, SharedOneShotBundle* oneShots,
                          SharedOneShotBundle* wavetables);
} // namespace tarvelo::state
