/*
 * Turns host MIDI, parameters and transport into a stereo block. prepare sizes and resets the
 * parts, and process then runs them in a fixed order: pending requests and new bundles, MIDI and
 * arpeggiator, LFOs, parameter sync, voices, and the output stages. The ready flag joins the two:
 * until a preparation has fully succeeded, process gives silence. The parts are wired together in
 * the constructor and share one patch and one voice bank, while the engine's clock marks the
 * current block's start and end.
 */
#include "engine/render/SoundEngine.h"

#include "engine/output/OutputScan.h"
#include "engine/voice/Envelope.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// Higher rates are refused, not replaced: prepare returns with the engine not ready.
constexpr double kMaxRate = 768000.0;

// The engine MIDI and the arpeggiator swap their buffers every block.
static_assert (EngineMidi::kReservedBytes == Arpeggiator::kOutputBytes);

// A rate of 0 or 4000 becomes 48000. NaN gets past the kMaxRate test in prepare, because comparing
// with NaN is false, and is replaced here.
double sanitisedRate (double sampleRate) noexcept
{
    return (! std::isfinite (sampleRate) || sampleRate < 8000.0) ? 48000.0 : sampleRate;
}
} // namespace

// Connects the parts through the addresses of this engine's own members and gives the loop and the
// control the same voice bank.
SoundEngine::SoundEngine (const SoundEngineInputs& inputs)
    : in (inputs),
      sync (inputs.parameters, inputs.filterModeWord),
      parameterScan (inputs.parameters, inputs.filterModeWord, inputs.parameterGeneration),
      midi (inputs.requests)
{
    static const char* kMacroCc[4] { "macro1.midi.cc", "macro2.midi.cc", "macro3.midi.cc", "macro4.midi.cc" };
    EngineMidiParameters p;
    // Gives null both for an unknown id and for a cache slot without a pointer.
    const auto pointer = [&inputs] (const char* text) -> const std::atomic<float>*
    {
        const int index = ParameterReader::indexOf (text);
        return index >= 0 ? inputs.parameters[static_cast<std::size_t> (index)] : nullptr;
    };
    for (std::size_t m = 0; m < 4; ++m)
        p.macroMidiCc[m] = pointer (kMacroCc[m]);
    p.pitchBendRangeUp = pointer ("pitchbend.range.up");
    p.pitchBendRangeDown = pointer ("pitchbend.range.down");
    midi.setParameters (p);
    loop.setPatch (&patch);
    loop.setVoices (voiceBank);
    control.setParts ({ &modulation, &lfos, &midi, &voiceFlags, &patch, &pitchSnaps, &in.oneNote });
    control.setVoices (voiceBank);
    loop.setVoiceControl (&control);
    loop.setRoundRobin (&handOver);
}

// Each early return leaves the engine not ready and therefore silent. Success is declared in
// finishPreparing, after the parts and the optional warm-up.
void SoundEngine::prepare (double sampleRate, int maximumBlock, std::shared_ptr<const WavetableBank> wavetables)
{
    ready = false;
    wavetableBank = std::move (wavetables);
    if (sampleRate > kMaxRate)
        return;
    rate = sanitisedRate (sampleRate);
    in.pendingResetRequest.store (-1); // a request from before preparation is dropped
    // Read before the parts are prepared and the warm-up runs, so finishPreparing restores the
    // wheel position held before them.
    const float modWheel = in.storedModWheel != nullptr ? in.storedModWheel->load() : midi.controllers().modWheelAtReset;
    // A block size of 0 or less counts as 1; one above kMaxBlock is refused.
    maxBlockSize = std::max (1, maximumBlock);
    if (maxBlockSize > kMaxBlock)
        return;
    try
    {
        if (! prepareParts (rate, maxBlockSize))
            return;
        if (warmUpOnPrepare && voiceBank == &ownVoices)
        {
            // A silent block through the whole block path (the effects keeping their settings),
            // then a chord through the voices and the main effect chain, then the same preparation
            // again.
            warmUpBlock (modWheel);
            // Cleared so that a failure in the second preparation leaves the engine silent.
            ready = false;
            warmUp();
            if (! prepareParts (rate, maxBlockSize))
                return;
        }
    }
    catch (...)
    {
        // An exception during preparation, such as a failed allocation, ends here as a silent
        // engine and does not reach the caller.
        ready = false;
        return;
    }
    finishPreparing (modWheel);
}

