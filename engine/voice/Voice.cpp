/*
 * Sets a voice up for a sample rate, returns it to a known start, and takes changes of patch,
 * pitch bend, light-CPU mode, bus routing, wavetables and one-shot samples. prepare derives the
 * ramp and fade lengths, then runs reset and applies the stored patch by force. Later changes
 * leave marks for other code: controlMoving asks for the full control step, and the two
 * fade-pending flags tell the idle passes at the end that a player may still be crossfading from
 * an old table or sample.
 */
#include "engine/voice/Voice.h"

#include "engine/voice/VoiceMath.h"
#include "engine/voice/VoicePatchRanges.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
using namespace voicemath;

Voice::Voice() noexcept
{
    // The loop covers the amp envelope too, so its own defaults must be set after it.
    for (auto& e : envelopes)
        e.setSettings (kModEnvelopeDefaults);
    envelopes[ampEnvelope].setSettings (kAmpEnvelopeDefaults);
}

VoicePatch Voice::sanitizePatch (const VoicePatch& p) noexcept
{
    return sanitizeVoicePatch (p);
}

bool Voice::prepare (double rate, std::uint64_t maxBlock, std::uint64_t index, std::uint64_t seed,
                     const WavetableBank* wavetables) noexcept
{
    // Cleared before the first check, so a prepare that fails at any point leaves the voice
    // unprepared and inactive, even if an earlier one succeeded.
    prepared = lightMode = active = 0;
    lightModeRequest = 0;
    lightFade = 1.0;
    // NaN compares false against both rate limits, so only the isfinite test stops it.
    if (! std::isfinite (rate) || rate < kMinSampleRate || rate > kMaxSampleRate || maxBlock == 0)
        return false;
    sampleRate = rate;
    blockSize = maxBlock;
    voiceIndex = index;
    voiceSeed = seed;
    // One-pole smoothing with a 10 ms time constant: at 48000 Hz it is 1 - exp(-1/480), about
    // 0.00208 of the remaining distance per sample.
    smoothingCoefficient = 1.0 - std::exp (-1.0 / (0.01 * rate));
    velocityRampLength = samplesFor (0.005, rate);
    stealFadeLength = samplesFor (0.0015, rate);
    if (! std::isfinite (smoothingCoefficient) || smoothingCoefficient <= 0.0 || smoothingCoefficient > 1.0)
        return false;
    crossfadeStep = routingStep = 1.0 / samplesFor (0.005, rate);

    bool ok = true;
    for (std::size_t u = 0; u < units.size(); ++u)
    {
        // The call stands left of &&, so the remaining units are still prepared after one has
        // failed; the filters below follow the same pattern.
        ok = units[u].prepare (rate, maxBlock) && ok;
        for (int k = 0; k < kOscillators; ++k)
        {
            // Each oscillator gets both kinds of player. The last argument is true for at most one
            // of them: source mode 1 picks the wavetable, 2 the one-shot, any other value neither.
            const auto& o = patch.oscillators[idx (k)];
            wavetablePlayers[u][idx (k)].prepare (wavetables, rate);
            units[u].attachWavetablePlayer (k, &wavetablePlayers[u][idx (k)], o.sourceMode == 1);
            oneShotPlayers[u][idx (k)].prepare (rate);
            units[u].attachOneShotPlayer (k, &oneShotPlayers[u][idx (k)], o.sourceMode == 2);
        }
    }
    ok = filters.prepare (rate) && ok;
    lightFadeStep = 1.0 / samplesFor (0.004, rate);
    if (! ok)
        return false;
    for (auto& e : envelopes)
        e.prepare (rate);
    // Must be set before reset, which otherwise takes its unprepared branch and skips the path
    // cutoffs, path resets and vintage setup.
    prepared = 1;
    reset (seed);
    applyPatch (sanitizePatch (patch), true);
    return true;
}

