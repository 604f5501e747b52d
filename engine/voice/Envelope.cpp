/*
 * Produces an attack, decay, sustain and release level, sample by sample or in blocks, as ramps
 * that each start from the present level. enterStage plans a stage through startRamp, stepStage or
 * stepRamp moves the level along it, and finishRamp enters the next stage. They share remaining,
 * the steps left in the ramp; zero means a held level. setSettings restarts or retimes the running
 * stage when a setting it depends on changes. The two functions at the end plan stages on a local
 * Envelope to report their lengths.
 */
#include "engine/voice/Envelope.h"

#include "engine/voice/LinearSteps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
// Single-precision constants used in double arithmetic: the stage floors depend on their exact values.
constexpr double kSecondsPerMs = static_cast<double> (0.001f);
constexpr float kSustainGlideSeconds = 0.005f;
// The largest 32-bit count. Larger values are cut to it before the conversion, which would
// otherwise be undefined.
constexpr double kMaxSamples = 4294967295.0;
constexpr float kMaxStageSeconds = 10.0f;

// A NaN or an infinity becomes 0, not the nearer limit.
float sanitize (float value, float low, float high) noexcept
{
    return std::isfinite (value) ? std::clamp (value, low, high) : 0.0f;
}

// Compares representations, so 0.0 and -0.0 count as different although == calls them equal.
bool sameBits (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

std::uint32_t saturatingCeil (double value) noexcept
{
    return static_cast<std::uint32_t> (std::min (std::ceil (value), kMaxSamples));
}

double validRate (double sampleRateHz) noexcept
{
    return std::isfinite (sampleRateHz) && sampleRateHz > 0.0 ? sampleRateHz : 48000.0;
}


// Maps curve -1, 0 and 1 to 0.2, 1 and 5; opposite curves give reciprocal values.
double curveExponent (float curve) noexcept
{
    const double c = curve;
    return c >= 0.0 ? 1.0 + 4.0 * c : 1.0 / (1.0 - 4.0 * c);
}

double clampedPosition (double x) noexcept
{
    return std::isfinite (x) ? std::clamp (x, 0.0, 1.0) : 0.0;
}
} // namespace

// A rational curve through (0, 0) and (1, 1) that needs no call to pow. At x = 0.5 a curve of 1
// gives 0.5 / 3, about 0.17, and a curve of -1 gives 0.5 / 0.6, about 0.83. The ends and a zero
// curve return x unchanged, so they stay exact.
double shapeEnvelopeCurve (double x, float curve) noexcept
{
    x = clampedPosition (x);
    curve = sanitize (curve, -1.0f, 1.0f);
    if (curve == 0.0f || x == 0.0 || x == 1.0)
        return x;
    const double e = curveExponent (curve);
    return x / ((1.0 - e) * x + e);
}

EnvelopeSettings sanitizeEnvelopeSettings (EnvelopeSettings s) noexcept
{
    s.attack = sanitize (s.attack, 0.0f, kMaxStageSeconds);
    s.decay = sanitize (s.decay, 0.0f, kMaxStageSeconds);
    s.sustain = sanitize (s.sustain, 0.0f, 1.0f);
    s.release = sanitize (s.release, 0.0f, kMaxStageSeconds);
    s.attackCurve = sanitize (s.attackCurve, -1.0f, 1.0f);
    s.decayCurve = sanitize (s.decayCurve, -1.0f, 1.0f);
    s.releaseCurve = sanitize (s.releaseCurve, -1.0f, 1.0f);
    return s;
}

Envelope::Envelope (const EnvelopeSettings& initial) noexcept
{
    setSettings (initial);
}

// An unusable rate falls back to 48000, and any running note is dropped, since its step counts
// belong to the old rate.
void Envelope::prepare (double sampleRateHz) noexcept
{
    sampleRate = validRate (sampleRateHz);
    reset();
}

void Envelope::reset() noexcept
{
    stage = EnvelopeStage::Idle;
    clearRunState();
}

void Envelope::clearRunState() noexcept
{
    level = target = increment = start = progressStep = progress = lastShaped = 0.0;
    remaining = length = releaseElapsed = 0;
    setStageCurve (0.0f);
    releaseStep = 0;
}

// The level is not cleared, so a note struck again during its release rises from where it is,
// without a jump.
void Envelope::noteOn() noexcept
{
    enterStage (EnvelopeStage::Attack);
}

// An idle envelope stays idle. A second call during the release starts a new release from the
// present level.
void Envelope::noteOff() noexcept
{
    if (stage != EnvelopeStage::Idle)
        enterStage (EnvelopeStage::Release);
}

