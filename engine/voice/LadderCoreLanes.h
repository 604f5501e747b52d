#pragma once

#include <array>
#include <cstddef>

// Bare fast ladder cores stepped together: the state of each lane is loaded, both passes run
// across all lanes stage by stage (loops the compiler vectorises, independent chains the
// processor overlaps), and the state is stored back. [audio]
namespace tarvelo::dsp
{
class LadderFilter;

class LadderCoreLanes
{
public:
    static constexpr std::size_t kMaxPairs = 16;
    static constexpr std::size_t kMaxLanes = 2 * kMaxPairs;

    // Starts the filter's sample (bare core, fast kernel); one that fails its checks latches its
    // fault and takes no lane. At most kMaxLanes between runs.
    void add (LadderFilter& filter, double x, double* out) noexcept;
    // Each lane's output is written, or 0 when its filter latched a fault; then empty.
    void run() noexcept;

private:
    // Both passes, for the baseline or with AVX2.
    void passes (double* first, double* second) noexcept;
    void passesAvx2 (double* first, double* second) noexcept;
    void pass (double* out) noexcept;
    // u is the stage's input and becomes its output; s its state.
    void stage (double* u, double* s) noexcept;

    std::array<LadderFilter*, kMaxLanes> filters {};
    std::array<double*, kMaxLanes> outputs {};
    double input[kMaxLanes], drive[kMaxLanes], feedback[kMaxLanes], h[kMaxLanes], f[kMaxLanes];
    double s1[kMaxLanes], s2[kMaxLanes], s3[kMaxLanes], s4[kMaxLanes], y[kMaxLanes];
    std::size_t count = 0;
};
} // namespace tarvelo::dsp
