#include "engine/voice/SovietResampler.h"

#include "engine/voice/LaneKernels.h"
#include "support/WidestLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <numeric>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr double kTwoPi = 6.283185307179586476925;

// Restores the widest vector build, also after a failed assertion.
using testing::WidestAgain;

// Values in [-1, 1) from a linear congruential sequence.
struct Draw
{
    std::uint64_t state;
    double operator()() noexcept
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double> (state >> 11) * 0x1.0p-52 - 1.0;
    }
};

double decibels (double gain)
{
    return 20.0 * std::log10 (gain);
}

// Impulse response of one interpolator stage at its output rate, scaled to unity DC gain.
template <std::size_t N>
std::vector<double> interpolatorImpulse (const SovietResampler::Taps<N>& taps)
{
    SovietResampler::Interpolator<N> stage;
    std::vector<double> response;
    for (std::size_t n = 0; n < 2 * N; ++n)
    {
        double out[2];
        stage.process (n == 0 ? 1.0 : 0.0, taps, out);
        response.push_back (out[0] / 2.0);
        response.push_back (out[1] / 2.0);
    }
    return response;
}

double magnitudeAt (const std::vector<double>& response, double normalisedFrequency)
{
    std::complex<double> sum;
    for (std::size_t k = 0; k < response.size(); ++k)
        sum += response[k] * std::polar (1.0, -kTwoPi * normalisedFrequency * static_cast<double> (k));
    return std::abs (sum);
}

// Gain of a sine at a frequency (of the series' rate) in a rendered series, after a settling part.
double toneGain (const std::vector<double>& series, double normalisedFrequency, std::size_t settle)
{
    std::complex<double> sum;
    for (std::size_t k = settle; k < series.size(); ++k)
        sum += series[k] * std::polar (1.0, -kTwoPi * normalisedFrequency * static_cast<double> (k));
    return 2.0 * std::abs (sum) / static_cast<double> (series.size() - settle);
}

// The folded sum one product at a time: taps[j] (recent[j] + recent[N - 1 - j]) into partial sum j % 4,
// the four summed in pairs; recent[j] is the sample j steps back of one signal.
template <std::size_t N>
double foldedSumOneAtATime (const SovietResampler::Taps<N>& taps, const std::vector<double>& recent)
{
    double partial[4] {};
    for (std::size_t j = 0; j < N / 2; ++j)
        partial[j % 4] += taps[j] * (recent[j] + recent[N - 1 - j]);
    return (partial[0] + partial[1]) + (partial[2] + partial[3]);
}

// Both stages of one tap count against the sums one at a time, bit for bit, over random input.
template <std::size_t N>
void expectStagesSumOneAtATime (const SovietResampler::Taps<N>& taps)
{
    SovietResampler::Interpolator<N> up;
    SovietResampler::Decimator<N> down;
    std::vector<double> upRecent (N), centre[2] { std::vector<double> (N), std::vector<double> (N) },
        tapRecent[2] { std::vector<double> (N), std::vector<double> (N) };
    const auto push = [] (std::vector<double>& recent, double x) {
        recent.pop_back();
        recent.insert (recent.begin(), x);
    };
    Draw draw { 0x9E3779B97F4A7C15ull };
    for (std::size_t n = 0; n < 3 * N; ++n)
    {
        const auto x = draw();
        double upOut[2];
        up.process (x, taps, upOut);
        push (upRecent, x);
        ASSERT_EQ (upOut[0], 2.0 * foldedSumOneAtATime (taps, upRecent)) << N << " taps, sample " << n;
        ASSERT_EQ (upOut[1], upRecent[N / 2 - 1]);

        const double first[2] { draw(), draw() }, second[2] { draw(), draw() };
        const std::size_t sums = n % 3 == 1 ? 1 : 2; // the second signal's lines fill without its sums too
        double downOut[2] {};
        down.process (first, second, taps, downOut, sums);
        for (std::size_t c = 0; c < 2; ++c)
        {
            push (centre[c], first[c]);
            push (tapRecent[c], second[c]);
            if (c < sums)
                ASSERT_EQ (downOut[c], 0.5 * centre[c][N / 2 - 1] + foldedSumOneAtATime (taps, tapRecent[c]))
                    << N << " taps, sample " << n << ", signal " << c;
        }
    }
}

