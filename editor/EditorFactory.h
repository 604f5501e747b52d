#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TarveloAudioProcessor;

namespace tarvelo::ui
{
// The editor window of a processor, as the host opens it. [message]
juce::AudioProcessorEditor* createEditor (TarveloAudioProcessor& processor);
} // namespace tarvelo::ui
