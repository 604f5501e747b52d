/*
 * Runs a two-integrator low-pass and band-pass filter at 2, 4 or 8 times the sample rate, many
 * filters at once. For each sample beginSample glides the parameters, refreshes coefficients and
 * limits the input; the resampler raises the rate, SovietCoreLanes steps the core, the resampler
 * comes back down and finishSample checks and mixes the result. runLanes does this for one sample
 * of many filters, runGroup for whole runs with a cutoff per sample. Both put only filters of
 * equal factor in one batch. prepare must succeed first, and a fault silences a filter until reset
 * or another successful prepare.
 */
#include "engine/voice/SovietFilter.h"

#include "engine/voice/FilterMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvelo::dsp
{
namespace
{
using filtermath::flushed;
// Damping at zero resonance, the value of a two-pole Butterworth response.
constexpr double kSqrt2 = 1.41421356237309504880;

// Model constants.
constexpr double kControlMin = 1.5;  // control value of 20 Hz
constexpr double kControlMax = 15.0; // control value of 20000 Hz
// The two scales lie equally far from 1, so on the logarithmic control scale the integrators move
// equal ratios above and below the cutoff.
constexpr double kIntegrator1Scale = 1.018;
constexpr double kIntegrator2Scale = 0.982;
constexpr double kSlewMin = 2200.0;
constexpr double kSlewMax = 22000.0;
// At 1 each integrator gets the same slew figure in both directions; any other value makes its
// slewing asymmetric.
constexpr double kNegativeSlewRatio = 1.0;
constexpr double kInputGain = 0.4;
constexpr double kRailPositive = SovietCoreLanes::kRailPositive;
constexpr double kRailNegative = SovietCoreLanes::kRailNegative;
constexpr double kStateLimit = SovietCoreLanes::kStateLimit;
constexpr double kResonanceLoad = 0.35;

// 115.2, applied to each rail in prepare: the driven input may reach 1.3 x 115.2 = 149.76 upwards
// and -1.18 x 115.2 = -135.936 downwards.
constexpr double kInputHeadroom = 64.0 * 1.8;
// Absolute for targets up to 1 in size and scaled by the target above that, so the tolerance
// follows the spacing of doubles.
constexpr double kSnap = 1e-15;
constexpr double kMinDriveDb = -24.0;
constexpr double kMaxDriveDb = 12.0;

// Share of the remaining distance covered per sample by a one-pole glide with this time constant:
// 5 ms at 48 kHz is 240 samples, giving 1 - exp (-1/240) = 0.00416.
double smoothingCoefficient (double seconds, double sampleRateHz) noexcept
{
    const double exponent = 1.0 / (seconds * sampleRateHz);
    // A zero time or rate makes the exponent infinite, and from 50 on exp (-exponent) is too small
    // to change 1.0; both mean jumping straight to the target.
    if (! std::isfinite (exponent) || exponent >= 50.0)
        return 1.0;
    return 1.0 - std::exp (-exponent);
}

// One smoother step; snaps to the target within tolerance. False when the result is not finite.
bool smoothTowards (double& value, double target, double coefficient, double tolerance) noexcept
{
    if (value != target)
    {
        // With a target of 0 the distance shrinks by the same ratio each step and would linger at
        // tiny values. The snap ends a 5 ms fade from 1 to exactly 0 after about 8,290 samples at
        // 48 kHz.
        value += (target - value) * coefficient;
        if (std::fabs (target - value) <= tolerance)
            value = target;
    }
    return std::isfinite (value);
}

// The clamp keeps the gain between 0.063 (-24 dB) and 3.98 (+12 dB), so it is never zero when
// setDriveGain divides by it. A drive that is not finite counts as 0 dB.
double driveGainOf (double driveDb) noexcept
{
    return std::isfinite (driveDb) ? std::pow (10.0, std::clamp (driveDb, kMinDriveDb, kMaxDriveDb) / 20.0) : 1.0;
}

// The cutoff maps logarithmically onto the control scale 1.5..15 and back.
double controlOf (double hertz) noexcept
{
    // Three decades span the 13.5 units: 632.5 Hz, the geometric middle of 20 and 20000, gives 1.5
    // + 13.5 x 0.5 = 8.25.
    return kControlMin + (kControlMax - kControlMin) * std::clamp (std::log (hertz / 20.0) / std::log (1000.0), 0.0, 1.0);
}

// Inverse of controlOf. A control value pushed off the scale by the integrator factors is held at
// its end: 0.982 x 1.5 = 1.473 still gives 20 Hz.
double hertzOf (double control) noexcept
{
    return 20.0 * std::pow (1000.0, std::clamp ((control - kControlMin) / (kControlMax - kControlMin), 0.0, 1.0));
}

// The slew rises linearly with the control value, hence with the logarithm of the cutoff: control
// 8.25 gives 2200 + 19800 x 0.5 = 12100.
double slewOf (double control) noexcept
{
    const double position = std::clamp ((control - kControlMin) / (kControlMax - kControlMin), 0.0, 1.0);
    return kSlewMin + (kSlewMax - kSlewMin) * position;
}
} // namespace

// Every processing path tests this before stepping a filter, and finishLane tests it again after
// each output to learn whether finishSample faulted.
bool SovietFilter::isReady() const noexcept
{
    return prepared != 0 && coefficientsValid != 0 && faulted == 0;
}

// Depends on the prepared rate, so it is meaningful only once sampleRate is set: at 44100 Hz the
// first term is 19845 Hz.
double SovietFilter::maxCutoffHz() const noexcept
{
    return std::min (0.45 * sampleRate, kMaxCutoffHz);
}

// Clears only the signal history, core and resampler together. Parameters, smoothers and flags
// stay as they are, which lets fault use it without losing the settings.
void SovietFilter::clearState() noexcept
{
    core = {};
    resampler.reset();
}

bool SovietFilter::prepare (double sampleRateHz, std::uint32_t newFactor) noexcept
{
    // Flags and rates are dropped before the arguments are checked, so a refused call leaves the
    // filter not ready instead of running on at its old rate.
    prepared = coefficientsValid = faulted = 0;
    sampleRate = oversampledRate = dt = 0.0;
    clearState();
    if (! std::isfinite (sampleRateHz) || sampleRateHz < kMinRateHz || sampleRateHz > kMaxRateHz
        || ! resampler.setFactor (newFactor))
        return false;

    sampleRate = sampleRateHz;
    oversampledRate = newFactor * sampleRate;
    dt = 1.0 / oversampledRate;

    // Parameters outlive a change of rate, and a lower rate lowers the cutoff ceiling. Clamping
    // here keeps the held values in range, which setParameters relies on when it accepts equal
    // values untested.
    parameters.cutoffHz = std::clamp (parameters.cutoffHz, kMinCutoffHz, maxCutoffHz());
    parameters.resonance = std::clamp (parameters.resonance, 0.0, 1.0);
    parameters.driveDb = std::clamp (parameters.driveDb, kMinDriveDb, kMaxDriveDb);

    // The smoothers advance once per base-rate sample, in beginSample, so their coefficients use
    // sampleRate and not the oversampled rate.
    cutoffSmoothing = smoothingCoefficient (0.005, sampleRate);
    resonanceSmoothing = smoothingCoefficient (0.01, sampleRate);
    driveSmoothing = smoothingCoefficient (0.01, sampleRate);
    modeSmoothing = smoothingCoefficient (0.005, sampleRate);

    // Twice the geometric mean of the rails, 2 x sqrt (1.3 x 1.18) = 2.477. It must be set with
    // the two input limits before snapSmoothers, whose setDriveGain reads all three.
    inputScale = 2.0 * std::sqrt (kRailPositive * kRailNegative);
    inputHigh = kRailPositive * kInputHeadroom;
    inputLow = -kRailNegative * kInputHeadroom;

    targetLogCutoff = std::log (parameters.cutoffHz);
    // Marks the coefficients as not cached; the first beginSample computes them, so the flag below
    // can be set already.
    snapSmoothers();
    coefficientsValid = 1;
    prepared = 1;
    return true;
}

// A pure test that changes nothing. The cutoff limit depends on the rate, so an unprepared filter
// accepts no parameters.
bool SovietFilter::accepts (const SovietParameters& p) const noexcept
{
    // NaN fails every comparison.
    return prepared != 0 && p.cutoffHz >= kMinCutoffHz && p.cutoffHz <= maxCutoffHz() && p.resonance >= 0.0
           && p.resonance <= 1.0 && p.driveDb >= kMinDriveDb && p.driveDb <= kMaxDriveDb;
}

// Moves only the targets; beginSample glides towards them. A refusal leaves the held parameters as
// they were. A faulted filter still takes new values, and reset then starts from them.
bool SovietFilter::setParameters (const SovietParameters& p) noexcept
{
    if (prepared == 0 || ! std::isfinite (p.cutoffHz) || ! std::isfinite (p.resonance) || ! std::isfinite (p.driveDb))
        return false;
    if (p.cutoffHz == parameters.cutoffHz && p.resonance == parameters.resonance && p.driveDb == parameters.driveDb
        && p.bandpass == parameters.bandpass)
        return true; // the values held, which were in range
    if (! accepts (p))
        return false;
    // The logarithm is taken only when the cutoff moves, so changing another parameter costs none.
    if (p.cutoffHz != parameters.cutoffHz)
        targetLogCutoff = std::log (p.cutoffHz);
    parameters = p;
    return true;
}

// Clears a fault and jumps to the held parameters without a glide. An unprepared filter stays not
// ready, since it has no rate to compute with.
void SovietFilter::reset() noexcept
{
    clearState();
    faulted = 0;
    if (prepared == 0)
        return;
    targetLogCutoff = std::log (parameters.cutoffHz);
    snapSmoothers();
    coefficientsValid = 1;
}

// Expects targetLogCutoff to match parameters.cutoffHz already; both callers set it just before.
void SovietFilter::snapSmoothers() noexcept
{
    smoothedLogCutoff = targetLogCutoff;
    // Copied from the parameter instead of taken as exp of the logarithm, which could differ in
    // the last bits.
    cutoff = parameters.cutoffHz;
    smoothedResonance = parameters.resonance;
    smoothedDriveDb = parameters.driveDb;
    setDriveGain (driveGainOf (smoothedDriveDb));
    smoothedBandpass = parameters.bandpass ? 1.0 : 0.0;
    // Forces updateCoefficients to recompute both halves even if cutoff and resonance equal the
    // values last used.
    coefficientsCached = false;
}

// Glides the cutoff in the logarithm, so equal times cover equal musical intervals, and the drive
// in decibels. Returns false when a smoothed value stops being finite, which the callers turn into
// a fault.
bool SovietFilter::advanceSmoothers() noexcept
{
    if (smoothedLogCutoff == targetLogCutoff && smoothedResonance == parameters.resonance
        && smoothedDriveDb == parameters.driveDb && smoothedBandpass == (parameters.bandpass ? 1.0 : 0.0))
        return true; // settled on finite targets: nothing moves
    // The old value is kept so that exp, and pow for the drive below, run only in samples where
    // the smoothed value moved.
    const double logCutoffBefore = smoothedLogCutoff;
    bool finite = smoothTowards (smoothedLogCutoff, targetLogCutoff, cutoffSmoothing, std::max (std::fabs (targetLogCutoff), 1.0) * kSnap);
    if (smoothedLogCutoff != logCutoffBefore)
        cutoff = std::exp (smoothedLogCutoff);

    // The call stands left of && on purpose: the other way round, an earlier failure would skip
    // this smoother's step.
    finite = smoothTowards (smoothedResonance, parameters.resonance, resonanceSmoothing, kSnap) && finite;

    const double driveBefore = smoothedDriveDb;
    finite = smoothTowards (smoothedDriveDb, parameters.driveDb, driveSmoothing, std::max (std::fabs (parameters.driveDb), 1.0) * kSnap) && finite;
    if (smoothedDriveDb != driveBefore)
        setDriveGain (driveGainOf (smoothedDriveDb));

    finite = smoothTowards (smoothedBandpass, parameters.bandpass ? 1.0 : 0.0, modeSmoothing, kSnap) && finite;
    return finite && std::isfinite (cutoff);
}

// Recomputes only the half whose source moved. The result tells the caller whether a loaded lane
// needs its coefficients set again.
bool SovietFilter::updateCoefficients() noexcept
{
    const bool cutoffChanged = ! coefficientsCached || cutoff != coefficientCutoff;
    const bool resonanceChanged = ! coefficientsCached || smoothedResonance != coefficientResonance;
    if (cutoffChanged)
    {
        // Mismatched integrators: their geometric mean sits at the cutoff.
        const double m = controlOf (cutoff);
        // At a cutoff of 632.5 Hz m is 8.25, so the integrators sit at control 8.3985 and 8.1015,
        // about 682.4 and 586.2 Hz, whose geometric mean is 632.5 again.
        coefficients.omega1 = 2.0 * kPi * hertzOf (kIntegrator1Scale * m);
        coefficients.omega2 = 2.0 * kPi * hertzOf (kIntegrator2Scale * m);
        const double slew1 = slewOf (kIntegrator1Scale * m);
        const double slew2 = slewOf (kIntegrator2Scale * m);
        coefficients.setSlews (slew1, kNegativeSlewRatio * slew1, slew2, kNegativeSlewRatio * slew2);
    }
    if (resonanceChanged)
    {
        // Damping turns negative above r = 0.94: the filter then oscillates on its own.
        const double r = std::clamp (smoothedResonance, 0.0, 1.0);
        // Zero up to r = 0.94, then rising to 1 at r = 1. The damping is 1.414 at r = 0, 0.0136 at
        // 0.94, -0.0157 at 0.97 and -0.08 at 1, where the feedback reaches 0.35.
        const double overshoot = std::max (0.0, (r - 0.94) / 0.06);
        coefficients.damping = kSqrt2 * std::pow (1.0 - r, 1.65) - 0.08 * overshoot * overshoot;
        coefficients.resonanceFeedback = kResonanceLoad * r * r;
    }
    coefficientCutoff = cutoff;
    coefficientResonance = smoothedResonance;
    coefficientsCached = true;
    return cutoffChanged || resonanceChanged;
}

// Returns the silent sample so that finishSample can hand it straight on. The cleared state keeps
// bad values from surviving into the next reset.
double SovietFilter::fault() noexcept
{
    clearState();
    faulted = 1;
    return 0.0;
}

void SovietFilter::setDriveGain (double gain) noexcept
{
    // The limits are divided by the gain so that gain times input stays within inputLow..inputHigh
    // at any drive. At +12 dB the gain is 3.98 and the upper limit drops from 149.76 to 37.6.
    drivenLow = inputLow / gain;
    drivenHigh = inputHigh / gain;
    shapeGain = kInputGain * gain / inputScale; // soft clip to +-inputScale, onset moved by the drive
}

// The per-sample preparation ahead of the resampler. On false the caller must fault the filter; x
// and changed are then not to be used.
bool SovietFilter::beginSample (double& x, bool& changed) noexcept
{
    const double gainBefore = shapeGain;
    // Tested before the clamp below, which would turn an infinite input into a finite limit. The
    // smoothers come first too, since a moving drive shifts those limits.
    if (! std::isfinite (x) || ! advanceSmoothers())
        return false;
    changed = updateCoefficients() || shapeGain != gainBefore;
    x = flushed (std::clamp (x, drivenLow, drivenHigh));
    return true;
}

// The states and the mix weight arrive in `at` because runGroup finishes a stretch late, when the
// filter's own values belong to a later sample.
double SovietFilter::finishSample (double lowpass, double bandpass, const SovietRunRows::Sample& at) noexcept
{
    const double lp = flushed (lowpass);
    // Without the band-pass output, which weighs 0, the mix gives lp, as it would. That output, made
    // of the core's outputs within its rails, is finite and inside the bound: at most the rail times
    // the down-sampling stages' gains, 1.3 x 1.875 x 1.578^2 = 6.1 at factor 8.
    const double bp = at.lowpassOnly ? lp : flushed (bandpass);
    const bool valid = std::isfinite (lp) && std::isfinite (bp) && std::isfinite (at.s1) && std::isfinite (at.s2)
                       && std::fabs (lp) <= kOutputBound && std::fabs (bp) <= kOutputBound
                       && std::fabs (at.s1) <= kStateLimit && std::fabs (at.s2) <= kStateLimit;
    if (! valid)
        return fault();
    // A linear crossfade: low-pass 0.8, band-pass 0.4 and weight 0.25 give 0.8 - 0.4 x 0.25 = 0.7.
    return lp + (bp - lp) * at.bandpass;
}

void SovietFilter::runLanes (SovietFilter* const* filters, const double* inputs, double* outputs, std::size_t count) noexcept
{
    constexpr std::size_t kLanes = SovietCoreLanes::kMaxLanes;
    constexpr std::size_t kFactor = SovietResampler::kMaxFactor;
    static_assert (kLanes <= SovietResampler::kMaxTogether && kFactor == SovietCoreLanes::kMaxSteps
                   && SovietResampler::kChannels == 2);
    // Filters that are not ready or fault in beginSample are skipped below and keep this zero.
    std::fill (outputs, outputs + count, 0.0);

    // One pass per factor, since a run of the core takes the same number of steps in all lanes.
    for (const std::uint32_t factor : { 2u, 4u, 8u })
    {
        SovietCoreLanes lanes;
        SovietFilter* active[kLanes];
        SovietResampler* resamplers[kLanes];
        std::size_t slot[kLanes];
        bool lowpassOnly[kLanes];
        double x[kLanes];
        std::size_t n = 0;
        for (std::size_t f = 0; f < count && n < kLanes; ++f)
        {
            SovietFilter& filter = *filters[f];
            // Written before the filter is admitted; a skipped filter leaves n unchanged and the
            // next one overwrites the entry.
            x[n] = inputs[f];
            bool changed = false;
            if (filter.resampler.getFactor() != factor || ! filter.isReady())
                continue;
            if (! filter.beginSample (x[n], changed))
            {
                filter.fault();
                continue;
            }
            // Loaded after beginSample, which may just have recomputed the coefficients and the
            // input gain.
            lanes.load (n, filter.core, filter.coefficients, filter.dt);
            lanes.shapeInput (n, filter.shapeGain, filter.inputScale);
            active[n] = &filter;
            resamplers[n] = &filter.resampler;
            lowpassOnly[n] = filter.smoothedBandpass == 0.0;
            // Skipped filters leave no gap in the lanes, so each lane remembers its caller's
            // index: factors 2, 4, 2, 2 give slots 0, 2, 3 in the pass for factor 2.
            slot[n++] = f;
        }
        if (n == 0)
            continue;
        lanes.setLaneCount (n);
        double oversampled[kLanes][kFactor];
        SovietResampler::upsampleTogether (resamplers, x, oversampled, n);
        double coreOutputs[kLanes][SovietResampler::kChannels][kFactor];
        lanes.run (oversampled, factor, coreOutputs);
        double decimated[kLanes][SovietResampler::kChannels];
        SovietResampler::downsampleTogether (resamplers, coreOutputs, decimated, n, lowpassOnly);
        for (std::size_t l = 0; l < n; ++l)
        {
            auto& filter = *active[l];
            // Must precede finishSample: that reads the new states, and if it faults it clears the
            // core, which a later store would fill again.
            lanes.store (l, filter.core);
            outputs[slot[l]] = filter.finishSample (decimated[l][0], decimated[l][1],
                                                    { filter.core.s1, filter.core.s2, filter.smoothedBandpass, lowpassOnly[l] });
        }
    }
}

// Sorts the runs into groups of equal factor and at most 16 lanes: 20 runs at factor 4 become
// groups of 16 and 4. Afterwards faultsAt holds the first faulted sample, or samples if there was
// none.
void SovietFilter::processRuns (SovietRun* runs, std::size_t count, SovietRunRows& rows) noexcept
{
    constexpr std::size_t kLanes = SovietCoreLanes::kMaxLanes;
    for (std::size_t i = 0; i < count; ++i)
        runs[i].faultsAt = runs[i].samples;
    for (const std::uint32_t factor : { 2u, 4u, 8u })
    {
        SovietRun* group[kLanes];
        std::size_t n = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            if (runs[i].filter->resampler.getFactor() != factor)
                continue;
            group[n++] = &runs[i];
            if (n == kLanes)
            {
                runGroup (group, n, factor, rows);
                n = 0;
            }
        }
        if (n > 0)
            runGroup (group, n, factor, rows);
    }
}

