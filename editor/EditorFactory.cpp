#include "editor/EditorFactory.h"

#include "processor/TarveloAudioProcessor.h"

namespace tarvelo::ui
{
juce::AudioProcessorEditor* createEditor (TarveloAudioProcessor& processor)
{
    return new juce::GenericAudioProcessorEditor (processor);
}
} // namespace tarvelo::ui
