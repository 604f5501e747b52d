/*
 * Connects the host, the parameter tree and the sound engine. Construction caches parameter
 * pointers, hands the engine references to shared state, then starts the timer and loads the
 * starting sound. Each audio block turns the host's play head into a transport, lets the engine
 * render, and publishes tempo and LFO rates through atomics. In the other direction, macro values
 * and learned controllers wait in atomic slots until the timer turns them into parameter changes
 * under stateMutex.
 */
#include "processor/TarveloAudioProcessor.h"

#include "engine/effects/RackOrder.h"
#include "parameters/EngineParameterIds.h"
#include "processor/InstanceRegistry.h"
#include "processor/ParameterLayout.h"
#include "parameters/ParameterLookup.h"
#include "state/StateTreeParts.h"

#include <cmath>

TarveloAudioProcessor::TarveloAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "TARVELO_ANALOG_M1", createParameterLayout (filterModes)),
      rackOrderWord (tarvelo::dsp::packRackOrder (tarvelo::dsp::defaultRackOrder()))
{
    tarvelo::state::registerLiveInstance();

    parameters.state.setProperty ("schemaVersion", 17, nullptr);
    parameters.state.setProperty ("productVersion", "0.4.14", nullptr);

    // The caches come first because the engine is given rawParameterValues, and the generation
    // counter is attached to the tree before the engine receives it.
    fillParameterCaches();
    parameterGeneration.attach (parameters);
    soundEngine = std::make_unique<tarvelo::dsp::SoundEngine> (tarvelo::dsp::SoundEngineInputs {
        rawParameterValues, &filterModes.atomicWord(), performanceRequests, rackOrderWord, pendingResetRequest,
        lightCpuMode, &performanceModWheel, scopeFeed, outputPeaks, heldNoteMask, oneNote, &arpeggiatorWord,
        &oneShotState.audioReader(), &wavetableState.audioReader(), &oneShotPlayDisplay, &shapeFeed,
        &modulationSnapshot, &modulationRoutingRevision, &oneNoteRoleRouting, &macroDisplay,
        &parameterGeneration.counter() });
    parameters.state.setProperty ("rackOrder", tarvelo::state::rackOrderText (getRackOrder()), nullptr);

    heldNoteMask.clear();
    // Empty slots need a marker outside the valid values: -1 for macro values, which run from 0,
    // but -2 for assignments, where -1 already means "no controller".
    for (auto& value : performanceRequests.pendingMacroValues)
        value.exchange (-1);
    for (auto& assignment : performanceRequests.pendingMacroAssignments)
        assignment.exchange (-2);

    for (int i = 0; i < kNumParameters; ++i)
        destinationOfParameter[size_t (i)] = std::int16_t (destinationForParameter (i));
    for (int lfo = 0; lfo < 3; ++lfo)
        lfoDepthValues[size_t (lfo)] = parameters.getRawParameterValue ("lfo" + juce::String (lfo + 1) + ".depth");

    startTimerHz (60);
    // The default state file is loaded after the start preset, so whatever it restores replaces
    // the preset's settings.
    selectStartPreset();
    loadDefaultStateFile();
}

TarveloAudioProcessor::~TarveloAudioProcessor()
{
    // The timer must stop here, in the destructor body: the Timer base is destroyed only after the
    // members that timerCallback uses.
    stopTimer();
    tarvelo::state::unregisterLiveInstance();
}

juce::AudioProcessorValueTreeState::ParameterLayout
    TarveloAudioProcessor::createParameterLayout (tarvelo::model::AtomicSinglePolivoksModes& modes)
{
    return tarvelo::state::createParameterLayout (modes);
}

