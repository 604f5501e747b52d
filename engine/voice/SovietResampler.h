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

    // Each tap once per signal, for C signals side by side: lanes[j * C + c] = taps[j].
    template <std::size_t N, std::size_t C>
    using TapLanes = std::array<double, N * C>;

    // Computed once per process on first use; call from a preparing thread first.
    static const Taps<kLongTaps>& longTaps() noexcept;
    static const Taps<kShortTaps>& shortTaps() noexcept;
    static const TapLanes<kLongTaps, kChannels>& longChannelTaps() noexcept;
    static const TapLanes<kShortTaps, kChannels>& shortChannelTaps() noexcept;

    // The last N samples of C signals, each ring stored twice so that it reads as one array:
    // newest first (recent()[i * C + c]: signal c, i samples back) and, when Reversed, oldest
    // first (reversed()[j * C + c] = recent()[(N - 1 - j) * C + c]).
    template <std::size_t N, std::size_t C, bool Reversed>
    class DelayLine
    {
    public:
        // One sample on: recent()[c] is then the sample store will write.
        QUORVANE_LANES_INLINE void advance() noexcept
        {
            front = front == 0 ? N - 1 : front - 1;
            if constexpr (Reversed)
                back = back + 1 == N ? 0 : back + 1;
        }
        QUORVANE_LANES_INLINE void store (const double* x) noexcept
        {
            const auto newestSlot = back + N - 1; // the last of the oldest-first copy
            const auto twin = newestSlot >= N ? newestSlot - N : newestSlot + N;
            for (std::size_t c = 0; c < C; ++c)
            {
                forward[front * C + c] = forward[(front + N) * C + c] = x[c];
                if constexpr (Reversed)
                    backward[newestSlot * C + c] = backward[twin * C + c] = x[c];
            }
        }
        [[nodiscard]] const double* recent() const noexcept { return forward.data() + front * C; }
        [[nodiscard]] const double* reversed() const noexcept { return backward.data() + back * C; }

    private:
        std::array<double, 2 * N * C> forward {};
        std::array<double, Reversed ? 2 * N * C : 0> backward {};
        std::size_t front = 0, back = 0;
    };

    // Sums of taps[i] x recent[i] over the symmetric taps for C signals of a line, with recent[c]
    // taken from newest: each product pair is folded, and four independent partial sums keep the
    // additions from forming one long dependency chain. The partial sums of the four lanes and C
    // signals lie side by side in vectors of four, lane by lane, so the early samples, the late
    // ones (oldest first) and the taps all load as they lie; each sum takes the same operations in
    // the same order as one at a time. The newest samples come from registers: a vector load of a
    // sample just stored would wait for the store.
    using Four = double __attribute__ ((vector_size (4 * sizeof (double))));

    // By reference: a vector returned by value has another ABI in builds without AVX.
    QUORVANE_LANES_INLINE static void loadFour (Four& v, const double* p) noexcept
    {
        std::memcpy (&v, p, sizeof v);
    }

    template <std::size_t N, std::size_t C>
    QUORVANE_LANES_INLINE static void foldedSums (const TapLanes<N, C>& taps, const DelayLine<N, C, true>& line,
                                                  const double* newest, double* sums) noexcept
    {
        static_assert (N % 8 == 0, "the tap halves split into four partial sums");
        static_assert (C == 1 || C == 2, "four lanes of C signals fill C vectors");
        const auto* recent = line.recent();
        const auto* reversed = line.reversed();
        Four partial[C] {};
        for (std::size_t i = 0; i < N / 2; i += 4)
            for (std::size_t v = 0; v < C; ++v)
            {
                const auto at = (i + 4 / C * v) * C; // the first lane of vector v
                Four early, late, tap;
                loadFour (early, recent + at);
                if (at == 0)
                    for (std::size_t c = 0; c < C; ++c)
                        early[c] = newest[c];
                loadFour (late, reversed + at);
                loadFour (tap, taps.data() + at);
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
            line.advance();
            double sum = 0.0;
            foldedSums<N, 1> (taps, line, &x, &sum);
            line.store (&x);
            out[0] = 2.0 * sum;
            out[1] = line.recent()[N / 2 - 1];
        }

    private:
        DelayLine<N, 1, true> line;
    };

    // One 2x down-sampling stage over kChannels signals: first and second sample of each pair.
    template <std::size_t N>
    class Decimator
    {
    public:
        void reset() noexcept { *this = {}; }
        QUORVANE_LANES_INLINE void process (const double* first, const double* second,
                                            const TapLanes<N, kChannels>& taps, double* out) noexcept
        {
            centre.advance();
            tap.advance();
            double sums[kChannels];
            foldedSums<N, kChannels> (taps, tap, second, sums);
            centre.store (first);
            tap.store (second);
            for (std::size_t c = 0; c < kChannels; ++c)
                out[c] = 0.5 * centre.recent()[(N / 2 - 1) * kChannels + c] + sums[c];
        }

    private:
        DelayLine<N, kChannels, false> centre;
        DelayLine<N, kChannels, true> tap;
    };

    SovietResampler() noexcept;

    // 2, 4 or 8; false leaves the factor unchanged. Clears the delay lines.
    bool setFactor (std::uint32_t factor) noexcept;
    [[nodiscard]] std::uint32_t getFactor() const noexcept { return factor; }
    void reset() noexcept;

    // One base-rate sample to factor samples. (The filter steps its resamplers together; these
    // one-at-a-time forms are what the tests hold the together forms to.)
    void upsample (double x, double* out) noexcept;
    // factor samples of each signal to one: signals[c][i], c < kChannels, i < factor.
    void downsample (double (&signals)[kChannels][kMaxFactor], double* out) noexcept;

    // upsample and downsample of count distinct resamplers of one factor at once: each stage runs
    // across the resamplers before the next, so that their chains overlap. Each resampler's samples
    // are those of its own calls. Resamplers past kMaxTogether are left as they are.
    static constexpr std::size_t kMaxTogether = 16;
    static void upsampleTogether (SovietResampler* const* resamplers, const double* x, double (*out)[kMaxFactor],
                                  std::size_t count) noexcept;
    static void downsampleTogether (SovietResampler* const* resamplers, double (*signals)[kChannels][kMaxFactor],
                                    double (*out)[kChannels], std::size_t count) noexcept;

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
    static void upsampleTogetherStages (SovietResampler* const* resamplers, const double* x, double (*out)[kMaxFactor],
                                        std::size_t count) noexcept;
    static void upsampleTogetherBaseline (SovietResampler* const* resamplers, const double* x,
                                          double (*out)[kMaxFactor], std::size_t count) noexcept;
    static void upsampleTogetherAvx2 (SovietResampler* const* resamplers, const double* x, double (*out)[kMaxFactor],
                                      std::size_t count) noexcept;
    template <typename Stage, typename StageTaps>
    static void halveTogether (Stage* const* stages, const StageTaps& taps, double (*signals)[kChannels][kMaxFactor],
                               std::size_t pairs, std::size_t count) noexcept;
    static void downsampleTogetherStages (SovietResampler* const* resamplers, double (*signals)[kChannels][kMaxFactor],
                                          double (*out)[kChannels], std::size_t count) noexcept;
    static void downsampleTogetherBaseline (SovietResampler* const* resamplers, double (*signals)[kChannels][kMaxFactor],
                                            double (*out)[kChannels], std::size_t count) noexcept;
    static void downsampleTogetherAvx2 (SovietResampler* const* resamplers, double (*signals)[kChannels][kMaxFactor],
                                        double (*out)[kChannels], std::size_t count) noexcept;


    const Taps<kLongTaps>* longTapSet;
    const Taps<kShortTaps>* shortTapSet;
    const TapLanes<kLongTaps, kChannels>* longChannelTapSet;
    const TapLanes<kShortTaps, kChannels>* shortChannelTapSet;
    std::uint32_t factor = 4;
    std::size_t shortStages = 1;
    Interpolator<kLongTaps> upLong;
    std::array<Interpolator<kShortTaps>, kMaxShortStages> upShort;
    Decimator<kLongTaps> downLong;
    std::array<Decimator<kShortTaps>, kMaxShortStages> downShort;
};
} // namespace tarvelo::dsp
