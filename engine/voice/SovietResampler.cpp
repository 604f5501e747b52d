/*
 * Builds the half-band taps and runs the rate changes between the base rate and the oversampled
 * steps. Going up, the long stage runs first and the short stages double its output; going down,
 * the short stages halve the rate from the top and the long stage comes last. Single-sample calls
 * go through the together forms with a count of one, and the together and run forms pick an AVX2
 * or a baseline build of one shared body. The stages' delay lines carry the history between calls,
 * so samples must arrive in time order. The run form repeats the sample-by-sample arithmetic in
 * the same order, so that both can be mixed on one resampler.
 */
#include "engine/voice/SovietResampler.h"

#include "engine/voice/FilterMath.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// Modified Bessel function of the first kind, order 0, by its power series.
double besselI0 (double x) noexcept
{
    // Term k of the series is the term before it times (x^2 / 4) / k^2. For x = 2 the factor x^2 /
    // 4 is 1, which gives 1 + 1 + 1/4 + 1/36 and so on. At x = 0 the first product is 0 and the
    // result is 1.
    const double quarterSquare = 0.25 * x * x;
    double term = 1.0;
    double sum = 1.0;
    // Ends once a term is too small to change a double sum; the bound of 500 keeps the loop finite
    // whatever x is.
    for (int k = 1; k < 500 && term > 1e-20 * sum; ++k)
    {
        term *= quarterSquare / (static_cast<double> (k) * k);
        sum += term;
    }
    return sum;
}

// Odd taps m = -M, -M + 2, ..., M of a Kaiser-windowed half-band sinc, normalised to sum 0.5.
template <std::size_t N>
SovietResampler::Taps<N> halfBandTaps (double beta) noexcept
{
    // N is even, so M is odd and so is each m: N = 24 gives M = 23 and m = -23, -21, ..., 23. No
    // tap falls on m = 0, where sin (x) / x would divide by zero.
    constexpr int halfSpan = static_cast<int> (N) - 1; // M
    SovietResampler::Taps<N> taps {};
    const double windowNorm = besselI0 (beta);
    double sum = 0.0;
    for (std::size_t i = 0; i < N; ++i)
    {
        const int m = -halfSpan + 2 * static_cast<int> (i);
        const double x = kPi * m / 2.0;
        // Runs from exactly -1 to 1, so the square root below gets no negative argument and the
        // window ends at I0 (0) / I0 (beta).
        const double ratio = static_cast<double> (m) / halfSpan;
        taps[i] = std::sin (x) / x * besselI0 (beta * std::sqrt (1.0 - ratio * ratio)) / windowNorm;
        sum += taps[i];
    }
    // With the centre tap of 0.5 the whole filter then sums to 1 and a constant passes at its own
    // level. When up-sampling, the doubled odd-tap sum likewise has gain 2 x 0.5 = 1, level with
    // the delayed sample put out next to it.
    for (auto& t : taps)
        t *= 0.5 / sum;
    for (std::size_t i = 0; i < N / 2; ++i) // exactly symmetric, as the folded sums assume
        taps[N - 1 - i] = taps[i];
    return taps;
}
} // namespace

const SovietResampler::Taps<SovietResampler::kLongTaps>& SovietResampler::longTaps() noexcept
{
    static const auto taps = halfBandTaps<kLongTaps> (10.0);
    return taps;
}

const SovietResampler::Taps<SovietResampler::kShortTaps>& SovietResampler::shortTaps() noexcept
{
    static const auto taps = halfBandTaps<kShortTaps> (8.6);
    return taps;
}

// Building the first resampler computes both tap sets. The kept pointers stay valid for the life
// of the process and spare the sample calls the check for first use that a static local needs.
SovietResampler::SovietResampler() noexcept
    : longTapSet (&longTaps()), shortTapSet (&shortTaps())
{
}

bool SovietResampler::setFactor (std::uint32_t newFactor) noexcept
{
    if (newFactor != 2 && newFactor != 4 && newFactor != 8)
        return false;
    factor = newFactor;
    // The factor is 2 x 2^shortStages: the long stage gives the first doubling and each short
    // stage another.
    shortStages = newFactor == 2 ? 0 : newFactor == 4 ? 1 : 2;
    reset();
    return true;
}

// Only the delay lines are cleared; the factor and the tap pointers stay.
void SovietResampler::reset() noexcept
{
    upLong.reset();
    downLong.reset();
    for (auto& stage : upShort)
        stage.reset();
    for (auto& stage : downShort)
        stage.reset();
}

