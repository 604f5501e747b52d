#pragma once

#include "engine/modulation/ModulationSnapshot.h"
#include "engine/notes/PerformanceRequests.h"
#include "engine/render/SoundEngine.h"
#include "engine/output/HeldNoteMask.h"
#include "engine/voice/WavetableBank.h"
#include "engine/output/OneShotPlayDisplay.h"
#include "engine/output/OutputPeaks.h"
#include "engine/output/ScopeFeed.h"
#include "phrases/OneNoteEngine.h"
#include "presets/OneShotState.h"
#include "presets/PresetManager.h"
#include "state/PresetSelection.h"
#include "parameters/AtomicSinglePolivoksModes.h"
#include "processor/ParameterGeneration.h"
#include "state/EditHistory.h"
#include "state/ProcessorStateReader.h"
#include "state/EditableShapeSlot.h"
#include "state/EditableShapeSlotFeed.h"
#include "models/ModMatrixModel.h"
#include "models/ModulationDisplayCache.h"
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterTable.h"
#include "models/UiModel.h"
#include "state/ViewState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

// The processor the VST3 wrapper creates for every instance: owner of the parameters, the sound
// engine, the One Note engine, the one-shot states, the preset manager and the edit history, and
// the two models through which the editor reads and changes the sound.
// Threads: the host's audio thread runs prepare/process/release; state save and restore may come
// from any host thread (both hold stateMutex); everything else is [message].
class TarveloAudioProcessor : public juce::AudioProcessor,
                              public tarvelo::preview::UiModel,
                              public tarvelo::preview::ModMatrixModel,
                              public tarvelo::state::EditHistoryTarget,
                              public tarvelo::state::PresetHost,
                              public juce::Timer
{
public:
    static constexpr int kNumParameters = tarvelo::state::kNumParameters;
    static constexpr int kNumMacros = 4;
    static constexpr int kNumEngineParameters = 231;
    static constexpr int kFirstOscillatorBlockParameter = tarvelo::state::kFirstOscillatorModeIndex;
    static constexpr int kNumOscillatorBlockParameters = 80; // up to aux.env.curve.release
    static constexpr int kFirstMacroValueParameter = tarvelo::state::kFirstMacroValueIndex;
    static constexpr int kFirstMacroControllerParameter = tarvelo::state::kFirstMacroControllerIndex;
    static constexpr std::uint32_t kViewStateDefault = 128;
    static constexpr std::uint64_t kDefaultEngineSeed = 0x4D31414E414C4F47ull;

    TarveloAudioProcessor();
    ~TarveloAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout
        createParameterLayout (tarvelo::model::AtomicSinglePolivoksModes& filterModes);

    //==================================================================================== host
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    // The processor alone has no window: the plug-in's processor (plugin/) opens the editor.
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //=================================================================================== state
    // Replaces the block's content with the state tree: the host form (historyForm false) with
    // the one-shot and wavetable payloads, followed by the view trailer when withViewState; the
    // undo snapshot form (historyForm true) without payloads or trailer. [any] Holds stateMutex.
    void writeProcessorState (juce::MemoryBlock& destination, bool historyForm, bool withViewState);
    // The host form without the view trailer: what the default-state file holds.
    void writeStateWithoutView (juce::MemoryBlock& destination);

    // The state reader (state/ProcessorStateReader.h). [any]
    static bool readAndMigrateState (const juce::ValueTree& tree, std::array<float, kNumParameters>& values,
                                     tarvelo::dsp::RackOrder& order, bool presetMode,
                                     tarvelo::state::SharedOneShotBundle* oneShots,
                                     tarvelo::state::SharedOneShotBundle* wavetables)
    {
        return tarvelo::state::readAndMigrateState (tree, values, order, presetMode, oneShots, wavetables);
    }

    // [any] Index above 2 gives the third shape.
    [[nodiscard]] tarvelo::dsp::mod::EditableShape getEditableShape (int index) const override;
    [[nodiscard]] tarvelo::state::MacroNames getMacroNames() const override;
    // Stores the names as given, without an undo record. [any]
    void setMacroNames (const tarvelo::state::MacroNames& names);
    [[nodiscard]] tarvelo::state::ViewState getViewState() const noexcept;
    [[nodiscard]] tarvelo::state::PresetSelection getPresetSelection() const override;
    // Stores the whole record and raises the revision. [any]
    void setPresetSelection (const tarvelo::state::PresetSelection& selection) override;
    [[nodiscard]] std::uint64_t getPresetSelectionRevision() const override;

    void timerCallback() override;

    //================================================================================= editing
    // The edit history's target: the history-form state, and a snapshot step applied.
    void writeHistoryState (juce::MemoryBlock& destination) override { writeProcessorState (destination, true, false); }
    bool applyHistorySnapshot (const tarvelo::state::EditHistoryEntries& step, int direction) override;
    // First applies pending oscillator changes (message thread only).
    tarvelo::state::EditHistory& getEditHistory();
    bool undo();
    bool redo();
    // [any] Off the message thread the clear is deferred to the next message-thread pass.
    void clearEditHistory() override;
    void applyPendingOscillatorChanges (bool tryOnly);
    // The oscillator pass's step for one state's finished operations: undo steps, table
    // selections and oscillator switches. Holds stateMutex.
    void applyOscillatorResults (tarvelo::state::OneShotState::Kind kind, tarvelo::state::OneShotState::Results results);
    // Turns the audio thread's macro controller values and learned assignments into parameter
    // changes. No thread check: the preset manager also calls it before capturing the sound.
    void applyPendingParameterChanges() override;

    // Position 0..1 (non-finite: 0), posted to the audio thread as 0..127.
    void setModWheel (float position);
    // Position 0..1 (non-finite: 0.5, the centre), posted as 14 bits: 0, 8192 at 0.5, 16383.
    void setPitchBend (float position);
    // Disarms learning and forgets every pending controller value and assignment.
    void resetMidiLearn();
    // The learned controller 0..119 of macro 0..3, -1 for none or another macro.
    [[nodiscard]] int getMacroMidiController (std::size_t macro) const;
    // Controller -1..119 as one undoable edit; disarms learning. Other values are ignored.
    void setMacroMidiController (std::size_t macro, int controller);
    // New values for the 57 sound parameters from the seed, as one undo step that also restores
    // the One Note performance; the One Note layers then play the synth sound.
    void randomizeSound (std::int64_t seed);
    // Bracket an edit of the One Note performance, the Light CPU request or the arpeggiator word
    // as one undo step; a bracket that changes none of them records nothing.
    void beginOneNoteEdit();
    void endOneNoteEdit();

    // The One Note role-routing flag and the packed arpeggiator word (ArpSettings). [any]
    [[nodiscard]] bool getOneNoteRoleRouting() const noexcept override { return oneNoteRoleRouting.load(); }
    [[nodiscard]] std::uint32_t getArpeggiatorWord() const noexcept override { return arpeggiatorWord.load(); }
    void setOneNoteRoleRouting (bool routeByRole) noexcept override { oneNoteRoleRouting.store (routeByRole); }
    void setArpeggiatorWord (std::uint32_t word) noexcept { arpeggiatorWord.store (word); }
    // Clears clearBits, then sets setBits, in one compare-and-swap loop, so a bit another thread
    // changed meanwhile is kept; returns the word written. [any]
    std::uint32_t changeArpeggiatorBits (std::uint32_t clearBits, std::uint32_t setBits) noexcept
    {
        auto word = arpeggiatorWord.load();
        while (! arpeggiatorWord.compare_exchange_weak (word, (word & ~clearBits) | setBits))
        {
        }
        return (word & ~clearBits) | setBits;
    }
    // [message] The Light CPU mode the editor asks for, which the audio side takes at its next
    // block.
    [[nodiscard]] bool isLightCpuModeRequested() const noexcept { return lightCpuMode.load(); }
    void setLightCpuModeRequested (bool on) noexcept { lightCpuMode.store (on); }
    // The mode the voices run: 1 on, 0 off, -1 until they took one. [any]
    [[nodiscard]] int getAppliedLightCpuMode() const noexcept { return soundEngine->appliedLightCpuMode(); }
    // The performance mod wheel 0..1 and the engine-reset request word (-1 none, else the wheel
    // in steps 0..127) the next audio block takes. [any]
    [[nodiscard]] float getPerformanceModWheel() const noexcept { return performanceModWheel.load(); }
    // The on-screen pitch wheel 0..1, 0.5 at rest. [any]
    [[nodiscard]] float getPitchBendPosition() const noexcept { return pitchBendPosition.load(); }
    [[nodiscard]] std::int32_t getPendingResetRequest() const noexcept { return pendingResetRequest.load(); }
    // Sets the performance mod wheel to steps 0..127 and asks the next block for a full engine reset with it.
    void requestSoundReset (int modWheelSteps) noexcept override;
    // [message]
    [[nodiscard]] tarvelo::state::PresetManager& getPresetManager() noexcept { return presetManager; }
    // [message] The scope feed's reading side: the capture switch and the frames.
    [[nodiscard]] tarvelo::dsp::ScopeFeed& getScopeFeed() noexcept { return scopeFeed; }

    //============================================================== the preset manager's host
    [[nodiscard]] std::recursive_mutex& getStateMutex() const noexcept override { return stateMutex; }
    [[nodiscard]] juce::AudioProcessorValueTreeState& getParameterTree() noexcept override { return parameters; }
    [[nodiscard]] std::uint32_t getFilterModePair() const noexcept override { return filterModes.load(); }
    [[nodiscard]] const tarvelo::state::EditableShapeSlot& getEditableShapeSlot (std::size_t index) const noexcept override
    {
        return editableShapeSlots[std::min (index, editableShapeSlots.size() - 1)];
    }
    [[nodiscard]] tarvelo::onenote::Engine& getOneNote() noexcept override { return oneNote; }

    //===================================================== installing a whole sound (restore, preset load)
    // Whether the parameter tree holds all 506 parameters.
    [[nodiscard]] bool hasAllParameters() const noexcept override;
    // Under stateMutex: both payload sets, the macro names, a MIDI-learn reset, then the values
    // (filter modes made exclusive first, written back into `values`) with host notification.
    void installSoundValues (tarvelo::state::SharedOneShotBundle oneShots,
                             tarvelo::state::SharedOneShotBundle wavetables,
                             const tarvelo::state::MacroNames& names, std::array<float, kNumParameters>& values) override;
    // Under stateMutex: the arpeggiator (no text: the default word; an unreadable one: unchanged),
    // the three shapes and the rack order with its tree property.
    void installSoundSettings (const std::optional<juce::String>& arpeggiatorText,
                               const tarvelo::state::EditableShapes& shapes, const tarvelo::dsp::RackOrder& order) override;

    [[nodiscard]] std::array<std::uint8_t, 5> getRackOrder() const noexcept override;
    // Ignored unless the five indices are a permutation of 0..4.
    void setRackOrder (const std::array<std::uint8_t, 5>& order) noexcept;

    //================================================================================ UiModel
    float getValue (std::uint16_t index) const override;
    float getDisplayValue (std::uint16_t index) override;
    void beginEdit (std::uint16_t index) override;
    void setValue (std::uint16_t index, float normalised) override;
    void endEdit (std::uint16_t index) override;
    juce::String getChoiceText (std::uint16_t index) override;
    void pressKey (std::uint8_t note, float velocity) override;
    void releaseKey (std::uint8_t note) override;
    bool isKeyHeld (std::uint8_t note) override;
    float takeOutputPeak (std::size_t channel) override;
    juce::String getMacroName (std::size_t macro) override;
    void setMacroName (std::size_t macro, const juce::String& name) override;

    //====================================================== UiModel: one-shots and wavetables
    tarvelo::preview::SharedOneShotPreview getOneShotPreview (std::size_t osc) override;
    double getOneShotPlayPosition (std::size_t osc) override;
    int getOneShotPlayingSample (std::size_t osc) override;
    tarvelo::preview::SharedOneShotPreview getOneShotSamplePreview (std::size_t osc, int n) override;
    void loadOneShotFiles (std::size_t osc, const std::vector<std::string>& paths,
                           const tarvelo::dsp::oneshot::PlaybackSettings& playback) override;
    void loadOneShotFile (std::size_t osc, const std::string& path,
                          const tarvelo::dsp::oneshot::PlaybackSettings& playback) override;
    void setOneShotRootNote (std::size_t osc, int note) override;
    void setOneShotPlayback (std::size_t osc, const tarvelo::dsp::oneshot::PlaybackSettings& playback) override;
    void clearOneShot (std::size_t osc) override;
    std::vector<tarvelo::preview::LibraryEntry> listOneShotLibrary() override;
    void loadOneShotFromLibrary (std::size_t osc, const std::string& id,
                                 const tarvelo::dsp::oneshot::PlaybackSettings& playback) override;
    tarvelo::preview::SharedOneShotPreview getWavetablePreview (std::size_t osc) override;
    void loadWavetableFile (std::size_t osc, const std::string& path) override;
    void clearCustomWavetable (std::size_t osc) override;
    void selectBuiltInWavetable (std::size_t osc, int table) override;
    std::vector<tarvelo::preview::LibraryEntry> listLibraryWavetables() override;
    void loadLibraryWavetable (std::size_t osc, const std::string& id) override;
    std::shared_ptr<const tarvelo::dsp::CustomWavetable> getWavetableSnapshot (std::size_t osc) override;

    // [message] The one-shot sample sets and the custom wavetables, for their loading jobs and
    // the preset manager.
    [[nodiscard]] tarvelo::state::OneShotState& getOneShotState() noexcept override { return oneShotState; }
    [[nodiscard]] tarvelo::state::OneShotState& getWavetableState() noexcept override { return wavetableState; }

    //========================================================================= ModMatrixModel
    RowsView getRows() override;
    void setRow (int row, const Row& record) override;
    void beginDepthEdit (int row) override;
    void setDepth (int row, float percent) override;
    void endDepthEdit (int row) override;
    void clearRow (int row) override;
    int destinationForParameter (int parameterIndex) const override;
    int findFreeRow() const override;
    float getModulatedValue (int parameterIndex) override;

    // The modulated value a control shows instead of `value` (normalised), when macro rows alone
    // move the parameter's destination and the audio thread runs; none otherwise, and none off
    // the message thread, which owns the display cache.
    [[nodiscard]] std::optional<float> modulatedDisplayValue (std::uint16_t index, float value);

    //============================================================ published by the audio thread
    // The matrix rows, source values and modulated destination values after each block.
    tarvelo::dsp::ModulationSnapshot modulationSnapshot;
    // Raised by the audio thread whenever the modulation routing changes.
    std::atomic<std::uint32_t> modulationRoutingRevision { 0 };
    // The one-shot play positions the render path describes. [audio] writes, [any] reads.
    [[nodiscard]] tarvelo::dsp::OneShotPlayDisplay& getOneShotPlayDisplay() noexcept { return oneShotPlayDisplay; }
    // The render path, for its published state (modulation snapshot, LFO rates) and tests.
    [[nodiscard]] const tarvelo::dsp::SoundEngine& getSoundEngine() const noexcept { return *soundEngine; }

    //=========================================================== members the editor reads or writes
    tarvelo::onenote::Engine oneNote { 0 };
    // The tempo of the last block. [audio] writes, [any] reads.
    std::atomic<double> currentBpm { 120.0 };
    mutable std::recursive_mutex stateMutex;

private:
    tarvelo::state::PresetSelection currentPresetSelection;
    std::uint64_t presetSelectionRevision = 0;
    tarvelo::dsp::ScopeFeed scopeFeed;
    // Built once per process on the first construction, never on the audio thread.
    std::shared_ptr<const tarvelo::dsp::WavetableBank> wavetableBank = tarvelo::dsp::builtInWavetableBank();

public:
    std::array<tarvelo::state::EditableShapeSlot, 3> editableShapeSlots;

private:
    std::array<std::atomic<float>*, kNumOscillatorBlockParameters> oscillatorBlockValues {};
    std::array<std::uint32_t, 3> oscillatorChangeWords {};
    std::array<std::atomic<float>*, kNumParameters> rawParameterValues {};

public:
    // The prepared sample rate. [audio] writes, [any] reads.
    std::atomic<float> displaySampleRate { 48000.0f };
    std::array<std::atomic<float>, 3> lfoDisplayRatesHz { 2.0f, 0.5f, 2.0f };
    tarvelo::model::AtomicSinglePolivoksModes filterModes;
    juce::AudioProcessorValueTreeState parameters;

private:
    tarvelo::state::ParameterGeneration parameterGeneration; // before the engine reads it, after the tree it listens to
    std::array<std::atomic<float>*, kNumEngineParameters> engineParameterPointers {};
    std::array<juce::RangedAudioParameter*, kNumParameters> parameterObjects {};
    std::array<juce::AudioParameterChoice*, kNumParameters> choiceParameters {};

    tarvelo::state::OneShotState oneShotState { tarvelo::state::OneShotState::Kind::oneShots };
    tarvelo::state::OneShotState wavetableState { tarvelo::state::OneShotState::Kind::wavetables };
    std::array<bool, 2> oscillatorOperationsBusy {};

    tarvelo::state::MacroNames macroNames = tarvelo::state::defaultMacroNames();
    tarvelo::dsp::OneShotPlayDisplay oneShotPlayDisplay;
    std::atomic<std::uint32_t> arpeggiatorWord { tarvelo::dsp::ArpSettings::kDefaultWord };
    std::atomic<bool> oneNoteRoleRouting { false };
    std::atomic<bool> lightCpuMode { false };
    std::atomic<float> performanceModWheel { 0.0f };
    std::atomic<float> pitchBendPosition { 0.5f };

public:
    // Written by the per-block sync, so a macro moved by a controller shows its live value; the
    // primed flag is cleared by a state restore so the next block takes the macros unsmoothed.
    tarvelo::dsp::MacroDisplayValues macroDisplay;

private:

    std::atomic<std::uint32_t> rackOrderWord;

public:
    // Single-word requests both ways: the learn slot, the macro values and learned controllers
    // the audio thread posts (retired by the timer with a compare-and-swap), wheels, the
    // on-screen keyboard ring and all-sound-off.
    tarvelo::dsp::PerformanceRequests performanceRequests;

private:
    double sampleRate = 48000.0;
    int maxBlockSize = 1;
    tarvelo::dsp::OutputPeaks outputPeaks;
    tarvelo::dsp::HeldNoteMask heldNoteMask;

public:
    std::atomic<std::uint32_t> viewStateWord { kViewStateDefault };

private:
    std::array<std::int16_t, kNumParameters> destinationOfParameter {};
    std::array<std::atomic<float>*, 3> lfoDepthValues {};
    tarvelo::state::ModulationDisplayCache modulationDisplay;
    std::atomic<std::int32_t> pendingResetRequest { -1 };
    tarvelo::state::EditableShapeSlotFeed shapeFeed { editableShapeSlots };
    // The render path; built once the parameter caches it reads exist.
    std::unique_ptr<tarvelo::dsp::SoundEngine> soundEngine;

    tarvelo::state::EditHistory editHistory;
    std::atomic<bool> historyClearPending { false };
    bool applyingOscillatorChanges = false;
    tarvelo::state::PresetManager presetManager { *this };

    void fillParameterCaches();
    void loadDefaultStateFile();
    [[nodiscard]] juce::ValueTree buildStateTree (bool historyForm, tarvelo::state::SharedOneShotBundle& oneShots,
                                                  tarvelo::state::SharedOneShotBundle& wavetables,
                                                  std::optional<tarvelo::state::ViewState>& view);
    [[nodiscard]] double stateValueOf (int index, std::uint32_t filterPair) const;
    struct RestoredState;
    void applyRestoredState (const juce::ValueTree& tree, RestoredState& restored,
                             const std::optional<tarvelo::state::ViewState>& view);
    void selectStartPreset();
    void setParameterInGesture (juce::RangedAudioParameter& parameter, float normalised);
    bool selectWavetable (std::shared_ptr<tarvelo::state::EditHistory::Action>& action);
    void switchOscillator (int lane, tarvelo::state::OneShotState::Kind kind,
                           std::shared_ptr<tarvelo::state::EditHistory::Action>* recorded);
    void wrapAndSet (juce::RangedAudioParameter& parameter, float normalised,
                     std::shared_ptr<tarvelo::state::EditHistory::Action>* recorded);
    // The parameters an edit of this control records as one undo item, and the item's key.
    struct EditGroup
    {
        juce::String key;
        std::vector<int> indices;
    };
    [[nodiscard]] EditGroup editGroupOf (int index) const;
    [[nodiscard]] double currentPlainValue (int index, const std::atomic<float>& raw) const;
    void setEditGestures (int index, bool begin);
    void openUndoTransaction();
    void commitUndoTransaction();
    [[nodiscard]] juce::RangedAudioParameter* parameterAt (int index) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarveloAudioProcessor)
};
