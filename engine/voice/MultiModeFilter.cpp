/*
 * Filters one stereo sample per call: process limits the input, moves the smoothed values one
 * step, applies the drive and runs both channels through the slot of the current mode.
 * setParameters only stores clamped values and their targets; the smoothers and a fade into the
 * second slot carry them into the sound. prepare must have accepted a rate before process filters
 * at all. reset clears both slots and jumps to the targets, so parameters set just before it act
 * at once.
 */
#include "engine/voice/MultiModeFilter.h"

#include "engine/voice/FilterMath.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr double kInputLimit = 16.0;
constexpr double kFlush = 1e-24;
constexpr double kSnap = 1e-10;
constexpr double kMaxCutoffRatio = 0.45;
constexpr double kMinCutoffHz = 20.0;
constexpr double kMaxDriveDb = 12.0;

constexpr double kButterworthQ = 0.7071067811865476;
constexpr double kMaxQ = 4.0;
constexpr double kNotchMinQ = 0.5;
constexpr double kNotchQRange = 3.5;
// Fourth-order Butterworth pair; the resonance lifts the second section only.
constexpr double kPairFirstQ = 0.541196100146197;
constexpr double kPairSecondQ = 1.3065629648763766;
constexpr double kPairSecondQRange = 2.6934370351236234;

enum class Response
{
    LowPass,
    HighPass,
    BandPass,
    Notch
};

struct ModeShape
{
    Response response;
    bool twoSections;
};

// Indexed by mode; the one-pole modes 0 and 3 do not use a section.
constexpr std::array<ModeShape, 10> kModeShapes { {
    { Response::LowPass, false }, { Response::LowPass, false }, { Response::LowPass, true },
    { Response::HighPass, false }, { Response::HighPass, false }, { Response::HighPass, true },
    { Response::BandPass, false }, { Response::BandPass, true },
    { Response::Notch, false }, { Response::Notch, true },
} };

double finiteOr (double value, double fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

double driveAmount (double driveDb) noexcept
{
    // 0 dB gives 0, 6 dB about 0.498 and 12 dB about 1.49.
    return 0.5 * (std::pow (10.0, driveDb / 20.0) - 1.0);
}

bool isOnePole (std::int32_t mode) noexcept
{
    return mode == static_cast<std::int32_t> (MultiModeFilterMode::LowPass6)
           || mode == static_cast<std::int32_t> (MultiModeFilterMode::HighPass6);
}

void smoothTowards (double& value, double target, double coefficient) noexcept
{
    if (value == target)
        return;
    value += (target - value) * coefficient;
    // Without the snap the value would only creep towards its target. With it the early return
    // above takes over, and a drive fading to 0 becomes exactly 0, which lets process skip the
    // tanh.
    if (std::fabs (target - value) <= std::max (std::fabs (target), 1.0) * kSnap)
        value = target;
}

// Trapezoidal state-variable section with damping k = 1 / Q.
double section (double x, double g, double k, double& s1, double& s2, Response response) noexcept
{
    // h solves the feedback loop for the current sample, so bp and lp need no delayed output. The
    // input equals high-pass + k * bp + lp, which is why the high-pass and the notch are found by
    // subtraction.
    const double h = 1.0 / (1.0 + g * (g + k));
    const double bp = h * (s1 + g * (x - s2));
    s1 = filtermath::flushed (2.0 * bp - s1, kFlush);
    const double lp = s2 + g * bp;
    s2 = filtermath::flushed (2.0 * lp - s2, kFlush);
    switch (response)
    {
        case Response::LowPass:  return lp;
        case Response::HighPass: return x - k * bp - lp;
        case Response::BandPass: return k * bp;
        case Response::Notch:    return x - k * bp;
    }
    return lp;
}
} // namespace

std::array<double, 2> MultiModeFilter::sectionQ (std::int32_t mode, double resonance) noexcept
{
    const double r2 = resonance * resonance;
    switch (static_cast<MultiModeFilterMode> (mode))
    {
        case MultiModeFilterMode::LowPass24:
        case MultiModeFilterMode::HighPass24:
            return { kPairFirstQ, kPairSecondQ + kPairSecondQRange * r2 };
        case MultiModeFilterMode::Notch2:
        case MultiModeFilterMode::Notch4:
            return { kNotchMinQ + kNotchQRange * r2, kNotchMinQ + kNotchQRange * r2 };
        case MultiModeFilterMode::LowPass12:
        case MultiModeFilterMode::HighPass12:
        case MultiModeFilterMode::BandPass2:
        case MultiModeFilterMode::BandPass4:
        {
            // Squaring keeps the rise gentle at low settings: a resonance of 0.5 adds a quarter of
            // the range, giving a Q of about 1.53.
            const double q = kButterworthQ + (kMaxQ - kButterworthQ) * r2;
            return { q, q };
        }
        case MultiModeFilterMode::LowPass6:
        case MultiModeFilterMode::HighPass6:
            break;
    }
    // One-pole modes have no Q. These zeros must not reach the 1 / q in filterChannel, which
    // therefore tests isOnePole first.
    return { 0.0, 0.0 };
}

MultiModeParameters MultiModeFilter::sanitize (const MultiModeParameters& p) const noexcept
{
    MultiModeParameters s;
    // The cap keeps the tangent taken of the cutoff away from its pole at half the rate: 21600 Hz
    // at a rate of 48000 Hz gives tan (0.45 pi), about 6.3.
    s.cutoffHz = std::max (std::min (finiteOr (p.cutoffHz, 1000.0), kMaxCutoffRatio * sampleRate), kMinCutoffHz);
    s.resonance = std::clamp (finiteOr (p.resonance, 0.0), 0.0, 1.0);
    s.driveDb = std::clamp (finiteOr (p.driveDb, 0.0), 0.0, kMaxDriveDb);
    // The clamped mode is a valid index into kModeShapes, which filterChannel relies on.
    s.mode = std::clamp (p.mode, 0, static_cast<std::int32_t> (kModeShapes.size()) - 1);
    return s;
}