// Largest deviation from 0 dB over a band, in dB (a stopband gives its least attenuation, negated).
double worstDbOver (const std::vector<double>& response, double from, double to, bool stopband)
{
    double worst = stopband ? -1000.0 : 0.0;
    for (double f = from; f <= to + 1e-12; f += 0.0005)
    {
        const double db = decibels (magnitudeAt (response, f));
        worst = stopband ? std::max (worst, db) : std::max (worst, std::fabs (db));
    }
    return worst;
}
} // namespace

TEST (SovietResampler, HalfBandTapsMatchTheirStatedValues)
{
    const auto& longTaps = SovietResampler::longTaps();
    const auto& shortTaps = SovietResampler::shortTaps();
    EXPECT_NEAR (longTaps.front(), -1.794407072983597e-06, 1e-15);
    EXPECT_NEAR (longTaps.back(), -1.794407072983597e-06, 1e-15);
    EXPECT_NEAR (longTaps[31], 0.31792995596203405, 1e-15);
    EXPECT_NEAR (longTaps[32], 0.31792995596203405, 1e-15);
    EXPECT_NEAR (shortTaps.front(), -1.8441120562287823e-05, 1e-15);
    EXPECT_NEAR (shortTaps.back(), -1.8441120562287823e-05, 1e-15);
    EXPECT_NEAR (shortTaps[11], 0.3158812085569984, 1e-15);
    EXPECT_NEAR (shortTaps[12], 0.3158812085569984, 1e-15);
    EXPECT_NEAR (std::accumulate (longTaps.begin(), longTaps.end(), 0.0), 0.5, 1e-15);
    EXPECT_NEAR (std::accumulate (shortTaps.begin(), shortTaps.end(), 0.0), 0.5, 1e-15);
    for (std::size_t i = 0; i < longTaps.size(); ++i)
        EXPECT_EQ (longTaps[i], longTaps[longTaps.size() - 1 - i]);
    EXPECT_EQ (&longTaps, &SovietResampler::longTaps()); // computed once
}

TEST (SovietResampler, InterpolatorStagesMeetTheirBandFigures)
{
    const auto longResponse = interpolatorImpulse (SovietResampler::longTaps());
    EXPECT_LT (worstDbOver (longResponse, 0.0, 0.22, false), 0.001);
    EXPECT_NEAR (decibels (magnitudeAt (longResponse, 0.25)), -6.0206, 1e-3);
    EXPECT_LT (worstDbOver (longResponse, 0.28, 0.5, true), -100.0);

    const auto shortResponse = interpolatorImpulse (SovietResampler::shortTaps());
    EXPECT_NEAR (decibels (magnitudeAt (shortResponse, 0.2)), -0.03, 0.01);
    EXPECT_NEAR (decibels (magnitudeAt (shortResponse, 0.25)), -6.0206, 1e-3);
    EXPECT_LT (decibels (magnitudeAt (shortResponse, 0.3)), -50.0);
    // The stopband lobes of these taps reach -89.0 dB (near 0.357) and -92.5 dB (near 0.396).
    EXPECT_LT (worstDbOver (shortResponse, 0.35, 0.5, true), -89.0);
}

TEST (SovietResampler, UpsamplingBy4RejectsImages)
{
    SovietResampler resampler;
    ASSERT_TRUE (resampler.setFactor (4));
    const double tone = 0.4; // of the base rate
    std::vector<double> series;
    for (int n = 0; n < 4000; ++n)
    {
        double out[SovietResampler::kMaxFactor];
        resampler.upsample (std::sin (kTwoPi * tone * n), out);
        series.insert (series.end(), out, out + 4);
    }
    EXPECT_NEAR (toneGain (series, tone / 4.0, 400), 1.0, 1e-4);
    for (const double image : { 0.15, 0.35, 0.4 })
        EXPECT_LT (decibels (toneGain (series, image, 400)), -93.0) << image;
}

