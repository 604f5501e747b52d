#pragma once

#include "engine/notes/Arpeggiator.h"
#include "engine/render/BundleHandOver.h"
#include "engine/notes/EngineMidi.h"
#include "engine/render/EngineVoices.h"
#include "engine/render/FxRouting.h"
#include "engine/render/ParameterChangeScan.h"
#include "engine/modulation/GlobalModulation.h"
#include "engine/modulation/MacroDisplayValues.h"
#include "engine/notes/MonoNoteInput.h"
#include "engine/render/ParameterSync.h"
#include "engine/notes/PolyNoteInput.h"
#include "engine/render/VoiceEventLoop.h"
#include "engine/modulation/VoiceModulation.h"
#include "engine/modulation/EditableShapeFeed.h"
#include "engine/modulation/LfoEngine.h"
#include "engine/output/HeldNoteMask.h"
#include "engine/output/OutputGainRamp.h"
#include "engine/output/OutputLimiter.h"
#include "engine/output/OutputPeaks.h"
#include "engine/output/OutputSaturation.h"
#include "engine/output/ScopeFeed.h"
#include "engine/render/OneNoteSeam.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

// The audio thread's render path: prepares, resets and runs the note inputs, engine MIDI, One
// Note, arpeggiator, LFOs, voices, effect buses and output stages in a fixed block order, takes
// the hand-overs from the message thread and guarantees silence for a block it cannot render.
// prepare/release as the host calls them (never concurrently with process); process [audio].
namespace tarvelo::dsp
{
// What the processor hands in; every reference must outlive the engine.
struct SoundEngineInputs
{
    const state::RawParameterValues& parameters;
    const std::atomic<std::uint32_t>* filterModeWord = nullptr;
    PerformanceRequests& requests;
    const std::atomic<std::uint32_t>& rackOrderWord;
    std::atomic<std::int32_t>& pendingResetRequest; // -1 none, else the mod wheel 0..127
    const std::atomic<bool>& lightCpuMode;
    // The performance mod wheel 0..1 the state reader stored; a prepare resets to it. Null: the
    // wheel of the last reset.
    const std::atomic<float>* storedModWheel = nullptr;
    ScopeFeed& scopeFeed;
    OutputPeaks& outputPeaks;
    HeldNoteMask& heldNoteMask;
    OneNoteSeam& oneNote;
    // The packed arpeggiator settings the state and the editor write; null keeps the defaults.
    const std::atomic<std::uint32_t>* arpeggiatorWord = nullptr;
    // The one-shot and custom wavetable bundle exchanges; null: none.
    BundleReader* oneShotBundles = nullptr;
    BundleReader* wavetableBundles = nullptr;
    OneShotPlayDisplay* oneShotPlayDisplay = nullptr; // null: not published
    // The editable LFO shapes; null keeps the LFO engine's own.
    const EditableShapeFeed* editableShapes = nullptr;
    // Where the matrix state of every block is published for the editor; null keeps it inside.
    ModulationSnapshot* modulationSnapshot = nullptr;
    std::atomic<std::uint32_t>* routingRevision = nullptr; // raised with the matrix's
    // The state property that splits the loaded sound's oscillators over One Note's layers.
    const std::atomic<bool>* oneNoteRoleRouting = nullptr;
    MacroDisplayValues* macroDisplay = nullptr; // null: not published
    // Raised after every parameter change; null: the engine compares the values themselves.
    const std::atomic<std::uint32_t>* parameterGeneration = nullptr;
};

// The host's transport for one block.
struct Transport
{
    bool hasTempo = false;
    double bpm = 0.0;
    bool hasPosition = false;
    double ppqPosition = 0.0;
    bool playing = false;
};

class SoundEngine
{
public:
    static constexpr std::uint64_t kDefaultSeed = 0x4D31414E414C4F47ull;
    static constexpr int kMaxBlock = 65536;

    explicit SoundEngine (const SoundEngineInputs& inputs);

    // [message] Before prepare: another voice bank in place of the engine's own (tests).
    void setVoices (VoiceBank& bank) noexcept { voiceBank = &bank; loop.setVoices (&bank); control.setVoices (&bank); }

