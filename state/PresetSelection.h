#pragma once

#include "engine/notes/ArpSettings.h"
#include "engine/effects/RackOrder.h"
#include "state/EditableShapeText.h"
#include "state/MacroNamesText.h"
#include "parameters/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>

// Which preset is loaded and what the sound was right after loading it: the reference against
// which the modified state is judged. It travels in the host state as the binary value tree
// "PRESET_SELECTION_1". Plain data, copied by value.
namespace tarvelo::state
{
struct PresetSelection
{
    bool hasPreset = false;
    juce::String name;
    juce::String category;
    bool factory = false;
    juce::String wavetableIdentity;
    juce::String oneShotIdentity;
    MacroNames macroNames = defaultMacroNames();
    juce::String sourceIdentity;
    std::array<float, kNumParameters> parameterValues = kParameterDefaults;
    EditableShapes shapes {};
    bool oneNoteRoleRouting = false;
    dsp::ArpSettings arpeggiator;
    dsp::RackOrder rackOrder = dsp::defaultRackOrder();
};

constexpr std::size_t kMaxPresetSelectionBytes = 65536;

// Void when the record has no preset, else a binary block holding the tree. Never fails. [any]
juce::var encodePresetSelection (const PresetSelection& selection);

// True and the whole record filled (hasPreset true) only when the value is a well-formed
// block of 1..65,536 bytes whose reference tree the state reader accepts. [any]
bool decodePresetSelection (const juce::var& value, PresetSelection& selection);
} // namespace tarvelo::state
