#pragma once

#include "engine/effects/RackOrder.h"
#include "parameters/ParameterTable.h"
#include "state/StateStreamCheck.h"

#include <juce_data_structures/juce_data_structures.h>

// The fixed names and the shared pieces of the state tree: its root with the version pair,
// the `rackOrder` text and the `PARAM` children. Used by the host state, the preset selection's
// reference tree and the preset body. [any]
namespace tarvelo::state
{
inline constexpr int kCurrentSchemaVersion = 17;
inline constexpr const char* kCurrentProductVersion = "0.4.14";
// The version pair and every other root property a tree of any version or mode may carry.
inline constexpr int kRootPropertyCount = 18;

namespace ids
{
inline constexpr char kStateTypeName[] = "TARVELO_ANALOG_M1";
inline constexpr char kParameterTypeName[] = "PARAM";
inline const juce::Identifier stateType (kStateTypeName);
inline const juce::Identifier param (kParameterTypeName);
inline const juce::Identifier id ("id");
inline const juce::Identifier value ("value");
inline const juce::Identifier schemaVersion ("schemaVersion");
inline const juce::Identifier productVersion ("productVersion");
inline const juce::Identifier rackOrder ("rackOrder");
inline const juce::Identifier editableShapes ("editableShapes");
inline const juce::Identifier presetSelection ("presetSelection");
inline const juce::Identifier macroNames ("macroNamesV1");
inline const juce::Identifier oneNoteRoleRouting ("oneNoteRoleRouting");
inline const juce::Identifier lightCpuMode ("lightCpuMode");
inline const juce::Identifier arpeggiator ("arpeggiator");
inline const juce::Identifier performanceModWheel ("performanceModWheel");
inline const juce::Identifier oneNote ("oneNoteV13");
inline const juce::Identifier oneShots ("oneShotsV1");
inline const juce::Identifier customWavetables ("customWavetablesV1");
} // namespace ids

// The stored shape of a state tree: its root properties, binary data only there (the preset
// selection), and a PARAM child {id, value} per parameter of the tree's version.
inline constexpr NodeShape kParameterNodeShape { ids::kParameterTypeName, 2, false, nullptr, 0 };
inline constexpr NodeShape kStateRootShape { ids::kStateTypeName, kRootPropertyCount, true, &kParameterNodeShape,
                                             kNumParameters };
inline constexpr TreeFormat kStateTreeFormat { kStateRootShape, 1 + kNumParameters };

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
