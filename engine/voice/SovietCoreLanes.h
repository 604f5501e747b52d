#pragma once

#include <cmath>
#include <cstddef>

// The Soviet filter's nonlinear core for up to 16 filters in lock step: each call advances every
// lane by one oversampled sample. Lanes are independent, so they run side by side in vector
// registers instead of forming one long chain of saturations per filter. [audio]
namespace tarvelo::dsp
{
struct SovietCoefficients;

struct SovietCoreState
{
    double s1 = 0.0; // integrator states
    double s2 = 0.0;
    double y1 = 0.0; // saturated integrator outputs: band-pass
    double y2 = 0.0; // low-pass
};

class SovietCoreLanes
{
public:
    static constexpr std::size_t kMaxLanes = 16;
    // Op-amp rails (a higher positive than negative one) and the integrators' state limits.
    static constexpr double kRailPositive = 1.3;
    static constexpr double kRailNegative = 1.18;
    static constexpr double kStateLimit = 4.0;
    static constexpr double kStateHigh = 2.0 * kRailPositive < kStateLimit ? 2.0 * kRailPositive : kStateLimit;
    static constexpr double kStateLow = -(2.0 * kRailNegative < kStateLimit ? 2.0 * kRailNegative : kStateLimit);

    // Asymmetric saturation a tanh(x / a) above zero, b tanh(x / b) below, per lane.
    struct RailLanes
    {
        double positive[kMaxLanes];
        double negative[kMaxLanes];
        double inversePositive[kMaxLanes];
        double inverseNegative[kMaxLanes];
    };

    // Storage stays uninitialised: only the lanes loaded since, and those setLaneCount pads, are read.

    void load (std::size_t lane, const SovietCoreState& state, const SovietCoefficients& coefficients, double dt) noexcept;
    void store (std::size_t lane, SovietCoreState& state) const noexcept;
    // After the loads: the lanes past the count, up to the end of the registers step takes, idle.
    void setLaneCount (std::size_t count) noexcept;

    // Advances each lane with its input u; lowpass[lane] and bandpass[lane] receive the outputs,
    // bit for bit those of stepReference (a NaN aside, whose sign may differ).
    void step (const double* u, double* lowpass, double* bandpass) noexcept;
    // The same in plain loops over the lanes, one saturation after another: step's reference.
    void stepReference (const double* u, double* lowpass, double* bandpass) noexcept;

    // Tanh of every value in place: a polynomial for |x| <= 0.125, the library function above.
    static void tanhLanes (double* x, std::size_t count) noexcept;

private:
    // The body of step, built for the baseline and for AVX2: the lanes padded to N in registers
    // of W, the state held in them through the whole step.
    template <std::size_t N, std::size_t W>
    void stepPadded (const double* u, double* lowpass, double* bandpass) noexcept;
    template <std::size_t W>
    void stepWidth (const double* u, double* lowpass, double* bandpass) noexcept;
    void stepBaseline (const double* u, double* lowpass, double* bandpass) noexcept;
    void stepAvx2 (const double* u, double* lowpass, double* bandpass) noexcept;
    static void tanhInPlace (double* x, std::size_t count) noexcept;
    void saturate (double* x, const RailLanes& rail) const noexcept;
    void integrate (double* state, const double* input, const double* omega, const RailLanes& slew,
                    double* output) const noexcept;

    std::size_t lanes = 0;
    double s1[kMaxLanes], s2[kMaxLanes], y1[kMaxLanes], y2[kMaxLanes];
    double omega1[kMaxLanes], omega2[kMaxLanes];
    double damping[kMaxLanes], resonanceFeedback[kMaxLanes];
    double dt[kMaxLanes];
    RailLanes slew1, slew2;
};
} // namespace tarvelo::dsp
