#pragma once

#include <array>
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
