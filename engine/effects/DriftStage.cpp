/*
 * Runs a stereo signal through a modulated delay line, then the colour filter, and mixes the
 * result with the dry input. Settings become ramp targets at the start of a block; the sample loop
 * then advances the ramps, writes the line, steps the LFOs and reads. While drift and colour rest
 * at zero, a block path can move the line, phases and filter state as the loop would, so either
 * can take the next block. Resets are requested through a counter and carried out by process,
 * which does nothing until prepare has succeeded.
 */
#include "engine/effects/DriftStage.h"

#include "engine/effects/EffectValues.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
using fx::clampOrDefault;
using fx::finiteOrZero;
using fx::flushed;

void DriftStage::setSettings (const DriftSettings& s) noexcept
{
    const DriftSettings defaults;
    settings.drift = clampOrDefault (s.drift, 0.0f, 100.0f, defaults.drift);
    settings.rate = clampOrDefault (s.rate, 15.0f, 100.0f, defaults.rate);
    settings.mix = clampOrDefault (s.mix, 0.0f, 100.0f, defaults.mix);
    settings.spread = clampOrDefault (s.spread, 0.0f, 100.0f, defaults.spread);
    settings.color = clampOrDefault (s.color, 0.0f, 100.0f, defaults.color);
}

// The right-channel offsets are drawn from the seed only during a reset, hence the request.
void DriftStage::setSeed (std::uint64_t newSeed) noexcept
{
    seed = newSeed;
    requestReset();
}

bool DriftStage::prepare (double newSampleRate, std::size_t newMaxBlock)
{
    if (! std::isfinite (newSampleRate) || newSampleRate < 1000.0 || newSampleRate > 768000.0 || newMaxBlock == 0)
        return false;

    // From here a failure leaves the stage unprepared, while arguments rejected above leave an
    // earlier setup running.
    prepared = false;
    lfo.setSampleRate (newSampleRate);
    if (! line.prepare (newSampleRate))
    {
        line.release();
        sampleRate = 0.0;
        maxBlock = 0;
        return false;
    }
    color.setSampleRate (newSampleRate);
    sampleRate = newSampleRate;
    maxBlock = newMaxBlock;

    seenResetCounter = resetCounter.load (std::memory_order_acquire);
    lfo.reset (seed);
    color.reset();

    driftRamp.setLength (LinearRamp::lengthForMs (sampleRate, 50.0));
    activeRamp.setLength (LinearRamp::lengthForMs (sampleRate, 10.0));
    rateRamp.setLength (LinearRamp::lengthForMs (sampleRate, 50.0));
    mixRamp.setLength (LinearRamp::lengthForMs (sampleRate, 20.0));
    spreadRamp.setLength (LinearRamp::lengthForMs (sampleRate, 50.0));
    colorRamp.setLength (LinearRamp::lengthForMs (sampleRate, 50.0));
    snapRamps();

    prepared = true;
    return true;
}

void DriftStage::release() noexcept
{
    line.release();
    sampleRate = 0.0;
    maxBlock = 0;
    prepared = false;
}

// The one list that pairs ramps with targets, so snapping, retargeting and the rest checks agree.
// Stage is a template parameter so that const callers get const ramps. activeRamp is a switch, 0
// or 1, and mix becomes a fraction while the others stay in percent.
template <typename Stage, typename Fn>
void DriftStage::forEachRamp (Stage& stage, Fn&& fn) noexcept
{
    const DriftSettings& s = stage.settings;
    fn (stage.driftRamp, s.drift);
    fn (stage.activeRamp, s.drift > 0.0f ? 1.0f : 0.0f);
    fn (stage.rateRamp, s.rate);
    fn (stage.mixRamp, s.mix / 100.0f);
    fn (stage.spreadRamp, s.spread);
    fn (stage.colorRamp, s.color);
}

void DriftStage::snapRamps() noexcept
{
    forEachRamp (*this, [] (LinearRamp& ramp, float target) { ramp.snap (target); });
}

void DriftStage::retargetRamps() noexcept
{
    forEachRamp (*this, [] (LinearRamp& ramp, float target) { ramp.retarget (target); });
}

// What process would find after its reset check and retargetRamps, which then change nothing.
bool DriftStage::passesSettled() const noexcept
{
    // A pending reset would change the state first, so the answer is no until process has taken
    // it.
    if (! prepared || resetCounter.load (std::memory_order_acquire) != seenResetCounter)
        return false;
    bool onTarget = true;
    forEachRamp (*this, [&onTarget] (const LinearRamp& ramp, float target) {
        onTarget = onTarget && ramp.targetValue() == target;
    });
    return onTarget && restsAtZero() && lfo.gatesShut();
}

bool DriftStage::restsAtZero() const noexcept
{
    bool running = false;
    forEachRamp (*this, [&running] (const LinearRamp& ramp, float) { running = running || ramp.isRunning(); });
    // Mix and spread may rest at any value: without drift and colour the output is the dry signal.
    return ! running && ! (driftRamp.value() > 0.0f) && ! (activeRamp.value() > 0.0f) && colorRamp.value() == 0.0f;
}

