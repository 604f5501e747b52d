#include "engine/output/AgeModulation.h"

#include "engine/SmoothStep.h"

#include <algorithm>

namespace tarvelo::dsp
{
std::uint32_t AgeModulation::next() noexcept
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double AgeModulation::unit() noexcept { return static_cast<double> (next() >> 8) * (1.0 / 16777216.0); }
double AgeModulation::bipolar() noexcept { return 2.0 * unit() - 1.0; }

void AgeModulation::startSegment (Line& line) noexcept
{
    const auto seconds = unit() * (line.maxSeconds - line.minSeconds) + line.minSeconds;
    line.length = static_cast<std::uint64_t> (seconds * controlRate + 1.0);
    line.count = 0;
}

void AgeModulation::seed (std::uint32_t value) noexcept
{
    state = value == 0 ? 1u : value;
    next();
    for (auto& line : lines)
    {
        line.from = 0.0;
        line.to = bipolar();
        startSegment (line);
    }
    levelWobbleDb = 0.0;
    evenAmount = 0.0;
}

double AgeModulation::advance (Line& line) noexcept
{
    if (++line.count >= line.length)
    {
        line.from = line.to;
        line.to = bipolar();
        startSegment (line);
    }
    const auto t = static_cast<double> (line.count) / static_cast<double> (line.length);
    return line.from + (line.to - line.from) * smootherStep (t);
}

void AgeModulation::step (double amount) noexcept
{
    const auto slow = advance (lines[0]);
    const auto medium = advance (lines[1]);
    advance (lines[2]); // keeps its place in the random sequence; it does not reach the output
    const auto scale = smoothStep (std::clamp (amount, 0.0, 1.0));
    levelWobbleDb = (0.08 * slow + 0.04 * medium) * scale;
    evenAmount = (0.003 * slow + 0.007) * scale;
}
} // namespace tarvelo::dsp
