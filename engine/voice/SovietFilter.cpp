#include "engine/voice/SovietFilter.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt2 = 1.41421356237309504880;

// Model constants.
constexpr double kControlMin = 1.5;  // control value of 20 Hz
constexpr double kControlMax = 15.0; // control value of 20000 Hz
constexpr double kIntegrator1Scale = 1.018;
constexpr double kIntegrator2Scale = 0.982;
constexpr double kSlewMin = 2200.0;
constexpr double kSlewMax = 22000.0;
constexpr double kNegativeSlewRatio = 1.0;
constexpr double kLeakResistance = 2000.0;
constexpr double kLeak = 1.0 / kLeakResistance; // an integrator loses state / 2000 at its input
constexpr double kInputGain = 0.4;
constexpr double kRailPositive = 1.3;
constexpr double kRailNegative = 1.18;
constexpr double kStateLimit = 4.0;
constexpr double kResonanceLoad = 0.35;

constexpr double kInputHeadroom = 64.0 * 1.8;
constexpr double kSumHeadroom = 1.8;
constexpr double kOutputBound = std::max (4.0 * std::max (kRailPositive, kRailNegative), 2.0 * kStateLimit);
constexpr double kFlush = 1e-30;
constexpr double kSnap = 1e-15;
constexpr double kMinDriveDb = -24.0;
constexpr double kMaxDriveDb = 12.0;

double flushed (double value) noexcept
{
    return std::fabs (value) < kFlush ? 0.0 : value;
}

double smoothingCoefficient (double seconds, double sampleRateHz) noexcept
{
    const double exponent = 1.0 / (seconds * sampleRateHz);
    if (! std::isfinite (exponent) || exponent >= 50.0)
        return 1.0;
    return 1.0 - std::exp (-exponent);
}

// One smoother step; snaps to the target within tolerance. False when the result is not finite.
bool smoothTowards (double& value, double target, double coefficient, double tolerance) noexcept
{
    if (value != target)
    {
        value += (target - value) * coefficient;
        if (std::fabs (target - value) <= tolerance)
            value = target;
    }
    return std::isfinite (value);
}

double driveGainOf (double driveDb) noexcept
{
    return std::isfinite (driveDb) ? std::pow (10.0, std::clamp (driveDb, kMinDriveDb, kMaxDriveDb) / 20.0) : 1.0;
}

// The cutoff maps logarithmically onto the control scale 1.5..15 and back.
double controlOf (double hertz) noexcept
{
    return kControlMin + (kControlMax - kControlMin) * std::clamp (std::log (hertz / 20.0) / std::log (1000.0), 0.0, 1.0);
}

double hertzOf (double control) noexcept
{
    return 20.0 * std::pow (1000.0, std::clamp ((control - kControlMin) / (kControlMax - kControlMin), 0.0, 1.0));
}

double slewOf (double control) noexcept
{
    const double position = std::clamp ((control - kControlMin) / (kControlMax - kControlMin), 0.0, 1.0);
    return kSlewMin + (kSlewMax - kSlewMin) * position;
}
} // namespace

SovietFilter::Rail SovietFilter::makeRail (double positive, double negative) noexcept
{
    return { positive, negative, 1.0 / positive, 1.0 / negative };
}

bool SovietFilter::isReady() const noexcept
{
    return prepared != 0 && coefficientsValid != 0 && faulted == 0;
}

double SovietFilter::maxCutoffHz() const noexcept
{
    return std::min (0.45 * sampleRate, kMaxCutoffHz);
}

void SovietFilter::clearState() noexcept
{
    s1 = s2 = y1 = y2 = 0.0;
    resampler.reset();
}

