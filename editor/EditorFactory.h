#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TarveloAudioProcessor;

namespace tarvelo::ui
{
// The window the host opens. Until the main page exists it is JUCE's generic editor: the editor
// window without pages would show only its chrome. [message]
juce::AudioProcessorEditor* createEditor (TarveloAudioProcessor& processor);

// The editor window as createEditor will build it once the pages exist: the standard layout bound
// to the processor's model, showing the stored view. [message]
juce::AudioProcessorEditor* createEditorWindow (TarveloAudioProcessor& processor);
} // namespace tarvelo::ui
