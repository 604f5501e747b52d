/*
 * Filters a channel through a four-stage tanh ladder, crossfades it with a second engine, and
 * steps stereo pairs of such filters singly or in batches. For the ladder, new parameters only
 * move targets; each sample then glides the smoothed values, runs two passes and checks the states
 * before the output leaves. A core that fails stays at 0 until resetCore() clears it. prepare()
 * has to succeed before parameters are accepted. The pair and batch functions compute matching
 * channels once and copy the core across.
 */
#include "engine/voice/LadderFilter.h"

#include "engine/voice/FilterMath.h"
#include "engine/voice/LadderCoreLanes.h"
#include "engine/voice/VoiceMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
using filtermath::fastScaledTanh;
using filtermath::flushed;
using voicemath::approach;
} // namespace

bool LadderFilter::prepare (double sampleRate) noexcept
{
    // Cleared first, so a refused rate leaves accepts() and the core refusing work instead of
    // running on old coefficients.
    core.prepared = false;
    if (! std::isfinite (sampleRate) || sampleRate < kMinRateHz || sampleRate > kMaxRateHz)
        return false;
    const auto top = voicemath::cutoffCeiling (sampleRate);
    // A target kept from an earlier rate can lie above the new ceiling. With 18000 Hz kept and a
    // new rate of 8000, whose ceiling is 3600, it falls back to 1000 Hz.
    if (core.cutoffTarget < 20.0 || core.cutoffTarget > top)
        core.cutoffTarget = std::min (1000.0, top);
    core.resonanceTarget = std::clamp (core.resonanceTarget, 0.0, 1.0);
    core.driveTarget = std::clamp (core.driveTarget, -12.0, 36.0);
    core.sampleRate = sampleRate;
    core.oversampledRate = 2.0 * sampleRate;
    // Step per input sample, not per pass, for a 5 ms time constant: at 48000 Hz, 1 - exp(-1/240)
    // is about 0.00416. Resonance and drive use 10 ms.
    core.cutoffSmoothing = 1.0 - std::exp (-1.0 / (0.005 * sampleRate));
    core.resonanceSmoothing = 1.0 - std::exp (-1.0 / (0.01 * sampleRate));
    core.driveSmoothing = core.resonanceSmoothing;
    core.logCutoffTarget = std::log (core.cutoffTarget);
    core.prepared = true;
    // Needs the log target and oversampled rate set above, and sets coefficientsValid for the
    // return value. Filter states and a latched fault stay as they were; reset() clears those.
    snapSmoothing();
    const bool engineReady = engine.prepare (sampleRate);
    vintageStep = 1.0 / voicemath::samplesFor (0.005, sampleRate);
    vintageDriveSmoothing = core.resonanceSmoothing;
    vintagePosition = 0.0;
    vintage = false;
    vintageDriveGain = vintageDriveTarget = 1.0;
    // With the cache dropped, setParameters() cannot take its early return and leave the newly
    // prepared engine without its values.
    vintageDriveCached = false;
    return core.coefficientsValid && engineReady;
}

// Jumps the smoothed values to their targets, coefficients last because they read the new cutoff.
// Feedback follows the square of resonance: 0.5 gives 4.5 x 0.25 = 1.125.
void LadderFilter::snapSmoothing() noexcept
{
    core.logCutoff = core.logCutoffTarget;
    core.cutoff = core.cutoffTarget;
    core.resonance = core.resonanceTarget;
    core.driveDb = core.driveTarget;
    core.feedbackGain = kMaxFeedback * core.resonance * core.resonance;
    core.driveGain = std::pow (10.0, core.driveDb / 20.0);
    core.coefficientsValid = computeCoefficients();
}

bool LadderFilter::computeCoefficients() noexcept
{
    // Cutoff prewarped for the doubled rate; h and f always sum to 1. 1000 Hz at 48000 gives g =
    // tan(pi x 1000 / 96000), about 0.0327, so h is about 0.0317 and f 0.9683. On failure the
    // previous h and f stay in place.
    const auto g = std::tan (kPi * core.cutoff / core.oversampledRate);
    if (! std::isfinite (g) || 1.0 + g <= 0.0)
        return false;
    core.h = g / (1.0 + g);
    core.f = 1.0 / (1.0 + g);
    return true;
}