void TarveloAudioProcessor::fillParameterCaches()
{
    for (int i = 0; i < kNumParameters; ++i)
    {
        auto* parameter = parameters.getParameter (tarvelo::state::parameterIdText (i));
        parameterObjects[size_t (i)] = parameter;
        // The cast gives null for any parameter that is not an AudioParameterChoice,
        // SinglePolivoksParameter included, so entries need a null check.
        choiceParameters[size_t (i)] = dynamic_cast<juce::AudioParameterChoice*> (parameter);
    }
    for (int k = 0; k < kNumOscillatorBlockParameters; ++k)
        oscillatorBlockValues[size_t (k)] =
            parameters.getRawParameterValue (tarvelo::state::parameterIdText (kFirstOscillatorBlockParameter + k));
    for (int i = 0; i < kNumParameters; ++i)
        rawParameterValues[size_t (i)] = parameters.getRawParameterValue (tarvelo::state::parameterIdText (i));

    const auto engineIds = tarvelo::state::engineParameterIds();
    // The loop below indexes the ID list up to kNumEngineParameters, so the constant and the list
    // must change together.
    jassert (engineIds.size() == kNumEngineParameters);
    for (int k = 0; k < kNumEngineParameters; ++k)
        engineParameterPointers[size_t (k)] = parameters.getRawParameterValue (engineIds[k]);
}

void TarveloAudioProcessor::selectStartPreset()
{
    // Takes the first factory preset of this name and passes over a user preset called the same.
    // With no match the parameters stay as they are.
    for (int n = 0; n < presetManager.getNumPresets(); ++n)
    {
        const auto preset = presetManager.getPreset (n);
        if (preset.factory && preset.name == "INIT - POLY")
        {
            presetManager.loadPreset (n);
            return;
        }
    }
}

juce::RangedAudioParameter* TarveloAudioProcessor::parameterAt (int index) const noexcept
{
    // Out-of-range indices give null, so callers can pass computed indices and test the result.
    return index >= 0 && index < kNumParameters ? parameterObjects[size_t (index)] : nullptr;
}

//============================================================================================ host
const juce::String TarveloAudioProcessor::getName() const { return "QUORVANE"; }

void TarveloAudioProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    soundEngine->prepare (newSampleRate, maximumExpectedSamplesPerBlock, wavetableBank);
    // The rate is read back from the engine, so the display follows what the engine reports
    // instead of the host's argument.
    sampleRate = soundEngine->getSampleRate();
    // A host that announces 0 samples still yields a block size of 1.
    maxBlockSize = std::max (1, maximumExpectedSamplesPerBlock);
    displaySampleRate.store (float (sampleRate), std::memory_order_relaxed);
}

void TarveloAudioProcessor::releaseResources() { soundEngine->release(); }

void TarveloAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    tarvelo::dsp::Transport transport;
    if (auto* head = getPlayHead())
        if (const auto position = head->getPosition())
        {
            // Tempo and position are separate optionals, as a host may supply either alone. The
            // tempo must be set first, because this assignment replaces the whole struct and would
            // wipe the position fields.
            if (const auto bpm = position->getBpm())
                transport = { true, *bpm };
            if (const auto ppq = position->getPpqPosition())
            {
                transport.hasPosition = true;
                transport.ppqPosition = *ppq;
                transport.playing = position->getIsPlaying();
            }
        }
    soundEngine->process (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), buffer.getNumSamples(), midi, transport);
    // Published after rendering, so readers see this block's values. Relaxed order is enough as
    // each value is read on its own.
    currentBpm.store (soundEngine->currentBpm(), std::memory_order_relaxed);
    for (int lfo = 0; lfo < 3; ++lfo)
        lfoDisplayRatesHz[size_t (lfo)].store (float (soundEngine->lfoRateHz (lfo)), std::memory_order_relaxed);
}

double TarveloAudioProcessor::getTailLengthSeconds() const { return soundEngine->tailSeconds(); }
bool TarveloAudioProcessor::acceptsMidi() const { return true; }
bool TarveloAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* TarveloAudioProcessor::createEditor() { return nullptr; }
bool TarveloAudioProcessor::hasEditor() const { return false; }
// JUCE expects at least one programme, so a single fixed one is reported and switching or renaming
// it does nothing.
int TarveloAudioProcessor::getNumPrograms() { return 1; }
int TarveloAudioProcessor::getCurrentProgram() { return 0; }
void TarveloAudioProcessor::setCurrentProgram (int) {}

