/*
 * Runs a delay loop and an all-pass phaser side by side on stereo audio and crossfades their
 * outputs. process cuts its input at 16-sample tick boundaries. At each boundary controlTick
 * smooths the settings, moves the LFO and hands new targets to ramps, which render then steps
 * through sample by sample. The tick position outlives a call, so one tick may span two blocks.
 * Nothing is processed until prepare has succeeded, since it sizes the buffers and derives the
 * coefficients that reset and the control code read.
 */
#include "engine/effects/ModulationEffect.h"

#include "engine/MathConstants.h"
#include "engine/effects/ModulationShapes.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// Must equal TickRamp::kTickSamples, so that a ramp lands on its target just as the next tick sets
// a new one. The literal 16.0 in prepare is the same length.
constexpr std::size_t kTick = 16;
// Beats per LFO cycle, indexed by settings.division. Entry 3 is one beat, which at 120 BPM lasts
// 0.5 s and gives 2 Hz.
constexpr std::array<double, 8> kDivisionBeats { 0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0 };
// Offsets in octaves; exp2 turns them into factors from about 0.96 to 1.04, so the stages don't
// all share one corner frequency.
constexpr std::array<float, ModulationChannel::kStages> kStageSpreadExponents { -0.06f, 0.038f, -0.021f, 0.052f, -0.044f, 0.031f };
// One seed per channel, so the random LFO shapes differ between left and right.
constexpr std::array<std::uint32_t, 2> kShapeSeeds { 0x7F4A7C15u, 0xC2B2AE35u };
// Must not be zero, because a xorshift generator stays at zero forever.
constexpr std::uint32_t kNoiseSeed = 0x2545F491u;
constexpr double kLockTolerance = 0.002; // cycles

// Turns NaN, infinities and tiny magnitudes into 0. Used on input, on loop writes and on output,
// it keeps a bad sample from circulating in the ring.
float cleanSample (float x) noexcept
{
    return (std::isfinite (x) && std::abs (x) >= 1e-30f) ? x : 0.0f;
}
} // namespace

bool ModulationEffect::prepare (double newSampleRate, std::size_t newMaxBlock)
{
    prepared = false;
    // The range test is negated so that NaN, which fails both comparisons, is rejected too.
    if (! (newSampleRate >= 8000.0 && newSampleRate <= 768000.0) || newMaxBlock == 0)
        return false;
    sampleRate = newSampleRate;
    maxBlock = newMaxBlock;
    // Room for 52 ms plus 8 guard samples; at 44100 Hz that is 2294 + 8 = 2302. The longest delay
    // asked for is 50 ms.
    fluxLength = std::max<std::size_t> (64, static_cast<std::size_t> (std::ceil (0.052 * sampleRate)) + 8);
    // The averaging window is as long as the centre delay, at most 50 ms, and holds one entry per
    // tick. At 44100 Hz this gives 138 + 2 = 140 entries.
    averageCapacity = static_cast<std::size_t> (std::ceil (sampleRate * 0.05 / 16.0)) + 2;
    try
    {
        // One allocation serves both channels: left uses the first fluxLength samples, right the
        // second.
        fluxBuffer.assign (2 * fluxLength, 0.0f);
        for (auto& channel : channels)
            channel.allocate (averageCapacity);
    }
    catch (const std::exception&)
    {
        fluxBuffer.clear();
        fluxBuffer.shrink_to_fit();
        for (auto& channel : channels)
            channel.releaseStorage();
        fluxLength = averageCapacity = 0;
        return false;
    }

    // Staying 8 samples short of the ring keeps the four-point read inside it after a single wrap
    // of the index.
    maxDelaySamples = static_cast<float> (fluxLength - 8);
    // Centre and half span in octaves of the phaser sweep: about 894 Hz and 2.16 octaves, so full
    // depth runs from 200 to 4000 Hz.
    phaserCentreHz = std::sqrt (800000.0);
    phaserHalfSpan = std::log2 (20.0) / 2.0;
    for (int k = 0; k < ModulationChannel::kStages; ++k)
        stageSpread[k] = std::exp2 (static_cast<double> (kStageSpreadExponents[k]));
    dcCoeff30 = static_cast<float> (std::exp (-2.0 * kPi * 30.0 / sampleRate));
    dcCoeff20 = static_cast<float> (std::exp (-2.0 * kPi * 20.0 / sampleRate));
    // Delay ranges as log2 of milliseconds: flange 0.6 to 10 ms, chorus 5 to 50 ms. Time then
    // moves in equal ratios, and 50 percent chorus is about 15.8 ms.
    flangeBase = static_cast<float> (std::log2 (0.6));
    flangeSpan = static_cast<float> (std::log2 (16.666666666666668));
    chorusBase = static_cast<float> (std::log2 (5.0));
    chorusSpan = static_cast<float> (std::log2 (10.0));
    // Share of the remaining distance covered per tick, for a 20 ms time constant; about 0.0165 at
    // 48 kHz.
    smoothCoeff = static_cast<float> (1.0 - std::exp (-16.0 / (0.02 * sampleRate)));
    morphStep = static_cast<float> (16.0 / (0.01 * sampleRate));
    // 7.5 s is the longest feedback tail, 6 s, times the 1.25 margin in updateTail.
    silentLimit = std::max<std::uint64_t> (1, static_cast<std::uint64_t> (std::ceil (7.5 * sampleRate)));
    prepared = true;
    // Comes last because it reads the bases, spans and silentLimit set above.
    reset();
    return true;
}

