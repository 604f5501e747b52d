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

    // The last N samples of C signals, the ring stored twice so that it reads as one array,
    // newest first: recent()[i * C + c] is signal c, i samples back.
    template <std::size_t N, std::size_t C>
    class DelayLine
    {
    public:
        // One sample on: recent()[c] is then the sample store will write.
        QUORVANE_LANES_INLINE void advance() noexcept { front = front == 0 ? N - 1 : front - 1; }
        // n advances at once.
        QUORVANE_LANES_INLINE void skip (std::size_t n) noexcept { front = (front + N - n % N) % N; }
        // n samples stored in turn (each after an advance), x[j * C + c] signal c of the j-th.
        QUORVANE_LANES_INLINE void storeRun (const double* x, std::size_t n) noexcept
        {
            const auto kept = n < N ? n : N;
            skip (n - kept);
            for (auto j = n - kept; j < n; ++j)
            {
                advance();
                store (x + j * C);
            }
        }
        QUORVANE_LANES_INLINE void store (const double* x) noexcept
        {
            for (std::size_t c = 0; c < C; ++c)
                ring[front * C + c] = ring[(front + N) * C + c] = x[c];
        }
        [[nodiscard]] const double* recent() const noexcept { return ring.data() + front * C; }

    private:
        std::array<double, 2 * N * C> ring {};
        std::size_t front = 0;
    };

    // The sum of taps[i] x recent[i] over the symmetric taps of one signal's line, with recent[0]
    // taken from newest: each product pair is folded, and four independent partial sums, side by
    // side in a vector, keep the additions from forming one long dependency chain. The late
    // samples load as they lie and turn around in the register, so that a stage touches only the
    // newest-first ring. The newest sample comes from a register: a vector load of a sample just
    // stored would wait for the store.
    using Four = double __attribute__ ((vector_size (4 * sizeof (double))));

    // By reference: a vector returned by value has another ABI in builds without AVX.
    QUORVANE_LANES_INLINE static void loadFour (Four& v, const double* p) noexcept
    {
        std::memcpy (&v, p, sizeof v);
    }

    template <std::size_t N>
    QUORVANE_LANES_INLINE static double foldedSum (const Taps<N>& taps, const DelayLine<N, 1>& line, double newest) noexcept
    {
        static_assert (N % 8 == 0, "the tap halves split into four partial sums");
        const auto* recent = line.recent();
        Four partial {};
        for (std::size_t i = 0; i < N / 2; i += 4)
        {
            Four early, late, tap;
            loadFour (early, recent + i);
            if (i == 0)
                early[0] = newest;
            loadFour (late, recent + (N - 4 - i)); // recent[N - 1 - i - k] in lane 3 - k
            late = __builtin_shufflevector (late, late, 3, 2, 1, 0);
            loadFour (tap, taps.data() + i);
            partial += tap * (early + late);
        }
        return (partial[0] + partial[1]) + (partial[2] + partial[3]);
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
            const double sum = foldedSum (taps, line, x);
            line.store (&x);
            out[0] = 2.0 * sum;
            out[1] = line.recent()[N / 2 - 1];
        }

    private:
        DelayLine<N, 1> line;
    };

    // One 2x down-sampling stage over kChannels signals: first and second sample of each pair. Only
    // the first `sums` signals' outputs are computed; every signal's lines take its samples.
    template <std::size_t N>
    class Decimator
    {
    public:
        void reset() noexcept { *this = {}; }
        QUORVANE_LANES_INLINE void process (const double* first, const double* second, const Taps<N>& taps, double* out,
                                            std::size_t sums) noexcept
        {
            centre.advance();
            double sum[kChannels];
            for (std::size_t c = 0; c < kChannels; ++c)
            {
                tap[c].advance();
                if (c < sums)
                    sum[c] = foldedSum (taps, tap[c], second[c]);
                tap[c].store (second + c);
            }
            centre.store (first);
            for (std::size_t c = 0; c < sums; ++c)
                out[c] = 0.5 * centre.recent()[(N / 2 - 1) * kChannels + c] + sum[c];
        }

        // process over `pairs` pairs (up to kMaxRunSteps / 2) in place: x[c][2j] and x[c][2j + 1]
        // in, x[c][j] out, as that many process calls give them; the second signal's sums are
        // taken only when secondSums (its row then keeps its inputs).
        QUORVANE_LANES_INLINE void processRun (double* const (&x)[kChannels], std::size_t pairs, const Taps<N>& taps,
                                               bool secondSums) noexcept;

    private:
        DelayLine<N, kChannels> centre;
        std::array<DelayLine<N, 1>, kChannels> tap;
    };

    // The oversampled steps downsampleRun takes at most.
    static constexpr std::size_t kMaxRunSteps = 256;

    SovietResampler() noexcept;

    // 2, 4 or 8; false leaves the factor unchanged. Clears the delay lines.
    bool setFactor (std::uint32_t factor) noexcept;
    [[nodiscard]] std::uint32_t getFactor() const noexcept { return factor; }
    void reset() noexcept;

    // One base-rate sample to factor samples, and factor samples of each signal to one
    // (signals[c][i], c < kChannels, i < factor): a resampler stepped alone, as the tests step
    // those the filter steps together.
    void upsample (double x, double (&out)[kMaxFactor]) noexcept;
    void downsample (double (&signals)[kChannels][kMaxFactor], double (&out)[kChannels]) noexcept;

    // upsample and downsample of count distinct resamplers of one factor at once: each stage runs
    // across the resamplers before the next, so that their chains overlap. Each resampler's samples
    // are those of its own calls. Resamplers past kMaxTogether are left as they are.
    static constexpr std::size_t kMaxTogether = 16;
    static void upsampleTogether (SovietResampler* const* resamplers, const double* x, double (*out)[kMaxFactor],
                                  std::size_t count) noexcept;
    // firstOnly may be null; where firstOnly[r] is true, resampler r computes out[r][0] alone and
    // writes 0 to out[r][1] (its other signal's stages, but the last stage's sum, still run, so
    // that its history stays whole).
    static void downsampleTogether (SovietResampler* const* resamplers, double (*signals)[kChannels][kMaxFactor],
                                    double (*out)[kChannels], std::size_t count, const bool* firstOnly) noexcept;
    // downsample over n base samples (factor x n up to kMaxRunSteps) in place: signal c's step i
    // of sample s at signals[c][s x factor + i], its output then at signals[c][s]; bit for bit as
    // n downsample calls, but that the second signal's outputs are computed only when secondSums
    // (its row holds no outputs otherwise).
    void downsampleRun (double* const (&signals)[kChannels], std::size_t n, bool secondSums) noexcept;

