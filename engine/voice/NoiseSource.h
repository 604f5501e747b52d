#pragma once

#include "engine/Random.h"

#include <algorithm>
#include <array>
#include <cstdint>

// White noise from xorshift64* and a pink approximation from four one-pole low-passes of it;
// one per unison unit, shared by its three oscillators.
namespace tarvelo::dsp
{
class NoiseSource
{
public:
    static constexpr std::array<double, 4> kPinkWeights { 0.34, 0.27, 0.19, 0.12 };
    static constexpr double kWhiteWeight = 0.08;

    // False when a filter coefficient falls outside (0, 1).
    bool prepare (double sampleRate) noexcept;
    // A zero state is replaced by the default, which xorshift could never leave.
    void seed (std::uint64_t state) noexcept;
    // Inline: every unit steps it every sample.
    void step() noexcept
    {
        white = bipolarDraw (xorshift64StarNext (state));
        for (std::size_t i = 0; i < pinkState.size(); ++i)
            pinkState[i] += (white - pinkState[i]) * pinkCoefficient[i];
    }

    // step() samples times on each of count sources (at most kMaxTogether), interleaved so their
    // chains overlap and the filters vectorise; the values are those of stepping each alone.
    static constexpr std::size_t kMaxTogether = 64;
    static void stepTogether (NoiseSource* const* sources, std::size_t count, std::uint64_t samples) noexcept;

    [[nodiscard]] double getWhite() const noexcept { return white; }
    // Summed from the filters when asked: most sources are never heard as pink.
    [[nodiscard]] double getPink() const noexcept
    {
        auto sum = kWhiteWeight * white;
        for (std::size_t i = 0; i < pinkState.size(); ++i)
            sum += kPinkWeights[i] * pinkState[i];
        return std::clamp (sum, -1.0, 1.0);
    }

private:
    friend class NoiseLanes;
    static constexpr std::size_t kPoles = 4;
    // stepTogether's sources, a lane each, in blocks held in registers through the samples
    // (kBlockLanes, and eight for a rest; eight in the AVX2 build); the lanes after the sources up
    // to the next multiple of eight hold zeros. (Aligned for the lanes NoiseLanes steps in place.)
    static constexpr std::size_t kBlockLanes = 16;
    struct alignas (32) Lanes
    {
        std::uint64_t states[kMaxTogether];
        double whites[kMaxTogether];
        double poles[kPoles][kMaxTogether];
        double coefficients[kPoles][kMaxTogether];
    };

    // Lanes 0..count-1 from the sources, those after them up to `lanes` zero (a zero state stays zero).
    static void load (Lanes& l, NoiseSource* const* sources, std::size_t count, std::size_t lanes) noexcept;
    // Lane u's state and filters, its white apart.
    void takeLane (const Lanes& l, std::size_t u) noexcept;
    template <std::size_t width>
    static void stepBlock (Lanes& l, std::size_t first, std::uint64_t samples) noexcept;
    template <std::size_t groups>
    static void stepBlockAvx2 (Lanes& l, std::size_t first, std::uint64_t samples) noexcept;
    static void stepLanes (Lanes& l, std::size_t lanes, std::uint64_t samples) noexcept;
    static void stepLanesBaseline (Lanes& l, std::size_t lanes, std::uint64_t samples) noexcept;
    static void stepLanesAvx2 (Lanes& l, std::size_t lanes, std::uint64_t samples) noexcept;
    static void stepLanesAvx512 (Lanes& l, std::size_t lanes, std::uint64_t samples) noexcept;

    std::uint64_t state = 0;
    std::array<double, kPoles> pinkState {};
    std::array<double, kPoles> pinkCoefficient {};
    double white = 0.0;
};
} // namespace tarvelo::dsp