// Only the first factor entries of out are written, so at factor 2 out[2] onwards keep what they
// held.
void SovietResampler::upsample (double x, double (&out)[kMaxFactor]) noexcept
{
    SovietResampler* self = this;
    upsampleTogether (&self, &x, &out, 1);
}

// The stages work in place, so signals is overwritten with intermediate results.
void SovietResampler::downsample (double (&signals)[kChannels][kMaxFactor], double (&out)[kChannels]) noexcept
{
    SovietResampler* self = this;
    downsampleTogether (&self, &signals, &out, 1, nullptr);
}

namespace
{
using Four = SovietResampler::Four;

// A run of a decimator stage's outputs: out[j] = 0.5 x centre[j] + the folded sum of the window
// seconds[j], seconds[j - 1] ... seconds[j - N + 1], each sum in foldedSum's order, four outputs
// side by side in a vector.
template <std::size_t N>
QUORVANE_LANES_INLINE void sumRun (const SovietResampler::Taps<N>& taps, const double* seconds, const double* centre,
                                   std::size_t n, double* out) noexcept
{
    // seconds points at the run's first sample with N - 1 earlier ones before it, since output 0
    // reaches back to seconds[-(N - 1)]. out must overlap neither input, as later outputs still
    // read earlier samples.
    std::size_t j = 0;
    // For n = 10 the vector loop gives outputs 0 to 7 and the loop after it outputs 8 and 9.
    for (; j + 4 <= n; j += 4)
    {
        // One vector for each of foldedSum's four partial sums, with lane q belonging to output j
        // + q. Tap i + k goes to partial k and the four are added in the same pairs, because
        // another order of additions would round differently.
        Four partial[4] {};
        for (std::size_t i = 0; i < N / 2; i += 4)
            for (std::size_t k = 0; k < 4; ++k)
            {
                // Both samples that share a tap: for N = 64 and i + k = 0 these lie 0 and 63
                // samples back.
                Four early, late;
                SovietResampler::loadFour (early, seconds + j - (i + k));
                SovietResampler::loadFour (late, seconds + j - (N - 1 - i - k));
                partial[k] += taps[i + k] * (early + late);
            }
        Four middle;
        SovietResampler::loadFour (middle, centre + j);
        const Four result = 0.5 * middle + ((partial[0] + partial[1]) + (partial[2] + partial[3]));
        std::memcpy (out + j, &result, sizeof result);
    }
    for (; j < n; ++j)
    {
        double partial[4] {};
        for (std::size_t i = 0; i < N / 2; i += 4)
            for (std::size_t k = 0; k < 4; ++k)
                partial[k] += taps[i + k] * (seconds[j - (i + k)] + seconds[j - (N - 1 - i - k)]);
        out[j] = 0.5 * centre[j] + ((partial[0] + partial[1]) + (partial[2] + partial[3]));
    }
}
} // namespace

// The lines read as arrays, oldest first: the centre's last N / 2 - 1 firsts and each tap line's
// last N - 1 seconds before the run, the run's own after them.
template <std::size_t N>
QUORVANE_LANES_INLINE void SovietResampler::Decimator<N>::processRun (double* const (&x)[kChannels], std::size_t pairs,
                                                                      const Taps<N>& taps, bool secondSums) noexcept
{
    // centre[j] lies N / 2 - 1 firsts behind the run's j-th, 31 for the long stage, as in process.
    // Starting firsts that many samples before the run lets sumRun use the plain index j.
    constexpr std::size_t kCentre = N / 2 - 1;
    constexpr std::size_t kHistory = N - 1;
    constexpr std::size_t kMaxPairs = kMaxRunSteps / 2;
    double firsts[kChannels][kCentre + kMaxPairs];
    double stored[kMaxPairs * kChannels]; // the firsts as the centre line takes them
    for (std::size_t c = 0; c < kChannels; ++c)
    {
        // recent() is newest first, so it is turned round here to put its newest sample right
        // before the run.
        for (std::size_t k = 0; k < kCentre; ++k)
            firsts[c][kCentre - 1 - k] = centre.recent()[k * kChannels + c];
        // All inputs are copied out before sumRun writes to x[c], since its outputs land on the
        // slots that the inputs came from.
        for (std::size_t j = 0; j < pairs; ++j)
            firsts[c][kCentre + j] = stored[j * kChannels + c] = x[c][2 * j];
    }
    for (std::size_t c = 0; c < kChannels; ++c)
    {
        double seconds[kHistory + kMaxPairs];
        for (std::size_t k = 0; k < kHistory; ++k)
            seconds[kHistory - 1 - k] = tap[c].recent()[k];
        for (std::size_t j = 0; j < pairs; ++j)
            seconds[kHistory + j] = x[c][2 * j + 1];
        if (c == 0 || secondSums)
            sumRun (taps, seconds + kHistory, firsts[c], pairs, x[c]);
        // Stored even when the sum was skipped, so that a later run that wants the second signal
        // finds its full history.
        tap[c].storeRun (seconds + kHistory, pairs);
    }
    centre.storeRun (stored, pairs);
}