// The reset comes first, because the bundles, matrix rows and settings taken afterwards have to
// land in the cleared state.
void SoundEngine::finishPreparing (float modWheel) noexcept
{
    ready = true;
    resetEngine (seed, modWheel);
    takeBundles();
    modulation.sources().clearComputedMacroValues();
    static_cast<void> (parameterScan.takeChanges()); // the first block reads again only what changed since
    // The scan's answer was dropped above, so the flag is raised by hand for the forced syncs
    // below.
    parametersChanged = true;
    modulation.decodeMatrixRows (in.parameters);
    syncLfoSettings (true);
    syncParametersToEngine (true);
    fxTailSeconds.store (routing.tailLengthSeconds(), std::memory_order_relaxed);
}

// Returns false if a part reports failure. A failed loop.prepare ends the work at once; after
// other failures the remaining parts are still prepared.
bool SoundEngine::prepareParts (double sampleRate, int maximumBlock)
{
    bool ok = midi.prepare();
    in.oneNote.setDeferPitchWheel (true); // layer bends reach the voices through the queue
    in.oneNote.prepare (sampleRate);
    // The call stands left of && so that it runs even when an earlier part has failed; with ok
    // first, short-circuiting would skip it.
    ok = arpeggiator.prepare (sampleRate) && ok;
    arpeggiator.resetPlayback();
    ok = polyInput.prepare (sampleRate, maximumBlock) && ok;
    ok = monoInput.prepare (sampleRate, maximumBlock) && ok;
    if (! loop.prepare (sampleRate, maximumBlock))
        return false;
    // The racks' lines are the most memory prepare clears; the voices, cleared after them, are
    // what the first block reads, so they are the ones left in the core's caches.
    ok = routing.prepare (sampleRate, maximumBlock) && ok;
    // Each voice gets a seed made from the engine seed and its own number.
    std::array<std::uint64_t, VoiceBank::kNumVoices> seeds {};
    for (int v = 0; v < VoiceBank::kNumVoices; ++v)
        seeds[static_cast<std::size_t> (v)] = voiceSeed (seed, v);
    ok = voiceBank->prepare (sampleRate, maximumBlock, seeds, wavetableBank.get()) && ok;
    // -1 matches neither mode, so the call below must hand the wanted mode to the freshly prepared
    // voices.
    lightCpuApplied.store (-1, std::memory_order_release);
    takeLightCpuMode();
    ok = lfos.prepare (sampleRate) && ok;
    ok = modulation.prepare (sampleRate) && ok;
    control.prepare (sampleRate);
    in.scopeFeed.prepare (sampleRate);
    ok = limiter.prepare (sampleRate) && ok;
    ramp.prepare (sampleRate);
    saturation.prepare (sampleRate);
    return ok;
}

// Clears ready, so process stays silent until prepare succeeds again, and resets the clock,
// controllers, bends and displays.
void SoundEngine::release() noexcept
{
    in.oneNote.reset();
    arpeggiator.resetPlayback();
    ready = false;
    loop.release();
    polyInput.release();
    monoInput.release();
    routing.release();
    fxTailSeconds.store (routing.tailLengthSeconds(), std::memory_order_relaxed);
    lfos.reset (0);
    midi.reset (0.0f);
    control.reset (seed);
    for (int v = 0; v < VoiceBank::kNumVoices; ++v)
        voiceBank->setPitchBend (v, 0.0f);
    clock = previousClock = 0;
    ramp.reset();
    limiter.reset();
    saturation.setAmount (sync.masterAge());
    saturation.reset();
    in.outputPeaks.clear();
    in.heldNoteMask.clear();
    lastRelease = -1.0f;
}