void ModulationEffect::reset() noexcept
{
    clearFluxSection();
    clearPhaserSection();
    firstTick = true;
    lfoPhase = 0.0;
    lfoCycle = 0;
    tickPos = 0;
    ppqPending = phaseLocked = false;
    samplesSincePpq = 0;

    // Values jump straight to their targets, so playback after a reset doesn't glide in from old
    // settings.
    setSmoothingTargets();
    for (auto* s : { &rateHz, &depthAmount, &feedbackAmount, &mixAmount, &timeAmount, &driveAmount, &logBase, &logSpan })
        s->value = s->target;
    morph.snap (morphTarget);
    fluxActive = morphTarget < 1.0f;
    phaserActive = morphTarget > 0.0f;
    // The idle section was just cleared above, so controlTick needn't clear it again.
    fluxCleared = ! fluxActive;
    phaserCleared = ! phaserActive;

    // Square roots keep the summed power of dry and wet constant: at 50 percent mix both gains are
    // 0.707.
    dryGain.snap (std::sqrt (1.0f - mixAmount.value));
    wetGain.snap (std::sqrt (mixAmount.value));
    phaserFeedback.snap (feedbackAmount.value);
    const auto gains = fluxGains();
    fluxFeedbackCoeff = gains.feedback;
    noiseOn = std::abs (fluxFeedbackCoeff) >= 0.999f;
    fluxFeedback.snap (gains.feedback);
    driveGain.snap (gains.drive);
    compensation.snap (gains.compensation);

    fluxDelaySeconds = std::exp2 (static_cast<double> (logSpan.value) * timeAmount.value + logBase.value) / 1000.0;
    updateTail();
    // Starts as already silent, so isTailFinished is true until a chunk with signal arrives.
    silentCount = silentLimit;
}

void ModulationEffect::setSettings (const ModulationSettings& newSettings) noexcept
{
    const auto s = newSettings.clamped();
    // Compared before settings is overwritten. Dropping the lock makes the next synced tick jump
    // to the host position, however small the error.
    if (s.sync != settings.sync || s.division != settings.division || s.type != settings.type)
        phaseLocked = false;
    settings = s;
    morphTarget = settings.isPhaser() ? 1.0f : 0.0f;
}

void ModulationEffect::setHostTempo (double bpm) noexcept
{
    // A bad tempo leaves the last good one in use; once a tempo is known, reset doesn't forget it
    // either.
    if (! std::isfinite (bpm) || bpm <= 0.0)
        return;
    if (std::abs (bpm - hostBpm) > 1e-9)
        phaseLocked = false;
    hostBpm = bpm;
    hasHostTempo = true;
}

void ModulationEffect::setTransport (double bpm, double newPpqPosition, bool isPlaying) noexcept
{
    setHostTempo (bpm);
    if (isPlaying != playing)
        phaseLocked = false;
    playing = isPlaying;
    // When stopped, the LFO runs on from its current phase, still at the synced rate.
    if (! playing)
    {
        ppqPending = phaseLocked = false;
        return;
    }
    if (std::isfinite (newPpqPosition))
    {
        ppqPosition = newPpqPosition;
        // process counts samples from this anchor, so lockToHostBeat can work out the beat
        // position between transport calls.
        samplesSincePpq = 0;
        ppqPending = true;
    }
}

bool ModulationEffect::isTailFinished() const noexcept
{
    return ! prepared || silentCount >= tailSamples;
}

