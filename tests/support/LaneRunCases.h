#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

// Cases of the lane kernels' run tests: filters stepped side by side, each lane set up as its
// test's Lane says (with a run length `samples`), against each filter stepped alone.
namespace tarvelo::dsp::testing
{
template <typename Lane>
struct LaneRunCase
{
    const char* name;
    std::vector<Lane> lanes;
    double rate = 48000.0;
};

template <typename Lane>
void PrintTo (const LaneRunCase<Lane>& c, std::ostream* os)
{
    *os << c.name;
}

enum class RunCutoff
{
    held,
    sweep, // up from 20 Hz by 2 % a sample to the top of the range
    steps  // between 400 Hz and 6 kHz every 24 samples
};

// A lane's cutoff at sample t of its calls in a row; `held` where it is held.
inline double runCutoff (RunCutoff kind, double held, double rate, std::size_t t)
{
    switch (kind)
    {
        case RunCutoff::sweep: return std::min (std::min (0.45 * rate, 20000.0), 20.0 * std::pow (1.02, static_cast<double> (t)));
        case RunCutoff::steps: return t / 24 % 2 == 0 ? 400.0 : 6000.0;
        case RunCutoff::held: break;
    }
    return held;
}

// The first seven lanes given runs of 1 to 33 samples: lanes that end within a register's first
// steps, and one that outlasts them.
template <typename Lane>
LaneRunCase<Lane> shortRuns (std::vector<Lane> lanes)
{
    constexpr std::array<std::size_t, 7> lengths { 1, 2, 3, 5, 1, 33, 4 };
    lanes.resize (lengths.size());
    for (std::size_t i = 0; i < lanes.size(); ++i)
        lanes[i].samples = lengths[i];
    return { "ShortRuns", lanes };
}
} // namespace tarvelo::dsp::testing