bool LadderFilter::accepts (double cutoffHz, double resonance, double driveDb) const noexcept
{
    // Nothing is accepted before prepare(), since the cutoff ceiling depends on the rate.
    if (! core.prepared || ! std::isfinite (cutoffHz) || ! std::isfinite (resonance) || ! std::isfinite (driveDb))
        return false;
    return cutoffHz >= 20.0 && cutoffHz <= voicemath::cutoffCeiling (core.sampleRate) && resonance >= 0.0
           && resonance <= 1.0 && driveDb >= -12.0 && driveDb <= 36.0;
}

// All or nothing: one refused value leaves the three targets untouched. While only the core runs
// the engine is not updated, because setVintage() hands it the current targets when it is switched
// on.
bool LadderFilter::setParameters (double cutoffHz, double resonance, double driveDb) noexcept
{
    if (! accepts (cutoffHz, resonance, driveDb))
        return false;
    const bool unchanged = cutoffHz == core.cutoffTarget && resonance == core.resonanceTarget && driveDb == core.driveTarget;
    if (cutoffHz != core.cutoffTarget)
    {
        core.cutoffTarget = cutoffHz;
        core.logCutoffTarget = std::log (cutoffHz);
    }
    core.resonanceTarget = resonance;
    core.driveTarget = driveDb;
    if (isCoreOnly())
        return true;
    const auto& current = engine.getParameters();
    if (unchanged && vintageDriveCached && current.cutoffHz == cutoffHz && current.resonance == resonance)
        return true; // the engine already holds these values
    updateVintageDrive();
    // The drive is not handed over; processVintage() applies it to the input as a gain.
    return engine.setParameters ({ cutoffHz, resonance, 0.0 });
}

void LadderFilter::updateVintageDrive() noexcept
{
    if (vintageDriveCached && lastVintageDriveDb == core.driveTarget)
        return;
    vintageDriveTarget = std::pow (10.0, core.driveTarget / 20.0);
    lastVintageDriveDb = core.driveTarget;
    vintageDriveCached = true;
}

void LadderFilter::setVintage (bool on, bool instant) noexcept
{
    // Repeating the current setting does nothing, unless instant is set, which ends a running fade
    // at once.
    if (on == vintage && ! instant)
        return;
    if (on)
    {
        updateVintageDrive();
        engine.setParameters ({ core.cutoffTarget, core.resonanceTarget, 0.0 });
        // An engine at position 0 has not been stepped, so its old state is cleared and its drive
        // starts at the target. Switched on again during a fade out, it is still sounding and
        // keeps its state.
        if (vintagePosition == 0.0)
        {
            engine.reset();
            vintageDriveGain = vintageDriveTarget;
        }
    }
    else if (vintagePosition == 1.0)
        resetCore();
    vintage = on;
    if (instant)
        vintagePosition = on ? 1.0 : 0.0;
}

// Also called when vintage is switched off from position 1, where the core has stood still and
// would resume from old states. The zeroed h and f are recomputed by snapSmoothing().
void LadderFilter::resetCore() noexcept
{
    core.s1 = core.s2 = core.s3 = core.s4 = 0.0;
    core.h = core.f = core.y = 0.0;
    core.failed = false;
    if (core.prepared)
        snapSmoothing();
}

// Keeps the targets and the vintage setting, and ends a running fade on the side that setting asks
// for.
void LadderFilter::reset() noexcept
{
    resetCore();
    engine.reset();
    vintageDriveGain = vintageDriveTarget;
    vintagePosition = vintage ? 1.0 : 0.0;
}

bool LadderFilter::isCoreReady() const noexcept
{
    return core.prepared && core.coefficientsValid && ! core.failed;
}

