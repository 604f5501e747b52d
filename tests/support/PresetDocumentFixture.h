#pragma once

#include "presets/PresetDocument.h"
#include "processor/TarveloAudioProcessor.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace tarvelo::test
{
// The document of a fresh processor's sound.
inline juce::String freshPresetDocument (const juce::String& name = "Init", const juce::String& category = "INIT")
{
    TarveloAudioProcessor processor;
    return processor.getPresetManager().capturePresetDocument (name, category, "Corvo", "", "");
}

// The same, made once per test process.
inline const juce::String& initPresetDocument()
{
    static const auto text = freshPresetDocument();
    return text;
}

inline std::unique_ptr<juce::XmlElement> parsePreset (const juce::String& text)
{
    return juce::XmlDocument::parse (text);
}

// The framework's default text form (CR LF, wrap at 60), as editing and banks write it.
inline juce::String defaultText (const juce::XmlElement& root) { return root.toString(); }

// The reader's message, empty when the document reads.
inline juce::String presetReadError (const juce::String& text, state::PresetData* out = nullptr)
{
    state::PresetData data;
    juce::String error;
    const bool read = state::readPresetFile (text, data, error);
    if (out != nullptr)
        *out = data;
    return read ? juce::String() : error;
}

// A fresh document with one root attribute set (or removed, for a void value).
inline juce::String presetWith (const juce::String& attribute, const juce::var& value)
{
    auto root = parsePreset (initPresetDocument());
    if (value.isVoid())
        root->removeAttribute (attribute);
    else
        root->setAttribute (attribute, value.toString());
    return defaultText (*root);
}
} // namespace tarvelo::test