void SovietResampler::downsampleRun (double* const (&signals)[kChannels], std::size_t n, bool secondSums) noexcept
{
    if (lanes::hasAvx2())
        downsampleRunAvx2 (signals, n, secondSums);
    else
        downsampleRunBaseline (signals, n, secondSums);
}

void SovietResampler::downsampleRunBaseline (double* const (&signals)[kChannels], std::size_t n, bool secondSums) noexcept
{
    downsampleRunStages (signals, n, secondSums);
}

QUORVANE_LANES_AVX2 void SovietResampler::downsampleRunAvx2 (double* const (&signals)[kChannels], std::size_t n,
                                                             bool secondSums) noexcept
{
    downsampleRunStages (signals, n, secondSums);
}

// Each stage over the whole run before the next, in downsampleTogetherStages' order.
QUORVANE_LANES_INLINE void SovietResampler::downsampleRunStages (double* const (&signals)[kChannels], std::size_t n,
                                                                 bool secondSums) noexcept
{
    // The cap keeps each stage within processRun's arrays of kMaxRunSteps / 2 pairs.
    auto steps = std::min<std::size_t> (factor * n, kMaxRunSteps);
    // For factor 8 and n = 4, 32 steps go through downShort[1] as 16 pairs, downShort[0] as 8 and
    // downLong as 4. The short stages always compute both signals, because their outputs are the
    // next stage's inputs and enter its history.
    for (std::size_t s = shortStages; s-- > 0; steps /= 2)
        downShort[s].processRun (signals, steps / 2, *shortTapSet, true);
    downLong.processRun (signals, steps / 2, *longTapSet, secondSums);
}

void SovietResampler::upsampleTogether (SovietResampler* const* resamplers, const double* x, double (*out)[kMaxFactor],
                                        std::size_t count) noexcept
{
    if (lanes::hasAvx2())
        upsampleTogetherAvx2 (resamplers, x, out, count);
    else
        upsampleTogetherBaseline (resamplers, x, out, count);
}

void SovietResampler::upsampleTogetherBaseline (SovietResampler* const* resamplers, const double* x,
                                                double (*out)[kMaxFactor], std::size_t count) noexcept
{
    upsampleTogetherStages (resamplers, x, out, count);
}

QUORVANE_LANES_AVX2 void SovietResampler::upsampleTogetherAvx2 (SovietResampler* const* resamplers, const double* x,
                                                                double (*out)[kMaxFactor], std::size_t count) noexcept
{
    upsampleTogetherStages (resamplers, x, out, count);
}

// The up-sampling stages of every resampler, each stage and input across the resamplers in turn.
QUORVANE_LANES_INLINE void SovietResampler::upsampleTogetherStages (SovietResampler* const* resamplers, const double* x,
                                                                    double (*out)[kMaxFactor], std::size_t count) noexcept
{
    count = std::min (count, kMaxTogether);
    if (count == 0)
        return;
    // The first resampler's stage count and taps serve for all, so they must share one factor. The
    // return above keeps this from reading an empty list.
    const auto& first = *resamplers[0];
    for (std::size_t r = 0; r < count; ++r)
        resamplers[r]->upLong.process (x[r], *first.longTapSet, out[r]);
    double input[kMaxTogether][kMaxFactor];
    std::size_t samples = 2;
    for (std::size_t s = 0; s < first.shortStages; ++s, samples *= 2)
    {
        // Input i gives outputs 2i and 2i + 1, which would overwrite inputs not yet read: input 0
        // already writes over slot 1. Hence the copy.
        for (std::size_t r = 0; r < count; ++r)
            std::copy_n (out[r], samples, input[r]);
        for (std::size_t i = 0; i < samples; ++i)
            for (std::size_t r = 0; r < count; ++r)
                resamplers[r]->upShort[s].process (input[r][i], *first.shortTapSet, out[r] + 2 * i);
    }
}