// Leaves the patch, pitch bend and bus routing alone, and rebuilds from them everything a note
// changes. It drops a pending steal and a pending glide start, so a glide start has to be set
// after it.
void Voice::reset (std::uint64_t seed) noexcept
{
    active = 0;
    controlMoving = 1;
    voiceSeed = seed;
    // Voices given the same seed still differ, because the index is mixed in. The + 1 keeps voice
    // 0 from multiplying to zero, which would leave its seed unchanged by the xor.
    const auto z = splitMix64 (seed ^ ((voiceIndex + 1) * 0x94d049bb133111ebull));
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i].seed (z, i);
    if (prepared == 0)
        filters.reset();
    else
    {
        // resetPath resets each path's filters on the buses in use; the rest of a section reset is this.
        for (int b = 0; b < VoiceFilterSection::kBuses; ++b)
            filters.bank (b).pathCFed = false;
        filters.clearInputs();
        for (int p = 0; p < 3; ++p)
            pathCutoff[idx (p)] = pathCutoffAtRest (p);
        const auto frame = makeFrame();
        for (int p = 0; p < 3; ++p)
            filters.resetPath (p, frame, resetBusCount());
        for (int p = 0; p < 2; ++p)
            filters.setVintage (p, frame.model[idx (p)].vintage, true);
    }
    for (int p = 0; p < 2; ++p)
    {
        auto& m = models[idx (p)];
        m.soviet = (p == 0 ? patch.filter1Mode : patch.filter2Mode) != 0;
        // All three sit at the same end, so no model crossfade is left running: mode 0 gives 0.0,
        // any other mode 1.0.
        m.position = m.target = m.smoothed = m.soviet ? 1.0 : 0.0;
    }
    updateRouting (true);
    for (auto& e : envelopes)
        e.reset();
    lastEnvelopeValue.fill (-1.0f);

    lastFrequency = 0.0;
    glide.clear();
    for (auto& g : oscillatorGlide)
        g.clear();
    glideStart = {};
    glideIndividualActive = glideStartPending = hasPlayed = false;
    velocityLevel = velocityTarget = 0.0f;
    velocityStep = 0.0;
    velocityRampLeft = 0;
    releasePending = stealing = 0;
    pending = {};
    stealFadeLeft = 0;
    stealFadeGain = 1.0;
    active = 0;
    updateUnisonLayout (true);
}

namespace
{
VoicePatch withLevelLimit (const VoicePatch& newPatch) noexcept
{
    // Works on a copy, so the caller's patch keeps its levels; only the upper end is capped here.
    VoicePatch p = newPatch;
    for (auto& o : p.oscillators)
        o.level = std::min (o.level, UnisonUnit::kMaxLevel);
    return p;
}
} // namespace

void Voice::setPatch (const VoicePatch& newPatch) noexcept { applyPatch (withLevelLimit (newPatch), false); }

void Voice::setPatchBeforeReset (const VoicePatch& newPatch) noexcept
{
    // The reference bookkeeping passes false for resetFollows, so applyPatch does not leave work
    // to the coming reset.
    applyPatch (withLevelLimit (newPatch), false, ! referenceBookkeeping);
}

// An unchanged bend returns before the pow and the pitch push. The factor is a frequency ratio: 12
// semitones give 2.0, -12 give 0.5, and 30 is first clamped to 26.
void Voice::setPitchBend (float semitones) noexcept
{
    semitones = std::isfinite (semitones) ? std::clamp (semitones, static_cast<float> (-kMaxPitchBend), static_cast<float> (kMaxPitchBend)) : 0.0f;
    if (semitones == pitchBendSemitones)
        return;
    pitchBendSemitones = semitones;
    pitchBendFactor = std::pow (2.0, static_cast<double> (semitones) / 12.0);
    pushPitch();
}

// Switches at once, with an immediate unison layout and a reset of all three filter paths, so it
// cuts off whatever the filters still hold.
void Voice::switchLightMode (bool on) noexcept
{
    for (auto& u : units)
        u.setLightCpuMode (on);
    lightMode = on ? 1 : 0;
    updateUnisonLayout (true);
    for (int p = 0; p < 3; ++p)
        resetFilterPath (p);
}

// A voice that is sounding only records the request and marks the control step as moving. One that
// is inactive with its amp envelope finished switches here, and its fade gain returns to 1.
void Voice::setLightCpuMode (bool on) noexcept
{
    lightModeRequest = on ? 1 : 0;
    controlMoving = 1;
    if (active == 0 && ! envelopes[ampEnvelope].isActive())
    {
        if (lightModeRequest != lightMode)
            switchLightMode (on);
        lightFade = 1.0;
    }
}

// On false nothing has changed, not even the recorded request, so the caller can try again later.
bool Voice::trySetLightCpuMode (bool on) noexcept
{
    if (prepared == 0 || active != 0 || envelopes[ampEnvelope].isActive())
        return false;
    setLightCpuMode (on);
    return true;
}

