// The delay's runs: the sample loop of DelayEffect.cpp for a stretch of samples at one settled
// delay, its steps grouped by the state they move, every operation and its order per sample kept.
#include "engine/effects/DelayEffect.h"
#include "engine/effects/DelaySteps.h"

#include "engine/effects/EffectValues.h"
#include "engine/voice/LaneKernels.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
struct DelayEffect::RunScratch
{
    static constexpr std::size_t kWindow = kRunSamples + 5;
    float inL[kRunSamples], inR[kRunSamples];
    float feedback[kRunSamples], mix[kRunSamples], on[kRunSamples];
    double floors[kRunSamples], points[kRunSamples]; // where each sample reads
    double weights[6][kRunSamples];
    float windowL[kWindow], windowR[kWindow]; // the slots the run reads where they wrap or are unwritten (0)
    double sumL[kRunSamples], sumR[kRunSamples];
    float wetL[kRunSamples], wetR[kRunSamples];
    float writeL[kRunSamples], writeR[kRunSamples];
    std::uint64_t silentRun = 0;
};

namespace
{
using Weights = double[6][DelayEffect::kRunSamples];

// Sample i's six taps start at window slot i, weighed by column i of the weights, or by column 0
// where the whole run reads at one point. An unwritten slot reads as 0 here where the sample loop
// skips it: the sum starts at +0 and never turns -0, so adding w * 0 leaves it as it is.
template <bool kOnePoint>
QUORVANE_LANES_INLINE void sumTapsBody (const Weights& w, const float* x, double* sum, std::size_t n) noexcept
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::size_t c = kOnePoint ? 0 : i;
        double v = 0.0;
        v += w[0][c] * static_cast<double> (x[i]);
        v += w[1][c] * static_cast<double> (x[i + 1]);
        v += w[2][c] * static_cast<double> (x[i + 2]);
        v += w[3][c] * static_cast<double> (x[i + 3]);
        v += w[4][c] * static_cast<double> (x[i + 4]);
        v += w[5][c] * static_cast<double> (x[i + 5]);
        sum[i] = v;
    }
}

template <bool kOnePoint>
void sumTapsBaseline (const Weights& w, const float* x, double* sum, std::size_t n) noexcept
{
    sumTapsBody<kOnePoint> (w, x, sum, n);
}

template <bool kOnePoint>
QUORVANE_LANES_AVX2 void sumTapsAvx2 (const Weights& w, const float* x, double* sum, std::size_t n) noexcept
{
    sumTapsBody<kOnePoint> (w, x, sum, n);
}

template <bool kOnePoint>
QUORVANE_LANES_AVX512 void sumTapsAvx512 (const Weights& w, const float* x, double* sum, std::size_t n) noexcept
{
    sumTapsBody<kOnePoint> (w, x, sum, n);
}

template <bool kOnePoint>
void sumTaps (const Weights& w, const float* x, double* sum, std::size_t n) noexcept
{
    lanes::widest (&sumTapsBaseline<kOnePoint>, &sumTapsAvx2<kOnePoint>, &sumTapsAvx512<kOnePoint>) (w, x, sum, n);
}

// Where each sample of the run reads: the sample loop's tapPosition with the write position
// counted in doubles (whole numbers, exact), the floor kept for the slot.
QUORVANE_LANES_INLINE void placeTapsBody (double writePos, double length, double delay, std::size_t n, double* floors,
                                          double* points) noexcept
{
    for (std::size_t i = 0; i < n; ++i)
    {
        double at = writePos + static_cast<double> (static_cast<std::int32_t> (i));
        at = at >= length ? at - length : at;
        double p = at - delay;
        p = p < 0.0 ? p + length : p;
        p = p >= length ? p - length : p;
        const double f = std::floor (p);
        floors[i] = f;
        points[i] = p - f + 2.0;
    }
}

void placeTapsBaseline (double writePos, double length, double delay, std::size_t n, double* floors,
                        double* points) noexcept
{
    placeTapsBody (writePos, length, delay, n, floors, points);
}

