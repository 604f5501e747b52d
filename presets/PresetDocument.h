#pragma once

#include "presets/PresetData.h"

#include <juce_data_structures/juce_data_structures.h>

// The preset document ".quorvanepreset": an XML text whose root TARVELO_ANALOG_M1 carries the
// state properties and the metadata as attributes and one PARAM child per parameter. Pure
// functions over their arguments: no locks, no files. [any]
namespace tarvelo::state
{
struct MacroNameTables;

inline constexpr const char* kPresetFileExtension = ".quorvanepreset";
inline constexpr std::int64_t kMaxPresetBytes = 79691776;       // 76 MiB
inline constexpr std::int64_t kMaxPresetNonAudioBytes = 524288; // 512 KiB
inline constexpr int kMaxPresetNameLength = 64;
inline constexpr int kMaxPresetBankLength = 128;

// Validates and decodes a document. `expectedSha256` is the recorded digest of an installed
// factory preset, or empty; it only keys the macro-name fallback. On failure `error` holds the
// sentence and `data` is partly filled and must be discarded.
bool readPresetFile (const juce::String& text, PresetData& data, juce::String& error,
                     const juce::String& expectedSha256 = {});
// The same with other macro-name tables than the factory library's.
bool readPresetFile (const juce::String& text, PresetData& data, juce::String& error,
                     const juce::String& expectedSha256, const MacroNameTables& tables);

// The document's root as a state tree: numbers where the state reader expects them, every
// other attribute as text. False, `out` untouched, for an invalid name or a nested element.
bool presetXmlToTree (const juce::XmlElement& root, juce::ValueTree& out);

// Before a read document is copied elsewhere: writes the macro names completed from a fallback
// table and, for an older schema, the current schema with the decoded values. Nothing unless
// the names came from a table.
void updatePresetDocument (juce::XmlElement& root, const PresetData& data);
} // namespace tarvelo::state
