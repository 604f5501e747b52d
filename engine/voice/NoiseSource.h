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
        auto sum = kWhiteWeight * white;
        for (std::size_t i = 0; i < pinkState.size(); ++i)
        {
            pinkState[i] += (white - pinkState[i]) * pinkCoefficient[i];
            sum += kPinkWeights[i] * pinkState[i];
        }
        pink = std::clamp (sum, -1.0, 1.0);
    }

    [[nodiscard]] double getWhite() const noexcept { return white; }
    [[nodiscard]] double getPink() const noexcept { return pink; }

private:
    std::uint64_t state = 0;
    std::array<double, 4> pinkState {};
    std::array<double, 4> pinkCoefficient {};
    double white = 0.0;
    double pink = 0.0;
};
} // namespace tarvelo::dsp