// Used at the end of preparation and for a reset request while running. It returns playback state
// to the start but allocates no new block sizes or rates.
void SoundEngine::resetEngine (std::uint64_t newSeed, float modWheel) noexcept
{
    handOver.reset();
    if (in.oneShotPlayDisplay != nullptr)
        in.oneShotPlayDisplay->clear();
    routing.applyRackOrderToChains (in.rackOrderWord.load (std::memory_order_acquire));
    // Seed 0 stands for "use the default"; both callers here pass the current seed to keep it.
    seed = newSeed != 0 ? newSeed : kDefaultSeed;
    polyInput.reset();
    monoInput.reset();
    arpeggiator.resetPlayback();
    in.oneNote.reset();
    const auto mode = sync.polyModeSelected() ? VoiceMode::poly : VoiceMode::mono;
    routing.resetRouting (sync.readFxMasks());
    // The voices must get the bus map after the routing has rebuilt it, or they would render with
    // an outdated layout.
    voiceBank->setFxBusRouting (routing.routing().oscillatorBus, routing.routing().busCount);
    lfos.reset (seed);
    modulation.reset();
    control.reset (seed);
    ramp.reset();
    limiter.reset();
    saturation.setAmount (sync.masterAge());
    saturation.reset();
    loop.resetEngine (seed, mode);
    midi.reset (modWheel);
    for (int v = 0; v < VoiceBank::kNumVoices; ++v)
        voiceBank->setPitchBend (v, 0.0f);
    clock = previousClock = 0;
    in.outputPeaks.clear();
    in.heldNoteMask.clear();
}

void SoundEngine::takeBundles() noexcept
{
    handOver.takeWavetables (*voiceBank);
    handOver.takeOneShots (*voiceBank);
}

// Brings the voices to the wanted mode. If the bank does not confirm the change, applied becomes
// -1, which differs from 0 and 1, so the next block tries again.
void SoundEngine::takeLightCpuMode() noexcept
{
    const std::int32_t wanted = in.lightCpuMode.load (std::memory_order_relaxed) != 0 ? 1 : 0;
    auto applied = lightCpuApplied.load (std::memory_order_relaxed);
    if (wanted != applied)
    {
        applied = voiceBank->setLightCpuMode (wanted != 0) ? wanted : -1;
        lightCpuApplied.store (applied, std::memory_order_release);
    }
    // the cached per-voice evaluation only once every voice has taken the mode
    voiceFlags.lightCpuMode = applied == 1;
}

// The voices get a new bus map just when the routing reports a change for this block.
void SoundEngine::routeBlock (int n) noexcept
{
    if (routing.beginBlock (sync.readFxMasks(), n))
        voiceBank->setFxBusRouting (routing.routing().oscillatorBus, routing.routing().busCount);
}

// Note-ons on any channel count: 0x93 masked with 0xF0 is 0x90. Velocity 0 means note-off in MIDI
// and is skipped. It must run after the arpeggiator, whose notes it should see, and before the
// LFOs advance.
void SoundEngine::retriggerLfos (int n) noexcept
{
    for (const auto m : midi.midi())
        if (m.numBytes >= 3 && (m.data[0] & 0xF0) == 0x90 && m.data[2] != 0 && m.samplePosition >= 0 && m.samplePosition <= n)
            lfos.retrigger (static_cast<std::uint64_t> (m.samplePosition));
}

