#pragma once

#include <array>
#include <cstdint>

// The six sine LFOs of the drift stage (three slow wow, three fast flutter) and the
// far-read gates. One step turns the ramped drift, rate and spread into a read delay
// per channel. Audio thread only once prepared.
namespace tarvelo::dsp
{
class DriftLfoBank
{
public:
    static constexpr int kNumLfos = 6;
    static constexpr std::array<double, kNumLfos> kFrequenciesHz { 0.3, 0.7, 1.2, 5.7, 9.3, 13.1 };
    static constexpr std::array<double, kNumLfos> kResetPhases { 0.0, 2.094395, 4.18879,
                                                                 0.0, 1.047197, 2.617993 };

    // Read positions of one channel for one sample, in samples.
    struct ChannelDelay
    {
        double delay = 0.0;     // the modulated delay, may fall below 0 at high drift
        double nearDelay = 0.0; // max(0, delay)
        double farDelay = 0.0;  // min(-1e-9, delay): reads from the far end of the ring
        double blend = 0.0;     // share of the far read, 0..1
    };
    using Step = std::array<ChannelDelay, 2>;

    void setSampleRate (double newSampleRate) noexcept;
    // Selects the lo-fi rate curve (set by the lo-fi effect before it prepares its stage).
    void setLofiRateCurve (bool useLofiCurve) noexcept;

    // Reset phases and shut far-read gates; right-channel offsets drawn from the seed.
    void reset (std::uint64_t seed) noexcept;

    // One sample with the ramped drift, rate and spread (percent).
    Step step (double driftPct, double ratePct, double spreadPct) noexcept;
    // step (0, ratePct, any spread) for a sample whose read delays nobody takes.
    void stepWithoutDrift (double ratePct) noexcept;
    // n times stepWithoutDrift (ratePct) once the far-read gates are shut; false (nothing
    // done) while they are not.
    bool advanceWithoutDrift (double ratePct, std::size_t n) noexcept;

    // Speed multiplier of the LFO frequencies for a rate in percent.
    [[nodiscard]] double rateMultiplier (double ratePct) const noexcept;
    // Depth factor: 2.75 at rate 15, 1 at rate 100.
    [[nodiscard]] static double depthFactor (double ratePct) noexcept;

    // The far read and both channel gates are shut (advanceWithoutDrift then moves the phases).
    [[nodiscard]] bool gatesShut() const noexcept { return farAmount == 0.0 && gate[0] == 0.0 && gate[1] == 0.0; }

    [[nodiscard]] const std::array<double, kNumLfos>& phases() const noexcept { return phase; }
    [[nodiscard]] const std::array<double, kNumLfos>& offsets() const noexcept { return offset; }

private:
    void updateRateTerms (double ratePct) noexcept;
    void advancePhases (std::size_t n) noexcept;

    std::array<double, kNumLfos> phase {};
    std::array<double, kNumLfos> offset {};
    double sampleRate = 0.0;
    bool lofiRateCurve = false;
    double farAmount = 0.0;
    double gateStep = 1.0;
    std::array<double, 2> gate {};

    // Rate-derived terms, recomputed only when the ramped rate moves.
    double cachedRatePct = -1.0;
    std::array<double, kNumLfos> phaseIncrement {};
    double cachedDepthFactor = 1.0;
};
} // namespace tarvelo::dsp
