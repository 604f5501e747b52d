#pragma once

#include "processor/TarveloAudioProcessor.h"

// The processor the VST3 wrapper creates: the plug-in shell with its editor window.
class QuorvanePluginProcessor final : public TarveloAudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
};