    // The voices read the built wavetable bank, which the engine keeps from here on. With the
    // engine's own voices, a silent block through the whole block path and then a warm-up render
    // of a chord through the voices and the main effect chain, each run between identical
    // preparations, so the first host block finds that code paged in and the state exactly as a
    // single preparation leaves it.
    void prepare (double sampleRate, int maximumBlock, std::shared_ptr<const WavetableBank> wavetables);
    // [message] Before prepare: whether prepare runs the warm-up render (tests compare both).
    void setWarmUpOnPrepare (bool on) noexcept { warmUpOnPrepare = on; }
    // [message] Whether a block reads the matrix rows, LFO, patch and effect settings again only
    // when a parameter changed (on by default; off reads them every block, for tests).
    void setSkipUnchangedParameters (bool on) noexcept { skipUnchangedParameters = on; }
    void release() noexcept;
    // Full reset; seed 0 takes the default seed. modWheel 0..1.
    void resetEngine (std::uint64_t seed, float modWheel) noexcept;
    // channels: the host buffer's channel pointers; the host MIDI is empty afterwards.
    void process (float* const* channels, int numChannels, int numSamples, juce::MidiBuffer& hostMidi,
                  const Transport& transport) noexcept;

    [[nodiscard]] bool isReady() const noexcept { return ready; }
    [[nodiscard]] double getSampleRate() const noexcept { return rate; }
    // [any] The longest effect tail, updated after every block.
    [[nodiscard]] double tailSeconds() const noexcept { return fxTailSeconds.load (std::memory_order_relaxed); }
    [[nodiscard]] double currentBpm() const noexcept { return bpm; }
    [[nodiscard]] std::uint64_t engineSeed() const noexcept { return seed; }
    [[nodiscard]] const VoiceEventLoop& voiceLoop() const noexcept { return loop; }
    [[nodiscard]] const FxRouting& fxRouting() const noexcept { return routing; }
    [[nodiscard]] const EngineMidi& engineMidi() const noexcept { return midi; }
    [[nodiscard]] const BundleHandOver& bundleHandOver() const noexcept { return handOver; }
    [[nodiscard]] const GlobalModulation& globalModulation() const noexcept { return modulation; }
    // [any] The matrix state of the last block for the editor.
    [[nodiscard]] const ModulationSnapshot& modulationSnapshot() const noexcept
    {
        return in.modulationSnapshot != nullptr ? *in.modulationSnapshot : modulation.snapshot();
    }
    // [any] LFO 0..2's effective rate in Hz, published when it changes.
    [[nodiscard]] double lfoRateHz (int lfo) const noexcept { return lfoRates[static_cast<std::size_t> (std::clamp (lfo, 0, 2))].load (std::memory_order_relaxed); }
    [[nodiscard]] const VoiceModulationFlags& voiceModulationFlags() const noexcept { return voiceFlags; }
    // [any] The Light CPU mode every voice runs: 1 on, 0 off, -1 until the voices took a mode.
    [[nodiscard]] std::int32_t appliedLightCpuMode() const noexcept { return lightCpuApplied.load (std::memory_order_acquire); }
    [[nodiscard]] const VoiceControl& voiceControl() const noexcept { return control; }
    // The block's sync results: the patch, the effect settings before the per-chain masks, the
    // output gain target and a channel's release length in samples.
    [[nodiscard]] const VoicePatch& currentPatch() const noexcept { return patch; }
    [[nodiscard]] const FxSettings& blockFxSettings() const noexcept { return fxSettings; }
    [[nodiscard]] float outputGainTarget() const noexcept { return ramp.getTarget(); }
    [[nodiscard]] std::uint32_t releaseLength (int channel) const noexcept { return polyInput.releaseLength (channel); }

private:
    bool prepareParts (double sampleRate, int maximumBlock);
    // Strikes every voice and renders a few blocks through the voices and the main effect
    // chain into scratch buffers; allocates them, so prepare only.
    void warmUp();
    // A silent block through process into scratch buffers; allocates them, so prepare only.
    void warmUpBlock (float modWheel);
    // The block tempo, and the host tempo and position to the LFOs and the effects.
    void takeTransport (const Transport& transport) noexcept;
    // The end of prepare: the engine reset and every setting read from the parameters.
    void finishPreparing (float modWheel) noexcept;
    void syncLfoSettings (bool reset) noexcept;
    void syncParametersToEngine (bool force) noexcept;
    void updateReleaseLengths (bool force, bool ampReleaseModulated) noexcept;
    [[nodiscard]] std::uint32_t releaseSamples (float release, float curve) const noexcept;
    // Returns true for the first values after the primed flag was cleared.
    [[nodiscard]] bool publishMacroDisplay() noexcept;
    [[nodiscard]] LfoSideBase lfoSideBase() const noexcept;
    [[nodiscard]] std::array<float, 3> lfoOutputs() const noexcept;
    [[nodiscard]] std::array<LfoRoute, 3> lfoRoutes() const noexcept;
    void updateLfoFlags() noexcept;
    void takeEditableShapes() noexcept;
    void setLfoRouteMasks() noexcept;
    void updateVoiceModulationFlags (const std::array<LfoRoute, 3>& routes) noexcept;
    void updateGlobalSources() noexcept;
    [[nodiscard]] VoiceControlSettings voiceControlSettings (const std::array<LfoRoute, 3>& routes, bool snapMacros) const noexcept;
    void takeLightCpuMode() noexcept;
    // Takes newly published custom wavetables and one-shots; in prepare too, so the first block
    // finds nothing new.
    void takeBundles() noexcept;
    void routeBlock (int numSamples) noexcept;
    void runOutput (float* left, float* right, int numSamples) noexcept;
    void retriggerLfos (int numSamples) noexcept;

