// The per-block parameter sync of the render path: LFO settings with the LFO-side evaluation,
// the voice patch, release lengths, effect settings and the global modulation.
#include "engine/render/SoundEngine.h"

#include "engine/voice/Envelope.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// Lies inside the envelope range below, so a voice-source route to it counts for the glide and
// envelope checks as well as for the release lengths.
constexpr int kAmpReleaseDestination = 80;
constexpr int kFirstGlideDestination = 53, kLastGlideDestination = 56;       // GLIDE, OSC1-3 GLIDE
constexpr int kFirstEnvelopeDestination = 77, kLastEnvelopeDestination = 100; // the envelopes' stages
// Stands in for the patch's release time in the length calculation as soon as a route reaches the
// amp release, whatever the knob or a One Note layer says.
constexpr float kModulatedReleaseSeconds = 10.0f;
constexpr float kSimpleLfoMaxRateHz = 5.0f;
} // namespace

// Builds the unmodulated macro, arpeggiator rate and aftertouch values for the LFO-side
// evaluation. A pending macro request of 0..127 wins over the synced parameter; a number outside
// that range means the parameter counts.
LfoSideBase SoundEngine::lfoSideBase() const noexcept
{
    LfoSideBase plain;
    for (int m = 0; m < 4; ++m)
    {
        const int pending = in.requests.pendingMacroValues[static_cast<std::size_t> (m)].load (std::memory_order_relaxed);
        // Rounds to a tenth of a percent: 64 gives 64 * 1000 / 127 = 503.9, rounded to 504, so
        // 50.4 percent.
        plain.macroPercent[static_cast<std::size_t> (m)] = (pending >= 0 && pending <= 127)
                                                              ? static_cast<float> (std::round (pending * 1000.0 / 127.0) / 10.0)
                                                              : sync.macroPercent (m);
    }
    plain.arpFreeRateHz = sync.arpFreeRateHz();
    plain.aftertouchPercent = sync.aftertouchPercent();
    return plain;
}

std::array<float, 3> SoundEngine::lfoOutputs() const noexcept
{
    return { lfos.output (0), lfos.output (1), lfos.output (2) };
}

std::array<LfoRoute, 3> SoundEngine::lfoRoutes() const noexcept
{
    std::array<LfoRoute, 3> routes {};
    for (std::size_t k = 0; k < routes.size(); ++k)
        routes[k] = { lfos.output (k), lfos.depth (k), lfos.destination (k), pitchSnaps[k] };
    return routes;
}

// Works on a fresh copy of lfoBase in each call, so modulation is added to the values as read and
// cannot pile up from block to block while the parameters stand still.
void SoundEngine::syncLfoSettings (bool reset) noexcept
{
    if (parametersChanged)
    {
        sync.readLfoSettings (lfoBase);
        pitchSnaps = sync.lfoPitchSnaps();
    }
    lfoSettings = lfoBase;
    takeEditableShapes();
    if (reset)
    {
        // A reset needs the plain settings in the LFOs first: the evaluation below reads
        // lfoOutputs(), which must come from the restarted LFOs. The modulated settings then
        // replace the plain ones further down.
        lfos.setSettings (lfoSettings);
        lfos.reset (seed);
    }
    modulation.evaluateLfoSide (lfoSettings, lfoOutputs(), lfoSideBase());
    // The comparison uses the modulated settings, so an LFO moved by modulation alone also drops
    // the matrix caches.
    if (lfoSettings != previousLfoSettings)
        modulation.modulationMatrix().invalidateCaches();
    previousLfoSettings = lfoSettings;
    updateLfoFlags();
    lfos.setSettings (lfoSettings);
    for (std::size_t k = 0; k < lfoRates.size(); ++k)
    {
        const double hz = lfos.effectiveRateHz (k);
        if (hz != lfoRates[k].load (std::memory_order_relaxed))
            lfoRates[k].store (hz, std::memory_order_relaxed);
    }
    setLfoRouteMasks();
}

void SoundEngine::takeEditableShapes() noexcept
{
    if (in.editableShapes == nullptr)
        return;
    for (int k = 0; k < 3; ++k)
        if (in.editableShapes->readPublished (k, shapeCopy, shapeRevisions[static_cast<std::size_t> (k)]))
            lfos.setEditableShape (static_cast<std::uint64_t> (k), shapeCopy);
}