// Rebuilds the lanes from the runs still alive at sample s, closing the gaps of those that ended
// or faulted. It relies on each filter's core being up to date, which runGroup ensures by storing
// every sample.
std::size_t SovietFilter::formLanes (SovietRun* const* group, std::size_t count, std::size_t s, SovietCoreLanes& lanes,
                                     SovietRun** active, SovietResampler** resamplers) noexcept
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto& run = *group[i];
        if (s >= run.samples || run.faultsAt < run.samples)
            continue;
        auto& filter = *run.filter;
        if (! filter.isReady())
        {
            // A filter not ready when its run is reached gives silence to the end, and faultsAt
            // marks it so that later groupings pass it over.
            std::fill (run.output + s, run.output + run.samples, 0.0);
            run.faultsAt = s;
            continue;
        }
        // These coefficients may predate sample s; the beginSample that follows reports any change
        // and runGroup then sets them again.
        lanes.load (n, filter.core, filter.coefficients, filter.dt);
        lanes.shapeInput (n, filter.shapeGain, filter.inputScale);
        active[n] = &run;
        resamplers[n++] = &filter.resampler;
    }
    lanes.setLaneCount (n);
    return n;
}

// Turns the n samples gathered since `from` into output. Returns false if one of them faulted,
// with the rest of the run already silenced.
bool SovietFilter::finishLane (SovietRun& run, SovietRunRows& rows, std::size_t lane, std::size_t from, std::size_t n) noexcept
{
    // Nothing is waiting when a lane must fault on the first sample of a stretch.
    if (n == 0)
        return true;
    auto& filter = *run.filter;
    const auto* samples = rows.samples[lane];
    // One sample that needs the band-pass output makes the whole stretch ask for it; finishSample
    // still ignores it in samples marked lowpassOnly.
    bool bandpass = false;
    for (std::size_t t = 0; t < n; ++t)
        bandpass = bandpass || ! samples[t].lowpassOnly;
    double* const signals[SovietResampler::kChannels] { rows.steps[lane][0], rows.steps[lane][1] };
    filter.resampler.downsampleRun (signals, n, bandpass);
    for (std::size_t t = 0; t < n; ++t)
    {
        run.output[from + t] = filter.finishSample (signals[0][t], signals[1][t], samples[t]);
        if (! filter.isReady())
        {
            // With from = 32 and t = 5, finishSample has put 0 at sample 37, the fill starts at 38
            // and faultsAt becomes 37.
            std::fill (run.output + from + t + 1, run.output + run.samples, 0.0);
            run.faultsAt = from + t;
            return false;
        }
    }
    return true;
}

