#include "plugin/QuorvanePluginProcessor.h"

// The VST3 wrapper's factory hook: one processor per plug-in instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuorvanePluginProcessor();
}
