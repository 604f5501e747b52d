#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class TarveloAudioProcessorEditor;

// The question asked before an expansion skin is removed, and what its answer does. [message]
namespace tarvelo::skin
{
// "Remove", the label in double quotes, "from this computer? ..."; the label is the display name,
// or the id when the name is empty.
juce::String skinRemovalQuestion (const juce::String& id, const juce::String& displayName);

// The dialog's result callback: on confirmation, while the editor exists, removes the skin.
std::function<void (bool confirmed)> skinRemovalConfirmation (juce::WeakReference<TarveloAudioProcessorEditor> editor,
                                                              const juce::String& id);
} // namespace tarvelo::skin
