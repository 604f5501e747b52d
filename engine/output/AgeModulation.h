#pragma once

#include <array>
#include <cstdint>

// Slow random drift of the age saturation: three smooth random lines (4..14 s, 0.65..2.9 s and
// 0.08..0.32 s segments) from one xorshift32 generator, turned into a level wobble in dB and an
// even-harmonic amount that scale with the age amount. Audio thread only.
namespace tarvelo::dsp
{
class AgeModulation
{
public:
    static constexpr std::uint32_t kDefaultSeed = 20261021u;

    // Steps per second; set before seeding.
    void setControlRate (double stepsPerSecond) noexcept { controlRate = stepsPerSecond; }
    [[nodiscard]] double getControlRate() const noexcept { return controlRate; }

    // Restarts every line from 0 toward a new random target; seed 0 counts as 1.
    void seed (std::uint32_t value) noexcept;

    // One control step at the given age amount (0..1).
    void step (double amount) noexcept;

    [[nodiscard]] double getLevelWobbleDb() const noexcept { return levelWobbleDb; }
    [[nodiscard]] double getEvenAmount() const noexcept { return evenAmount; }

private:
    struct Line
    {
        double from = 0.0;
        double to = 0.0;
        std::uint64_t count = 0;
        std::uint64_t length = 1;
        double minSeconds = 0.0;
        double maxSeconds = 0.0;
    };

    std::uint32_t next() noexcept;
    double unit() noexcept;
    double bipolar() noexcept;
    void startSegment (Line& line) noexcept;
    double advance (Line& line) noexcept;

    double controlRate = 48000.0;
    std::uint32_t state = 1;
    std::array<Line, 3> lines { { { 0.0, 0.0, 0, 1, 4.0, 14.0 },
                                  { 0.0, 0.0, 0, 1, 0.65, 2.9 },
                                  { 0.0, 0.0, 0, 1, 0.08, 0.32 } } };
    double levelWobbleDb = 0.0;
    double evenAmount = 0.0;
};
} // namespace tarvelo::dsp