bool LadderFilter::isReady() const noexcept
{
    // Only the parts in use have to be healthy: during a fade both count, and with vintage on at
    // position 0 the engine counts already, as the next sample steps it.
    const bool coreNeeded = vintagePosition < 1.0;
    const bool engineNeeded = vintage || vintagePosition > 0.0;
    return (! coreNeeded || isCoreReady()) && (! engineNeeded || engine.isReady());
}

bool LadderFilter::hasSameCore (const LadderFilter& o) const noexcept
{
    // The comparison is exact, so a difference in the last bit means two computations. The
    // smoothed cutoff and the two gains are left out because they follow from fields compared
    // here.
    const auto& a = core;
    const auto& b = o.core;
    return a.s1 == b.s1 && a.s2 == b.s2 && a.s3 == b.s3 && a.s4 == b.s4 && a.y == b.y && a.logCutoff == b.logCutoff
           && a.logCutoffTarget == b.logCutoffTarget && a.resonance == b.resonance
           && a.resonanceTarget == b.resonanceTarget && a.driveDb == b.driveDb && a.driveTarget == b.driveTarget
           && a.h == b.h && a.f == b.f && a.failed == b.failed && a.coefficientsValid == b.coefficientsValid;
}

bool LadderFilter::advanceSmoothing() noexcept
{
    // The glide runs on the logarithm, so it covers equal ratios: halfway from 100 to 10000 Hz is
    // 1000 Hz. On arrival the target itself is used, as exp of a log may round differently.
    if (approach (core.logCutoff, core.logCutoffTarget, core.cutoffSmoothing))
    {
        core.cutoff = core.logCutoff == core.logCutoffTarget ? core.cutoffTarget : std::exp (core.logCutoff);
        if (! computeCoefficients())
            return false;
    }
    if (approach (core.resonance, core.resonanceTarget, core.resonanceSmoothing))
    {
        // A non-finite resonance gives no feedback rather than spreading into the loop.
        const auto r = std::isfinite (core.resonance) ? std::clamp (core.resonance, 0.0, 1.0) : 0.0;
        core.feedbackGain = kMaxFeedback * r * r;
    }
    if (approach (core.driveDb, core.driveTarget, core.driveSmoothing))
        core.driveGain = std::isfinite (core.driveDb) ? std::pow (10.0, std::clamp (core.driveDb, -12.0, 36.0) / 20.0) : 1.0;
    return true;
}

double LadderFilter::latchFault() noexcept
{
    core.s1 = core.s2 = core.s3 = core.s4 = 0.0;
    core.h = core.f = core.y = 0.0;
    // This flag alone keeps isCoreReady() false; prepared and coefficientsValid are left alone, so
    // resetCore() can bring the core back.
    core.failed = true;
    return 0.0;
}

// One step at the doubled rate. Each stage mixes its saturated input, weighted h, with its state,
// weighted f, and feeds the next. The feedback reads y from the pass before, so the loop is one
// pass late and needs no solving.
template <bool exactTanh>
double LadderFilter::pass (double x) noexcept
{
    const auto saturate = [] (double v, double h) { return exactTanh ? std::tanh (v) * h : fastScaledTanh (v, h); };
    auto& c = core;
    const auto u1 = saturate (c.driveGain * x - c.feedbackGain * c.y, c.h) + c.f * c.s1;
    // The state moves to twice the stage output minus its old value: from 0, an output of 0.003
    // leaves 0.006. Flushing lets a fading tail end at exact zero.
    c.s1 = flushed (2.0 * u1 - c.s1);
    const auto u2 = saturate (u1, c.h) + c.f * c.s2;
    c.s2 = flushed (2.0 * u2 - c.s2);
    const auto u3 = saturate (u2, c.h) + c.f * c.s3;
    c.s3 = flushed (2.0 * u3 - c.s3);
    const auto u4 = saturate (u3, c.h) + c.f * c.s4;
    c.s4 = flushed (2.0 * u4 - c.s4);
    c.y = flushed (u4);
    return c.y;
}