void ModulationEffect::process (float* left, float* right, std::size_t n) noexcept
{
    if (! prepared || left == nullptr || right == nullptr || n == 0)
        return;
    for (std::size_t done = 0; done < n;)
    {
        if (tickPos == 0)
            controlTick();
        // Ends a chunk at the tick boundary or the block end. With tickPos 10 and n 20, the chunks
        // are 6 and 14, with a control tick between them.
        const std::size_t chunk = std::min (kTick - tickPos, n - done);
        render (left + done, right + done, chunk);
        tickPos = (tickPos + chunk) % kTick;
        samplesSincePpq += chunk;
        done += chunk;
    }
}

void ModulationEffect::controlTick() noexcept
{
    // A section is wiped once, on the tick after it has fully faded out, so no stale audio returns
    // when it fades back in.
    if (morph.current < 1.0f)
        fluxCleared = false;
    else if (! fluxCleared)
    {
        clearFluxSection();
        fluxCleared = true;
    }
    if (morph.current > 0.0f)
        phaserCleared = false;
    else if (! phaserCleared)
    {
        clearPhaserSection();
        phaserCleared = true;
    }

    smoothSettings();
    double increment = rateHz.value * static_cast<double> (kTick) / sampleRate;
    if (! std::isfinite (increment) || increment < 0.0)
        increment = 0.0;
    // Free rates reach at most 0.1 cycle per tick, so only extreme synced tempos meet this cap. It
    // also lets lockToHostBeat wrap its prediction with one subtraction.
    increment = std::min (increment, 0.25);
    if (! lockToHostBeat (increment))
    {
        lfoPhase += increment;
        if (lfoPhase >= 1.0)
        {
            const double whole = std::floor (lfoPhase);
            lfoPhase -= whole;
            lfoCycle += static_cast<std::uint64_t> (whole);
        }
    }

    // Saved before updateMorph overwrites them. A section that has just become active snaps to its
    // targets, because its ramps stood still while it was off.
    const bool fluxWasActive = fluxActive, phaserWasActive = phaserActive;
    updateMorph();
    dryGain.moveTo (std::sqrt (1.0f - mixAmount.value), firstTick);
    wetGain.moveTo (std::sqrt (mixAmount.value), firstTick);
    phaserFeedback.moveTo (feedbackAmount.value, firstTick);
    if (fluxActive)
        fluxControl (firstTick || ! fluxWasActive);
    if (phaserActive)
        phaserControl (firstTick || ! phaserWasActive);
    // Follows fluxControl, which refreshes the loop gain and delay the tail is computed from.
    updateTail();

    for (auto& channel : channels)
        channel.flushStates();
    firstTick = false;
}

void ModulationEffect::setSmoothingTargets() noexcept
{
    rateHz.target = static_cast<float> (effectiveRateHz());
    depthAmount.target = settings.depth / 100.0f;
    feedbackAmount.target = settings.feedback / 100.0f;
    mixAmount.target = settings.mix / 100.0f;
    timeAmount.target = settings.time / 100.0f;
    driveAmount.target = settings.drive / 100.0f;
    // The range limits are smoothed like the other settings, so switching flange to chorus glides
    // the delay rather than jumping.
    logBase.target = settings.isChorus() ? chorusBase : flangeBase;
    logSpan.target = settings.isChorus() ? chorusSpan : flangeSpan;
}

void ModulationEffect::smoothSettings() noexcept
{
    setSmoothingTargets();
    const float a = firstTick ? 1.0f : smoothCoeff;
    for (auto* s : { &rateHz, &depthAmount, &feedbackAmount, &mixAmount, &timeAmount, &driveAmount, &logBase, &logSpan })
    {
        s->value += (s->target - s->value) * a;
        if (std::abs (s->target - s->value) < 1e-7f)
            s->value = s->target;
    }
}

double ModulationEffect::beats() const noexcept
{
    return kDivisionBeats[static_cast<std::size_t> (settings.division)];
}

double ModulationEffect::effectiveRateHz() const noexcept
{
    if (settings.isSynced() && ! settings.isPhaser() && hasHostTempo)
    {
        // Two beats at 120 BPM give a period of 1 s, hence 1 Hz. Without a usable period the free
        // rate applies.
        const double period = beats() * 60.0 / hostBpm;
        if (std::isfinite (period) && period > 0.0 && std::isfinite (1.0 / period))
            return std::min (0.45 * sampleRate, 1.0 / period);
    }
    return settings.rate;
}

