#pragma once

#include <juce_core/juce_core.h>

class TarveloAudioProcessor;

// Lists, loads and saves presets for one processor. [message]
// This is the manager's outer shape: the factory list is empty until the preset library arrives.
namespace tarvelo::state
{
struct PresetMetadata
{
    juce::String name, bank, author, identity, category, comment, sourceCategory;
    bool factory = true;
    bool hidden = false;
    int position = -1;
};

class PresetManager
{
public:
    explicit PresetManager (TarveloAudioProcessor& owner) noexcept : processor (owner) {}

    [[nodiscard]] int getNumPresets() const noexcept { return 0; }
    // Out of range: empty texts, factory true, hidden false, position -1.
    [[nodiscard]] PresetMetadata getPreset (int) const { return {}; }
    bool loadPreset (int index);
    [[nodiscard]] const juce::String& getLastError() const noexcept { return lastError; }
    // QUORVANE_PRESET_USER_FOLDER when it holds an absolute path, else "Corvo Audio/QUORVANE/
    // Presets/User" in the user's application-data folder; never created here. [any]
    [[nodiscard]] juce::File getUserPresetFolder() const;

    // The document text of the live sound. The texts are already validated and trimmed; bank
    // "User Presets" or empty writes no bank. Holds the processor's state mutex throughout.
    [[nodiscard]] juce::String capturePresetDocument (const juce::String& name, const juce::String& category,
                                                      const juce::String& author, const juce::String& bank,
                                                      const juce::String& comment);

private:
    TarveloAudioProcessor& processor;
    juce::String lastError;
};
} // namespace tarvelo::state
