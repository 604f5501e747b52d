/*
 * Runs a stereo feedback echo: process first takes a pending clear, then moves the stored
 * parameters into the ramps and delay state, then works through the block in whole runs where one
 * fits and sample by sample elsewhere. Each sample reads the lines, blends two reads during a time
 * change, passes the drift stage, feeds the result back into the lines and mixes it with the
 * input. Slots carry a generation tag, so stepping the generation empties the lines without
 * touching their memory. A fault leaves only the dry signal until a clear or a new prepare. Until
 * prepare succeeds, process does nothing, and setParams merely stores values for the next block.
 */
#include "engine/effects/DelayEffect.h"
#include "engine/effects/DelaySteps.h"

#include "engine/effects/EffectValues.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace tarvelo::dsp
{
namespace
{
constexpr float kQuiet = 0.00001f;
// In samples. Targets closer than this count as the same delay, so rounding residue starts no
// crossfade.
constexpr double kSameDelay = 1e-12;

bool hasNonFinite (const DelayParams& p) noexcept
{
    return ! std::isfinite (p.timeMs) || ! std::isfinite (p.feedbackPercent) || ! std::isfinite (p.mixPercent)
           || ! std::isfinite (p.driftPercent) || ! std::isfinite (p.ratePercent) || ! std::isfinite (p.colorPercent);
}

// Every value clamped to its range, non-finite ones replaced by their defaults.
DelayParams sanitized (const DelayParams& p) noexcept
{
    using fx::clampOrDefault;
    const DelayParams defaults;
    DelayParams s;
    s.timeMs = clampOrDefault (p.timeMs, 20.0f, 2000.0f, defaults.timeMs);
    s.feedbackPercent = clampOrDefault (p.feedbackPercent, 0.0f, 90.0f, defaults.feedbackPercent);
    s.mixPercent = clampOrDefault (p.mixPercent, 0.0f, 100.0f, defaults.mixPercent);
    s.active = p.active;
    s.driftPercent = clampOrDefault (p.driftPercent, 0.0f, 100.0f, defaults.driftPercent);
    s.ratePercent = clampOrDefault (p.ratePercent, 15.0f, 100.0f, defaults.ratePercent);
    s.colorPercent = clampOrDefault (p.colorPercent, 0.0f, 100.0f, defaults.colorPercent);
    return s;
}

// Lagrange weights through nodes 0..5 at t: the product over j != k of (t - j) / (k - j).
void lagrangeWeights (double t, double (&w)[6]) noexcept
{
    // For k = 2 the product of (2 - j) is 2 * 1 * -1 * -2 * -3 = -12, hence -1/12.
    static constexpr double kInverseDenominators[6] = { -1.0 / 120.0, 1.0 / 24.0, -1.0 / 12.0,
                                                        1.0 / 12.0,   -1.0 / 24.0, 1.0 / 120.0 };
    double d[6];
    for (int k = 0; k < 6; ++k)
        d[k] = t - k;
    // suffix[k] is the product of d[k] to d[5]. Joining it with the running prefix leaves d[k] out
    // without dividing by it, which matters when t sits on a node: at t = 2, d[2] is 0, weight 2
    // is 2 * -6 * -1/12 = 1 and the other five are 0.
    double suffix[7];
    suffix[6] = 1.0;
    for (int k = 5; k >= 0; --k)
        suffix[k] = suffix[k + 1] * d[k];
    double prefix = 1.0;
    for (int k = 0; k < 6; ++k)
    {
        w[k] = prefix * suffix[k + 1] * kInverseDenominators[k];
        prefix *= d[k];
    }
}
} // namespace

DelayEffect::DelayEffect()
{
    stage.setSettings ({ params.driftPercent, params.ratePercent, 100.0f, 0.0f, params.colorPercent });
}

bool DelayEffect::prepare (double newSampleRate, std::size_t newMaxBlock)
{
    // Refused before any state changes, so a delay that was already prepared stays usable.
    if (! std::isfinite (newSampleRate) || newSampleRate < 1000.0 || newSampleRate > 768000.0 || newMaxBlock == 0)
        return false;

    prepared = false;
    // The longest delay plus eight slots for the taps around the read point: 96008 at 48000 Hz.
    const auto newLength = static_cast<std::size_t> (std::ceil (newSampleRate * 2000.0 / 1000.0 + 8.0));
    try
    {
        lineLeft.assign (newLength, 0.0f);
        lineRight.assign (newLength, 0.0f);
        // Tag 0 is never a live generation, so every slot counts as unwritten.
        tags.assign (newLength, 0);
    }
    catch (const std::bad_alloc&)
    {
        release();
        return false;
    }

    lineLength = newLength;
    sampleRate = newSampleRate;
    maxBlock = newMaxBlock;
    writePos = 0;
    generation = 1;
    writtenInGeneration = 0;
    // The lines are fresh and the parameters already clamped, so clears and bad settings from
    // before this point are taken as dealt with.
    clearSeen = clearRequests.load (std::memory_order_acquire);
    badSeen = badSettings.load (std::memory_order_acquire);
    faulted = false;

    crossfadeLength = static_cast<std::uint32_t> (std::ceil (sampleRate * 0.02));
    const std::uint32_t rampLength = LinearRamp::lengthForMs (sampleRate, 10.0);
    feedbackRamp.setLength (rampLength);
    mixRamp.setLength (rampLength);
    activeRamp.setLength (rampLength);
    // Needs sampleRate and the ramp lengths set above; the snap places delay and ramps at their
    // targets with no fade.
    applySettings (true);
    silentRun = 0;
    flushed = ! params.active;

    // The stage runs one stereo sample at a time inside the loop.
    const bool stageReady = stage.prepare (sampleRate, maxBlock);
    stage.setSeed (kStageSeed);
    prepared = stageReady;
    return prepared;
}

void DelayEffect::setParams (const DelayParams& p) noexcept
{
    // Only counted here. process compares the count with badSeen and faults at the next block, so
    // the lines are not touched from this call.
    if (hasNonFinite (p))
        badSettings.fetch_add (1, std::memory_order_acq_rel);
    params = sanitized (p);
}

void DelayEffect::release() noexcept
{
    lineLeft.clear();
    lineRight.clear();
    tags.clear();
    stage.release();
    lineLength = maxBlock = 0;
    sampleRate = 0.0;
    currentDelay = fromDelay = toDelay = pendingDelay = 0.0;
    crossfadeRemaining = 0;
    hasPending = flushed = faulted = prepared = false;
}

double DelayEffect::targetDelaySamples() const noexcept
{
    // Fractions are kept for the interpolated read: 375 ms at 44100 Hz gives 16537.5 samples.
    return static_cast<double> (params.timeMs) * sampleRate / 1000.0;
}

void DelayEffect::applySettings (bool snap) noexcept
{
    const double target = targetDelaySamples();
    const float on = params.active ? 1.0f : 0.0f;
    // With nothing left to ring out, the delay can jump without a crossfade.
    if (snap || (flushed && ! params.active))
    {
        currentDelay = fromDelay = toDelay = pendingDelay = target;
        crossfadeRemaining = 0;
        hasPending = false;
    }
    else if (crossfadeRemaining > 0)
    {
        // A running crossfade is not redirected; the newest target waits for its end. If the
        // target returns to toDelay, the waiting one is dropped: fading 100 to 200, a request for
        // 300 and then 200 leaves nothing pending.
        hasPending = std::fabs (target - toDelay) > kSameDelay;
        pendingDelay = hasPending ? target : pendingDelay;
    }
    else if (std::fabs (target - currentDelay) > kSameDelay)
    {
        fromDelay = currentDelay;
        toDelay = target;
        crossfadeRemaining = std::max<std::uint32_t> (1, crossfadeLength);
    }

    if (snap)
    {
        feedbackRamp.snap (params.feedbackPercent);
        mixRamp.snap (params.mixPercent);
        activeRamp.snap (on);
    }
    else
    {
        feedbackRamp.retarget (params.feedbackPercent);
        mixRamp.retarget (params.mixPercent);
        activeRamp.retarget (on);
        // Switching on again must lift flushed before the first sample. The generation was stepped
        // when the lines were dropped, so no old echo comes back.
        if (params.active && flushed)
        {
            flushed = false;
            silentRun = 0;
        }
    }
    stage.setSettings ({ params.driftPercent, params.ratePercent, 100.0f, 0.0f, params.colorPercent });
}

void DelayEffect::stepGeneration() noexcept
{
    // Constant time at any line length. On wrap-around 0 is skipped, because it marks slots that
    // were never written.
    if (++generation == 0)
        generation = 1;
    writtenInGeneration = 0;
}

void DelayEffect::clearLines() noexcept
{
    stepGeneration();
    // Read again here, so all requests made up to now are met by this one clear.
    clearSeen = clearRequests.load (std::memory_order_acquire);
    writePos = 0;
    stage.requestReset();
    silentRun = 0;
    faulted = false;
    flushed = ! params.active;
    // process clears before it compares this count, so a bad setting that arrived before the clear
    // no longer faults the delay.
    badSeen = badSettings.load (std::memory_order_acquire);
    applySettings (true);
}

void DelayEffect::fault() noexcept
{
    // Several checks within one sample can end up here; only the first may step the generation.
    if (faulted)
        return;
    faulted = true;
    stepGeneration();
    silentRun = 0;
    flushed = true;
    stage.requestReset();
}

float DelayEffect::tapValue (double sum) noexcept
{
    const auto v = static_cast<float> (sum);
    // Tested after narrowing, so a finite double sum too large for a float faults as well.
    if (! std::isfinite (v))
    {
        fault();
        return 0.0f;
    }
    return lineSample (v);
}

void DelayEffect::computeWeights (double t) noexcept
{
    lagrangeWeights (t, weights);
    weightsAt = t;
}

void DelayEffect::readTaps (double delaySamples, float& left, float& right) noexcept
{
    const TapPosition at = tapPosition (delaySamples, writePos);
    updateWeights (at.t);
    double sumL = 0.0, sumR = 0.0;
    const bool allWritten = writtenInGeneration >= lineLength;
    for (std::size_t k = 0; k < 6; ++k)
    {
        // One subtraction is enough to wrap: with 96008 slots and first = 96005, k = 4 lands on
        // slot 1.
        const std::size_t slot = at.first + k < lineLength ? at.first + k : at.first + k - lineLength;
        // A slot from an older generation adds nothing and so reads as silence. Once the whole
        // line has been written in this generation, the tag test can be skipped.
        if (allWritten || tags[slot] == generation)
        {
            sumL += weights[k] * static_cast<double> (lineLeft[slot]);
            sumR += weights[k] * static_cast<double> (lineRight[slot]);
        }
    }
    left = tapValue (sumL);
    // A fault on the left drops the lines, so the right reads nothing.
    right = faulted ? 0.0f : tapValue (sumR);
}

DelayEffect::Reads DelayEffect::stepCrossfade() noexcept
{
    // A share of 0 tells processSample to leave out the second read.
    if (crossfadeRemaining == 0)
        return { currentDelay, currentDelay, 0.0f };

    const std::uint32_t length = std::max<std::uint32_t> (1, crossfadeLength);
    // Taken before the state moves on. With a length of 4 the shares are 1/4, 2/4, 3/4 and 1, so
    // the last faded sample already lies fully on toDelay and settling there makes no step.
    const Reads reads { fromDelay, toDelay,
                        static_cast<float> (static_cast<double> (length - crossfadeRemaining + 1) / length) };
    if (--crossfadeRemaining == 0)
    {
        currentDelay = toDelay;
        if (hasPending)
        {
            hasPending = false;
            if (std::fabs (pendingDelay - toDelay) > kSameDelay)
            {
                // The waiting target starts its own full-length fade from the delay just reached,
                // with no settled sample between them.
                fromDelay = toDelay;
                toDelay = pendingDelay;
                crossfadeRemaining = length;
            }
        }
    }
    return reads;
}

void DelayEffect::processSample (float& left, float& right) noexcept
{
    float inL = left;
    float inR = right;
    if (! std::isfinite (inL) || ! std::isfinite (inR))
    {
        // Only the bad channel is silenced, but the fault drops both lines.
        inL = std::isfinite (inL) ? inL : 0.0f;
        inR = std::isfinite (inR) ? inR : 0.0f;
        fault();
    }
    // The finite input goes out first, so every early return below passes the dry signal.
    left = inL;
    right = inR;
    if (faulted)
        return;

    // Advanced before the flushed exit, so the ramps still reach their targets while the lines are
    // idle.
    const float fb = feedbackRamp.advance();
    const float mixPct = mixRamp.advance();
    const float on = activeRamp.advance();
    if (flushed && on <= 0.0f)
        return;

    const Reads reads = stepCrossfade();
    float wetL = 0.0f, wetR = 0.0f;
    readTaps (reads.fromDelay, wetL, wetR);
    if (reads.mix > 0.0f)
    {
        float toL = 0.0f, toR = 0.0f;
        readTaps (reads.toDelay, toL, toR);
        wetL += (toL - wetL) * reads.mix;
        wetR += (toR - wetR) * reads.mix;
    }
    stage.process (&wetL, &wetR, 1);
    // The on ramp scales the input but not the feedback. Switched off, with 35 % feedback, the
    // lines receive wet * 0.35 and the echoes ring out.
    const float writeL = inL * on + wetL * fb * 0.01f;
    const float writeR = inR * on + wetR * fb * 0.01f;
    if (! std::isfinite (wetL) || ! std::isfinite (wetR) || ! std::isfinite (writeL) || ! std::isfinite (writeR))
        fault();
    // Also catches a fault raised inside readTaps. Returning before writeLines keeps non-finite
    // samples out of the lines.
    if (faulted)
        return;

    writeLines (writeL, writeR);
    const OutputMix mix = outputMix (mixPct, on);
    left = mixed (inL, wetL, mix);
    right = mixed (inR, wetR, mix);

    if (params.active || on > 0.0f)
    {
        silentRun = 0;
        return;
    }
    silentRun = nextSilentRun (silentRun, wetL, wetR);
    // During a crossfade the longer of the two delays decides, since both positions are still
    // being read.
    if (silentRunDone (silentRun, std::max (reads.fromDelay, reads.toDelay)))
    {
        stepGeneration();
        silentRun = 0;
        flushed = true;
        stage.requestReset();
        // This sample goes out dry, like the ones that follow it.
        left = inL;
        right = inR;
    }
}

std::uint64_t DelayEffect::nextSilentRun (std::uint64_t run, float wetL, float wetR) noexcept
{
    // Both channels must be quiet; one louder sample starts the count again.
    return std::fabs (wetL) < kQuiet && std::fabs (wetR) < kQuiet ? run + 1 : 0;
}

bool DelayEffect::silentRunDone (std::uint64_t run, double longestDelay) noexcept
{
    // The quiet stretch must span a whole delay plus the six taps, or an echo still in the line
    // would be cut off: a delay of 18000.5 samples needs 18007.
    return static_cast<double> (run) >= std::ceil (longestDelay) + 6.0;
}

void DelayEffect::process (float* left, float* right, std::size_t numSamples) noexcept
{
    if (! prepared || left == nullptr || right == nullptr || numSamples == 0)
        return;

    // Must precede applySettings, which would otherwise start fades that the clear then snaps
    // away.
    if (clearRequests.load (std::memory_order_acquire) != clearSeen)
        clearLines();
    applySettings (false);
    const std::uint64_t bad = badSettings.load (std::memory_order_acquire);
    if (bad != badSeen)
    {
        badSeen = bad;
        fault();
    }
    // A live line's first sample would reset the stage first thing: done now, the reset the line
    // clear requested keeps no sample out of a run (the reference loop leaves it to that sample).
    if (! referenceLoop && ! flushed)
        stage.takeResetRequest();
    for (std::size_t i = 0; i < numSamples;)
    {
        const std::size_t done = processRun (left + i, right + i, numSamples - i);
        // Where no run fits, the next samples go one by one before the next try.
        const std::size_t single = done > 0 ? i : std::min (numSamples, i + DriftStage::kMinPassSamples);
        // After a run, single equals the old i, so the loop header just steps i past the run and
        // the body is skipped.
        for (i += done; i < single; ++i)
            processSample (left[i], right[i]);
    }
}

// ---- Chain adapter ----

void DelayEffect::forgetTempo() noexcept
{
    hostBpm = 0.0;
    hasHostTempo = false;
}

void DelayEffect::setHostTempo (double bpm) noexcept
{
    if (! std::isfinite (bpm) || bpm <= 0.0)
        return;
    hostBpm = bpm;
    hasHostTempo = true;
}

void DelayEffect::reset() noexcept
{
    forgetTempo();
    requestClear();
}

bool DelayEffect::prepareToPlay (double newSampleRate, std::size_t newMaxBlock)
{
    // The tempo is forgotten even when prepare then refuses its arguments.
    forgetTempo();
    return prepare (newSampleRate, newMaxBlock);
}

void DelayEffect::releaseResources() noexcept
{
    release();
    forgetTempo();
}

void DelayEffect::applyChainSettings (const DelayChainSettings& s) noexcept
{
    // The time uses the tempo held at this moment; a later setHostTempo has no effect until the
    // settings are applied again.
    const DelayParams raw { static_cast<float> (effectiveDelayTimeMs (s, hasHostTempo, hostBpm)),
                            s.feedback, s.mix, s.active, s.drift, s.rate, s.color };
    // Cleaned before setParams sees them, so a non-finite chain value becomes its default without
    // counting as a bad setting.
    setParams (sanitized (raw));
}

// log(1e-5) / log(0.9) is about 109.3, so 110 repeats and one more at 2 s each, plus 0.02 s, make
// 222.02 s.
double DelayEffect::tailLengthSeconds() noexcept
{
    // Echoes of the strongest feedback (90 %) at the longest time (2 s) falling to 1e-5.
    static const double tail = (std::ceil (std::log (1e-5) / std::log (0.9)) + 1.0) * 2.0 + 0.02;
    return tail;
}
} // namespace tarvelo::dsp
