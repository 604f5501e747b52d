#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TarveloAudioProcessor;

namespace tarvelo::ui
{
// The editor window of a processor, as the host opens it: the standard layout bound to the
// processor's model, showing the stored view. [message]
juce::AudioProcessorEditor* createEditor (TarveloAudioProcessor& processor);
} // namespace tarvelo::ui