bool MultiModeFilter::prepare (double sampleRateHz) noexcept
{
    if (! std::isfinite (sampleRateHz) || sampleRateHz < kMinRateHz || sampleRateHz > kMaxRateHz)
    {
        prepared = 0;
        return false;
    }
    sampleRate = sampleRateHz;
    // At 48000 Hz this is 1 - exp (-1 / 96), so each sample covers about 0.0104 of the remaining
    // distance; the crossfade length below comes to 240 samples.
    smoothing = 1.0 - std::exp (-1.0 / (0.002 * sampleRate));
    crossfadeLength = std::max<std::uint32_t> (1, static_cast<std::uint32_t> (std::lround (0.005 * sampleRate)));
    // The stored parameters are clamped again because a lower rate lowers the cutoff cap. Both
    // targets are computed unconditionally, as setParameters skips them for unchanged values.
    parameters = sanitize (parameters);
    targetG = std::tan (kPi * parameters.cutoffHz / sampleRate);
    targetDrive = driveAmount (parameters.driveDb);
    prepared = 1;
    reset();
    return true;
}

void MultiModeFilter::setParameters (const MultiModeParameters& p) noexcept
{
    const MultiModeParameters s = sanitize (p);
    if (s.cutoffHz != parameters.cutoffHz)
        targetG = std::tan (kPi * s.cutoffHz / sampleRate);
    if (s.driveDb != parameters.driveDb)
        targetDrive = driveAmount (s.driveDb);
    parameters = s;
}

void MultiModeFilter::clearSlots() noexcept
{
    // Both slots take the requested mode, so the next sample does not start a crossfade.
    for (auto& slot : slots)
        slot = { {}, parameters.mode };
}

void MultiModeFilter::snapSmoothers() noexcept
{
    smoothedG = targetG;
    smoothedResonance = parameters.resonance;
    smoothedDrive = targetDrive;
}

void MultiModeFilter::reset() noexcept
{
    clearSlots();
    snapSmoothers();
    currentSlot = 0;
    crossfadeCount = 0;
    crossfading = 0;
}

void MultiModeFilter::advanceSmoothers() noexcept
{
    smoothTowards (smoothedG, targetG, smoothing);
    smoothTowards (smoothedResonance, parameters.resonance, smoothing);
    smoothTowards (smoothedDrive, targetDrive, smoothing);
}

double MultiModeFilter::filterChannel (Slot& slot, std::size_t channel, double x) const noexcept
{
    auto& s = slot.state[channel];
    const double g = smoothedG;
    double y = 0.0;
    if (isOnePole (slot.mode))
    {
        const double v = (x - s[0]) * (g / (1.0 + g));
        const double lp = s[0] + v;
        s[0] = filtermath::flushed (lp + v, kFlush);
        y = slot.mode == static_cast<std::int32_t> (MultiModeFilterMode::LowPass6) ? lp : x - lp;
    }
    else
    {
        const auto& shape = kModeShapes[static_cast<std::size_t> (slot.mode)];
        const auto q = sectionQ (slot.mode, smoothedResonance);
        y = section (x, g, 1.0 / q[0], s[0], s[1], shape.response);
        if (shape.twoSections)
            y = section (y, g, 1.0 / q[1], s[2], s[3], shape.response);
    }
    // Clearing this channel's state in this slot keeps a NaN or infinity from feeding back into
    // later samples.
    if (! std::isfinite (y))
    {
        s = {};
        return 0.0;
    }
    return filtermath::flushed (y, kFlush);
}

void MultiModeFilter::process (double& left, double& right) noexcept
{
    left = std::clamp (finiteOr (left, 0.0), -kInputLimit, kInputLimit);
    right = std::clamp (finiteOr (right, 0.0), -kInputLimit, kInputLimit);
    if (prepared == 0)
        return;

    advanceSmoothers();
    // At 0 the formula would divide by 0. Above it small inputs keep unit gain and large ones
    // level off at 1 / d, about 0.67 at 12 dB.
    if (smoothedDrive > 0.0)
    {
        left = std::tanh (smoothedDrive * left) / smoothedDrive;
        right = std::tanh (smoothedDrive * right) / smoothedDrive;
    }

    const std::uint32_t otherSlot = 1 - currentSlot;
    // A mode change that arrives during a fade waits until that fade ends. The new slot starts
    // from zero state, unheard at first because its weight begins at 0.
    if (crossfading == 0 && slots[currentSlot].mode != parameters.mode)
    {
        slots[otherSlot] = { {}, parameters.mode };
        crossfading = 1;
        crossfadeCount = 0;
    }

    double outLeft = filterChannel (slots[currentSlot], 0, left);
    double outRight = filterChannel (slots[currentSlot], 1, right);
    if (crossfading != 0)
    {
        const double b = static_cast<double> (crossfadeCount) / crossfadeLength;
        // A quarter of the way in, b = 0.25 gives 2.5 * 0.0625, about 0.156; halfway gives 0.5.
        // Both slots filter the same input, so left and right are overwritten only after the fade.
        const double w = (3.0 - 2.0 * b) * b * b;
        outLeft += (filterChannel (slots[otherSlot], 0, left) - outLeft) * w;
        outRight += (filterChannel (slots[otherSlot], 1, right) - outRight) * w;
        if (++crossfadeCount >= crossfadeLength)
        {
            currentSlot = otherSlot;
            crossfading = 0;
        }
    }
    left = outLeft;
    right = outRight;
}
} // namespace tarvelo::dsp