TEST (SovietResampler, DownsamplingRejectsWhatWouldAlias)
{
    for (const std::uint32_t factor : { 2u, 4u, 8u })
    {
        SovietResampler resampler;
        ASSERT_TRUE (resampler.setFactor (factor));
        const double pass = 0.05 / factor; // 0.05 of the base rate, low-pass channel
        const double alias = 0.8 / factor; // would fold onto 0.2 of the base rate, band-pass channel
        std::vector<double> lp, bp;
        for (int n = 0; n < 4000; ++n)
        {
            double signals[SovietResampler::kChannels][SovietResampler::kMaxFactor];
            for (std::uint32_t i = 0; i < factor; ++i)
            {
                const double k = static_cast<double> (n * factor + i);
                signals[0][i] = std::sin (kTwoPi * pass * k);
                signals[1][i] = std::sin (kTwoPi * alias * k);
            }
            double out[SovietResampler::kChannels];
            resampler.downsample (signals, out);
            lp.push_back (out[0]);
            bp.push_back (out[1]);
        }
        EXPECT_NEAR (toneGain (lp, 0.05, 400), 1.0, 1e-4) << factor;
        EXPECT_LT (decibels (toneGain (bp, 0.2, 400)), -100.0) << factor;
    }
}

TEST (SovietResampler, StagesSumTheirTapsAsOneProductAtATime)
{
    expectStagesSumOneAtATime (SovietResampler::longTaps());
    expectStagesSumOneAtATime (SovietResampler::shortTaps());
}

// The AVX2 build of the whole resampler against the baseline's (whose stages the test above checks),
// at every factor, over random input, bit for bit.
TEST (SovietResampler, BuildsResampleAlike)
{
    const WidestAgain widestAgain;
    constexpr std::uint32_t kFactor = SovietResampler::kMaxFactor;
    for (const std::uint32_t factor : { 2u, 4u, 8u })
    {
        SovietResampler wide, narrow;
        ASSERT_TRUE (wide.setFactor (factor));
        ASSERT_TRUE (narrow.setFactor (factor));
        Draw draw { factor };
        for (int n = 0; n < 1000; ++n)
        {
            const auto x = draw();
            double up[2][kFactor], signals[2][SovietResampler::kChannels][kFactor], down[2][SovietResampler::kChannels];
            for (std::uint32_t i = 0; i < factor; ++i)
                for (auto& channel : signals[0])
                    channel[i] = draw();
            std::memcpy (signals[1], signals[0], sizeof signals[0]);
            lanes::widthLimit = lanes::Width::avx2;
            wide.upsample (x, up[0]);
            wide.downsample (signals[0], down[0]);
            lanes::widthLimit = lanes::Width::baseline;
            narrow.upsample (x, up[1]);
            narrow.downsample (signals[1], down[1]);
            ASSERT_EQ (std::memcmp (up[0], up[1], factor * sizeof (double)), 0) << "factor " << factor << ", sample " << n;
            ASSERT_EQ (std::memcmp (down[0], down[1], sizeof down[0]), 0) << "factor " << factor << ", sample " << n;
        }
    }
}