void SovietResampler::downsampleTogether (SovietResampler* const* resamplers, double (*signals)[kChannels][kMaxFactor],
                                          double (*out)[kChannels], std::size_t count, const bool* firstOnly) noexcept
{
    if (lanes::hasAvx2())
        downsampleTogetherAvx2 (resamplers, signals, out, count, firstOnly);
    else
        downsampleTogetherBaseline (resamplers, signals, out, count, firstOnly);
}

void SovietResampler::downsampleTogetherBaseline (SovietResampler* const* resamplers,
                                                  double (*signals)[kChannels][kMaxFactor], double (*out)[kChannels],
                                                  std::size_t count, const bool* firstOnly) noexcept
{
    downsampleTogetherStages (resamplers, signals, out, count, firstOnly);
}

QUORVANE_LANES_AVX2 void SovietResampler::downsampleTogetherAvx2 (SovietResampler* const* resamplers,
                                                                  double (*signals)[kChannels][kMaxFactor],
                                                                  double (*out)[kChannels], std::size_t count,
                                                                  const bool* firstOnly) noexcept
{
    downsampleTogetherStages (resamplers, signals, out, count, firstOnly);
}

// The sample pairs through one stage of each resampler, each pair across the resamplers in turn;
// with firstOnly, the first signal's sums alone for the resamplers it marks.
template <typename Stage, typename StageTaps>
QUORVANE_LANES_INLINE void SovietResampler::halveTogether (Stage* const* stages, const StageTaps& taps,
                                                           double (*signals)[kChannels][kMaxFactor], std::size_t pairs,
                                                           std::size_t count, const bool* firstOnly) noexcept
{
    // In place: result i goes to slot i after 2i and 2i + 1 were read, so no unread input is lost.
    // Pairs must go in ascending order, as each call moves the stage's delay lines on by one.
    for (std::size_t i = 0; i < pairs; ++i)
        for (std::size_t r = 0; r < count; ++r)
        {
            double first[kChannels], second[kChannels], result[kChannels];
            for (std::size_t c = 0; c < kChannels; ++c)
            {
                first[c] = signals[r][c][2 * i];
                second[c] = signals[r][c][2 * i + 1];
            }
            // process fills only the first `sums` results, so the copy back stops there too and an
            // unwanted second signal keeps its inputs in its row.
            const std::size_t sums = firstOnly != nullptr && firstOnly[r] ? 1 : kChannels;
            stages[r]->process (first, second, taps, result, sums);
            for (std::size_t c = 0; c < sums; ++c)
                signals[r][c][i] = result[c];
        }
}

// The down-sampling stages of every resampler, each stage and pair across the resamplers in turn.
QUORVANE_LANES_INLINE void SovietResampler::downsampleTogetherStages (SovietResampler* const* resamplers,
                                                                      double (*signals)[kChannels][kMaxFactor],
                                                                      double (*out)[kChannels], std::size_t count,
                                                                      const bool* firstOnly) noexcept
{
    count = std::min (count, kMaxTogether);
    if (count == 0)
        return;
    const auto& first = *resamplers[0];
    std::size_t samples = first.factor;
    Decimator<kShortTaps>* shortStage[kMaxTogether];
    // Highest index first, the reverse of up-sampling: factor 8 passes 4 pairs through
    // downShort[1] and 2 through downShort[0], leaving samples at 2, the one pair the long stage
    // takes.
    for (std::size_t s = first.shortStages; s-- > 0; samples /= 2)
    {
        for (std::size_t r = 0; r < count; ++r)
            shortStage[r] = &resamplers[r]->downShort[s];
        // No firstOnly here: the long stage stores both signals' samples even where it sums only
        // one.
        halveTogether (shortStage, *first.shortTapSet, signals, samples / 2, count, nullptr);
    }
    Decimator<kLongTaps>* longStage[kMaxTogether];
    for (std::size_t r = 0; r < count; ++r)
        longStage[r] = &resamplers[r]->downLong;
    halveTogether (longStage, *first.longTapSet, signals, samples / 2, count, firstOnly);
    for (std::size_t r = 0; r < count; ++r)
    {
        const bool alone = firstOnly != nullptr && firstOnly[r];
        out[r][0] = signals[r][0][0];
        // For a marked resampler the slot still holds an input of the long stage, not an output,
        // so 0 is given instead.
        out[r][1] = alone ? 0.0 : signals[r][1][0];
    }
}
} // namespace tarvelo::dsp
