#pragma once

#include <array>
#include <cstdint>

// The filter jobs of one sample of all voices: single channels of ladders and Soviet filters with
// their inputs and where their outputs go, run in pairs and lock-step groups of up to eight
// pairs once every voice has queued its jobs. [audio]
namespace tarvelo::dsp
{
class LadderFilter;
class SovietFilter;

class FilterBatch
{
public:
    // Eight voices, three buses, two model paths, two channels.
    static constexpr std::size_t kMaxJobs = 96;

    void clear() noexcept { ladderCount = sovietCount = 0; }
    void addLadder (LadderFilter* filter, double input, double* output) noexcept;
    void addSoviet (SovietFilter* filter, double input, double* output) noexcept;
    // Runs every job; false when a filter failed or refused (its outputs are then 0).
    bool run() noexcept;

    [[nodiscard]] std::size_t ladderJobs() const noexcept { return ladderCount; }
    [[nodiscard]] std::size_t sovietJobs() const noexcept { return sovietCount; }

private:
    template <typename Filter>
    struct Jobs
    {
        std::array<Filter*, kMaxJobs> filters {};
        std::array<double, kMaxJobs> inputs {};
        std::array<double*, kMaxJobs> outputs {};
    };

    bool runLadders() noexcept;
    bool runSoviets() noexcept;

    Jobs<LadderFilter> ladders;
    Jobs<SovietFilter> soviets;
    std::size_t ladderCount = 0;
    std::size_t sovietCount = 0;
};
} // namespace tarvelo::dsp