QUORVANE_LANES_AVX2 void placeTapsAvx2 (double writePos, double length, double delay, std::size_t n, double* floors,
                                        double* points) noexcept
{
    placeTapsBody (writePos, length, delay, n, floors, points);
}

QUORVANE_LANES_AVX512 void placeTapsAvx512 (double writePos, double length, double delay, std::size_t n,
                                            double* floors, double* points) noexcept
{
    placeTapsBody (writePos, length, delay, n, floors, points);
}
} // namespace

std::size_t DelayEffect::runLength (std::size_t available) const noexcept
{
    if (referenceLoop || faulted || flushed || crossfadeRemaining > 0 || ! stage.passesSettled())
        return 0;
    std::size_t n = std::min (available, kRunSamples);
    // Every read of the run lies behind its first write.
    const double reach = std::floor (currentDelay) - 4.0;
    n = reach < static_cast<double> (n) ? static_cast<std::size_t> (std::max (reach, 0.0)) : n;
    // The lines are either whole all through the run or not at all.
    if (writtenInGeneration < lineLength)
        n = std::min (n, lineLength - writtenInGeneration);
    return n >= DriftStage::kMinPassSamples ? n : 0;
}

// The taps of the run's samples, up to the first that would fault.
std::size_t DelayEffect::readRun (RunScratch& s, std::size_t n) noexcept
{
    const auto length = static_cast<double> (lineLength);
    const auto placeTaps = lanes::widest (&placeTapsBaseline, &placeTapsAvx2, &placeTapsAvx512);
    placeTaps (static_cast<double> (writePos), length, currentDelay, n, s.floors, s.points);
    // The slots step on with the write position (one more each sample) unless rounding moves a floor.
    // One point for the whole run takes one weight column; samePoint is taken before the run is cut
    // where a floor moves, which at worst sends the cut run to the column per sample.
    bool stepping = true, samePoint = true;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double next = s.floors[0] + static_cast<double> (static_cast<std::int32_t> (i));
        stepping &= s.floors[i] == (next >= length ? next - length : next);
        samePoint &= s.points[i] == s.points[0];
    }
    for (std::size_t i = 0; ! stepping && i < n; ++i)
    {
        const double next = s.floors[0] + static_cast<double> (i);
        if (s.floors[i] != (next >= length ? next - length : next))
            n = i;
    }
    for (std::size_t i = 0; i < (samePoint ? 1 : n); ++i)
    {
        updateWeights (s.points[i]);
        for (std::size_t k = 0; k < 6; ++k)
            s.weights[k][i] = weights[k];
    }

    const std::size_t start = tapPosition (currentDelay, writePos).first;
    const bool allWritten = writtenInGeneration >= lineLength;
    const float* readL = lineLeft.data() + start;
    const float* readR = lineRight.data() + start;
    if (! allWritten || start + n + 5 > lineLength)
    {
        // The window in one or two stretches of slots, the second from the start of the lines.
        for (std::size_t j = 0, slot = start; j < n + 5; slot = 0)
        {
            const std::size_t count = std::min (n + 5 - j, lineLength - slot);
            for (std::size_t c = 0; c < count; ++c)
            {
                const bool kept = allWritten || tags[slot + c] == generation;
                s.windowL[j + c] = kept ? lineLeft[slot + c] : 0.0f;
                s.windowR[j + c] = kept ? lineRight[slot + c] : 0.0f;
            }
            j += count;
        }
        readL = s.windowL;
        readR = s.windowR;
    }
    const auto sum = samePoint ? &sumTaps<true> : &sumTaps<false>;
    sum (s.weights, readL, s.sumL, n);
    sum (s.weights, readR, s.sumR, n);

    bool finite = true;
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto l = static_cast<float> (s.sumL[i]);
        const auto r = static_cast<float> (s.sumR[i]);
        finite &= std::isfinite (l) & std::isfinite (r);
        s.wetL[i] = fx::flushed (l);
        s.wetR[i] = fx::flushed (r);
    }
    for (std::size_t i = 0; ! finite && i < n; ++i)
        if (! std::isfinite (static_cast<float> (s.sumL[i])) || ! std::isfinite (static_cast<float> (s.sumR[i])))
            return i;
    return n;
}

