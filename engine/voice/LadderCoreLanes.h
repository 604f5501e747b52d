#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Bare fast ladder cores stepped together: the state of each lane is loaded, both passes run
// across all lanes stage by stage (loops the compiler vectorises, independent chains the
// processor overlaps), and the state is stored back. [audio]
namespace tarvelo::dsp
{
class LadderFilter;
class NoiseLanes;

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

    // Held lanes keep a filter's core over many samples. hold takes its state (the filter must be a
    // ready bare fast core); each sample is beginHeld (or idle) for every lane, then stepHeld;
    // store writes a lane's state back to its filter.
    std::size_t hold (LadderFilter& filter) noexcept;
    // The filter's parameters moved: its smoothing runs again from the next beginHeld.
    void unsettle (std::size_t lane) noexcept { moving[lane] = true; }
    // The filter's parameters were set: a filter whose smoothing has reached them takes no
    // smoothing step, as beginHeld would find.
    void settle (std::size_t lane) noexcept { moving[lane] = ! reachedTargets (lane); }
    // The checks and smoothing that start the filter's sample; false latches its fault.
    bool beginHeld (std::size_t lane, double x) noexcept
    {
        if (moving[lane] || ! std::isfinite (x))
            return beginMoving (lane, x);
        input[lane] = x;
        return true;
    }
    // A lane whose filter takes no sample now: it steps on silence, its result unused.
    void idle (std::size_t lane) noexcept { input[lane] = 0.0; }
    // Both passes of every lane and the checks that end a sample: out[l] is lane l's output
    // (flushed), or 0 with valid[l] false where the filter must latch its fault.
    void stepHeld (double* out, bool* valid) noexcept;
    void store (std::size_t lane) noexcept;
    // Silent lanes after the held ones, up to a width the loops are built for.
    void padHeld() noexcept;

    // Spans of samples in which no held filter moves run in registers, at the widths padHeld
    // makes up to kSettledWidth.
    static constexpr std::size_t kSettledWidth = 16;
    [[nodiscard]] bool stepsSettled() const noexcept;
    [[nodiscard]] bool isMoving (std::size_t lane) const noexcept { return moving[lane]; }
    // n samples of every lane, as beginHeld (or idle) and stepHeld take them: in[t * size() + l]
    // is lane l's input at sample t (0 where it idles), out likewise its output; bit l of live is
    // set where lane l's filter takes the samples. Returns n, or the first sample at which a live
    // lane failed its checks: its outputs are in out, its checks in valid, the state after it.
    // Noise lanes given step along every sample taken (that one included) and count them.
    std::size_t stepSettled (const double* in, double* out, std::size_t n, std::uint32_t live, bool* valid,
                             NoiseLanes* noise = nullptr) noexcept;
    // Spans in which held filters move run in registers too, their coefficients per sample from
    // rows: coefficientRow writes the lanes' inputs (in[l]) and coefficients (kCoefficients rows of
    // size(): drive, feedback, h, f) as the last beginHeld (or idle) of every lane left them, and
    // stepMoving takes n samples of such rows (row t at coefficients + t * kCoefficients * size())
    // as stepSettled takes its inputs, the coefficients left as they are.
    static constexpr std::size_t kCoefficients = 4;
    void coefficientRow (double* in, double* coefficients) const noexcept;
    std::size_t stepMoving (const double* in, const double* coefficients, double* out, std::size_t n, std::uint32_t live,
                            bool* valid, NoiseLanes* noise = nullptr) noexcept;
    [[nodiscard]] std::size_t size() const noexcept { return count; }

private:
    bool beginMoving (std::size_t lane, double x) noexcept;
    [[nodiscard]] bool reachedTargets (std::size_t lane) const noexcept;
    void load (std::size_t lane) noexcept;

    // Both passes over n lanes (a count, or a constant the loops are built for), for the baseline
    // or with AVX2.
    template <typename Lanes>
    void passes (double* first, double* second, Lanes n) noexcept;
    template <typename Lanes>
    void passesAvx2 (double* first, double* second, Lanes n) noexcept;
    template <typename Lanes>
    void passesFor (double* first, double* second, Lanes n) noexcept;
    void runPasses (double* first, double* second) noexcept;
    // stepSettled or (Moving) stepMoving for N lanes in registers of W.
    template <bool Moving>
    std::size_t stepSpan (const double* in, const double* coefficients, double* out, std::size_t n, std::uint32_t live,
                          bool* valid, NoiseLanes* noise) noexcept;
    template <std::size_t N, std::size_t W, bool Moving>
    std::size_t settled (const double* in, const double* coefficients, double* out, std::size_t n, std::uint32_t live,
                         bool* valid, NoiseLanes* noise) noexcept;
    template <std::size_t N, bool Moving>
    std::size_t settledBaseline (const double* in, const double* coefficients, double* out, std::size_t n,
                                 std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept;
    template <std::size_t N, bool Moving>
    std::size_t settledAvx2 (const double* in, const double* coefficients, double* out, std::size_t n,
                             std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept;
    template <std::size_t N, bool Moving>
    std::size_t settledAvx512 (const double* in, const double* coefficients, double* out, std::size_t n,
                               std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept;
    template <std::size_t N, bool Moving>
    std::size_t settledFor (const double* in, const double* coefficients, double* out, std::size_t n,
                            std::uint32_t live, bool* valid, NoiseLanes* noise) noexcept;
    template <typename Lanes>
    void pass (double* out, Lanes n) noexcept;
    // u is the stage's input and becomes its output; s its state.
    template <typename Lanes>
    void stage (double* u, double* s, Lanes n) noexcept;

    std::array<LadderFilter*, kMaxLanes> filters;
    std::array<double*, kMaxLanes> outputs;
    double input[kMaxLanes], drive[kMaxLanes], feedback[kMaxLanes], h[kMaxLanes], f[kMaxLanes];
    double s1[kMaxLanes], s2[kMaxLanes], s3[kMaxLanes], s4[kMaxLanes], y[kMaxLanes];
    bool moving[kMaxLanes];
    std::size_t count = 0;
};
} // namespace tarvelo::dsp