void Voice::setFxBusRouting (const std::array<std::uint8_t, 3>& busOfOscillator, std::uint64_t count) noexcept
{
    // The count is clamped before the buses are, since fxBusCount - 1 is their limit and must not
    // wrap below zero. With a count of 2, bus 2 becomes 1; with a count of 0, every oscillator
    // goes to bus 0.
    fxBusCount = std::clamp<std::uint64_t> (count, 1, kMaxBuses);
    for (std::size_t k = 0; k < busOfOscillator.size(); ++k)
        fxBusOfOscillator[k] = static_cast<std::uint8_t> (std::min<std::uint64_t> (busOfOscillator[k], fxBusCount - 1));
    for (int b = 0; b < kMaxBuses; ++b)
        filters.bank (b).reset();
    for (int p = 0; p < 3; ++p)
        resetFilterPath (p);
}

void Voice::useReferenceKernels (const ReferenceKernels& kernels) noexcept
{
    for (auto& u : units)
        u.useReferenceKernel (kernels.oscillators);
    referenceBookkeeping = kernels.bookkeeping;
    controlMoving = 1;
    filters.useReferenceKernels (kernels);
}

void Voice::takeCustomWavetables (const std::array<const CustomWavetable*, 3>& tables) noexcept
{
    for (int k = 0; k < kOscillators; ++k)
    {
        // A crossfade is asked for only where the old table can be heard: the voice is active and
        // the oscillator's patch source is the wavetable. The pending flag is only ever raised
        // here; releaseIdleWavetables lowers it.
        const bool fade = active != 0 && patch.oscillators[idx (k)].sourceMode == 1;
        wavetableFadePending = wavetableFadePending || fade;
        for (auto& unitPlayers : wavetablePlayers)
            unitPlayers[idx (k)].setCustomTable (tables[idx (k)], fade);
    }
}

void Voice::takeOneShotSets (const std::array<const oneshot::Sample*, 3>& samples) noexcept
{
    for (std::size_t u = 0; u < units.size(); ++u)
        for (int k = 0; k < kOscillators; ++k)
        {
            // Asked per unit, because a unit can still have the one-shot in its mask when the
            // patch's source mode is no longer 2.
            const bool playing = (units[u].getOneShotMask() & (1u << k)) != 0;
            const bool fade = active != 0 && (patch.oscillators[idx (k)].sourceMode == 2 || playing);
            oneShotFadePending = oneShotFadePending || fade;
            oneShotPlayers[u][idx (k)].setSample (samples[idx (k)], fade);
        }
}

bool Voice::usesCustomWavetable (const CustomWavetable* table) const noexcept
{
    for (const auto& unitPlayers : wavetablePlayers)
        for (const auto& p : unitPlayers)
            if (p.usesTable (table))
                return true;
    return false;
}

bool Voice::usesOneShotSet (const oneshot::Sample* sample) const noexcept
{
    if (sample == nullptr)
        return false;
    for (const auto& unitPlayers : oneShotPlayers)
        for (const auto& p : unitPlayers)
            if (p.usesSample (sample))
                return true;
    return false;
}

bool Voice::isIdleSource (std::size_t unit, int oscillator, std::uint8_t sourceMask) const noexcept
{
    const auto& table = unison[idx (oscillator)];
    // Both values must be zero: a gain of 0 with a target of 0.5 is about to rise, and a gain of
    // 0.5 with a target of 0 is still fading out.
    const bool silent = table.gain[unit] == 0.0 && table.target[unit] == 0.0;
    return active == 0 || (sourceMask & (1u << oscillator)) == 0 || silent;
}

void Voice::releaseIdleWavetables() noexcept
{
    if (! wavetableFadePending)
        return;
    bool fading = false;
    for (std::size_t u = 0; u < units.size(); ++u)
        for (int k = 0; k < kOscillators; ++k)
        {
            auto& player = wavetablePlayers[u][idx (k)];
            // A fade nobody hears is dropped rather than waited for. The player is asked again
            // afterwards, so the flag stays set only while some fade is left, and later calls
            // return early once none is.
            if (player.isSourceFading() && isIdleSource (u, k, units[u].getWavetableMask()))
                player.dropFadeSource();
            fading = fading || player.isSourceFading();
        }
    wavetableFadePending = fading;
}

// The same pass as releaseIdleWavetables, using the one-shot mask and dropping the player's tail.
void Voice::releaseIdleOneShots() noexcept
{
    if (! oneShotFadePending)
        return;
    bool fading = false;
    for (std::size_t u = 0; u < units.size(); ++u)
        for (int k = 0; k < kOscillators; ++k)
        {
            auto& player = oneShotPlayers[u][idx (k)];
            if (player.isCrossfading() && isIdleSource (u, k, units[u].getOneShotMask()))
                player.dropTail();
            fading = fading || player.isCrossfading();
        }
    oneShotFadePending = fading;
}
} // namespace tarvelo::dsp