void DriftStage::takeResetRequest() noexcept
{
    if (! prepared)
        return;
    // Comparing counts folds several requests into one reset.
    const std::uint64_t requested = resetCounter.load (std::memory_order_acquire);
    if (requested != seenResetCounter)
    {
        seenResetCounter = requested;
        resetState();
    }
}

void DriftStage::resetState() noexcept
{
    lfo.reset (seed);
    line.clear();
    color.reset();
    snapRamps();
}

float DriftStage::readChannel (int channel, const DriftLfoBank::ChannelDelay& d) const noexcept
{
    const float nearRead = line.read (channel, d.nearDelay);
    const auto blend = static_cast<float> (std::clamp (d.blend, 0.0, 1.0));
    // Saves the second read while the gates are shut; otherwise near 0.2, far 0.6 and blend 0.25
    // give 0.3.
    if (blend <= 0.0f)
        return nearRead;
    return nearRead + (line.read (channel, d.farDelay) - nearRead) * blend;
}

// The sample loop below with d, a and k at 0 and every ramp at rest, its steps grouped by the
// state they move.
bool DriftStage::passSettled (float* left, float* right, std::size_t n) noexcept
{
    if (! restsAtZero())
        return false;
    const float a = activeRamp.value();
    // Both refusals come before any sample or state changes, so process can still run its loop on
    // the same block. One rate value serves all n samples because the ramp is at rest.
    if (! lfo.advanceWithoutDrift (rateRamp.value(), n))
        return false;
    constexpr std::size_t kChunk = 64;
    float dryL[kChunk], dryR[kChunk], colourL[kChunk], colourR[kChunk];
    for (std::size_t done = 0; done < n; done += kChunk)
    {
        const auto count = std::min (kChunk, n - done);
        float* l = left + done;
        float* r = right + done;
        for (std::size_t i = 0; i < count; ++i)
        {
            // Dry copies come first, as the buffer is overwritten before the line and the filter
            // take them.
            dryL[i] = finiteOrZero (l[i]);
            dryR[i] = finiteOrZero (r[i]);
            // without drift the reads are the dry samples
            colourL[i] = dryL[i] + (dryL[i] - dryL[i]) * a;
            colourR[i] = dryR[i] + (dryR[i] - dryR[i]) * a;
            // a finite sample stays, another becomes the flushed 0 of its dry value
            l[i] = dryL[i];
            r[i] = dryR[i];
        }
        line.writeBlock (dryL, dryR, count);
        color.runPassing (colourL, colourR, count);
    }
    return true;
}

void DriftStage::process (float* left, float* right, std::size_t n) noexcept
{
    if (! prepared || left == nullptr || right == nullptr || n == 0)
        return;

    // The reset goes first: it snaps the ramps to the current settings, and retargeting then finds
    // nothing to move. The block path comes last because restsAtZero sees motion and values, not
    // new targets.
    takeResetRequest();
    retargetRamps();
    if (! referenceLoop && n >= kMinPassSamples && passSettled (left, right, n))
        return;

    for (std::size_t i = 0; i < n; ++i)
    {
        const float inL = left[i];
        const float inR = right[i];
        const float dryL = finiteOrZero (inL);
        const float dryR = finiteOrZero (inR);

        const float d = driftRamp.advance();
        const float a = activeRamp.advance();
        const float r = rateRamp.advance();
        const float m = mixRamp.advance();
        const float p = spreadRamp.advance();
        const float k = colorRamp.advance();

        // The reads are weighed by a: at 0 they are not taken (and without drift, not placed).
        float vL = dryL;
        float vR = dryR;
        // Written before the read, since a delay of 0 reads this very slot.
        line.write (dryL, dryR);
        // After drift is set to 0, a fades in 10 ms but d in 50, so the LFOs keep stepping for a
        // while with no reads taken.
        if (d > 0.0f || a > 0.0f)
        {
            const DriftLfoBank::Step delays = lfo.step (d, r, p);
            vL = a > 0.0f ? readChannel (0, delays[0]) : dryL;
            vR = a > 0.0f ? readChannel (1, delays[1]) : dryR;
        }
        else
            lfo.stepWithoutDrift (r);
        line.advance();

        float colL = 0.0f;
        float colR = 0.0f;
        color.process (colL, colR, dryL + (vL - dryL) * a, dryR + (vR - dryR) * a, k);
        colL = flushed (colL);
        colR = flushed (colR);

        float outL = dryL;
        float outR = dryR;
        if ((d > 0.0f || k > 0.0f) && m > 0.0f)
        {
            outL = finiteOrZero (colL * m + (1.0f - m) * dryL);
            outR = finiteOrZero (colR * m + (1.0f - m) * dryR);
        }

        // Bypass returns a finite input untouched, without flushing; a non-finite one takes outL
        // or outR, which then hold its zeroed dry value.
        const bool bypass = d <= 0.0f && k <= 0.0f;
        left[i] = bypass && std::isfinite (inL) ? inL : flushed (outL);
        right[i] = bypass && std::isfinite (inR) ? inR : flushed (outR);
    }
}
} // namespace tarvelo::dsp
