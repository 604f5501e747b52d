#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class TarveloAudioProcessor;

namespace tarvelo::ui
{
// The window the host opens: the standard layout bound to the processor's model, its page slots
// opening the real pages with the native skin sessions mounted over the r73 pages, showing the
// stored view (the r73 main page unless another was stored). [message]
juce::AudioProcessorEditor* createEditor (TarveloAudioProcessor& processor);
} // namespace tarvelo::ui