void SoundEngine::updateLfoFlags() noexcept
{
    for (std::size_t k = 0; k < lfoSettings.size(); ++k)
    {
        const auto& s = lfoSettings[k];
        // Requires a free-running rate above 0 and up to 5 Hz, phase mode 0 and shape 0 or 1: 5.0
        // Hz qualifies, 5.1 Hz does not. Applied LFO-side modulation clears the flag for all three
        // LFOs at once.
        voiceFlags.simpleFreeLfo[k] = ! modulation.lfoSideApplied() && ! s.sync && s.phaseMode == 0 && (s.shape == 0 || s.shape == 1)
                                   && s.rateHz > 0.0f && s.rateHz <= kSimpleLfoMaxRateHz;
    }
}

void SoundEngine::setLfoRouteMasks() noexcept
{
    std::uint32_t voiceMask = 0, globalMask = 0;
    modulation.editableShapeRouteMasks (lfoSettings, voiceMask, globalMask);
    lfos.setRouteMasks (voiceMask, globalMask);
}

// Reads the source modes from patch, so it must run after the patch was read. voiceControlSettings
// copies oneShotEnabled from here and therefore comes later still.
void SoundEngine::updateVoiceModulationFlags (const std::array<LfoRoute, 3>& routes) noexcept
{
    voiceFlags.perVoiceModulationActive = modulation.voiceRouteUsed (routes);
    voiceFlags.envelopeTimeModulated = modulation.voiceRoutesTo (routes, kFirstEnvelopeDestination, kLastEnvelopeDestination);
    voiceFlags.octaveModulated = modulation.voiceRoutesTo (routes, 102, 104);
    for (std::size_t n = 0; n < 3; ++n)
        voiceFlags.oneShotEnabled[n] = patch.oscillators[n].sourceMode == 2;
}

VoiceControlSettings SoundEngine::voiceControlSettings (const std::array<LfoRoute, 3>& routes, bool snapMacros) const noexcept
{
    VoiceControlSettings s;
    sync.readKeyRanges (s.keyLow, s.keyHigh);
    for (std::size_t n = 0; n < 3; ++n)
    {
        // One narrowed oscillator switches the check on for the whole block: ranges of 0..127
        // leave it off, while a single high key of 126 turns it on.
        s.keyRangeActive = s.keyRangeActive || s.keyLow[n] > 0.0f || s.keyHigh[n] < 127.0f;
        s.oneShotForced[n] = voiceFlags.oneShotEnabled[n];
    }
    s.startPatchNeeded = modulation.routesTo (routes, kFirstGlideDestination, kLastGlideDestination)
                      || modulation.voiceRoutesTo (routes, kFirstEnvelopeDestination, kLastEnvelopeDestination);
    s.oneNoteRoleRouting = in.oneNoteRoleRouting != nullptr && in.oneNoteRoleRouting->load (std::memory_order_relaxed);
    s.snapMacros = snapMacros;
    return s;
}

std::uint32_t SoundEngine::releaseSamples (float release, float curve) const noexcept
{
    EnvelopeSettings s;
    s.release = release;
    s.releaseCurve = curve;
    return envelopeReleaseSamples (s, rate);
}

// Converts to samples only what changed. The comparisons see seconds and curve but not the sample
// rate, so lengths for a new rate need force. Both note inputs get the same length per channel.
void SoundEngine::updateReleaseLengths (bool force, bool ampReleaseModulated) noexcept
{
    const float release = ampReleaseModulated ? kModulatedReleaseSeconds : patch.ampEnv.release;
    const float curve = patch.ampEnv.releaseCurve;
    const bool changed = force || release != lastRelease || curve != lastReleaseCurve;
    if (changed)
    {
        lastRelease = release;
        lastReleaseCurve = curve;
        globalReleaseLength = releaseSamples (release, curve);
    }
    const bool oneNoteActive = in.oneNote.isActive();
    const auto phrase = in.oneNote.takenPhraseWord();
    // A One Note switch or a new phrase word can change layer overrides while the patch's own
    // release stands still, so either one sends all sixteen channels through the check again.
    if (! changed && oneNoteActive == releaseOneNoteActive && phrase == releasePhrase)
        return;
    for (int channel = 1; channel <= 16; ++channel)
    {
        ChannelRelease r { patch.ampEnv.release, curve };
        in.oneNote.getLayerChannelOverrides (channel, r.seconds, r.curve);
        // Comes after the layer override, so the modulated time replaces a layer's seconds too;
        // the layer's curve stays.
        if (ampReleaseModulated)
            r.seconds = kModulatedReleaseSeconds;
        auto& last = channelReleases[static_cast<std::size_t> (channel - 1)];
        if (! force && r.seconds == last.seconds && r.curve == last.curve)
            continue;
        last = r;
        // globalReleaseLength always belongs to the current release and curve at this point,
        // because a difference in either recalculated it above. Channels without their own values
        // share it and skip the conversion.
        const auto length = (r.seconds == release && r.curve == curve) ? globalReleaseLength : releaseSamples (r.seconds, r.curve);
        polyInput.setChannelRelease (channel, length);
        monoInput.setChannelRelease (channel, length);
    }
    releaseOneNoteActive = oneNoteActive;
    releasePhrase = phrase;
}

