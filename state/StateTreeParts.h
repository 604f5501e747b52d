#pragma once

#include "engine/effects/RackOrder.h"

#include <juce_data_structures/juce_data_structures.h>

// The fixed names and the shared pieces of the state tree: its root with the version pair,
// the `rackOrder` text and the `PARAM` children. Used by the host state, the preset selection's
// reference tree and the preset body. [any]
namespace tarvelo::state
{
inline constexpr int kCurrentSchemaVersion = 17;
inline constexpr const char* kCurrentProductVersion = "0.4.14";

namespace ids
{
const juce::Identifier stateType ("TARVELO_ANALOG_M1");
const juce::Identifier param ("PARAM");
const juce::Identifier id ("id");
const juce::Identifier value ("value");
const juce::Identifier schemaVersion ("schemaVersion");
const juce::Identifier productVersion ("productVersion");
const juce::Identifier rackOrder ("rackOrder");
const juce::Identifier editableShapes ("editableShapes");
const juce::Identifier presetSelection ("presetSelection");
const juce::Identifier macroNames ("macroNamesV1");
const juce::Identifier oneNoteRoleRouting ("oneNoteRoleRouting");
const juce::Identifier lightCpuMode ("lightCpuMode");
const juce::Identifier arpeggiator ("arpeggiator");
const juce::Identifier performanceModWheel ("performanceModWheel");
const juce::Identifier oneNote ("oneNoteV13");
const juce::Identifier oneShots ("oneShotsV1");
const juce::Identifier customWavetables ("customWavetablesV1");
} // namespace ids

// A root of type TARVELO_ANALOG_M1 carrying the current schema and product version.
juce::ValueTree createStateRoot();

// "2,3,4,0,1" for the default order.
juce::String rackOrderText (const dsp::RackOrder& order);

// Exactly five distinct digits 0..4 at even positions with "," between them; `order` is written
// only on success.
bool parseRackOrderText (const juce::var& value, dsp::RackOrder& order);

// A PARAM child {id, value} for parameter `index`.
juce::ValueTree createParameterNode (int index, double plainValue);

// The current tree as bytes in the framework's binary format.
juce::MemoryBlock serialiseTree (const juce::ValueTree& tree);
} // namespace tarvelo::state