// runLanes' steps for every sample, the lanes loaded while the group stays the same: only changed
// coefficients and input stages are set again. The core's outputs gather in rows, each lane's
// down-sampled over the stretch at once when the stretch is full, the group changes, or the lane
// must fault. A run that ends or faults changes the group. A fault of an output is found where the
// stretch is finished: the filter has stepped on to there, and the fault clears all it did.
void SovietFilter::runGroup (SovietRun* const* group, std::size_t count, std::uint32_t factor, SovietRunRows& rows) noexcept
{
    constexpr std::size_t kLanes = SovietCoreLanes::kMaxLanes;
    constexpr std::size_t kFactor = SovietResampler::kMaxFactor;
    // Samples whose steps fit one down-sampling run. The copy below writes kFactor steps per
    // sample, so the rows need kFactor - factor steps beyond stretch x factor: 6 more at factor 2.
    const std::size_t stretch = SovietResampler::kMaxRunSteps / factor;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < count; ++i)
        longest = std::max (longest, group[i]->samples);
    SovietCoreLanes lanes;
    SovietRun* active[kLanes];
    SovietResampler* resamplers[kLanes];
    bool pending[kLanes]; // the lane's rows since `from` wait to be finished
    std::size_t n = 0, from = 0;
    bool regroup = true;
    for (std::size_t s = 0; s < longest; ++s)
    {
        // Kept because regroup is cleared below. It is true at s = 0, so the comparison with the
        // sample before never reads index -1.
        const bool formed = regroup;
        if (regroup)
        {
            n = formLanes (group, count, s, lanes, active, resamplers);
            std::fill (pending, pending + n, true);
            from = s;
        }
        regroup = false;
        // No run is left: each has ended, faulted or been silenced by formLanes, so nothing
        // remains to be written.
        if (n == 0)
            return;
        const auto t = s - from;
        double x[kLanes];
        for (std::size_t l = 0; l < n; ++l)
        {
            auto& run = *active[l];
            auto& filter = *run.filter;
            // Only the cutoff varies within a run; the other parameters come from held for every
            // sample.
            SovietParameters p = run.held;
            p.cutoffHz = run.cutoffHz[s];
            // The parameters the sample before set, set again, change nothing.
            const bool same = ! formed && run.cutoffHz[s] == run.cutoffHz[s - 1];
            x[l] = run.input[s];
            bool changed = false;
            if (! (same || filter.setParameters (p)) || ! filter.beginSample (x[l], changed))
            {
                // Earlier samples of this lane are still good and are finished before the fault
                // clears the resampler they need. If one of them proves bad, its earlier faultsAt
                // must stand.
                pending[l] = false;
                regroup = true;
                x[l] = 0.0; // the lane runs on unread until the group is formed again
                if (! finishLane (run, rows, l, from, t))
                    continue; // it faulted before this sample
                filter.fault();
                std::fill (run.output + s, run.output + run.samples, 0.0);
                run.faultsAt = s;
                continue;
            }
            if (changed)
            {
                // Replaces the coefficients but keeps the state in the lane, so a gliding
                // parameter does not force a regrouping.
                lanes.setCoefficients (l, filter.coefficients, filter.dt);
                lanes.shapeInput (l, filter.shapeGain, filter.inputScale);
            }
            rows.samples[l][t].lowpassOnly = filter.smoothedBandpass == 0.0;
            rows.samples[l][t].bandpass = filter.smoothedBandpass;
        }
        double oversampled[kLanes][kFactor];
        SovietResampler::upsampleTogether (resamplers, x, oversampled, n);
        double coreOutputs[kLanes][SovietResampler::kChannels][kFactor];
        lanes.run (oversampled, factor, coreOutputs);
        for (std::size_t l = 0; l < n; ++l)
        {
            auto& run = *active[l];
            // A lane that faulted above has a cleared core; storing would bring its old state
            // back.
            if (! pending[l])
                continue;
            auto& filter = *run.filter;
            // Stored every sample although the lanes keep the state, because finishSample checks
            // each sample's states and the next sample may form a new group from the cores.
            lanes.store (l, filter.core);
            rows.samples[l][t].s1 = filter.core.s1;
            rows.samples[l][t].s2 = filter.core.s2;
            // Every step of the register, of which those past factor are overwritten by the next sample or unread.
            for (std::size_t c = 0; c < SovietResampler::kChannels; ++c)
                std::memcpy (rows.steps[l][c] + t * factor, coreOutputs[l][c], sizeof coreOutputs[l][c]);
            regroup = regroup || s + 1 == run.samples;
        }
        if (! regroup && t + 1 < stretch) // every run ends by longest, and regroups there
            continue;
        // Finishes all waiting lanes together, even if only one run ended or faulted, since the
        // next grouping may give them other lane numbers and so other rows.
        for (std::size_t l = 0; l < n; ++l)
            if (pending[l] && ! finishLane (*active[l], rows, l, from, t + 1))
            {
                pending[l] = false;
                regroup = true;
            }
        // Starts the next stretch with the lanes still loaded; if a regrouping is due, it sets the
        // same value again.
        from = s + 1;
    }
}