// Resamplers stepped together against copies stepped one at a time, at every factor, for one, a
// few and the most resamplers, in both builds, over random input, bit for bit; in runs, some
// resamplers compute their first signal alone.
TEST (SovietResampler, ResamplesTogetherAsEachAlone)
{
    const WidestAgain widestAgain;
    constexpr std::uint32_t kFactor = SovietResampler::kMaxFactor;
    constexpr auto kChannels = SovietResampler::kChannels;
    constexpr auto kMost = SovietResampler::kMaxTogether;
    for (const auto width : { lanes::Width::avx2, lanes::Width::baseline })
        for (const std::uint32_t factor : { 2u, 4u, 8u })
            for (const std::size_t count : { std::size_t { 1 }, std::size_t { 5 }, kMost })
            {
                SCOPED_TRACE (::testing::Message() << "factor " << factor << ", " << count << " resamplers");
                lanes::widthLimit = width;
                std::vector<SovietResampler> together (count), alone (count);
                std::vector<SovietResampler*> pointers;
                for (std::size_t r = 0; r < count; ++r)
                {
                    ASSERT_TRUE (together[r].setFactor (factor));
                    ASSERT_TRUE (alone[r].setFactor (factor));
                    pointers.push_back (&together[r]);
                }
                Draw draw { factor * 31 + count };
                for (int n = 0; n < 300; ++n)
                {
                    double x[kMost], up[kMost][kFactor], signals[kMost][kChannels][kFactor], down[kMost][kChannels];
                    for (std::size_t r = 0; r < count; ++r)
                    {
                        x[r] = draw();
                        for (auto& channel : signals[r])
                            for (std::uint32_t i = 0; i < factor; ++i)
                                channel[i] = draw();
                    }
                    double aloneSignals[kMost][kChannels][kFactor];
                    std::memcpy (aloneSignals, signals, sizeof signals);
                    bool firstOnly[kMost]; // in runs of samples, so that a signal left out comes back whole
                    for (std::size_t r = 0; r < count; ++r)
                        firstOnly[r] = (n / 40 + r) % 3 == 1;
                    const bool everySignal = n % 50 == 7; // no marks at all
                    SovietResampler::upsampleTogether (pointers.data(), x, up, count);
                    SovietResampler::downsampleTogether (pointers.data(), signals, down, count,
                                                         everySignal ? nullptr : firstOnly);
                    for (std::size_t r = 0; r < count; ++r)
                    {
                        double aloneUp[kFactor], aloneDown[kChannels];
                        alone[r].upsample (x[r], aloneUp);
                        alone[r].downsample (aloneSignals[r], aloneDown);
                        const bool alone = firstOnly[r] && ! everySignal;
                        if (alone)
                            aloneDown[1] = 0.0; // the signal left out is written +0
                        ASSERT_EQ (std::memcmp (up[r], aloneUp, factor * sizeof (double)), 0) << "up, sample " << n;
                        ASSERT_EQ (std::memcmp (down[r], aloneDown, sizeof aloneDown), 0) << "down, sample " << n;
                    }
                }
            }
}

// Runs of every length up to the most a run takes, with and without the second signal's sums,
// against the same samples down-sampled one at a time; the lines after each run (seen in the
// runs that follow) agree too.
TEST (SovietResampler, DownsamplesARunAsSampleBySample)
{
    const WidestAgain widestAgain;
    constexpr std::uint32_t kFactor = SovietResampler::kMaxFactor;
    constexpr auto kChannels = SovietResampler::kChannels;
    for (const auto width : { lanes::Width::avx2, lanes::Width::baseline })
        for (const std::uint32_t factor : { 2u, 4u, 8u })
        {
            SCOPED_TRACE (::testing::Message() << "factor " << factor);
            lanes::widthLimit = width;
            SovietResampler run, alone;
            ASSERT_TRUE (run.setFactor (factor));
            ASSERT_TRUE (alone.setFactor (factor));
            Draw draw { factor * 17 };
            const auto longest = SovietResampler::kMaxRunSteps / factor;
            for (std::size_t call = 0; call < 24; ++call)
            {
                const auto n = call % 4 == 3 ? longest : 1 + (call * 7) % longest;
                const bool secondSums = call % 3 != 1;
                std::vector<double> rows[kChannels];
                for (auto& row : rows)
                {
                    row.resize (SovietResampler::kMaxRunSteps);
                    for (std::size_t i = 0; i < n * factor; ++i)
                        row[i] = draw();
                }
                std::vector<double> expected[kChannels] { std::vector<double> (n), std::vector<double> (n) };
                for (std::size_t s = 0; s < n; ++s)
                {
                    double signals[kChannels][kFactor], out[kChannels];
                    for (std::size_t c = 0; c < kChannels; ++c)
                        std::copy_n (rows[c].data() + s * factor, factor, signals[c]);
                    alone.downsample (signals, out);
                    expected[0][s] = out[0];
                    expected[1][s] = out[1];
                }
                double* const pointers[kChannels] { rows[0].data(), rows[1].data() };
                run.downsampleRun (pointers, n, secondSums);
                ASSERT_EQ (std::memcmp (rows[0].data(), expected[0].data(), n * sizeof (double)), 0) << "call " << call;
                if (secondSums)
                    ASSERT_EQ (std::memcmp (rows[1].data(), expected[1].data(), n * sizeof (double)), 0) << "call " << call;
            }
        }
}

TEST (SovietResampler, RefusesOtherFactors)
{
    SovietResampler resampler;
    for (const std::uint32_t factor : { 0u, 1u, 3u, 6u, 16u })
        EXPECT_FALSE (resampler.setFactor (factor)) << factor;
    EXPECT_EQ (resampler.getFactor(), 4u);
}
} // namespace tarvelo::dsp