bool SovietFilter::prepare (double sampleRateHz, std::uint32_t newFactor) noexcept
{
    prepared = coefficientsValid = faulted = 0;
    sampleRate = oversampledRate = dt = 0.0;
    clearState();
    if (! std::isfinite (sampleRateHz) || sampleRateHz < kMinRateHz || sampleRateHz > kMaxRateHz
        || ! resampler.setFactor (newFactor))
        return false;

    sampleRate = sampleRateHz;
    oversampledRate = newFactor * sampleRate;
    dt = 1.0 / oversampledRate;

    parameters.cutoffHz = std::clamp (parameters.cutoffHz, kMinCutoffHz, maxCutoffHz());
    parameters.resonance = std::clamp (parameters.resonance, 0.0, 1.0);
    parameters.driveDb = std::clamp (parameters.driveDb, kMinDriveDb, kMaxDriveDb);

    cutoffSmoothing = smoothingCoefficient (0.005, sampleRate);
    resonanceSmoothing = smoothingCoefficient (0.01, sampleRate);
    driveSmoothing = smoothingCoefficient (0.01, sampleRate);
    modeSmoothing = smoothingCoefficient (0.005, sampleRate);

    inputScale = 2.0 * std::sqrt (kRailPositive * kRailNegative);
    inputHigh = kRailPositive * kInputHeadroom;
    inputLow = -kRailNegative * kInputHeadroom;
    sumRail = makeRail (kRailPositive * kSumHeadroom, kRailNegative * kSumHeadroom);
    outputRail = makeRail (kRailPositive, kRailNegative);
    stateHigh = std::min (2.0 * kRailPositive, kStateLimit);
    stateLow = -std::min (2.0 * kRailNegative, kStateLimit);

    targetLogCutoff = std::log (parameters.cutoffHz);
    snapSmoothers();
    coefficientsValid = 1;
    prepared = 1;
    return true;
}

bool SovietFilter::setParameters (const SovietParameters& p) noexcept
{
    if (prepared == 0 || ! std::isfinite (p.cutoffHz) || ! std::isfinite (p.resonance) || ! std::isfinite (p.driveDb))
        return false;
    if (p.cutoffHz < kMinCutoffHz || p.cutoffHz > maxCutoffHz() || p.resonance < 0.0 || p.resonance > 1.0
        || p.driveDb < kMinDriveDb || p.driveDb > kMaxDriveDb)
        return false;
    if (p.cutoffHz != parameters.cutoffHz)
        targetLogCutoff = std::log (p.cutoffHz);
    parameters = p;
    return true;
}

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

void SovietFilter::snapSmoothers() noexcept
{
    smoothedLogCutoff = targetLogCutoff;
    cutoff = parameters.cutoffHz;
    smoothedResonance = parameters.resonance;
    smoothedDriveDb = parameters.driveDb;
    driveGain = driveGainOf (smoothedDriveDb);
    smoothedBandpass = parameters.bandpass ? 1.0 : 0.0;
    coefficientsCached = false;
}

bool SovietFilter::advanceSmoothers() noexcept
{
    const double logCutoffBefore = smoothedLogCutoff;
    bool finite = smoothTowards (smoothedLogCutoff, targetLogCutoff, cutoffSmoothing, std::max (std::fabs (targetLogCutoff), 1.0) * kSnap);
    if (smoothedLogCutoff != logCutoffBefore)
        cutoff = std::exp (smoothedLogCutoff);

    finite = smoothTowards (smoothedResonance, parameters.resonance, resonanceSmoothing, kSnap) && finite;

    const double driveBefore = smoothedDriveDb;
    finite = smoothTowards (smoothedDriveDb, parameters.driveDb, driveSmoothing, std::max (std::fabs (parameters.driveDb), 1.0) * kSnap) && finite;
    if (smoothedDriveDb != driveBefore)
        driveGain = driveGainOf (smoothedDriveDb);

    finite = smoothTowards (smoothedBandpass, parameters.bandpass ? 1.0 : 0.0, modeSmoothing, kSnap) && finite;
    return finite && std::isfinite (cutoff);
}

void SovietFilter::updateCoefficients() noexcept
{
    const bool cutoffChanged = ! coefficientsCached || cutoff != coefficientCutoff;
    const bool resonanceChanged = ! coefficientsCached || smoothedResonance != coefficientResonance;
    if (cutoffChanged)
    {
        // Mismatched integrators: their geometric mean sits at the cutoff.
        const double m = controlOf (cutoff);
        coefficients.omega1 = 2.0 * kPi * hertzOf (kIntegrator1Scale * m);
        coefficients.omega2 = 2.0 * kPi * hertzOf (kIntegrator2Scale * m);
        coefficients.slew1 = slewOf (kIntegrator1Scale * m);
        coefficients.slew2 = slewOf (kIntegrator2Scale * m);
        coefficients.slew1Negative = kNegativeSlewRatio * coefficients.slew1;
        coefficients.slew2Negative = kNegativeSlewRatio * coefficients.slew2;
        slewRail1 = makeRail (coefficients.slew1, coefficients.slew1Negative);
        slewRail2 = makeRail (coefficients.slew2, coefficients.slew2Negative);
    }
    if (resonanceChanged)
    {
        // Damping turns negative above r = 0.94: the filter then oscillates on its own.
        const double r = std::clamp (smoothedResonance, 0.0, 1.0);
        const double overshoot = std::max (0.0, (r - 0.94) / 0.06);
        coefficients.damping = kSqrt2 * std::pow (1.0 - r, 1.65) - 0.08 * overshoot * overshoot;
        coefficients.resonanceFeedback = kResonanceLoad * r * r;
    }
    coefficientCutoff = cutoff;
    coefficientResonance = smoothedResonance;
    coefficientsCached = true;
}

