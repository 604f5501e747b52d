#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TarveloAudioProcessor;

namespace tarvelo::ui
{
// The window the host opens. Until every page and its callbacks exist it is JUCE's generic editor:
// the editor window would show stand-ins for the pages still missing. [message]
juce::AudioProcessorEditor* createEditor (TarveloAudioProcessor& processor);

// The editor window as createEditor will build it once the pages exist: the standard layout bound
// to the processor's model, its r73 main page slot opening the real page, showing the stored
// view. [message]
juce::AudioProcessorEditor* createEditorWindow (TarveloAudioProcessor& processor);
} // namespace tarvelo::ui
