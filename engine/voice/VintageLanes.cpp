// Every function taking or returning a vector here is inlined into a build's kernel: no call
// passes one, whatever the ABI of the build.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/voice/VintageLanes.h"

#include "engine/SmoothStep.h"
#include "engine/voice/LaneKernels.h"
#include "engine/voice/LaneVectors.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>
#include <limits>

namespace tarvelo::dsp
{
namespace
{
using Engine = orvin::morlan_filters::ProphetSsm2040FourPole;

template <std::size_t W>
using Lanes = typename lanes::Doubles<W>::Type;

using lanes::part;
using lanes::setPart;

// A settled fade mixes (1 - c) of a core output left at 0 with c of the engine's: at c = 1 the
// filter steps no core, so neither do the lanes.
constexpr double kFade = smoothStep (1.0);
static_assert (kFade == 1.0);
constexpr double kCoreShare = (1.0 - kFade) * 0.0;

// Lanes whose value is not finite, and those beyond the engine's state bound (the NaNs too): the
// magnitudes' bits compared as integers.
template <typename V>
QUORVANE_LANES_INLINE lanes::Mask<V> notFinite (const V& v) noexcept
{
    return lanes::magnitudeBits (v) >= lanes::bitsOf (std::numeric_limits<double>::infinity());
}

template <typename V>
QUORVANE_LANES_INLINE lanes::Mask<V> unbounded (const V& v) noexcept
{
    return lanes::magnitudeBits (v) > lanes::bitsOf (Engine::kStateBound);
}

// One of the engine's one-pole sections: its output, its state advanced.
template <typename V>
QUORVANE_LANES_INLINE V section (const V& g, const V& h, const V& input, V& state) noexcept
{
    const V out = g * input + h * state;
    state = lanes::flushed (2.0 * out - state);
    return out;
}

// One bit per lane of a mask. The AVX one inlines into the flattened AVX2 kernel.
QUORVANE_LANES_INLINE unsigned laneBits (const lanes::Mask<Lanes<2>>& m) noexcept
{
    return static_cast<unsigned> (_mm_movemask_pd (reinterpret_cast<__m128d> (m)));
}

__attribute__ ((target ("avx"))) inline unsigned laneBits (const lanes::Mask<Lanes<4>>& m) noexcept
{
    return static_cast<unsigned> (_mm256_movemask_pd (reinterpret_cast<__m256d> (m)));
}

using lanes::paddedCount;
static_assert (VintageLanes::kMaxLanes == lanes::kMaxPaddedLanes);
} // namespace

bool VintageLanes::isSettled (const LadderRun& run) noexcept
{
    const auto& f = *run.filter;
    return run.samples > 0 && f.vintage && f.vintagePosition == 1.0 && f.engine.isReady() && f.engine.coefficientsCached;
}

void VintageLanes::process (LadderRun* runs, std::size_t count) noexcept
{
    VintageLanes group;
    for (std::size_t r = 0; r < count; ++r)
    {
        auto& run = runs[r];
        if (! isSettled (run))
        {
            processVintageRun (run);
            continue;
        }
        // Sample 0's parameters, as the run's first step sets them.
        run.failsAt = run.samples;
        if (! run.filter->setParameters (run.cutoffHz[0], run.resonance, run.driveDb))
        {
            std::fill (run.output, run.output + run.samples, 0.0);
            run.failsAt = 0;
            continue;
        }
        group.add (run);
        if (group.count == kMaxLanes)
            group.runAll();
    }
    if (group.count > 0)
        group.runAll();
}

void VintageLanes::add (LadderRun& run) noexcept
{
    runs[count] = &run;
    load (count++);
}

void VintageLanes::load (std::size_t l) noexcept
{
    const auto& f = *runs[l]->filter;
    const auto& e = f.engine;
    s1[l] = e.s1;
    s2[l] = e.s2;
    s3[l] = e.s3;
    s4[l] = e.s4;
    logCutoff[l] = e.smoothedLogCutoff;
    logCutoffTarget[l] = e.targetLogCutoff;
    cutoffSmoothing[l] = e.cutoffSmoothing;
    coefficientLogCutoff[l] = e.coefficientLogCutoff;
    resonance[l] = e.smoothedResonance;
    resonanceTarget[l] = e.parameters.resonance;
    resonanceSmoothing[l] = e.resonanceSmoothing;
    g[l] = e.g;
    h[l] = e.h;
    driveGain[l] = f.vintageDriveGain;
    driveTarget[l] = f.vintageDriveTarget;
    driveSmoothing[l] = f.vintageDriveSmoothing;
}

// What the kernel changes: the coefficients and targets only change through the filter itself.
void VintageLanes::store (std::size_t l) const noexcept
{
    auto& f = *runs[l]->filter;
    auto& e = f.engine;
    e.s1 = s1[l];
    e.s2 = s2[l];
    e.s3 = s3[l];
    e.s4 = s4[l];
    e.smoothedLogCutoff = logCutoff[l];
    e.smoothedResonance = resonance[l];
    f.vintageDriveGain = driveGain[l];
}

// A lane done with: all zero, it steps as a silent settled filter and raises no event.
void VintageLanes::clearLane (std::size_t l) noexcept
{
    for (auto* lane : { s1, s2, s3, s4, logCutoff, logCutoffTarget, cutoffSmoothing, coefficientLogCutoff, resonance,
                        resonanceTarget, resonanceSmoothing, g, h, driveGain, driveTarget, driveSmoothing })
        lane[l] = 0.0;
}

void VintageLanes::retire (std::size_t l) noexcept
{
    alive &= ~(1U << l);
    clearLane (l);
}

std::size_t VintageLanes::firstEnd() const noexcept
{
    std::size_t end = std::numeric_limits<std::size_t>::max();
    for (std::size_t l = 0; l < count; ++l)
        if (lives (l))
            end = std::min (end, runs[l]->samples);
    return end;
}

void VintageLanes::runAll() noexcept
{
    for (auto l = count; l < paddedCount (count); ++l)
        clearLane (l);
    alive = (1U << count) - 1U;
    std::size_t s = 0;
    while (alive != 0)
    {
        const auto stop = run (s, firstEnd());
        finishFaults (stop);
        s = stop.next;
        if (stop.event)
            stepAlone (s++);
        for (std::size_t l = 0; l < count; ++l)
            if (lives (l) && runs[l]->samples == s)
            {
                store (l);
                retire (l);
            }
    }
    count = 0;
}

// Sample s through each filter alone, its lane's state handed over and taken back.
void VintageLanes::stepAlone (std::size_t s) noexcept
{
    for (std::size_t l = 0; l < count; ++l)
    {
        if (! lives (l))
            continue;
        store (l);
        if (stepVintageRun (*runs[l], s))
            load (l);
        else
            retire (l);
    }
}

// A fault the engine finds after its step clears its states and silences the rest of the run.
void VintageLanes::finishFaults (const Stop& stop) noexcept
{
    for (std::size_t l = 0; l < count; ++l)
    {
        if ((stop.faulted >> l & 1U) == 0)
            continue;
        auto& run = *runs[l];
        store (l);
        run.filter->engine.fault();
        run.failsAt = stop.next - 1;
        std::fill (run.output + run.failsAt, run.output + run.samples, 0.0);
        retire (l);
    }
}

// The filters whose cutoff sample s moves set it; false when one refuses it.
bool VintageLanes::setCutoffs (std::size_t s) noexcept
{
    for (std::size_t l = 0; l < count; ++l)
    {
        auto& run = *runs[l];
        if (! lives (l) || run.cutoffHz[s] == run.cutoffHz[s - 1])
            continue;
        if (! run.filter->setParameters (run.cutoffHz[s], run.resonance, run.driveDb))
            return false;
        logCutoffTarget[l] = run.filter->engine.targetLogCutoff;
        resonanceTarget[l] = run.filter->engine.parameters.resonance;
        driveTarget[l] = run.filter->vintageDriveTarget;
    }
    return true;
}

// The shaped lanes' engine inputs from their drive gains and inputs, the moved lanes' coefficients
// from their smoothed log cutoffs; false when an input is not finite or coefficients fail, which
// the filter alone turns into its fault. The engines updated before such a lane keep their new
// coefficients: stepped alone, they find them matching the same smoothed cutoff.
bool VintageLanes::prepareLanes (unsigned shaped, unsigned moved, const double* drive, const double* x, double* in,
                                 const double* log) noexcept
{
    for (std::size_t l = 0; l < count; ++l)
    {
        if ((shaped >> l & 1U) != 0)
        {
            in[l] = LadderFilter::vintageInput (drive[l], x[l]);
            if (! std::isfinite (in[l]))
                return false;
        }
        if ((moved >> l & 1U) != 0)
        {
            auto& engine = runs[l]->filter->engine;
            if (! engine.updateCoefficients (log[l]))
                return false;
            g[l] = engine.g;
            h[l] = engine.h;
            coefficientLogCutoff[l] = engine.coefficientLogCutoff;
        }
    }
    return true;
}

VintageLanes::Stop VintageLanes::run (std::size_t from, std::size_t to) noexcept
{
    return lanes::hasAvx2() ? runAvx2 (from, to) : runBaseline (from, to);
}

__attribute__ ((flatten)) VintageLanes::Stop VintageLanes::runBaseline (std::size_t from, std::size_t to) noexcept
{
    return runWidth<2> (from, to);
}

QUORVANE_LANES_AVX2 __attribute__ ((flatten)) VintageLanes::Stop VintageLanes::runAvx2 (std::size_t from,
                                                                                         std::size_t to) noexcept
{
    return runWidth<4> (from, to);
}

template <std::size_t W>
QUORVANE_LANES_INLINE VintageLanes::Stop VintageLanes::runWidth (std::size_t from, std::size_t to) noexcept
{
    if (paddedCount (count) == 4)
        return runPadded<4, W> (from, to);
    if (paddedCount (count) == 8)
        return runPadded<8, W> (from, to);
    return runPadded<kMaxLanes, W> (from, to);
}

// Samples from .. to of every lane, each one LadderFilter::processSample's settled vintage step:
// the drive's smoothing, the engine's smoothers, its cascade and feedback solved, its checks.
// Stops before a sample that needs a filter alone, and after one at which a lane faulted.
template <std::size_t N, std::size_t W>
QUORVANE_LANES_INLINE VintageLanes::Stop VintageLanes::runPadded (std::size_t from, std::size_t to) noexcept
{
    using V = Lanes<W>;
    using M = lanes::Mask<V>;
    constexpr std::size_t K = N / W;
    constexpr M none {};
    constexpr M all = none - 1;
    V v1[K], v2[K], v3[K], v4[K], vLog[K], vResonance[K], vDrive[K];
#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k)
    {
        v1[k] = part<V> (s1, k);
        v2[k] = part<V> (s2, k);
        v3[k] = part<V> (s3, k);
        v4[k] = part<V> (s4, k);
        vLog[k] = part<V> (logCutoff, k);
        vResonance[k] = part<V> (resonance, k);
        vDrive[k] = part<V> (driveGain, k);
    }
    const auto save = [&] {
#pragma GCC unroll 8
        for (std::size_t k = 0; k < K; ++k)
        {
            setPart (s1, k, v1[k]);
            setPart (s2, k, v2[k]);
            setPart (s3, k, v3[k]);
            setPart (s4, k, v4[k]);
            setPart (logCutoff, k, vLog[k]);
            setPart (resonance, k, vResonance[k]);
            setPart (driveGain, k, vDrive[k]);
        }
    };

    for (auto s = from; s < to; ++s)
    {
        double x[N] = {};
        for (std::size_t l = 0; l < count; ++l)
            if (lives (l))
                x[l] = runs[l]->input[s];

        // The lanes' own work before the plain step: a cutoff set, the drive's shaping (a shape
        // other than 0, or a non-finite input), new coefficients for a smoothed cutoff that moved.
        if (s > 0 && ! setCutoffs (s))
        {
            save();
            return { s, 0U, true };
        }
        V drive[K], in[K], log[K];
        unsigned shaped = 0, moved = 0;
#pragma GCC unroll 8
        for (std::size_t k = 0; k < K; ++k)
        {
            drive[k] = vDrive[k] + (part<V> (driveTarget, k) - vDrive[k]) * part<V> (driveSmoothing, k);
            const V shape = (drive[k] - 1.0) / 3.0;
            in[k] = drive[k] * part<V> (x, k);
            log[k] = vLog[k] + (part<V> (logCutoffTarget, k) - vLog[k]) * part<V> (cutoffSmoothing, k);
            shaped |= laneBits ((shape <= 0.0 ? none : all) | notFinite (in[k])) << (k * W);
            moved |= laneBits (log[k] == part<V> (coefficientLogCutoff, k) ? none : all) << (k * W);
        }
        if (((shaped | moved) & alive) != 0)
        {
            double driveLanes[N], inLanes[N], logLanes[N];
#pragma GCC unroll 8
            for (std::size_t k = 0; k < K; ++k)
            {
                setPart (driveLanes, k, drive[k]);
                setPart (inLanes, k, in[k]);
                setPart (logLanes, k, log[k]);
            }
            if (! prepareLanes (shaped & alive, moved & alive, driveLanes, x, inLanes, logLanes))
            {
                save();
                return { s, 0U, true };
            }
#pragma GCC unroll 8
            for (std::size_t k = 0; k < K; ++k)
                in[k] = part<V> (inLanes, k);
        }

        double y[N];
        unsigned faults = 0;
#pragma GCC unroll 8
        for (std::size_t k = 0; k < K; ++k)
        {
            vDrive[k] = drive[k];
            vLog[k] = log[k];
            vResonance[k] = vResonance[k] + (part<V> (resonanceTarget, k) - vResonance[k]) * part<V> (resonanceSmoothing, k);
            const V gk = part<V> (g, k);
            const V hk = part<V> (h, k);
            const V g2 = gk * gk;
            const V g3 = g2 * gk;
            const V g4 = g2 * g2;
            const V zeroInputOutput = hk * (g3 * v1[k] + g2 * v2[k] + gk * v3[k] + v4[k]);
            const V r = vResonance[k] < 0.0 ? V {} : (1.0 < vResonance[k] ? V {} + 1.0 : vResonance[k]);
            const V feedback = notFinite (vResonance[k]) ? V {} : Engine::kFeedbackAtFullResonance * r * r;
            const V denominator = 1.0 + feedback * g4;
            const V u = (in[k] - feedback * zeroInputOutput) / denominator;
            const V y1 = section (gk, hk, u, v1[k]);
            const V y2 = section (gk, hk, y1, v2[k]);
            const V y3 = section (gk, hk, y2, v3[k]);
            const V y4 = section (gk, hk, y3, v4[k]);
            const M fault = notFinite (zeroInputOutput) | notFinite (denominator) | (denominator > 0.0 ? none : all)
                            | unbounded (y4) | unbounded (v1[k]) | unbounded (v2[k]) | unbounded (v3[k])
                            | unbounded (v4[k]);
            faults |= laneBits (fault) << (k * W);
            setPart (y, k, kCoreShare + kFade * lanes::flushed (y4));
        }
        for (std::size_t l = 0; l < count; ++l)
            if (lives (l))
                runs[l]->output[s] = y[l];
        if ((faults & alive) != 0)
        {
            save();
            return { s + 1, faults & alive, false };
        }
    }
    save();
    return { to, 0U, false };
}
} // namespace tarvelo::dsp