// One forward-Euler step at the oversampled rate; returns the low-pass output.
double SovietFilter::runCore (double u) noexcept
{
    const auto& c = coefficients;
    const auto integrate = [this] (double& state, double drive, const Rail& slew) noexcept {
        double increment = saturate (drive, slew) * dt;
        if ((state >= stateHigh && increment > 0.0) || (state <= stateLow && increment < 0.0))
            increment = 0.0;
        state = flushed (std::clamp (state + increment, stateLow, stateHigh));
        return saturate (state, outputRail);
    };

    const double loadedDamping = c.damping + c.resonanceFeedback * std::min (std::fabs (u), 1.0);
    const double e = saturate (u - y2 - loadedDamping * y1, sumRail);
    const double o1 = integrate (s1, (e - s1 * kLeak) * c.omega1, slewRail1);
    const double o2 = integrate (s2, (saturate (o1, sumRail) - s2 * kLeak) * c.omega2, slewRail2);
    y1 = flushed (o1);
    y2 = flushed (o2);
    return y2;
}

double SovietFilter::fault() noexcept
{
    clearState();
    faulted = 1;
    return 0.0;
}

double SovietFilter::processSample (double x) noexcept
{
    if (! isReady())
        return 0.0;
    if (! std::isfinite (x) || ! advanceSmoothers())
        return fault();
    updateCoefficients();

    x = flushed (std::clamp (x, inputLow / driveGain, inputHigh / driveGain));
    double oversampled[SovietResampler::kMaxFactor];
    resampler.upsample (x, oversampled);

    // Soft clip to +-inputScale whose onset the drive moves.
    const double shapeGain = kInputGain * driveGain / inputScale;
    double outputs[SovietResampler::kChannels][SovietResampler::kMaxFactor];
    for (std::uint32_t i = 0; i < resampler.getFactor(); ++i)
    {
        const double u = inputScale * coreTanh (shapeGain * oversampled[i]);
        outputs[0][i] = runCore (u);
        outputs[1][i] = y1;
    }
    double decimated[SovietResampler::kChannels];
    resampler.downsample (outputs, decimated);
    const double lp = flushed (decimated[0]);
    const double bp = flushed (decimated[1]);

    const bool valid = std::isfinite (lp) && std::isfinite (bp) && std::isfinite (s1) && std::isfinite (s2)
                       && std::fabs (lp) <= kOutputBound && std::fabs (bp) <= kOutputBound
                       && std::fabs (s1) <= kStateLimit && std::fabs (s2) <= kStateLimit;
    if (! valid)
        return fault();
    return lp + (bp - lp) * smoothedBandpass;
}

bool SovietFilter::processStereo (SovietFilter* const* leftFilters, SovietFilter* const* rightFilters,
                                  const double* leftInputs, const double* rightInputs,
                                  double* leftOutputs, double* rightOutputs, std::uint32_t count) noexcept
{
    if (leftOutputs == nullptr || rightOutputs == nullptr || count < 1 || count > kMaxBatchPairs)
        return false;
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
        const bool leftBad = ! std::isfinite (leftInputs[i]);
        const bool rightBad = ! std::isfinite (rightInputs[i]);
        if (leftBad)
            leftFilters[i]->fault();
        if (rightBad)
            rightFilters[i]->fault();
        if (leftBad || rightBad)
            return false;
    }

    bool allReady = true;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        leftOutputs[i] = leftFilters[i]->processSample (leftInputs[i]);
        rightOutputs[i] = rightFilters[i]->processSample (rightInputs[i]);
        allReady = allReady && leftFilters[i]->isReady() && rightFilters[i]->isReady();
    }
    return allReady;
}
} // namespace tarvelo::dsp