// Locks the LFO to the host's beat position; true when it jumped (the tick's advance is skipped).
bool ModulationEffect::lockToHostBeat (double increment) noexcept
{
    ppqPending = false;
    if (! (hasHostTempo && playing && settings.isSynced() && ! settings.isPhaser()))
        return false;
    // Position in LFO cycles at the end of this tick, where the ramps will arrive. At beat 4, 120
    // BPM, 48 kHz and two beats per cycle it is 4.000667 / 2 = 2.000333: cycle 2, phase 0.000333.
    const double position = ((static_cast<double> (samplesSincePpq) + kTick) * hostBpm / (sampleRate * 60.0) + ppqPosition) / beats();
    // Near 9e15 a double has no fraction left, so there would be no phase to lock to.
    if (! std::isfinite (position) || std::abs (position) >= 9e15)
        return false;
    double fraction = position - std::floor (position);
    if (fraction < 0.0 || fraction > 1.0)
        fraction = 0.0;
    double predicted = lfoPhase + increment;
    if (predicted >= 1.0)
        predicted -= 1.0;
    const double diff = std::abs (fraction - predicted);
    // Distance is taken around the circle: 0.9995 and 0.0005 are 0.001 apart, not 0.999. Errors
    // within the tolerance are left alone to avoid constant small jumps.
    const bool jump = ! phaseLocked || std::min (diff, 1.0 - diff) > kLockTolerance;
    phaseLocked = true;
    if (jump)
    {
        lfoPhase = fraction;
        // Before beat zero the cycle stays at 0 while the phase still follows: position -0.25
        // gives phase 0.75.
        lfoCycle = static_cast<std::uint64_t> (std::max (0.0, std::floor (position)));
    }
    return jump;
}

void ModulationEffect::updateMorph() noexcept
{
    const float m = morph.current;
    const float t = morphTarget;
    const float next = firstTick ? t : (m < t ? std::min (m + morphStep, t) : std::max (m - morphStep, t));
    // A section runs if either end of this tick's ramp needs it, so both render throughout a
    // crossfade.
    fluxActive = m < 1.0f || next < 1.0f;
    phaserActive = m > 0.0f || next > 0.0f;
    morph.moveTo (next, firstTick);
}

ModulationEffect::FluxGains ModulationEffect::fluxGains() const noexcept
{
    const double k = feedbackAmount.value / 0.9;
    const double m = std::min (std::abs (k), 1.0);
    // Full feedback gives 1.02, just above unity, so the loop can sustain itself; half of it gives
    // 0.75 * 0.51 = 0.3825.
    const double coefficient = (m * 0.5 + 0.5) * (m * 1.02);
    // Input gain grows from 1 to about 15.8 at full drive, and the power of -0.6 takes back only
    // part of it, down to about 0.19.
    const double drive = std::exp2 (driveAmount.value * 3.9863137138648375);
    return { static_cast<float> (k < 0.0 ? -coefficient : coefficient), static_cast<float> (drive),
             static_cast<float> (std::pow (drive, -0.6)) };
}

void ModulationEffect::fluxControl (bool snap) noexcept
{
    const double span = logSpan.value, base = logBase.value;
    // Depth is squared for finer control at low settings: 50 percent sweeps a quarter of the full
    // width.
    const double width = 0.5 * span * depthAmount.value * depthAmount.value;
    const double centre = timeAmount.value * span;
    // The centre delay counted in ticks; 15.8 ms at 48 kHz is 47. Longer delays are therefore
    // averaged over more ticks.
    const double window = std::round (std::max (0.001, std::exp2 (centre + base) / 1000.0) / (static_cast<double> (kTick) / sampleRate));
    const auto ticks = static_cast<std::size_t> (std::clamp (window, 1.0, static_cast<double> (averageCapacity)));

    for (std::size_t c = 0; c < channels.size(); ++c)
    {
        const double phase = lfoPhase + (c == 1 && settings.isQuad() ? 0.25 : 0.0);
        // When the quarter-cycle lead passes 1, the right channel is already in the next cycle and
        // must draw that cycle's random value.
        const std::uint64_t cycle = lfoCycle + (phase >= 1.0 ? 1 : 0);
        const double v = modulation::modLfoValue (settings.shape, phase, cycle, kShapeSeeds[c]);
        // A sweep that would leave the range flattens at its limit.
        const double x = std::clamp (centre + v * width, 0.0, span);
        const auto delay = static_cast<float> (std::exp2 (x + base) * sampleRate / 1000.0);
        const float target = channels[c].setFluxDelay (delay, ticks, maxDelaySamples, sampleRate, snap);
        if (c == 0)
            fluxDelaySeconds = target / sampleRate;
    }

    const auto gains = fluxGains();
    fluxFeedbackCoeff = gains.feedback;
    // Reached from about 88.8 percent feedback of either sign.
    noiseOn = std::abs (fluxFeedbackCoeff) >= 0.999f;
    fluxFeedback.moveTo (gains.feedback, snap);
    driveGain.moveTo (gains.drive, snap);
    compensation.moveTo (gains.compensation, snap);
}