void SoundEngine::process (float* const* channels, int numChannels, int n, juce::MidiBuffer& hostMidi,
                           const Transport& transport) noexcept
{
    const juce::ScopedNoDenormals noDenormals;
    // Clearing first makes the early return silent and leaves channels beyond the stereo pair at
    // zero.
    for (int c = 0; c < numChannels; ++c)
        if (channels[c] != nullptr && n > 0)
            std::fill_n (channels[c], n, 0.0f);
    if (! ready || numChannels < 2 || n <= 0 || n > kMaxBlock)
    {
        // MIDI that cannot be played is dropped, so nothing stays behind in the host's buffer.
        hostMidi.clear();
        in.outputPeaks.measure (channels, numChannels, std::max (0, n));
        return;
    }
    float* left = channels[0];
    float* right = channels[1];

    // The warm-up block leaves a request made meanwhile to the first host block.
    const auto request = warmingUp ? -1 : in.pendingResetRequest.exchange (-1);
    // A request carries the mod wheel as a MIDI value: 64 resets to about 0.504. resetEngine
    // applies the rack order itself, so the other branch does it for ordinary blocks.
    if (request >= 0)
        resetEngine (seed, static_cast<float> (request) / 127.0f);
    else
        routing.applyRackOrderToChains (in.rackOrderWord.load (std::memory_order_acquire));
    takeLightCpuMode();
    handOver.retireOneShotBundle (*voiceBank);
    voiceBank->releaseIdleTables();
    takeBundles();
    routeBlock (n);

    if (! warmingUp) // the LFOs' host lock and the tempo stay as the last host block left them
        takeTransport (transport);

    loop.beginBlock (sync.polyGlideOn());
    // The order matters from here on: host MIDI becomes the engine's list, oneNote and then the
    // arpeggiator work with it, and the LFO retriggers and the voices read the result.
    midi.scanMacroControllers (hostMidi);
    midi.buildEngineMidi (hostMidi);
    in.oneNote.processBlock (midi.midi(), n, bpm);
    // takeChanges stands first so that it runs every block, even when skipping is off and the
    // result is true anyway.
    parametersChanged = parameterScan.takeChanges() || ! skipUnchangedParameters;
    if (parametersChanged)
        modulation.decodeMatrixRows (in.parameters);
    syncLfoSettings (false);
    if (in.arpeggiatorWord != nullptr)
        arpeggiator.setSettingsWord (in.arpeggiatorWord->load (std::memory_order_acquire));
    arpeggiator.processArpeggiator (midi.midi(), n, bpm, in.oneNote.isActive(), sync.arpSynced(), modulation.arpFreeRateHz());
    retriggerLfos (n);
    lfos.processBlock (static_cast<std::uint64_t> (n));

    // The two clocks bracket the block: after a first block of 256 samples they are 0 and 256.
    previousClock = clock;
    clock += static_cast<std::uint64_t> (n);
    midi.beginControllerPass (in.oneNote.pitchWheelQueue());
    // Controller events due at the block start are applied before the parameter sync; the call
    // after rendering brings the rest up to sample n.
    midi.applyControllerEvents (0);
    syncParametersToEngine (false);

    loop.requestMode (sync.polyModeSelected() ? VoiceMode::poly : VoiceMode::mono);
    VoiceBuses buses;
    buses.count = static_cast<int> (routing.routing().busCount);
    // Bus 0 is the output buffer itself; buses 1 and 2 belong to the routing and are mixed in by
    // runOutput.
    buses.left = { left, routing.busLeft (1), routing.busLeft (2) };
    buses.right = { right, routing.busRight (1), routing.busRight (2) };
    loop.render (midi.midi(), buses, n);
    midi.applyControllerEvents (n);

    HeldNoteMask::Words held {};
    loop.collectHeldNotes (held);
    in.heldNoteMask.publish (held);
    if (in.oneShotPlayDisplay != nullptr)
        handOver.updatePlayDisplay (*voiceBank, loop, *in.oneShotPlayDisplay);
    handOver.retireOneShotBundle (*voiceBank);

    runOutput (left, right, n);
    in.outputPeaks.measure (channels, numChannels, n);
}

// The LFOs and effects get the host tempo unfiltered, or 0 when there is none, while bpm takes a
// checked value.
void SoundEngine::takeTransport (const Transport& transport) noexcept
{
    if (transport.hasTempo)
        routing.setTempo (transport.bpm);
    // A tempo outside 20..400 is replaced by 120, not clamped: 500 gives 120.
    bpm = (transport.hasTempo && std::isfinite (transport.bpm) && transport.bpm >= 20.0 && transport.bpm <= 400.0) ? transport.bpm : 120.0;
    const double tempo = transport.hasTempo ? transport.bpm : 0.0;
    const double ppq = transport.hasPosition ? transport.ppqPosition : 0.0;
    const bool playing = transport.hasPosition && transport.playing;
    lfos.setTransport (tempo, ppq, playing);
    routing.setTransport (tempo, ppq, playing);
}

// The effect buses must be mixed in first, so that saturation, ramp and limiter act on the full
// sum. The scan and the scope come last and see the limited signal.
void SoundEngine::runOutput (float* left, float* right, int n) noexcept
{
    const auto count = static_cast<std::size_t> (n);
    routing.mixFxBuses (left, right, n);
    saturation.process (left, right, count);
    ramp.process (left, right, count);
    limiter.process (left, right, count);
    float* const pair[2] { left, right };
    scanOutput (pair, 2, count);
    fxTailSeconds.store (routing.tailLengthSeconds(), std::memory_order_relaxed);
    in.scopeFeed.pushScopeBlock (left, right, count);
}
} // namespace tarvelo::dsp