bool LadderFilter::beginCoreSample (double x) noexcept
{
    // The order matters: a core that is not ready, or a non-finite input, is caught before the
    // smoothing moves. Either one latches the fault.
    if (isCoreReady() && std::isfinite (x) && advanceSmoothing())
        return true;
    latchFault();
    return false;
}

double LadderFilter::finishCoreSample (double out) noexcept
{
    // A magnitude of exactly 16 still passes. The states are checked as well as the output, so a
    // runaway is caught before the next sample builds on it.
    const auto valid = [] (double v) { return std::isfinite (v) && std::abs (v) <= kMaxMagnitude; };
    if (! valid (out) || ! valid (core.y) || ! valid (core.s1) || ! valid (core.s2) || ! valid (core.s3) || ! valid (core.s4))
        return latchFault();
    return flushed (out);
}

double LadderFilter::processCore (double x) noexcept
{
    if (! beginCoreSample (x))
        return 0.0;
    double out = 0.0;
    // Both calls take the same x and the sum is symmetric, so their evaluation order does not
    // change the result.
    if (referenceKernel)
        out = (pass<true> (x) + pass<true> (x)) * 0.5;
    else
        out = (pass<false> (x) + pass<false> (x)) * 0.5;
    return finishCoreSample (out);
}

double LadderFilter::vintageInput (double driveGain, double x) noexcept
{
    // Shaping starts above gain 1 and is full at 4. Gain 2.5 gives 0.5, so an x of 0.4 makes v = 1
    // and the result halfway between 1 and tanh(1), about 0.881. An infinite v comes out as NaN.
    const auto shape = std::clamp ((driveGain - 1.0) / 3.0, 0.0, 1.0);
    const auto v = driveGain * x;
    return (shape != 0.0 || ! std::isfinite (v)) ? v + (std::tanh (v) - v) * shape : v;
}

double LadderFilter::processVintage (double x) noexcept
{
    // Smooths the linear gain, where the core smooths its drive in dB.
    vintageDriveGain += (vintageDriveTarget - vintageDriveGain) * vintageDriveSmoothing;
    return engine.processSample (vintageInput (vintageDriveGain, x));
}

double LadderFilter::processSample (double x) noexcept
{
    if (isCoreOnly())
        return processCore (x);
    // The position moves before it is used, so the first sample after a switch is already one step
    // into the fade.
    vintagePosition = std::clamp (vintagePosition + (vintage ? vintageStep : -vintageStep), 0.0, 1.0);
    const auto c = smoothStep (vintagePosition);
    // A side with no weight is not stepped at all. At position 0.25 the smoothstep gives 0.156, so
    // the core still carries 0.844 of the output.
    const auto d = c < 1.0 ? processCore (x) : 0.0;
    const auto e = c > 0.0 ? processVintage (x) : 0.0;
    return (1.0 - c) * d + c * e;
}

void processVintageRun (LadderRun& run) noexcept
{
    // Assumes success; stepVintageRun() overwrites it with the failing sample.
    run.failsAt = run.samples;
    for (std::size_t s = 0; s < run.samples; ++s)
        if (! stepVintageRun (run, s))
            return;
}

bool stepVintageRun (LadderRun& run, std::size_t s) noexcept
{
    auto& filter = *run.filter;
    // The parameters the sample before set, set again, change nothing.
    const bool same = s > 0 && run.cutoffHz[s] == run.cutoffHz[s - 1];
    // Sample 0 has no predecessor, so it always sets its parameters. With vintage off the run
    // fails before any parameter is touched.
    const bool set = filter.isVintage() && (same || filter.setParameters (run.cutoffHz[s], run.resonance, run.driveDb));
    const auto y = set ? filter.processSample (run.input[s]) : 0.0;
    if (! set || ! filter.isReady() || ! std::isfinite (y))
    {
        std::fill (run.output + s, run.output + run.samples, 0.0);
        run.failsAt = s;
        return false;
    }
    run.output[s] = y;
    return true;
}