// A shaped triangle sweeps the all-passes; the right channel runs a quarter cycle ahead.
void ModulationEffect::phaserControl (bool snap) noexcept
{
    for (std::size_t c = 0; c < channels.size(); ++c)
    {
        double phase = lfoPhase + 0.25 * static_cast<double> (c);
        phase -= std::floor (phase);
        const double tri = 1.0 - 4.0 * std::abs (phase - 0.5);
        // Keeps the ends at -1 and 1 but makes the slope zero there, so the sweep turns round
        // smoothly; 0.5 becomes 0.6875.
        const double shaped = (1.5 - 0.5 * tri * tri) * tri;
        const double centre = phaserCentreHz * std::exp2 (shaped * depthAmount.value * phaserHalfSpan);
        channels[c].setPhaserCentre (centre, stageSpread, sampleRate, snap);
    }
}

void ModulationEffect::updateTail() noexcept
{
    double t = 0.0;
    if (fluxActive)
        t = std::max (0.0, modulation::modFeedbackTailSeconds (fluxFeedbackCoeff, fluxDelaySeconds));
    if (phaserActive)
        t = std::max (t, std::min (std::abs (feedbackAmount.value) / 0.9, 1.0) * 0.3 + 0.1);
    tailSeconds = std::max (t, 0.1);
    const auto samples = static_cast<std::uint64_t> (std::ceil (tailSeconds * 1.25 * sampleRate));
    // silentCount stops at silentLimit, so a larger value here could never be reached and the tail
    // would never finish.
    tailSamples = std::max<std::uint64_t> (1, std::min (samples, silentLimit));
}

void ModulationEffect::clearFluxSection() noexcept
{
    std::fill (fluxBuffer.begin(), fluxBuffer.end(), 0.0f);
    fluxWritePos = 0;
    for (auto& channel : channels)
        channel.clearFlux();
    noiseState = kNoiseSeed;
}

void ModulationEffect::clearPhaserSection() noexcept
{
    for (auto& channel : channels)
        channel.clearPhaser();
}

// A tiny dither that keeps a self-oscillating loop alive.
float ModulationEffect::nextNoise() noexcept
{
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    // The top 24 bits fit a float exactly and map to -1..1 before scaling.
    return (static_cast<float> (noiseState >> 8) * 0x1.0p-23f - 1.0f) * 1e-5f;
}

void ModulationEffect::render (float* left, float* right, std::size_t n) noexcept
{
    float* const io[2] = { left, right };
    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float in[2] = { cleanSample (left[i]), cleanSample (right[i]) };
        // Advanced once per sample, ahead of the channel loop, so both channels get the same
        // gains.
        const float dry = dryGain.next(), wet = wetGain.next(), phaserFb = phaserFeedback.next(), m = morph.next();

        float flux[2] = { 0.0f, 0.0f };
        if (fluxActive)
        {
            const float fb = fluxFeedback.next(), g = driveGain.next(), comp = compensation.next();
            const float noise = noiseOn ? nextNoise() : 0.0f;
            float write[2];
            for (int c = 0; c < 2; ++c)
            {
                // Read before this sample is written. The minimum delay of 3 keeps the newest
                // point read at or before the last written slot.
                const float loop = channels[c].readFluxLoop (fluxBuffer.data() + c * fluxLength, fluxLength, fluxWritePos,
                                                             maxDelaySamples, dcCoeff30);
                // Clipping bounds the loop at 1 even when its gain exceeds unity.
                write[c] = modulation::softClip (in[c] * g + loop * fb + noise);
                flux[c] = modulation::softClip (loop * comp);
            }
            fluxBuffer[fluxWritePos] = cleanSample (write[0]);
            fluxBuffer[fluxLength + fluxWritePos] = cleanSample (write[1]);
            fluxWritePos = fluxWritePos + 1 == fluxLength ? 0 : fluxWritePos + 1;
            // Done after the ring write, so inversion affects the output only and not the
            // feedback.
            if (! settings.isQuad())
                flux[1] = -flux[1];
        }

        for (int c = 0; c < 2; ++c)
        {
            const float phaser = phaserActive ? channels[c].processPhaser (in[c], phaserFb, dcCoeff20) : 0.0f;
            const float out = cleanSample ((phaser * m + flux[c] * (1.0f - m)) * wet + dry * in[c]);
            io[c][i] = out;
            // Input counts as well as output, so a chunk is silent only when both are.
            peak = std::max ({ peak, std::abs (in[c]), std::abs (out) });
        }
    }
    silentCount = peak < 1e-6f ? std::min (silentCount + n, silentLimit) : 0;
}
} // namespace tarvelo::dsp