std::uint32_t Envelope::secondsToSamples (float seconds, float fraction) const noexcept
{
    const double d = static_cast<double> (std::clamp (fraction, 0.0f, 1.0f)) * (static_cast<double> (seconds) * sampleRate);
    // Written as a negation so that a NaN also returns 0.
    if (! (d > 0.0))
        return 0;
    return static_cast<std::uint32_t> (std::llround (std::min (d, kMaxSamples)));
}

// At least (1 + 4|curve|) ms per unit of level travelled.
std::uint32_t Envelope::distanceFloor (double distance, float curve) const noexcept
{
    const double perUnit = 1.0 + 4.0 * std::fabs (static_cast<double> (curve));
    // The constant lies slightly above 0.001, so a full linear travel at 48000 Hz comes to just
    // over 48 and is rounded up to 49 samples.
    return saturatingCeil (std::fabs (distance) * sampleRate * kSecondsPerMs * perUnit);
}

void Envelope::startRamp (double rampTarget, std::uint32_t samples, float curve) noexcept
{
    start = level;
    target = rampTarget;
    setStageCurve (curve);
    // Reads stage, so the caller has to set the stage before starting its ramp. Only a release
    // counts its elapsed samples, for the cap in retimeRelease.
    releaseStep = stage == EnvelopeStage::Release ? 1 : 0;
    releaseElapsed = 0;
    // A curved ramp is steeper in places than a linear one, so it gets a longer minimum length.
    if (curve != 0.0f)
        samples = std::max (samples, distanceFloor (target - start, curve));
    length = remaining = samples;
    // Avoids dividing by zero. The level is left alone here, and enterStage moves it to the
    // target.
    if (samples == 0)
    {
        increment = 0.0;
        progressStep = 0.0;
        return;
    }
    progressStep = 1.0 / samples;
    increment = (target - start) / samples;
}

void Envelope::enterStage (EnvelopeStage newStage) noexcept
{
    // Stages without samples are passed through in one call. With a decay of 0 and the level
    // already at the sustain, decay has length 0 and the next pass enters sustain. Attack needs at
    // most three passes and release two.
    for (int pass = 0; pass < 4; ++pass)
    {
        stage = newStage;
        switch (stage)
        {
            case EnvelopeStage::Idle:
                clearRunState();
                return;
            case EnvelopeStage::Attack:
            {
                // The attack time covers the full range, so a start at 0.75 with an attack of one
                // second takes a quarter of a second. Decay and release take their whole time from
                // any level.
                const auto fraction = static_cast<float> (1.0 - level);
                const auto n = std::max (secondsToSamples (settings.attack, fraction), distanceFloor (1.0 - level, 0.0f));
                startRamp (1.0, n, settings.attackCurve);
                newStage = EnvelopeStage::Decay;
                break;
            }
            case EnvelopeStage::Decay:
            {
                const double sustain = settings.sustain;
                const auto n = std::max (secondsToSamples (settings.decay, 1.0f), distanceFloor (sustain - level, 0.0f));
                startRamp (sustain, n, settings.decayCurve);
                newStage = EnvelopeStage::Sustain;
                break;
            }
            case EnvelopeStage::Sustain:
                // Jumps to the sustain level and leaves remaining at 0, which render reads as a
                // held level.
                level = target = settings.sustain;
                remaining = 0;
                increment = 0.0;
                return;
            case EnvelopeStage::Release:
            {
                const auto n = std::max (secondsToSamples (settings.release, 1.0f), distanceFloor (level, 0.0f));
                startRamp (0.0, n, settings.releaseCurve);
                newStage = EnvelopeStage::Idle;
                break;
            }
        }
        // A ramp with steps to take ends the loop. newStage is then dropped, and finishRamp picks
        // the following stage later.
        if (remaining > 0)
            return;
        level = target;
    }
}

void Envelope::finishRamp() noexcept
{
    // Sets the exact target, so rounding in the steps does not carry into the next stage.
    level = target;
    switch (stage)
    {
        case EnvelopeStage::Attack:  enterStage (EnvelopeStage::Decay); break;
        case EnvelopeStage::Decay:   enterStage (EnvelopeStage::Sustain); break;
        case EnvelopeStage::Release: enterStage (EnvelopeStage::Idle); break;
        case EnvelopeStage::Idle:
        // A glide to a changed sustain level ends here and stays in its stage.
        case EnvelopeStage::Sustain: break;
    }
}

