/*
 * Passes the host's request for a window to the free function, qualified because the member's own
 * name hides it.
 */
#include "plugin/QuorvanePluginProcessor.h"

#include "editor/EditorFactory.h"

juce::AudioProcessorEditor* QuorvanePluginProcessor::createEditor()
{
    return tarvelo::ui::createEditor (*this);
}