// A batch of one through the same path, so it gives 0 for a filter that is not ready or faults.
double SovietFilter::processSample (double x) noexcept
{
    SovietFilter* self = this;
    double output = 0.0;
    runLanes (&self, &x, &output, 1);
    return output;
}

// Steps count stereo pairs by one sample. False means refused arguments, a filter not ready, a bad
// input or a fault during the run.
bool SovietFilter::processStereo (SovietFilter* const* leftFilters, SovietFilter* const* rightFilters,
                                  const double* leftInputs, const double* rightInputs,
                                  double* leftOutputs, double* rightOutputs, std::uint32_t count) noexcept
{
    if (leftOutputs == nullptr || rightOutputs == nullptr || count < 1 || count > kMaxBatchPairs)
        return false;
    // Cleared as soon as the output pointers and count are known to be usable, so each later
    // refusal leaves silence.
    std::fill (leftOutputs, leftOutputs + count, 0.0);
    std::fill (rightOutputs, rightOutputs + count, 0.0);
    if (leftFilters == nullptr || rightFilters == nullptr || leftInputs == nullptr || rightInputs == nullptr)
        return false;
    for (std::uint32_t i = 0; i < count; ++i)
        if (leftFilters[i] == nullptr || rightFilters[i] == nullptr || ! leftFilters[i]->isReady() || ! rightFilters[i]->isReady())
            return false;

    // Inputs are checked before any filter runs, so a bad sample leaves the others untouched.
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Both sides are tested before returning, so a pair with two bad inputs faults both
        // filters. Pairs after the first bad one are not examined.
        const bool leftBad = ! std::isfinite (leftInputs[i]);
        const bool rightBad = ! std::isfinite (rightInputs[i]);
        if (leftBad)
            leftFilters[i]->fault();
        if (rightBad)
            rightFilters[i]->fault();
        if (leftBad || rightBad)
            return false;
    }

    SovietFilter* filters[2 * kMaxBatchPairs];
    double inputs[2 * kMaxBatchPairs], outputs[2 * kMaxBatchPairs];
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Left and right interleave, so pair 3 takes entries 6 and 7, and the loop at the end
        // undoes this.
        filters[2 * i] = leftFilters[i];
        filters[2 * i + 1] = rightFilters[i];
        inputs[2 * i] = leftInputs[i];
        inputs[2 * i + 1] = rightInputs[i];
    }
    runLanes (filters, inputs, outputs, 2 * count);

    bool allReady = true;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        leftOutputs[i] = outputs[2 * i];
        rightOutputs[i] = outputs[2 * i + 1];
        // A filter that faulted in the run has output 0 and makes the result false, while the
        // other filters' outputs are still delivered.
        allReady = allReady && leftFilters[i]->isReady() && rightFilters[i]->isReady();
    }
    return allReady;
}
} // namespace tarvelo::dsp