// Returns true once after primed was cleared, since the exchange sets it again in the same step.
// Without a display it returns false, and the voices then keep smoothing their macros.
bool SoundEngine::publishMacroDisplay() noexcept
{
    if (in.macroDisplay == nullptr)
        return false;
    const auto& used = modulation.macroValues();
    for (std::size_t m = 0; m < MacroDisplayValues::kMacros; ++m)
    {
        in.macroDisplay->live[m].store (used[m], std::memory_order_relaxed);
        in.macroDisplay->synced[m].store (std::clamp (sync.macroPercent (static_cast<int> (m)) / 100.0f, 0.0f, 1.0f),
                                          std::memory_order_relaxed);
    }
    return ! in.macroDisplay->primed.exchange (true);
}

void SoundEngine::updateGlobalSources() noexcept
{
    std::array<ModulationSourceSet::VoiceActivity, VoiceBank::kNumVoices> activity {};
    for (int v = 0; v < VoiceBank::kNumVoices; ++v)
        activity[static_cast<std::size_t> (v)] = { loop.isActive (v), loop.startSerial (v) };
    modulation.sources().updateGlobal (lfoOutputs(), activity, midi.controllers().modWheel);
}

// The order carries the data: macro sources, patch, routes and flags, then the voices' control
// point, and after that the effects and master gain. syncLfoSettings has to run earlier, as the
// routes read the LFOs' current outputs, depths and destinations.
void SoundEngine::syncParametersToEngine (bool force) noexcept
{
    const float bend = midi.updatePitchBend();
    const auto& matrix = modulation.modulationMatrix();
    std::array<float, 4> macroPercent {};
    for (int m = 0; m < 4; ++m)
        macroPercent[static_cast<std::size_t> (m)] = sync.macroPercent (m);
    modulation.sources().updateMacroAndKeyTrack (macroPercent, sync.keyTrackCentre());
    // unprimed (after a MIDI-learn reset or a state load): the voices take the macros at once
    const bool snapMacros = publishMacroDisplay();

    if (parametersChanged)
        sync.readVoicePatch (patch, { matrix.filter3EnvIsModSource(), matrix.env1IsModSource(), matrix.env2IsModSource() });
    modulation.setPatchBase (patch);
    const auto routes = lfoRoutes();
    updateVoiceModulationFlags (routes);
    // Must precede the control point at 0, which uses the settings, block clock and bend target
    // handed over here.
    control.beginBlock (voiceControlSettings (routes, snapMacros), previousClock, bend);
    loop.updateVoicesAtControlPoint (0);
    updateReleaseLengths (force, modulation.routesTo (routes, kAmpReleaseDestination, kAmpReleaseDestination));

    if (parametersChanged)
        sync.readFxSettings (fxBase);
    // Copied even when nothing changed, because applyToFx writes into fxSettings and would
    // otherwise modulate the previous block's result.
    fxSettings = fxBase;
    modulation.setFxBase (fxSettings, sync.masterLevel());
    saturation.setAmount (sync.masterAge());
    // The global evaluation reads these sources, so they are refreshed from the voices' activity
    // and the mod wheel directly before it.
    updateGlobalSources();
    modulation.evaluateGlobal (routes);
    modulation.publishSnapshot ({ lfos.effectiveRateHz (0), lfos.effectiveRateHz (1), lfos.effectiveRateHz (2) },
                                { lfos.depth (0), lfos.depth (1), lfos.depth (2) }, in.modulationSnapshot);
    // Stored with release order after the snapshot call, so a reader that acquires the new
    // revision also sees the writes made before it.
    if (in.routingRevision != nullptr)
        in.routingRevision->store (modulation.routingRevision(), std::memory_order_release);
    modulation.applyToFx (fxSettings, routes);
    if (! warmingUp) // the effects prepare from the settings they last took
        routing.setSettings (fxSettings);
    ramp.setTarget (modulation.modulatedMaster());
}
} // namespace tarvelo::dsp
