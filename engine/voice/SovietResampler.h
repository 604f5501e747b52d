#pragma once

#include "engine/voice/LaneKernels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Half-band FIR rate conversion by 2, 4 or 8 around the Soviet filter's nonlinear core: a long
// stage (127 taps, Kaiser beta 10) next to the base rate and short stages (47 taps, beta 8.6)
// above it. Only the odd taps are stored; the centre tap is 0.5 and the even taps are 0.
// The down-sampler carries two signals (low-pass and band-pass) side by side. [audio]
namespace tarvelo::dsp
{
class SovietResampler
{
public:
    static constexpr std::size_t kLongTaps = 64;
    static constexpr std::size_t kShortTaps = 24;
    static constexpr std::uint32_t kMaxFactor = 8;
    static constexpr std::size_t kChannels = 2;

    template <std::size_t N>
    using Taps = std::array<double, N>;

    // Computed once per process on first use; call from a preparing thread first.
    static const Taps<kLongTaps>& longTaps() noexcept;
    static const Taps<kShortTaps>& shortTaps() noexcept;

    // Sums of taps[i] x recent[i] over the symmetric taps for C interleaved signals
    // (recent[i * C + c]), with recent[c] taken from newest: each product pair is folded, and four
    // independent partial sums keep the additions from forming one long dependency chain. The
    // partial sums of the four lanes and C signals lie side by side in vectors of four, lane by
    // lane, so the early samples load as they lie and the late ones reversed (by sample, not by
    // signal); each sum takes the same operations in the same order as one at a time. The newest
    // samples come from registers: a vector load of a sample just stored would wait for the store.
    using Four = double __attribute__ ((vector_size (4 * sizeof (double))));
    using FourOrder = std::int64_t __attribute__ ((vector_size (4 * sizeof (double))));

    QUORVANE_LANES_INLINE static Four loadFour (const double* p) noexcept
    {
        Four v;
        std::memcpy (&v, p, sizeof v);
        return v;
    }

    template <std::size_t N, std::size_t C>
    QUORVANE_LANES_INLINE static void foldedSums (const Taps<N>& taps, const double* recent, const double* newest,
                                                  double* sums) noexcept
    {
        static_assert (N % 8 == 0, "the tap halves split into four partial sums");
        static_assert (C == 1 || C == 2, "four lanes of C signals fill C vectors");
        Four partial[C] {};
        for (std::size_t i = 0; i < N / 2; i += 4)
            for (std::size_t v = 0; v < C; ++v)
            {
                const auto first = 4 / C * v; // the first lane of vector v
                auto early = loadFour (recent + (i + first) * C);
                if (i + first == 0)
                    for (std::size_t c = 0; c < C; ++c)
                        early[c] = newest[c];
                const auto lateFrom = loadFour (recent + (N - i - first - 4 / C) * C);
                const auto late = C == 1 ? __builtin_shuffle (lateFrom, FourOrder { 3, 2, 1, 0 })
                                         : __builtin_shuffle (lateFrom, FourOrder { 2, 3, 0, 1 });
                const auto tap = C == 1 ? loadFour (taps.data() + i)
                                        : __builtin_shuffle (loadFour (taps.data() + i + first), FourOrder { 0, 0, 1, 1 });
                partial[v] += tap * (early + late);
            }
        double lanes[4][C];
        std::memcpy (lanes, partial, sizeof lanes);
        for (std::size_t c = 0; c < C; ++c)
            sums[c] = (lanes[0][c] + lanes[1][c]) + (lanes[2][c] + lanes[3][c]);
    }

    // One 2x up-sampling stage: each input gives the filtered sample, then the delayed centre sample.
    template <std::size_t N>
    class Interpolator
    {
    public:
        void reset() noexcept { *this = {}; }
        QUORVANE_LANES_INLINE void process (double x, const Taps<N>& taps, double* out) noexcept
        {
            position = position == 0 ? N - 1 : position - 1;
            const double* recent = line.data() + position; // recent[i] = x[n - i]
            double sum = 0.0;
            foldedSums<N, 1> (taps, recent, &x, &sum);
            line[position] = line[position + N] = x;
            out[0] = 2.0 * sum;
            out[1] = recent[N / 2 - 1];
        }

    private:
        std::array<double, 2 * N> line {};
        std::size_t position = 0;
    };

    // One 2x down-sampling stage over kChannels signals, stored interleaved: first and second
    // sample of each pair.
    template <std::size_t N>
    class Decimator
    {
    public:
        void reset() noexcept { *this = {}; }
        QUORVANE_LANES_INLINE void process (const double* first, const double* second, const Taps<N>& taps, double* out) noexcept
        {
            constexpr std::size_t C = kChannels;
            position = position == 0 ? N - 1 : position - 1;
            double sums[C];
            foldedSums<N, C> (taps, tap.data() + position * C, second, sums);
            for (std::size_t c = 0; c < C; ++c)
            {
                centre[position * C + c] = centre[(position + N) * C + c] = first[c];
                tap[position * C + c] = tap[(position + N) * C + c] = second[c];
            }
            for (std::size_t c = 0; c < C; ++c)
                out[c] = 0.5 * centre[(position + N / 2 - 1) * C + c] + sums[c];
        }

    private:
        std::array<double, 2 * N * kChannels> centre {};
        std::array<double, 2 * N * kChannels> tap {};
        std::size_t position = 0;
    };

    SovietResampler() noexcept;

    // 2, 4 or 8; false leaves the factor unchanged. Clears the delay lines.
    bool setFactor (std::uint32_t factor) noexcept;
    [[nodiscard]] std::uint32_t getFactor() const noexcept { return factor; }
    void reset() noexcept;

    // One base-rate sample to factor samples.
    void upsample (double x, double* out) noexcept;
    // factor samples of each signal to one: signals[c][i], c < kChannels, i < factor.
    void downsample (double (&signals)[kChannels][kMaxFactor], double* out) noexcept;

private:
    static constexpr std::size_t kMaxShortStages = 2;

    // The bodies of upsample and downsample, built for the baseline and for AVX2.
    void upsampleStages (double x, double* out) noexcept;
    void upsampleBaseline (double x, double* out) noexcept;
    void upsampleAvx2 (double x, double* out) noexcept;
    void downsampleStages (double (&signals)[kChannels][kMaxFactor], double* out) noexcept;
    template <typename Stage, typename StageTaps>
    static void halve (Stage& stage, const StageTaps& taps, double (&signals)[kChannels][kMaxFactor], std::size_t count) noexcept;
    void downsampleBaseline (double (&signals)[kChannels][kMaxFactor], double* out) noexcept;
    void downsampleAvx2 (double (&signals)[kChannels][kMaxFactor], double* out) noexcept;


    const Taps<kLongTaps>* longTapSet;
    const Taps<kShortTaps>* shortTapSet;
    std::uint32_t factor = 4;
    std::size_t shortStages = 1;
    Interpolator<kLongTaps> upLong;
    std::array<Interpolator<kShortTaps>, kMaxShortStages> upShort;
    Decimator<kLongTaps> downLong;
    std::array<Decimator<kShortTaps>, kMaxShortStages> downShort;
};
} // namespace tarvelo::dsp
