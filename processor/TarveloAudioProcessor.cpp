#include "processor/TarveloAudioProcessor.h"

TarveloAudioProcessor::TarveloAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

TarveloAudioProcessor::~TarveloAudioProcessor() = default;

const juce::String TarveloAudioProcessor::getName() const { return "QUORVANE"; }
void TarveloAudioProcessor::prepareToPlay (double, int) {}
void TarveloAudioProcessor::releaseResources() {}

void TarveloAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
    midi.clear();
}

double TarveloAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TarveloAudioProcessor::acceptsMidi() const { return true; }
bool TarveloAudioProcessor::producesMidi() const { return false; }
juce::AudioProcessorEditor* TarveloAudioProcessor::createEditor() { return new juce::GenericAudioProcessorEditor (*this); }
bool TarveloAudioProcessor::hasEditor() const { return true; }
int TarveloAudioProcessor::getNumPrograms() { return 1; }
int TarveloAudioProcessor::getCurrentProgram() { return 0; }
void TarveloAudioProcessor::setCurrentProgram (int) {}
const juce::String TarveloAudioProcessor::getProgramName (int) { return "Default"; }
void TarveloAudioProcessor::changeProgramName (int, const juce::String&) {}
void TarveloAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void TarveloAudioProcessor::setStateInformation (const void*, int) {}

bool TarveloAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet().size() == 0
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}
