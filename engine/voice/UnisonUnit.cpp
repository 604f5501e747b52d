/*
 * Renders three oscillators per unit, one sample at a time. stepControl refreshes outdated
 * increments, steps the noise and applies drift; renderSample then moves the source fades and
 * takes the silent path or one of three compiled variants. Masks with one bit per oscillator carry
 * pending work between calls: increments to recompute, triangles to rebuild, players still fading
 * or held. prepare has to come first because increments and fade steps derive from its rate, and
 * startNote then activates the unit. The vector code at phase level moves many units through a
 * silent stretch without computing any shape.
 */
#include "engine/voice/UnisonUnit.h"

#include "engine/Random.h"
#include "engine/voice/BandLimitedShapes.h"
#include "engine/voice/LaneKernels.h"
#include "engine/voice/OneShotPlayer.h"
#include "engine/voice/SawLanes.h"
#include "engine/voice/ShapeRegisters.h"
#include "engine/voice/WavetablePlayer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <immintrin.h>

namespace tarvelo::dsp
{
namespace
{
constexpr std::uint64_t kNoiseTag = seedTag ("MORLANV2");
constexpr std::uint64_t kUnitGamma = 0xD1B54A32D192ED03ull;
constexpr std::size_t kMaxUnits = SawLanes::kMaxUnits;

double finiteOr (double v, double fallback) noexcept
{
    return std::isfinite (v) ? v : fallback;
}

// Tested before narrowing: 1e39 is finite as a double but lies beyond FLT_MAX, and converting it
// to float would be undefined.
bool fitsFloat (double v) noexcept
{
    return std::isfinite (v) && std::abs (v) <= static_cast<double> (FLT_MAX);
}

bool isOscillator (int k) noexcept
{
    return k >= 0 && k < UnisonUnit::kNumOscillators;
}

// Snapping makes a fade land exactly on 0 or 1 despite rounding in the repeated sums. The mask
// updates compare with 0.0 and the mixing code tests for 1.0, so a fade stuck just short of an end
// would never finish.
void moveFade (double& fade, bool up, double step) noexcept
{
    constexpr double snap = 1.0e-9;
    fade = up ? std::min (1.0, fade + step) : std::max (0.0, fade - step);
    if (fade < snap)
        fade = 0.0;
    else if (fade > 1.0 - snap)
        fade = 1.0;
}

std::uint8_t withBit (std::uint8_t mask, std::size_t k, bool on) noexcept
{
    const auto bit = static_cast<std::uint8_t> (1u << k);
    return on ? static_cast<std::uint8_t> (mask | bit) : static_cast<std::uint8_t> (mask & ~bit);
}

bool hasBit (std::uint8_t mask, std::size_t k) noexcept
{
    return (mask >> k) & 1u;
}

// Rises from -1 at phase 0 to 1 at phase 0.5 and falls back: phases 0.25 and 0.75 both give 0.
double triangleAt (double phase) noexcept
{
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}
} // namespace

UnisonUnit::UnisonUnit() noexcept
{
    oscillators[0].shape = static_cast<std::int32_t> (OscillatorShape::saw);
    oscillators[0].fineCents = -7.0;
    oscillators[0].level = 0.7132019366;
    oscillators[1].shape = static_cast<std::int32_t> (OscillatorShape::square);
    oscillators[1].level = 0.5547126173;
    oscillators[2].shape = static_cast<std::int32_t> (OscillatorShape::triangle);
    oscillators[2].fineCents = 7.0;
    oscillators[2].level = 0.5547126173;
}

// A prepared unit stays at or below a fifth of its rate, 9600 Hz at 48 kHz, if the fixed ceiling
// is not lower still.
double UnisonUnit::maxFrequency() const noexcept
{
    return prepared ? std::min (0.2 * sampleRate, kFrequencyCeilingHz) : kFrequencyCeilingHz;
}

// Clears prepared before checking the arguments, so a refused rate or a block size of 0 leaves the
// unit unprepared, with its earlier rate still stored.
bool UnisonUnit::prepare (double rate, std::uint64_t newMaxBlock) noexcept
{
    prepared = false;
    faulted = false;
    if (! std::isfinite (rate) || rate < kMinSampleRate || rate > kMaxSampleRate || newMaxBlock == 0)
        return false;

    sampleRate = rate;
    maxBlock = newMaxBlock;
    // Has to precede the clamp of baseFrequency below, because maxFrequency reads both prepared
    // and sampleRate.
    prepared = noise.prepare (sampleRate);
    // The lower bound of one sample keeps the step at 1 or less, even for a very short fade.
    sourceFadeStep = 1.0 / std::max (kSourceFadeSeconds * sampleRate, 1.0);

    drift.setSampleRate (sampleRate);
    lightCpuMode = false;
    // About one millisecond in whole samples: 44 at 44100 Hz. The minimum of 1 keeps the division
    // by the period and the countdown valid.
    controlPeriod = static_cast<std::uint32_t> (std::max (1.0, std::round (0.001 * sampleRate)));
    baseFrequency = std::clamp (baseFrequency, 1.0, maxFrequency());
    // Increments are divided by the rate and must be recomputed; the pitch ratios do not depend on
    // it and stay valid.
    incrementDirty = kAllOscillators;
    drift.seed (0, kDriftCopySeed, DriftGenerator::kMaxCopyAmount);
    resetControlRate();
    clearOscillators();
    active = false;
    return prepared;
}

void UnisonUnit::seed (std::uint64_t seedValue, std::uint64_t unitIndex) noexcept
{
    // Adding 1 keeps unit 0 from contributing a plain zero. The multiplier is odd, so different
    // indices give different products even when the multiplication wraps.
    const auto c = splitMix64 (((unitIndex + 1) * kUnitGamma) ^ seedValue);
    // Seed 0 on unit 0 is a case of its own: the noise then starts from the tag itself instead of
    // a mixed value.
    noise.seed (seedValue != 0 || unitIndex != 0 ? splitMix64 (c ^ kNoiseTag) : kNoiseTag);
    drift.seed (seedValue, c, DriftGenerator::kMaxCopyAmount);
    resetControlRate();
    clearOscillators();
    active = false;
    faulted = false;
}

void UnisonUnit::startNote (std::uint64_t seedValue) noexcept
{
    // Saved before the masks are cleared, because the loop below needs to know which one-shot
    // players may still be running from the previous note.
    const auto mayHold = static_cast<std::uint8_t> (oneShotHeld | oneShotMask);
    wavetableMask = 0;
    oneShotMask = 0;
    staleTriangles = 0;
    stereoOut = false;
    for (std::size_t k = 0; k < oscillators.size(); ++k)
    {
        auto& o = oscillators[k];
        // k + 1 gives the three oscillators separate draws from one seed, and the same seed
        // repeats the same start phases.
        o.phase = unitDraw (splitMix64 (((k + 1) * kGoldenGamma) ^ seedValue));
        // Another shape's triangle is rebuilt from the phase once it is a triangle that is heard (the
        // reference kernel integrates every shape's triangle, heard or not).
        if (referenceKernel || o.shape == static_cast<std::int32_t> (OscillatorShape::triangle))
            o.triangle = triangleAt (o.phase);
        else
            staleTriangles = withBit (staleTriangles, k, true);

        // A new note has no crossfade to make: its fades start at the end that matches the enabled
        // flag.
        wavetableFade[k] = wavetableEnabled[k] ? 1.0 : 0.0;
        // Needs no null test, as attachWavetablePlayer sets the enabled flag for a non-null player
        // only.
        if (wavetableEnabled[k])
            wavetablePlayer[k]->resetPhase (o.phase);
        wavetableMask = withBit (wavetableMask, k, wavetableEnabled[k]);

        // A player neither held nor in the mask is stopped already: stopping it again changes nothing
        // (the reference stops every one).
        if (auto* player = oneShotPlayer[k])
        {
            if (oneShotEnabled[k])
                player->start();
            else if (referenceKernel || hasBit (mayHold, k))
                player->stop();
        }
        oneShotHeld = withBit (oneShotHeld, k, oneShotEnabled[k]);
        oneShotFade[k] = oneShotEnabled[k] ? 1.0 : 0.0;
        oneShotMask = withBit (oneShotMask, k, oneShotEnabled[k]);
    }
    active = true;
}

// Ends the note but keeps phases, fades and the source masks as they are; clearOscillators is what
// resets the phases.
void UnisonUnit::stop() noexcept
{
    active = false;
    stereoOut = false;
    for (auto* player : oneShotPlayer)
        if (player != nullptr)
            player->stop();
    oneShotHeld = 0;
}

void UnisonUnit::clearOscillators() noexcept
{
    stereoOut = false;
    // One-shot players are stopped here when at least one is in the mask, that is enabled or still
    // fading out.
    if (oneShotMask != 0)
    {
        for (auto* player : oneShotPlayer)
            if (player != nullptr)
                player->stop();
        oneShotHeld = 0;
    }
    for (auto& o : oscillators)
    {
        o.phase = 0.0;
        // -1 is the triangle's value at phase 0, so the integrators match their phases and no
        // stale bit is needed.
        o.triangle = -1.0;
    }
    staleTriangles = 0;
}

void UnisonUnit::setBaseFrequency (double hz) noexcept
{
    if (! std::isfinite (hz))
        return;
    hz = std::clamp (hz, 1.0, maxFrequency());
    // Compared after clamping, so repeating a request beyond the limit does not mark the
    // increments dirty again.
    if (hz == baseFrequency)
        return;
    baseFrequency = hz;
    incrementDirty = kAllOscillators;
}

void UnisonUnit::setDetuneCents (int k, double cents) noexcept
{
    if (! isOscillator (k))
        return;
    // A non-finite value counts as no detune, whereas the frequency setters ignore such a call and
    // keep the old value.
    cents = std::clamp (finiteOr (cents, 0.0), -50.0, 50.0);
    auto& o = oscillators[index (k)];
    if (cents == o.detuneCents)
        return;
    o.detuneCents = cents;
    incrementDirty = withBit (incrementDirty, index (k), true);
    ratioDirty[index (k)] = true;
}

void UnisonUnit::setFrequencyMultiplier (int k, double ratio) noexcept
{
    if (! isOscillator (k) || ! std::isfinite (ratio) || ratio <= 0.0)
        return;
    ratio = std::clamp (ratio, 0x1p-16, 65536.0);
    if (ratio == frequencyMultiplier[index (k)])
        return;
    // The multiplier is applied outside pitchRatio, so ratioDirty stays untouched and changing it
    // costs no exp2.
    frequencyMultiplier[index (k)] = ratio;
    incrementDirty = withBit (incrementDirty, index (k), true);
}

void UnisonUnit::setDriftAmount (double amount) noexcept
{
    if (! std::isfinite (amount))
        return;
    // Read before the amount changes. While the amount is 0, stepPitch returns early and the
    // control-rate ramp stands still, so entering or leaving rest in light mode has to drop the
    // old ramp and begin again at ratio 1.
    const auto wasResting = drift.getAmount() == 0.0;
    drift.setAmount (amount);
    if (lightCpuMode && (wasResting || drift.getAmount() == 0.0))
        resetControlRate();
}

void UnisonUnit::setDriftRate (double rate) noexcept
{
    drift.setRate (rate);
}

void UnisonUnit::setLightCpuMode (bool on) noexcept
{
    if (on == lightCpuMode)
        return;
    lightCpuMode = on;
    // The ramp is meaningful in light mode alone; a switch either way discards it so that an
    // outdated target cannot leak into the next period.
    resetControlRate();
}

void UnisonUnit::setOscillatorParameters (int k, const OscillatorParameters& p) noexcept
{
    if (! isOscillator (k))
        return;
    auto& o = oscillators[index (k)];
    const auto octave = std::clamp (p.octave, -2, 2);
    const auto semitone = std::clamp (finiteOr (p.semitone, 0.0), -12.0, 12.0);
    const auto fine = std::clamp (finiteOr (p.fineCents, 0.0), -50.0, 50.0);
    // Keeps the stored number inside the range that shapeValue casts to the enum.
    o.shape = std::clamp (p.shape, 0, kNumOscillatorShapes - 1);
    // NaN, negative and infinite levels all become 0, which isHeard treats as unheard. Positive
    // infinity therefore mutes the oscillator rather than reaching kMaxLevel.
    o.level = (std::isfinite (p.level) && p.level > 0.0) ? std::min (p.level, kMaxLevel) : 0.0;
    // Shape and level do not affect pitch; leaving the increments alone when just those change
    // avoids a needless exp2.
    if (octave != o.octave || semitone != o.semitone || fine != o.fineCents)
    {
        o.octave = octave;
        o.semitone = semitone;
        o.fineCents = fine;
        incrementDirty = withBit (incrementDirty, index (k), true);
        ratioDirty[index (k)] = true;
    }
}

void UnisonUnit::attachWavetablePlayer (int k, WavetablePlayer* player, bool enabled) noexcept
{
    if (! isOscillator (k))
        return;
    const auto i = index (k);
    const bool on = enabled && player != nullptr;
    wavetablePlayer[i] = player;
    // A player coming in from a fade of 0 takes over the oscillator's phase. One enabled again
    // during its fade-out is still sounding and keeps its position, which avoids a jump.
    if (on && ! wavetableEnabled[i] && wavetableFade[i] == 0.0)
        player->resetPhase (oscillators[i].phase);
    wavetableEnabled[i] = on;
    // An inactive unit is not rendered by renderBlock, so its fade would not move there; it goes
    // straight to its end value.
    if (! active)
        wavetableFade[i] = on ? 1.0 : 0.0;
    // The bit outlives the enabled flag until stepSourceFades has brought the fade to 0. It can
    // also be set with a null player, which is why the render code tests the pointer too.
    wavetableMask = withBit (wavetableMask, i, on || wavetableFade[i] > 0.0);
}

void UnisonUnit::attachOneShotPlayer (int k, OneShotPlayer* player, bool enabled) noexcept
{
    if (! isOscillator (k))
        return;
    const auto i = index (k);
    const bool on = enabled && player != nullptr;
    // Records that this slot's player may have been started, including one being replaced or
    // disabled, so the next startNote knows to stop it.
    if (on || oneShotEnabled[i] || hasBit (oneShotMask, i))
        oneShotHeld = withBit (oneShotHeld, i, true);
    oneShotPlayer[i] = player;
    // Starts from the beginning when fading in from 0; a player enabled again in mid-fade carries
    // on where it is.
    if (on && ! oneShotEnabled[i] && oneShotFade[i] == 0.0)
        player->start();
    oneShotEnabled[i] = on;
    if (! active)
        oneShotFade[i] = on ? 1.0 : 0.0;
    oneShotMask = withBit (oneShotMask, i, on || oneShotFade[i] > 0.0);
}

// Every sample of a unit calls it; most find nothing changed.
void UnisonUnit::updateIncrements() noexcept
{
    if (incrementDirty == 0)
        return;
    for (std::size_t k = 0; k < oscillators.size(); ++k)
    {
        if (! hasBit (incrementDirty, k))
            continue;
        const auto& o = oscillators[k];
        if (ratioDirty[k])
        {
            // Octaves, semitones and cents are summed in semitones. Octave 1 with -7 cents gives
            // 11.93 / 12 octaves, a ratio of about 1.992.
            pitchRatio[k] = std::exp2 ((12.0 * o.octave + o.semitone + (o.fineCents + o.detuneCents) / 100.0) / 12.0);
            ratioDirty[k] = false;
        }
        auto f = pitchRatio[k] * baseFrequency;
        if (frequencyMultiplier[k] != 1.0)
            f *= frequencyMultiplier[k];
        // Clamped after the multiplier, so the base increment of a prepared unit is at most 0.2
        // cycles per sample whatever the tuning.
        increment[k] = std::clamp (f, 1.0, maxFrequency()) / sampleRate;
        incrementDirty = withBit (incrementDirty, k, false);
    }
}

void UnisonUnit::resetControlRate() noexcept
{
    // Zero makes the next controlRatePitch open a new period at once, with the ramp leaving from
    // ratio 1.
    controlCountdown = 0;
    controlRatio.fill (1.0);
    controlTarget.fill (1.0);
    controlStep.fill (0.0);
}

// Light-CPU drift: the exponentials run once per control period, linearly interpolated between.
void UnisonUnit::controlRatePitch() noexcept
{
    if (controlCountdown == 0)
    {
        controlRatio = controlTarget;
        // Moves the drift a whole period ahead, so the target is its value at the period's end and
        // the samples between ramp towards a known point.
        drift.advance (controlPeriod);
        for (std::size_t k = 0; k < controlTarget.size(); ++k)
        {
            controlTarget[k] = DriftGenerator::ratioForCents (drift.getCents (static_cast<int> (k)));
            // From ratio 1 to 1.0048 over 48 samples the step is 0.0001.
            controlStep[k] = (controlTarget[k] - controlRatio[k]) / controlPeriod;
        }
        controlCountdown = controlPeriod;
    }
    for (std::size_t k = 0; k < controlRatio.size(); ++k)
        controlRatio[k] += controlStep[k];
    // Setting the target exactly at the end drops the rounding error of the summed steps, so it
    // does not carry into the next period.
    if (--controlCountdown == 0)
        controlRatio = controlTarget;
}

void UnisonUnit::stepControl (double* increments) noexcept
{
    // Has to run before stepPitch, which reads the increments. An inactive unit leaves its dirty
    // bits pending, yet its noise and drift still advance.
    if (active)
        updateIncrements();
    noise.step();
    stepPitch (increments);
}

// At rest the drift ratio is 1, and an increment times 1 is the increment.
void UnisonUnit::stepPitch (double* increments) noexcept
{
    // The generator is not stepped on this path, so its state waits until the amount is above 0.
    if (drift.getAmount() == 0.0)
    {
        std::copy (increment.begin(), increment.end(), increments);
        return;
    }
    std::array<double, 3> ratio {};
    if (lightCpuMode)
    {
        controlRatePitch();
        ratio = controlRatio;
    }
    else
    {
        drift.step();
        for (std::size_t k = 0; k < ratio.size(); ++k)
            ratio[k] = DriftGenerator::ratioForCents (drift.getCents (static_cast<int> (k)));
    }
    for (std::size_t k = 0; k < ratio.size(); ++k)
        increments[k] = increment[k] * ratio[k];
}

void UnisonUnit::refreshStaleTriangles() noexcept
{
    // A silent unit keeps its stale bits, as no triangle value would be played; the rebuild then
    // happens once it sounds again.
    if (silent)
        return;
    for (std::size_t k = 0; k < oscillators.size(); ++k)
        if (hasBit (staleTriangles, k) && isHeard (k) && oscillators[k].shape == static_cast<std::int32_t> (OscillatorShape::triangle))
        {
            oscillators[k].triangle = triangleAt (oscillators[k].phase);
            staleTriangles = withBit (staleTriangles, k, false);
        }
}

// Leaves the stale bits and right outputs as a rendered sample would: a heard triangle keeps its
// integrator, anything else is marked for rebuilding. Phases are not touched here.
void UnisonUnit::markRenderedAhead() noexcept
{
    stereoOut = false;
    for (std::size_t k = 0; k < oscillators.size(); ++k)
    {
        const bool heard = ! silent && isHeard (k);
        if (! heard || oscillators[k].shape != static_cast<std::int32_t> (OscillatorShape::triangle))
            staleTriangles = withBit (staleTriangles, k, true);
        if (! heard)
            rightOut[k] = 0.0f;
    }
}

void UnisonUnit::stepSourceFades() noexcept
{
    for (std::size_t k = 0; k < oscillators.size(); ++k)
    {
        if (hasBit (wavetableMask, k))
        {
            moveFade (wavetableFade[k], wavetableEnabled[k], sourceFadeStep);
            // A finished fade-out leaves the mask, and once both masks are empty renderSample can
            // use the analog variant, in this same sample.
            if (! wavetableEnabled[k] && wavetableFade[k] == 0.0)
                wavetableMask = withBit (wavetableMask, k, false);
        }
        if (hasBit (oneShotMask, k))
        {
            moveFade (oneShotFade[k], oneShotEnabled[k], sourceFadeStep);
            if (! oneShotEnabled[k] && oneShotFade[k] == 0.0)
            {
                oneShotMask = withBit (oneShotMask, k, false);
                oneShotHeld = withBit (oneShotHeld, k, false);
                // The player has to keep running through its fade-out, so it is stopped here
                // rather than when it is disabled.
                if (oneShotPlayer[k] != nullptr)
                    oneShotPlayer[k]->stop();
            }
        }
    }
}

// The selected shape only, or with allShapes the square and triangle integrator as well (the
// reference); a triangle not integrated is rebuilt from the phase when it is played again.
double UnisonUnit::shapeValue (OscillatorSlot& o, double dt, bool allShapes) const noexcept
{
    const auto t = o.phase;
    const auto shape = static_cast<OscillatorShape> (o.shape);
    const bool integrate = allShapes || shape == OscillatorShape::triangle;
    const bool edges = integrate || shape == OscillatorShape::saw || shape == OscillatorShape::square
                       || shape == OscillatorShape::wide || shape == OscillatorShape::narrow;
    // The edge correction is shared by the saw and the pulse shapes and computed once; sine and
    // noise have no use for it.
    const auto d = edges ? shapes::blep (t, dt) : 0.0;
    const auto square = integrate || shape == OscillatorShape::square ? shapes::pulseWave (t, dt, 0.5, d) : 0.0;
    // Integrating a square of height 1 over half a cycle adds 2, the way from -1 to 1: at dt =
    // 0.01, 50 steps of 0.04. The clamp keeps the corrected edges and rounding from pushing the
    // sum out of range.
    if (integrate)
        o.triangle = std::clamp (o.triangle + 4.0 * dt * square, -1.0, 1.0);
    switch (shape)
    {
        case OscillatorShape::triangle: return o.triangle;
        // A falling saw: 0.5 at phase 0.25 and -0.5 at phase 0.75, away from the corrected edge.
        case OscillatorShape::saw: return -(2.0 * t - 1.0 - d);
        case OscillatorShape::square: return square;
        case OscillatorShape::wide: return shapes::pulseWave (t, dt, 0.29, d);
        case OscillatorShape::narrow: return shapes::pulseWave (t, dt, 0.15, d);
        // stepControl steps the noise once per sample, so oscillators set to the same noise read
        // one shared value.
        case OscillatorShape::whiteNoise: return noise.getWhite();
        case OscillatorShape::pinkNoise: return noise.getPink();
        case OscillatorShape::sine: return shapes::harmonicSine (t, dt);
        default: return 0.0;
    }
}

// Drops the whole sample, including oscillators already written, and deactivates the unit. seed
// and prepare clear the flag, startNote does not.
void UnisonUnit::fault (float* out) noexcept
{
    faulted = true;
    active = false;
    clearOscillators();
    std::fill (out, out + kNumOscillators, 0.0f);
    rightOut.fill (0.0f);
}

bool UnisonUnit::isHeard (std::size_t k) const noexcept
{
    return hasBit (heardMask, k) && oscillators[k].level > 0.0;
}

// Advances what an unheard oscillator must keep: its phase, players and fades.
void UnisonUnit::skipOscillator (std::size_t k, double dt, float* out) noexcept
{
    auto& o = oscillators[k];
    if (hasBit (wavetableMask, k) && wavetablePlayer[k] != nullptr)
    {
        // The player must know the current pitch even when skipped, so that its position is right
        // when the oscillator is heard again.
        wavetablePlayer[k]->setFrequency (dt * sampleRate);
        wavetablePlayer[k]->skipSample();
    }
    // The frame is rendered and thrown away to keep the one-shot moving through its material.
    if (hasBit (oneShotMask, k) && oneShotPlayer[k] != nullptr)
        static_cast<void> (oneShotPlayer[k]->renderFrame (dt * sampleRate));
    out[k] = 0.0f;
    rightOut[k] = 0.0f;
    o.phase += dt;
    // One subtraction is enough as long as dt stays below 1.
    if (o.phase >= 1.0)
        o.phase -= 1.0;
}

// The variant is a template argument, so a unit without players carries no player code or tests in
// its loop. A fault leaves the loop at once and returns false.
template <UnisonUnit::Variant variant>
bool UnisonUnit::renderVariant (const double* increments, float* out) noexcept
{
    for (std::size_t k = 0; k < oscillators.size(); ++k)
    {
        auto& o = oscillators[k];
        const auto dt = increments[k];
        if (! std::isfinite (dt)) // would corrupt the phase even where this sample's output is finite
        {
            fault (out);
            return false;
        }
        const bool heard = isHeard (k);
        // An integrator that this sample will not advance falls behind its phase and is marked; on
        // the first heard triangle sample it is rebuilt before use.
        if (! heard || o.shape != static_cast<std::int32_t> (OscillatorShape::triangle))
            staleTriangles = withBit (staleTriangles, k, true);
        else if (hasBit (staleTriangles, k))
        {
            o.triangle = triangleAt (o.phase);
            staleTriangles = withBit (staleTriangles, k, false);
        }
        if (! heard && ! referenceKernel)
        {
            skipOscillator (k, dt, out);
            continue;
        }
        const auto a = shapeValue (o, dt, referenceKernel);
        auto m = a;
        if constexpr (variant != Variant::analog)
        {
            if (hasBit (wavetableMask, k) && wavetablePlayer[k] != nullptr)
            {
                wavetablePlayer[k]->setFrequency (dt * sampleRate);
                const auto w = static_cast<double> (wavetablePlayer[k]->nextSample());
                // With a = 0.4, w = 0.8 and a fade of 0.25 the mix is 0.5.
                m = wavetableFade[k] >= 1.0 ? w : a + (w - a) * wavetableFade[k];
            }
        }
        auto right = m;
        if constexpr (variant == Variant::oneShots)
        {
            if (hasBit (oneShotMask, k) && oneShotPlayer[k] != nullptr)
            {
                const auto frame = oneShotPlayer[k]->renderFrame (dt * sampleRate);
                const auto fade = oneShotFade[k];
                // right is computed first because it needs m before the next line overwrites it.
                // The difference is taken from a, not m, so a swap of sources adds up: wavetable
                // at 0.75 and one-shot at 0.25 give exactly those shares and nothing of the plain
                // shape.
                right = fade >= 1.0 ? frame.right : m + (frame.right - a) * fade;
                m = fade >= 1.0 ? frame.left : m + (frame.left - a) * fade;
            }
        }

        const auto left = o.level * m * kOutputScale;
        const auto rightValue = o.level * right * kOutputScale;
        // Both channels are checked before either is stored; the right one matters just in the
        // variant that writes it.
        if (! fitsFloat (left) || (variant == Variant::oneShots && ! fitsFloat (rightValue)))
        {
            fault (out);
            return false;
        }
        out[k] = static_cast<float> (left);
        if constexpr (variant == Variant::oneShots)
            rightOut[k] = static_cast<float> (rightValue);

        // The phase moves after the output is taken, so the first sample sounds at the start
        // phase.
        o.phase += dt;
        if (o.phase >= 1.0)
            o.phase -= 1.0;
    }
    return true;
}

// A silent unit keeps its phases, fades and players moving so it can resume seamlessly; one with
// no player attached only its phases.
void UnisonUnit::renderSilent (const double* increments, float* out) noexcept
{
    if (! referenceKernel && (wavetableMask | oneShotMask) == 0)
    {
        advancePhases (increments, out);
        return;
    }
    for (std::size_t k = 0; k < oscillators.size(); ++k)
    {
        // Called for its effect on the triangle alone. It reads the phase, so it has to come
        // before skipOscillator moves it.
        if (referenceKernel)
            static_cast<void> (shapeValue (oscillators[k], increments[k], true));
        staleTriangles = withBit (staleTriangles, k, true);
        skipOscillator (k, increments[k], out);
    }
}

void UnisonUnit::advancePhases (const double* increments, float* out) noexcept
{
    for (std::size_t k = 0; k < oscillators.size(); ++k)
    {
        const auto phase = oscillators[k].phase + increments[k];
        oscillators[k].phase = phase >= 1.0 ? phase - 1.0 : phase;
        out[k] = 0.0f;
    }
    rightOut.fill (0.0f);
    // The bits of all three oscillators: no triangle was integrated while the phases moved.
    staleTriangles = 7;
}

void UnisonUnit::renderPhasesOnly (float* out) noexcept
{
    double increments[kNumOscillators];
    stepControl (increments);
    stereoOut = false;
    advancePhases (increments, out);
}

// Clears the outputs that finishPhaseRuns leaves alone, as that function writes back just phases
// and stale bits.
void UnisonUnit::beginPhaseRun() noexcept
{
    stereoOut = false;
    rightOut.fill (0.0f);
}

namespace
{
constexpr auto kRunOscillators = static_cast<std::size_t> (UnisonUnit::kNumOscillators);
constexpr std::size_t kRunUnits = UnisonUnit::kMaxPhaseRunUnits;
// finishPhaseRuns passes up to kRunUnits noise sources to one stepTogether call.
static_assert (kRunUnits <= NoiseSource::kMaxTogether);

// Vectors of phases: a compare selecting between values does not vectorise by itself while
// floating-point traps are honoured, so the wrap is written as a mask of 1.0 subtracted (phase -
// 0.0 is phase). Builds narrower than the vector split it.
constexpr std::size_t kPhaseWidth = 8;
constexpr std::size_t kPhaseBlock = 8; // vectors held in registers through the samples
using PhaseVector = double __attribute__ ((vector_size (8 * kPhaseWidth)));
using PhaseMask = std::int64_t __attribute__ ((vector_size (8 * kPhaseWidth)));

// Oscillator k of unit u is lane 3 u + k; lanes past the units up to the end of their block of
// vectors advance zeros.
struct PhaseLanes
{
    // Rounded up to whole vectors: 5 units have 15 lanes and need 2.
    static constexpr std::size_t kVectors = (kRunOscillators * kRunUnits + kPhaseWidth - 1) / kPhaseWidth;
    alignas (64) PhaseVector phases[kVectors];
    alignas (64) PhaseVector increments[kVectors];
};
// A block can reach past the last used vector: 6 vectors are run as a full block of 8. Having a
// multiple of 4 guarantees that the arrays extend that far.
static_assert (PhaseLanes::kVectors % (kPhaseBlock / 2) == 0);

// Works on local copies that can stay in registers over all samples, and stores the phases once at
// the end.
template <std::size_t block>
QUORVANE_LANES_INLINE void advancePhaseBlock (PhaseLanes& l, std::size_t first, std::uint64_t samples) noexcept
{
    PhaseVector phases[block], increments[block];
    std::copy_n (l.phases + first, block, phases);
    std::copy_n (l.increments + first, block, increments);
    PhaseVector one {};
    one += 1.0;
    for (std::uint64_t n = 0; n < samples; ++n)
        for (std::size_t i = 0; i < block; ++i)
        {
            const auto phase = phases[i] + increments[i];
            // A true lane is all ones, so the AND below yields the bits of 1.0 there and 0.0
            // elsewhere: 0.95 + 0.1 wraps to 0.05.
            const PhaseMask wraps = phase >= one;
            phases[i] = phase - reinterpret_cast<PhaseVector> (wraps & reinterpret_cast<PhaseMask> (one));
        }
    std::copy_n (phases, block, l.phases + first);
}

// The same in AVX registers: GCC splits the vector compare above into scalar ones in AVX2 builds,
// so the step names the instruction.
template <std::size_t block>
QUORVANE_LANES_AVX2_INLINE void advancePhaseBlockAvx (PhaseLanes& l, std::size_t first, std::uint64_t samples) noexcept
{
    // Two registers hold one 64-byte vector, so a block of 4 needs 8 for phases and 8 for
    // increments.
    constexpr std::size_t registers = block * sizeof (PhaseVector) / sizeof (__m256d);
    auto* lanePhases = reinterpret_cast<double*> (l.phases + first);
    __m256d phases[registers], increments[registers];
    shaperegisters::load (lanePhases, phases);
    shaperegisters::load (reinterpret_cast<const double*> (l.increments + first), increments);
    for (std::uint64_t n = 0; n < samples; ++n)
        for (std::size_t i = 0; i < registers; ++i)
            phases[i] = shaperegisters::phaseStep (phases[i], increments[i]);
    shaperegisters::store (lanePhases, phases);
}

// Blocks of kPhaseBlock vectors, and one of half that for a rest that fits it.
QUORVANE_LANES_INLINE void advancePhaseLanes (PhaseLanes& l, std::size_t vectors, std::uint64_t samples) noexcept
{
    std::size_t first = 0;
    // The test asks whether more than half a block is left. 13 vectors take two full blocks, 12
    // take one full and one half block.
    for (; first + kPhaseBlock / 2 < vectors; first += kPhaseBlock)
        advancePhaseBlock<kPhaseBlock> (l, first, samples);
    if (first < vectors)
        advancePhaseBlock<kPhaseBlock / 2> (l, first, samples);
}

void advancePhaseLanesBaseline (PhaseLanes& l, std::size_t vectors, std::uint64_t samples) noexcept
{
    advancePhaseLanes (l, vectors, samples);
}

// Blocks of half as many vectors: their phases and increments fill the sixteen registers.
QUORVANE_LANES_AVX2 void advancePhaseLanesAvx2 (PhaseLanes& l, std::size_t vectors, std::uint64_t samples) noexcept
{
    constexpr auto block = kPhaseBlock / 2;
    std::size_t first = 0;
    // The same rule with smaller blocks: 11 vectors run as 4, 4 and 4, and 10 as 4, 4 and 2.
    for (; first + block / 2 < vectors; first += block)
        advancePhaseBlockAvx<block> (l, first, samples);
    if (first < vectors)
        advancePhaseBlockAvx<block / 2> (l, first, samples);
}

QUORVANE_LANES_AVX512 void advancePhaseLanesAvx512 (PhaseLanes& l, std::size_t vectors, std::uint64_t samples) noexcept
{
    advancePhaseLanes (l, vectors, samples);
}
} // namespace

// The steps renderPhasesOnly takes one sample at a time, unit by unit in lanes: the increments are
// those of stepControl with the drift ratio at 1.
void UnisonUnit::finishPhaseRuns (UnisonUnit* const* units, std::size_t count, std::uint64_t samples,
                                  std::uint64_t noiseSamples) noexcept
{
    // Units beyond kRunUnits are left unmoved, so a larger group has to be split by the caller.
    count = std::min (count, kRunUnits);
    // With samples at 0 nothing moves, the noise included, whatever noiseSamples says.
    if (samples == 0 || count == 0)
        return;
    NoiseSource* noises[kRunUnits];
    PhaseLanes l;
    auto* phases = reinterpret_cast<double*> (l.phases);
    auto* increments = reinterpret_cast<double*> (l.increments);
    const auto lanes = kRunOscillators * count;
    const auto vectors = (lanes + kPhaseWidth - 1) / kPhaseWidth;
    // Covers the vectors that the widest blocks may touch. 2 units have 6 lanes in 1 vector,
    // rounded up to 4, so lanes 6 to 31 are zeroed.
    const auto blockEnd = std::min (PhaseLanes::kVectors, (vectors + kPhaseBlock / 2 - 1) / (kPhaseBlock / 2) * (kPhaseBlock / 2));
    // The arrays start uninitialised, and the kernels would otherwise add and compare
    // indeterminate values in the spare lanes.
    std::fill (phases + lanes, phases + kPhaseWidth * blockEnd, 0.0);
    std::fill (increments + lanes, increments + kPhaseWidth * blockEnd, 0.0);
    for (std::size_t u = 0; u < count; ++u)
    {
        auto& unit = *units[u];
        // Pending pitch changes must be worked in before the increments are copied to the lanes.
        unit.updateIncrements();
        noises[u] = &unit.noise;
        for (std::size_t k = 0; k < kRunOscillators; ++k)
        {
            phases[kRunOscillators * u + k] = unit.oscillators[k].phase;
            increments[kRunOscillators * u + k] = unit.increment[k];
        }
    }
    // The noise has a sample count of its own, so it can move by a different distance than the
    // phases.
    NoiseSource::stepTogether (noises, count, noiseSamples);
    lanes::widest (&advancePhaseLanesBaseline, &advancePhaseLanesAvx2, &advancePhaseLanesAvx512) (l, vectors, samples);
    for (std::size_t u = 0; u < count; ++u)
    {
        for (std::size_t k = 0; k < kRunOscillators; ++k)
            units[u]->oscillators[k].phase = phases[kRunOscillators * u + k];
        units[u]->staleTriangles = 7;
    }
}

bool UnisonUnit::renderSample (const double* increments, float* out) noexcept
{
    stereoOut = oneShotMask != 0;
    if ((wavetableMask | oneShotMask) != 0)
        stepSourceFades();
    // Tested after the fades have moved, so a silent unit finishes its fades on time.
    if (silent)
    {
        renderSilent (increments, out);
        return true;
    }
    // Tested first because this variant also mixes wavetables, while the wavetable variant knows
    // nothing of one-shots.
    if (oneShotMask != 0)
        return renderVariant<Variant::oneShots> (increments, out);
    if (wavetableMask != 0)
        return renderVariant<Variant::wavetables> (increments, out);
    return renderVariant<Variant::analog> (increments, out);
}

bool UnisonUnit::canRenderAhead() noexcept
{
    if (! active || faulted || ! canRender() || referenceKernel || (wavetableMask | oneShotMask) != 0)
        return false;
    // Brings the increments up to date as a side effect, so that the finite test sees the values
    // the next samples would use; renderVariant faults on a non-finite one.
    updateIncrements();
    return std::all_of (increment.begin(), increment.end(), [] (double dt) { return std::isfinite (dt); });
}

// Produces a single sample and leaves the canRender test to the caller, whereas renderBlock makes
// it itself.
bool UnisonUnit::renderNext (float* out) noexcept
{
    if (movesPhasesOnly())
    {
        renderPhasesOnly (out);
        return true;
    }
    double increments[kNumOscillators];
    stepControl (increments);
    std::fill (out, out + kNumOscillators, 0.0f);
    return renderSample (increments, out);
}

bool UnisonUnit::renderBlock (float* out1, float* out2, float* out3, std::uint64_t count) noexcept
{
    if (! canRender() || out1 == nullptr || out2 == nullptr || out3 == nullptr || count > maxBlock)
        return false;
    // Remembered because a fault clears active during the block. Without it the samples would
    // change path midway.
    const bool wasActive = active;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        double increments[3];
        float out[3] { 0.0f, 0.0f, 0.0f };
        stepControl (increments);
        // An inactive unit writes zeros while stepControl keeps its noise and drift moving.
        const bool ok = ! wasActive || renderSample (increments, out);
        out1[i] = out[0];
        out2[i] = out[1];
        out3[i] = out[2];
        // The failing sample is already stored as zeros; the rest of the three buffers is left
        // unwritten.
        if (! ok)
            return false;
    }
    if (! wasActive)
        clearOscillators();
    return true;
}