// Stores the two coefficients of shapeEnvelopeCurve once per stage: curveBase is e and curveSlope
// is 1 - e. Setting rampKind also ends a retimed ramp, so the next stage starts as linear or
// curved.
void Envelope::setStageCurve (float curve) noexcept
{
    stageCurve = curve;
    rampKind = curve != 0.0f ? RampKind::curved : RampKind::linear;
    curveBase = curveExponent (curve);
    curveSlope = 1.0 - curveBase;
}

double Envelope::shapeStage (double x) const noexcept
{
    x = clampedPosition (x);
    if (stageCurve == 0.0f || x == 0.0 || x == 1.0)
        return x;
    return curveInside (x);
}

// Requires remaining above 0: the counter is unsigned and would wrap when decremented from zero.
void Envelope::stepStage() noexcept
{
    releaseElapsed += releaseStep;
    switch (rampKind)
    {
        case RampKind::linear:
            level += increment;
            break;
        case RampKind::curved:
        {
            // The position comes from the step count instead of a running sum, so no error builds
            // up. The first of 100 steps gives 0.01 and the last gives 1.
            const double position = static_cast<double> (length - remaining + 1) * progressStep;
            level = start + (target - start) * shapeStage (position);
            break;
        }
        case RampKind::retimed:
        {
            progress = std::min (progress + progressStep, 1.0);
            const double shaped = shapeStage (progress);
            // Adds only the change in shape since the previous step, so a new length alters the
            // speed without moving the level. The max stops rounding from taking it below zero.
            level = std::max (0.0, level + (target - start) * (shaped - lastShaped));
            lastShaped = shaped;
            break;
        }
    }

    if (--remaining == 0)
        finishRamp();
}

// Returns the number of samples written. With untilIdle it stops after the sample on which the
// envelope became idle; one that is idle at the start writes a single sample.
std::size_t Envelope::render (float* out, std::size_t n, bool untilIdle) noexcept
{
    std::size_t s = 0;
    while (s < n)
    {
        if (remaining == 0)
        {
            // A held level: every nextSample returns what the first does.
            const auto v = output();
            const auto end = untilIdle && stage == EnvelopeStage::Idle ? s + 1 : n;
            std::fill (out + s, out + end, v);
            return end;
        }
        // Leaves the stage's last step to nextSample, because finishing a ramp can change stage,
        // curve and length. With 64 samples wanted and 10 remaining, 9 are stepped here, one
        // follows, and the loop goes on with the next stage.
        const auto k = std::min<std::size_t> (n - s, remaining - 1);
        stepRamp (out + s, k);
        s += k;
        if (s == n)
            break;
        out[s++] = nextSample(); // the stage's last step
        if (untilIdle && stage == EnvelopeStage::Idle)
            break;
    }
    return s;
}

// stepStage and output k times, for a stage that does not end within them.
void Envelope::stepRamp (float* out, std::size_t k) noexcept
{
    // Each retimed step builds on the previous clamped level, so these are taken one at a time.
    if (rampKind == RampKind::retimed)
    {
        for (std::size_t t = 0; t < k; ++t)
            out[t] = nextSample();
        return;
    }
    if (rampKind == RampKind::linear)
    {
        linearsteps::step<1> (&level, &increment, &out, k);
        countSteps (k);
        return;
    }
    // stepStage's curved level at each step, in a loop that vectorises: before the stage's last
    // step the position i / length lies strictly between 0 and 1, where shapeStage is curveInside.
    const auto first = length - remaining + 1;
    const auto levelAt = [this, first] (std::size_t t) {
        const double x = static_cast<double> (first + static_cast<std::uint32_t> (t)) * progressStep;
        return start + (target - start) * curveInside (x);
    };
    for (std::size_t t = 0; t < k; ++t)
    {
        const double v = levelAt (t);
        out[t] = static_cast<float> (flushed (v));
    }
    // Leaves level where k single steps would have left it. The guard matters because k - 1 would
    // wrap for k = 0.
    if (k > 0)
    {
        level = levelAt (k - 1);
        static_cast<void> (output());
    }
    countSteps (k);
}

std::uint32_t Envelope::samplesUntilIdle() const noexcept
{
    if (stage == EnvelopeStage::Idle)
        return 0;
    // Before the release the end depends on a note-off yet to come, so the largest count stands
    // for no known end.
    return stage == EnvelopeStage::Release ? remaining : std::numeric_limits<std::uint32_t>::max();
}