// The lines' new samples and the silent run, up to the first sample that would fault or drop the
// lines. The settled stage passes the finite wet pair unchanged.
std::size_t DelayEffect::wetRun (RunScratch& s, std::size_t n) noexcept
{
    bool finite = true;
    for (std::size_t i = 0; i < n; ++i)
    {
        s.writeL[i] = s.inL[i] * s.on[i] + s.wetL[i] * s.feedback[i] * 0.01f;
        s.writeR[i] = s.inR[i] * s.on[i] + s.wetR[i] * s.feedback[i] * 0.01f;
        finite &= std::isfinite (s.writeL[i]) & std::isfinite (s.writeR[i]);
    }
    for (std::size_t i = 0; ! finite && i < n; ++i)
        if (! std::isfinite (s.writeL[i]) || ! std::isfinite (s.writeR[i]))
            n = i;

    std::uint64_t run = silentRun;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (params.active || s.on[i] > 0.0f)
        {
            run = 0;
            continue;
        }
        const auto next = nextSilentRun (run, s.wetL[i], s.wetR[i]);
        if (silentRunDone (next, currentDelay))
            n = i;
        else
            run = next;
    }
    s.silentRun = run;
    return n;
}

std::size_t DelayEffect::processRun (float* left, float* right, std::size_t available) noexcept
{
    std::size_t n = runLength (available);
    if (n == 0)
        return 0;

    RunScratch s;
    LinearRamp feedback = feedbackRamp, mix = mixRamp, on = activeRamp;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (! std::isfinite (left[i]) || ! std::isfinite (right[i]))
        {
            n = i;
            break;
        }
        s.inL[i] = left[i];
        s.inR[i] = right[i];
        s.feedback[i] = feedback.advance();
        s.mix[i] = mix.advance();
        s.on[i] = on.advance();
    }
    n = wetRun (s, readRun (s, n));
    if (n < DriftStage::kMinPassSamples)
        return 0;

    stage.process (s.wetL, s.wetR, n);
    writeLineRun (s.writeL, s.writeR, n);
    if (feedbackRamp.isRunning() || mixRamp.isRunning() || activeRamp.isRunning())
        for (std::size_t i = 0; i < n; ++i)
        {
            feedbackRamp.advance();
            mixRamp.advance();
            activeRamp.advance();
            const OutputMix m = outputMix (s.mix[i], s.on[i]);
            left[i] = mixed (s.inL[i], s.wetL[i], m);
            right[i] = mixed (s.inR[i], s.wetR[i], m);
        }
    else
    {
        // Ramps at rest give every sample the same mix.
        const OutputMix m = outputMix (s.mix[0], s.on[0]);
        for (std::size_t i = 0; i < n; ++i)
        {
            left[i] = mixed (s.inL[i], s.wetL[i], m);
            right[i] = mixed (s.inR[i], s.wetR[i], m);
        }
    }
    silentRun = s.silentRun;
    return n;
}

// n times writeLines, in one or two stretches of slots.
void DelayEffect::writeLineRun (const float* left, const float* right, std::size_t n) noexcept
{
    for (std::size_t done = 0; done < n;)
    {
        const std::size_t count = std::min (n - done, lineLength - writePos);
        for (std::size_t c = 0; c < count; ++c)
        {
            lineLeft[writePos + c] = lineSample (left[done + c]);
            lineRight[writePos + c] = lineSample (right[done + c]);
        }
        std::fill_n (tags.data() + writePos, count, generation);
        writePos = writePos + count < lineLength ? writePos + count : 0;
        done += count;
    }
    writtenInGeneration = std::min (lineLength, writtenInGeneration + n);
}
} // namespace tarvelo::dsp