bool processLadderPair (LadderFilter& left, LadderFilter& right, double inLeft, double inRight, double& outLeft,
                        double& outRight) noexcept
{
    if (left.isCoreOnly() && right.isCoreOnly())
    {
        if (! left.isCoreReady() || ! right.isCoreReady())
            return false;
        // The cores are compared before either one steps. A NaN input never equals itself, so it
        // takes the separate route and faults there.
        if (inLeft == inRight && left.hasSameCore (right))
        {
            outLeft = outRight = left.processCore (inLeft);
            right.copyCoreFrom (left);
            return left.isCoreReady();
        }
        outLeft = left.processCore (inLeft);
        outRight = right.processCore (inRight);
        if (left.isCoreReady() && right.isCoreReady())
            return true;
        left.latchFault(); // both channels are cleared together
        right.latchFault();
        outLeft = outRight = 0.0;
        return false;
    }
    // Once either channel has vintage on or fading, both run on their own, even with equal inputs.
    outLeft = left.processSample (inLeft);
    outRight = right.processSample (inRight);
    return left.isReady() && right.isReady() && std::isfinite (outLeft) && std::isfinite (outRight);
}

namespace
{
bool isLanePair (const LadderFilter& left, const LadderFilter& right) noexcept
{
    // Filters that ask for the library tanh stay out of the lanes and go through processCore(),
    // which honours the setting.
    return left.isCoreOnly() && right.isCoreOnly() && ! left.usesReferenceKernel() && ! right.usesReferenceKernel();
}

// A pair whose channel failed is cleared on both channels, as processLadderPair does.
bool settlePair (LadderFilter& left, LadderFilter& right, double& outLeft, double& outRight) noexcept
{
    if (left.isCoreReady() && right.isCoreReady())
        return true;
    left.latchFault();
    right.latchFault();
    outLeft = outRight = 0.0;
    return false;
}
} // namespace

bool processLadderBatch (LadderFilter* const* left, LadderFilter* const* right, const double* inLeft,
                         const double* inRight, double* outLeft, double* outRight, std::uint32_t count) noexcept
{
    if (left == nullptr || right == nullptr || inLeft == nullptr || inRight == nullptr || outLeft == nullptr || outRight == nullptr)
        return false;
    bool ok = true;
    LadderCoreLanes lanes;
    std::array<std::uint32_t, LadderCoreLanes::kMaxPairs> queued {};
    std::array<bool, LadderCoreLanes::kMaxPairs> shared {};
    std::size_t queuedCount = 0;
    // Outputs and cores of queued pairs are final only after this runs, possibly later than pairs
    // further on that went through processLadderPair(). One filter must therefore not stand in two
    // pairs of a batch.
    const auto runQueued = [&] {
        lanes.run();
        for (std::size_t q = 0; q < queuedCount; ++q)
        {
            const auto i = queued[q];
            if (shared[q])
            {
                // One lane served both channels, as processLadderPair computes identical cores once.
                outRight[i] = outLeft[i];
                right[i]->copyCoreFrom (*left[i]);
            }
            // The call stands before && so that each pair is settled even after an earlier one
            // failed.
            ok = settlePair (*left[i], *right[i], outLeft[i], outRight[i]) && ok;
        }
        queuedCount = 0;
    };
    for (std::uint32_t i = 0; i < count; ++i)
    {
        auto& l = *left[i];
        auto& r = *right[i];
        if (! isLanePair (l, r) || ! l.isCoreReady() || ! r.isCoreReady())
        {
            ok = processLadderPair (l, r, inLeft[i], inRight[i], outLeft[i], outRight[i]) && ok;
            continue;
        }
        if (queuedCount == queued.size())
            runQueued();
        // Decided now, while both cores still hold their states from before this sample.
        shared[queuedCount] = inLeft[i] == inRight[i] && l.hasSameCore (r);
        queued[queuedCount++] = i;
        outLeft[i] = outRight[i] = 0.0;
        lanes.add (l, inLeft[i], &outLeft[i]);
        if (! shared[queuedCount - 1])
            lanes.add (r, inRight[i], &outRight[i]);
    }
    // Steps the last, partly filled queue. A count of 0 queues nothing and returns true.
    runQueued();
    return ok;
}
} // namespace tarvelo::dsp