void Envelope::setSettings (const EnvelopeSettings& newSettings) noexcept
{
    const EnvelopeSettings old = settings;
    settings = sanitizeEnvelopeSettings (newSettings);

    // Only settings of the running stage act at once; the others wait until their stage is
    // entered. The comparison uses sanitized values, so a change that clamps to the same number
    // restarts nothing.
    switch (stage)
    {
        case EnvelopeStage::Attack:
            if (! sameBits (old.attack, settings.attack) || ! sameBits (old.attackCurve, settings.attackCurve))
                enterStage (EnvelopeStage::Attack);
            break;
        case EnvelopeStage::Decay:
            if (! sameBits (old.decay, settings.decay) || ! sameBits (old.decayCurve, settings.decayCurve)
                || ! sameBits (old.sustain, settings.sustain))
                enterStage (EnvelopeStage::Decay);
            break;
        case EnvelopeStage::Sustain:
            // Glides over 5 ms, 240 samples at 48000 Hz, while the stage remains Sustain, so a
            // moved control causes no step in level.
            if (! sameBits (old.sustain, settings.sustain))
                startRamp (settings.sustain, secondsToSamples (kSustainGlideSeconds, 1.0f), 0.0f);
            break;
        case EnvelopeStage::Release:
            // A new curve restarts the release from the present level with its full time. A new
            // time alone keeps the curve and its position.
            if (! sameBits (old.releaseCurve, settings.releaseCurve))
                enterStage (EnvelopeStage::Release);
            else if (! sameBits (old.release, settings.release))
                retimeRelease();
            break;
        case EnvelopeStage::Idle:
            break;
    }
}

// Keeps the shaped position of the running release and stretches what is left of it, bounded by
// ten seconds' worth of samples from the start of the release.
void Envelope::retimeRelease() noexcept
{
    // The first change converts the step count into a progress value, using the old progressStep
    // before it is replaced below. Later changes find progress and lastShaped already up to date.
    if (rampKind != RampKind::retimed)
    {
        progress = length > 0 ? static_cast<double> (length - remaining) * progressStep : 1.0;
        lastShaped = shapeStage (progress);
        rampKind = RampKind::retimed;
    }
    const std::uint32_t curveFloor = distanceFloor (target - start, stageCurve);
    const std::uint32_t newLength = std::max ({ 1u, secondsToSamples (settings.release, 1.0f), curveFloor });
    progressStep = 1.0 / newLength;

    // Halfway through a release of 48000 samples, a new length of 96000 leaves 0.5 * 96000 = 48000
    // steps.
    const double byProgressRaw = std::ceil ((1.0 - progress) * newLength);
    const auto byProgress = static_cast<std::uint32_t> (std::clamp (byProgressRaw, 1.0, kMaxSamples));
    const std::uint32_t cap = std::max ({ 1u, secondsToSamples (kMaxStageSeconds, 1.0f), curveFloor });
    // Time already spent counts against the cap, so repeated changes cannot prolong a release
    // without end. Once the cap is used up, one step is left to finish it.
    const std::uint32_t left = cap > releaseElapsed ? cap - releaseElapsed : 1u;
    remaining = std::min (byProgress, left);
}

std::uint32_t envelopeReleaseSamples (const EnvelopeSettings& settings, double sampleRateHz) noexcept
{
    Envelope envelope;
    envelope.sampleRate = validRate (sampleRateHz);
    envelope.setSettings (settings);
    // Plans the release from full level, where the distance floor is longest.
    envelope.level = 1.0;
    envelope.enterStage (EnvelopeStage::Release);
    return envelope.length;
}

EnvelopeStageSeconds envelopeStageDurations (const EnvelopeSettings& settings, double sampleRateHz) noexcept
{
    Envelope envelope;
    envelope.sampleRate = validRate (sampleRateHz);
    envelope.setSettings (settings);

    const auto planned = [&envelope] (double fromLevel, EnvelopeStage s) {
        envelope.level = fromLevel;
        envelope.enterStage (s);
        // A stage of zero length has already passed on to the next one, whose length must not be
        // reported, so it counts as 0 seconds.
        return envelope.stage == s ? envelope.length / envelope.sampleRate : 0.0;
    };
    EnvelopeStageSeconds result;
    result.attack = planned (0.0, EnvelopeStage::Attack);
    result.decay = planned (1.0, EnvelopeStage::Decay);
    // Uses the sanitized sustain, the level from which a fully decayed note is released.
    result.release = planned (envelope.settings.sustain, EnvelopeStage::Release);
    return result;
}
} // namespace tarvelo::dsp