void setOscillatorParameters (UnisonUnit* firstUnit, std::size_t count, int oscillator, const OscillatorParameters& parameters) noexcept
{
    if (firstUnit == nullptr)
        return;
    for (std::size_t i = 0; i < count; ++i)
        firstUnit[i].setOscillatorParameters (oscillator, parameters);
}

bool renderUnits (UnisonUnit* const* units, std::size_t count, float (*out)[3]) noexcept
{
    if (units == nullptr || out == nullptr || count < 1 || count > kMaxUnits)
        return false;
    // All units are checked before any state moves, so a refused call leaves them as they were.
    for (std::size_t u = 0; u < count; ++u)
        if (units[u] == nullptr || ! units[u]->canRender())
            return false;

    // Noise, drift and pitch of every unit first, then the oscillators; a unit that only moves
    // its phases does both in one go, units of saws only are rendered together last.
    double increments[kMaxUnits][3];
    for (std::size_t u = 0; u < count; ++u)
        if (! units[u]->movesPhasesOnly())
            units[u]->stepControl (increments[u]);
    SawLanes saws;
    for (std::size_t u = 0; u < count; ++u)
    {
        auto& unit = *units[u];
        if (unit.movesPhasesOnly())
        {
            unit.renderPhasesOnly (out[u]);
            continue;
        }
        // A unit taken by the group is finished by saws.run, so it must not also go through
        // renderSample.
        if (saws.add (unit, increments[u], out[u]))
            continue;
        std::fill (out[u], out[u] + 3, 0.0f);
        if (! unit.isActive())
            unit.clearOscillators();
        else if (! unit.renderSample (increments[u], out[u]))
            return false;
    }
    return saws.run();
}
} // namespace tarvelo::dsp
