#pragma once

#include "engine/effects/RackOrder.h"
#include "parameters/ParameterTable.h"
#include "presets/format/OneShotPayload.h"
#include "state/EditableShapeText.h"
#include "state/MacroNamesText.h"

#include <juce_core/juce_core.h>

#include <array>

// A decoded preset document, filled only by readPresetFile. It owns its texts and shares the two
// payload bundles, which are immutable and may be handed to the one-shot states as they are.
namespace tarvelo::state
{
struct PresetData
{
    juce::String name;     // trimmed
    juce::String category; // trimmed, upper case
    juce::String author;
    juce::String bank;     // trimmed, at most 128 characters
    juce::String comment;
    juce::String arpeggiator; // the arpeggiator text as stored, empty when absent
    SharedOneShotBundle oneShots;
    SharedOneShotBundle customWavetables;
    MacroNames macroNames = defaultMacroNames();
    bool macroNamesFromTable = false;
    bool oneNoteRoleRouting = false;
    std::array<float, kNumParameters> parameterValues {}; // plain values after migration
    EditableShapes shapes {};
    dsp::RackOrder rackOrder {};
};
} // namespace tarvelo::state
