#include "editor/EditorFactory.h"

#include "editor/text/DefaultTypeface.h"
#include "processor/TarveloAudioProcessor.h"

namespace tarvelo::ui
{
juce::AudioProcessorEditor* createEditor (TarveloAudioProcessor& processor)
{
    useEmbeddedDefaultTypefaceOnDefaultLook(); // before any framework text is drawn
    return new juce::GenericAudioProcessorEditor (processor);
}
} // namespace tarvelo::ui
