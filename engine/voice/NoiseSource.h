#pragma once

#include <array>
#include <cstdint>

// White noise from xorshift64* and a pink approximation from four one-pole low-passes of it;
// one per unison unit, shared by its three oscillators.
namespace tarvelo::dsp
{
class NoiseSource
{
public:
    // False when a filter coefficient falls outside (0, 1).
    bool prepare (double sampleRate) noexcept;
    // A zero state is replaced by the default, which xorshift could never leave.
    void seed (std::uint64_t state) noexcept;
    void step() noexcept;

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