    SoundEngineInputs in;
    ParameterSync sync;
    ParameterChangeScan parameterScan;
    EngineMidi midi;
    PolyNoteInput polyInput;
    MonoNoteInput monoInput;
    Arpeggiator arpeggiator;
    VoiceEventLoop loop { polyInput, monoInput };
    EngineVoices ownVoices;
    VoiceBank* voiceBank = &ownVoices;
    FxRouting routing;
    LfoEngine lfos;
    OutputSaturation saturation;
    OutputGainRamp ramp;
    OutputLimiter limiter;
    BundleHandOver handOver { in.oneShotBundles, in.wavetableBundles };
    std::shared_ptr<const WavetableBank> wavetableBank;

    VoicePatch patch;
    // lfoBase and fxBase as read; lfoSettings and fxSettings with the block's modulation on top.
    FxSettings fxSettings, fxBase;
    std::array<LfoSettings, 3> lfoSettings {}, previousLfoSettings {}, lfoBase {};
    std::array<std::int32_t, 3> pitchSnaps {};
    std::array<std::uint32_t, 3> shapeRevisions {};
    mod::EditableShape shapeCopy;
    GlobalModulation modulation;
    VoiceModulationFlags voiceFlags;
    VoiceControl control;
    std::array<std::atomic<double>, 3> lfoRates { { { 0.0 }, { 0.0 }, { 0.0 } } };
    struct ChannelRelease
    {
        float seconds = -1.0f, curve = -2.0f;
    };
    float lastRelease = -1.0f, lastReleaseCurve = -2.0f;
    std::uint32_t globalReleaseLength = 0;
    std::array<ChannelRelease, 16> channelReleases {};
    bool releaseOneNoteActive = false;
    std::uint64_t releasePhrase = ~std::uint64_t (0); // the One Note phrase word of the last pass

    bool ready = false;
    bool warmUpOnPrepare = true;
    bool warmingUp = false; // the warm-up block runs: the effects keep their settings, the transport and requests wait
    bool skipUnchangedParameters = true;
    bool parametersChanged = true; // this block reads the parameter records again
    double rate = 48000.0;
    int maxBlockSize = 1;
    std::uint64_t seed = kDefaultSeed;
    double bpm = 120.0;
    std::uint64_t clock = 0, previousClock = 0;
    std::atomic<double> fxTailSeconds { 0.0 };
    std::atomic<std::int32_t> lightCpuApplied { -1 }; // [audio] writes
};
} // namespace tarvelo::dsp