// VST3 hosts and conformance checks reject a programme without a name.
const juce::String TarveloAudioProcessor::getProgramName (int) { return "Default"; }

void TarveloAudioProcessor::changeProgramName (int, const juce::String&) {}

bool TarveloAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Accepts just one layout: no main input and a stereo main output. A mono output, for example,
    // is refused.
    return layouts.getMainInputChannelSet().size() == 0
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//=========================================================================================== timer
void TarveloAudioProcessor::timerCallback()
{
    applyPendingParameterChanges();
    applyPendingOscillatorChanges (true);
    oneShotState.collectRetiredAsync();
    wavetableState.collectRetiredAsync();
}

void TarveloAudioProcessor::applyPendingParameterChanges()
{
    // Checked without the lock, so an idle tick at 60 Hz never takes stateMutex. The slots are
    // loaded again once it is held.
    const auto anyPending = [this]
    {
        for (int i = 0; i < kNumMacros; ++i)
            if (performanceRequests.pendingMacroAssignments[size_t (i)].load() >= -1 || performanceRequests.pendingMacroValues[size_t (i)].load() >= 0)
                return true;
        return false;
    };
    if (! anyPending())
        return;

    // The mutex is recursive, so a caller that already holds it can enter without deadlock.
    std::lock_guard<std::recursive_mutex> lock (stateMutex);
    for (int i = 0; i < kNumMacros; ++i)
    {
        auto& assignment = performanceRequests.pendingMacroAssignments[size_t (i)];
        auto controller = assignment.load();
        if (controller >= -1)
        {
            // Controllers -1..119 map onto 0..1 in steps of 1/120: -1 gives 0, 7 gives 8/120 and
            // 119 gives 1. A number of 120 or more changes nothing but is still cleared from its
            // slot below.
            if (controller < 120)
            {
                const auto index = std::uint16_t (kFirstMacroControllerParameter + i);
                beginEdit (index);
                setValue (index, float (controller + 1) / 120.0f);
                endEdit (index);
                // Taking an assignment disarms learning, whichever macro it was for.
                performanceRequests.midiLearnSlot.store (-1);
            }
            assignment.compare_exchange_strong (controller, -2); // a newer value waits for the next tick
        }

        auto& pendingValue = performanceRequests.pendingMacroValues[size_t (i)];
        auto value = pendingValue.load();
        if (value >= 0)
        {
            // A value of 64 becomes 64/127, about 0.504. Should the parameter be null, the request
            // is still retired, so it cannot keep anyPending true.
            if (auto* macro = parameterAt (kFirstMacroValueParameter + i))
                setParameterInGesture (*macro, float (value) / 127.0f);
            // Clears the slot only if it still holds the value just applied; one posted by the
            // audio thread in between survives.
            pendingValue.compare_exchange_strong (value, -1);
        }
    }
}

void TarveloAudioProcessor::setParameterInGesture (juce::RangedAudioParameter& parameter, float normalised)
{
    // The begin and end calls must stay paired around the change, since hosts use them to delimit
    // a touch when recording automation.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

//====================================================================================== rack order
std::array<std::uint8_t, 5> TarveloAudioProcessor::getRackOrder() const noexcept
{
    // All five positions share one atomic word, so a reader gets a complete old or new order,
    // never a mixture.
    return tarvelo::dsp::unpackRackOrder (rackOrderWord.load());
}

void TarveloAudioProcessor::setRackOrder (const std::array<std::uint8_t, 5>& order) noexcept
{
    // An invalid order leaves the stored word untouched, and the caller is not told.
    if (tarvelo::dsp::isValidRackOrder (order))
        rackOrderWord.store (tarvelo::dsp::packRackOrder (order));
}
