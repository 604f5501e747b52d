#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Slow random pitch wander of one unison unit: a lane common to its three oscillators, one lane
// per oscillator and a copy lane that differs between the unison copies of a voice. Each lane
// glides along a smootherstep to a new random target every 12 / rate seconds.
namespace tarvelo::dsp
{
class DriftGenerator
{
public:
    static constexpr double kMaxCents = 75.0;
    static constexpr double kMaxCopyAmount = 0.1;
    static constexpr double kRampSeconds = 0.05;

    // Rescales a running amount ramp to the new rate.
    void setSampleRate (double sampleRate) noexcept;

    void seed (std::uint64_t seed, std::uint64_t copySeed, double copyAmount) noexcept;

    // Amount 0..1 (non-finite ignored); a change ramps over 50 ms. At 0 the generator rests.
    void setAmount (double amount) noexcept;
    // Lane speed 0.25..4 (non-finite becomes 1).
    void setRate (double rate) noexcept;

    // One sample: cents from the current lanes, then the lanes advance. Call only while amount != 0.
    void step() noexcept;
    // n samples at once (light-CPU mode): lanes advance first, then the cents are computed.
    void advance (std::uint64_t samples) noexcept;

    // step() samples times on each of count generators (at most kMaxTogether, every amount not 0),
    // together: the cents of generator g's oscillator k after sample t go to
    // out[t * stride + columns[3 * g + k]]. The values are those of stepping each alone.
    static constexpr std::size_t kMaxTogether = 64;
    static void stepTogether (DriftGenerator* const* generators, std::size_t count, std::size_t samples, double* out,
                              std::size_t stride, const std::uint16_t* columns) noexcept;

    // 2^(cents / 1200) for |cents| <= kMaxCents by its Taylor series to the sixth power, at a
    // fraction of a library call: the first omitted term, x^7 / 7! with x = 75 ln 2 / 1200, bounds
    // the relative error by 6e-14 (a pitch error below 1e-10 cents).
    [[gnu::always_inline]] static double ratioForCents (double cents) noexcept
    {
        const auto x = cents * (0.69314718055994530942 / 1200.0);
        return 1.0 + x * (1.0 + x * (1.0 / 2.0 + x * (1.0 / 6.0 + x * (1.0 / 24.0 + x * (1.0 / 120.0 + x * (1.0 / 720.0))))));
    }

    [[nodiscard]] double getAmount() const noexcept { return amount; }
    [[nodiscard]] double getRate() const noexcept { return rate; }
    [[nodiscard]] double getDepthCents() const noexcept { return depth; }
    [[nodiscard]] double getCopyAmount() const noexcept { return copyAmount; }
    // Last output of oscillator 0..2, -75..75.
    [[nodiscard]] double getCents (int oscillator) const noexcept { return cents[static_cast<std::size_t> (oscillator)]; }
    // Current value of the copy lane, -1..1.
    [[nodiscard]] double getCopyLaneValue() const noexcept { return copyLane.value(); }

    // 50 a^6 + 25 a^2: 75 cents at full amount.
    [[nodiscard]] static double driftDepthCents (double amount) noexcept;

private:
    struct Lane
    {
        std::uint64_t state = 0;
        double from = 0.0;
        double to = 0.0;
        double phase = 0.0;
        bool initialised = false;

        [[nodiscard]] double value() const noexcept;
        void draw() noexcept;
        void advance (std::uint64_t samples, double increment) noexcept;
    };

    // stepTogether's generators, a column each: lanes 0..3 and the copy lane as row 4.
    static constexpr std::size_t kLaneRows = 5;
    struct Lanes
    {
        double phase[kLaneRows][kMaxTogether];
        double from[kLaneRows][kMaxTogether];
        double to[kLaneRows][kMaxTogether];
        double value[kLaneRows][kMaxTogether];
        double increment[kLaneRows][kMaxTogether];
        double depth[kMaxTogether];
        double copyAmount[kMaxTogether];
        double cents[3][kMaxTogether];
    };
    Lane& laneRow (std::size_t row) noexcept { return row < lane.size() ? lane[row] : copyLane; }
    void loadLanes (Lanes& l, std::size_t column) noexcept;
    void storeLanes (const Lanes& l, std::size_t column) noexcept;
    void drawWrappedLanes (Lanes& l, std::size_t column) noexcept;
    static bool stepLanes (Lanes& l, std::size_t count) noexcept;
    static bool stepLanesBaseline (Lanes& l, std::size_t count) noexcept;
    static bool stepLanesAvx2 (Lanes& l, std::size_t count) noexcept;
    static bool stepLanesAvx512 (Lanes& l, std::size_t count) noexcept;

    void initialiseLanes() noexcept;
    void advanceRamp (std::uint64_t samples) noexcept;
    void advanceLanes (std::uint64_t samples) noexcept;
    void computeCents() noexcept;
    void startRamp() noexcept;

    double sampleRate = 48000.0;
    double laneIncrement = 1.0 / (12.0 * 48000.0);
    double rate = 1.0;
    double amount = 0.0;
    double amountTarget = 0.0;
    double amountCurrent = 0.0;
    double amountStep = 0.0;
    double copyAmount = kMaxCopyAmount;
    std::uint64_t amountRampLeft = 0;
    std::array<Lane, 4> lane {};
    Lane copyLane {};
    std::array<double, 3> cents {};
    double depth = 0.0;
};
} // namespace tarvelo::dsp
