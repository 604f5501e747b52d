#pragma once

#include <cmath>
#include <cstddef>

// The Soviet filter's nonlinear core and its input's soft clip for up to 16 filters in lock step:
// each call advances every lane by the oversampled samples of one base-rate sample. Lanes are
// independent, so they run side by side in vector registers instead of forming one long chain of
// saturations per filter. [audio]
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
    static constexpr std::size_t kMaxSteps = 8;
    // Op-amp rails (a higher positive than negative one) and the integrators' state limits.
    static constexpr double kRailPositive = 1.3;
    static constexpr double kRailNegative = 1.18;
    static constexpr double kStateLimit = 4.0;
    static constexpr double kStateHigh = 2.0 * kRailPositive < kStateLimit ? 2.0 * kRailPositive : kStateLimit;
    static constexpr double kStateLow = -(2.0 * kRailNegative < kStateLimit ? 2.0 * kRailNegative : kStateLimit);

    // Asymmetric saturation, per lane: positive * tanh (v * inversePositive) for v above zero, the
    // negative pair below; a tanh (v / a) and b tanh (v / b) for rails a and b.
    struct RailLanes
    {
        double positive[kMaxLanes];
        double negative[kMaxLanes];
        double inversePositive[kMaxLanes];
        double inverseNegative[kMaxLanes];
    };

    // Storage stays uninitialised: only the lanes loaded and given their input stage since, and
    // those setLaneCount pads, are read.

    void load (std::size_t lane, const SovietCoreState& state, const SovietCoefficients& coefficients, double dt) noexcept;
    // A loaded lane's coefficients replaced, its state kept.
    void setCoefficients (std::size_t lane, const SovietCoefficients& coefficients, double dt) noexcept;
    void store (std::size_t lane, SovietCoreState& state) const noexcept;
    // After the loads: the lanes past the count, up to the end of the registers run takes, idle.
    void setLaneCount (std::size_t count) noexcept;

    // A lane's input stage: each step's core input u is scale x tanhLanes' curve of gain x its input.
    void shapeInput (std::size_t lane, double gain, double scale) noexcept;
    // steps (up to kMaxSteps) steps of every lane from the inputs x[lane][i] through its input
    // stage; outputs[lane][0][i] receives step i's low-pass output, outputs[lane][1][i] its
    // band-pass one. Bit for bit runReference (a NaN aside, whose sign may differ).
    void run (const double (*x)[kMaxSteps], std::size_t steps, double (*outputs)[2][kMaxSteps]) noexcept;
    // The same in plain loops over the lanes, one saturation after another: run's reference.
    void runReference (const double (*x)[kMaxSteps], std::size_t steps, double (*outputs)[2][kMaxSteps]) noexcept;

    // Tanh of every value in place: a polynomial for |x| <= 0.125, the library function above.
    static void tanhLanes (double* x, std::size_t count) noexcept;

private:
    // One step on K registers of core inputs, its outputs left in o1 (band-pass) and o2 (low-pass).
    template <typename V, std::size_t K>
    void stepRegisters (V (&node)[K], V (&o1)[K], V (&o2)[K]) noexcept;
    // One plain step of every lane from its core input u: runReference's step.
    void stepReference (const double* u, double* lowpass, double* bandpass) noexcept;
    // The body of run, built for the baseline and for AVX2: the lanes padded to N in registers of
    // W, the state held in them through each step.
    template <std::size_t N, std::size_t W>
    void runPadded (const double (*x)[kMaxSteps], std::size_t steps, double (*outputs)[2][kMaxSteps]) noexcept;
    template <std::size_t W>
    void runWidth (const double (*x)[kMaxSteps], std::size_t steps, double (*outputs)[2][kMaxSteps]) noexcept;
    void runBaseline (const double (*x)[kMaxSteps], std::size_t steps, double (*outputs)[2][kMaxSteps]) noexcept;
    void runAvx2 (const double (*x)[kMaxSteps], std::size_t steps, double (*outputs)[2][kMaxSteps]) noexcept;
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
    RailLanes inputShape; // rails of the scale, inverses of the gain: the shape is a saturation
};
} // namespace tarvelo::dsp
