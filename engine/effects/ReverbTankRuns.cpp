/*
 * Renders the reverb in runs of samples: each stage fills arrays in run that the next one
 * consumes. renderTankRun feeds the predelay, lets runDiffusers build the early sums, reads the
 * tap and hands the tank input to runTankLines, which passes late and early sound to writeWet.
 * Delay lines and smoothed values carry over between runs, so runs have to come in playing order,
 * with n at least 1 and within the arrays.
 */
#include "engine/effects/ReverbEffect.h"

#include "engine/effects/ReverbMath.h"

#include <algorithm>

namespace tarvelo::dsp
{
namespace
{
using namespace reverbmath;

float shortest (const float* delays, std::uint32_t n) noexcept
{
    // Needs n of at least 1, since min_element returns the end of an empty range.
    return *std::min_element (delays, delays + n);
}
} // namespace

// The sample loop's steps, each line's over the run before the next line's: the predelay, the
// diffusers, the tap, then the tank.
void ReverbEffect::renderTankRun (const float* left, const float* right, std::uint32_t n, std::uint32_t offset,
                                  float& peakInput) noexcept
{
    for (std::uint32_t i = 0; i < n; ++i)
    {
        const float inL = finiteOrZero (left[i]);
        const float inR = finiteOrZero (right[i]);
        peakInput = std::max ({ peakInput, std::abs (inL), std::abs (inR) });
        predelayLine.write ((inL + inR) * 0.5f);
        run.drive[i] = drive.advance();
        // The clamp keeps softClip inside its useful range: at 3 it gives (9 + 27) * 3 / (81 + 27)
        // = 1, and beyond that it would keep growing.
        run.direct[i] = softClip (std::clamp (predelayLine.read (predelaySamples.advance()) * run.drive[i], -3.0f, 3.0f));
        run.diffuserScale[i] = diffuserScale.advance();
        // Cleared because runDiffusers adds to these sums.
        run.early[0][i] = run.early[1][i] = 0.0f;
    }
    runDiffusers (n);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        run.earlyLevel[i] = earlyGain.advance();
        tapLine.write (run.direct[i]);
        run.tankIn[i] = tapLine.read (tapSamples.advance());
        run.tankScale[i] = tankScale.advance();
    }
    runTankLines (n, offset);
}

void ReverbEffect::runDiffusers (std::uint32_t n) noexcept
{
    const auto* d = run.direct;
    for (int j = 0; j < kDiffusers; ++j)
    {
        auto& line = diffusers[static_cast<std::size_t> (j)];
        const float t = diffuserFeedback (j);
        float* early = run.early[j & 1];
        for (std::uint32_t i = 0; i < n; ++i)
            run.delays[i] = run.diffuserScale[i] * diffuserLength[static_cast<std::size_t> (j)];
        // Reading the whole run first works only if no delay reaches a sample this run has yet to
        // write; otherwise reads and writes alternate below.
        if (line.readsAhead (shortest (run.delays, n), n))
        {
            line.readAhead (run.delays, n, run.reads, 1);
            for (std::uint32_t i = 0; i < n; ++i)
            {
                const float u = run.reads[i];
                run.writes[i] = flush (u * t + d[i]);
                early[i] += u - t * d[i];
            }
            line.writeRun (run.writes, n);
            continue;
        }
        for (std::uint32_t i = 0; i < n; ++i)
        {
            const float u = line.read (run.delays[i]);
            line.write (flush (u * t + d[i]));
            early[i] += u - t * d[i];
        }
    }
}

// Every tank line reads ahead: its delay is at least 37.1 ms x 0.26 (the smallest mode at size 0),
// 78 samples at the lowest rate, 8 kHz, beyond any run.
void ReverbEffect::runTankLines (std::uint32_t n, std::uint32_t offset) noexcept
{
    for (std::size_t k = 0; k < kTankLines; ++k)
    {
        for (std::uint32_t i = 0; i < n; ++i)
            run.tankDelays[k][i] = run.tankScale[i] * tankLength[k];
        tankLines[k].readAhead (run.tankDelays[k], n, &run.tankReads[0][k], kTankLines);
    }
    for (std::uint32_t i = 0; i < n; ++i)
    {
        float late[2];
        // Reads are grouped by sample, writes by line: the stride kRun puts line k's value in
        // tankWrites[k][i], ready for writeRun.
        stepTank (run.tankReads[i], run.drive[i], run.tankIn[i], &run.tankWrites[0][i], kRun, late);
        const float early[2] = { run.early[0][i], run.early[1][i] };
        writeWet (offset + i, late, early, run.earlyLevel[i]);
    }
    for (std::size_t k = 0; k < kTankLines; ++k)
        tankLines[k].writeRun (run.tankWrites[k], n);
}
} // namespace tarvelo::dsp