private:
    static constexpr std::size_t kMaxShortStages = 2;

    // The bodies of the together forms, built for the baseline and for AVX2.
    static void upsampleTogetherStages (SovietResampler* const* resamplers, const double* x, double (*out)[kMaxFactor],
                                        std::size_t count) noexcept;
    static void upsampleTogetherBaseline (SovietResampler* const* resamplers, const double* x,
                                          double (*out)[kMaxFactor], std::size_t count) noexcept;
    static void upsampleTogetherAvx2 (SovietResampler* const* resamplers, const double* x, double (*out)[kMaxFactor],
                                      std::size_t count) noexcept;
    template <typename Stage, typename StageTaps>
    static void halveTogether (Stage* const* stages, const StageTaps& taps, double (*signals)[kChannels][kMaxFactor],
                               std::size_t pairs, std::size_t count, const bool* firstOnly) noexcept;
    static void downsampleTogetherStages (SovietResampler* const* resamplers, double (*signals)[kChannels][kMaxFactor],
                                          double (*out)[kChannels], std::size_t count, const bool* firstOnly) noexcept;
    static void downsampleTogetherBaseline (SovietResampler* const* resamplers, double (*signals)[kChannels][kMaxFactor],
                                            double (*out)[kChannels], std::size_t count, const bool* firstOnly) noexcept;
    static void downsampleTogetherAvx2 (SovietResampler* const* resamplers, double (*signals)[kChannels][kMaxFactor],
                                        double (*out)[kChannels], std::size_t count, const bool* firstOnly) noexcept;
    void downsampleRunStages (double* const (&signals)[kChannels], std::size_t n, bool secondSums) noexcept;
    void downsampleRunBaseline (double* const (&signals)[kChannels], std::size_t n, bool secondSums) noexcept;
    void downsampleRunAvx2 (double* const (&signals)[kChannels], std::size_t n, bool secondSums) noexcept;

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
