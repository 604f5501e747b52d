#pragma once

#include "engine/effects/DriftStage.h"

#include <cstddef>
#include <cstdint>

// The lo-fi effect of an effects chain: a drift stage on the lo-fi rate curve, run over
// the whole block, plus a silence detector so the chain can stop feeding it once its
// output has died. Audio thread only.
namespace tarvelo::dsp
{
struct LofiParams
{
    float driftPercent = 0.0f;   // 0..100
    float ratePercent = 80.0f;   // 15..100
    float mixPercent = 100.0f;   // 0..100
    float spreadPercent = 0.0f;  // 0..100
    float colorPercent = 0.0f;   // 0..100
};

class LofiEffect
{
public:
    static constexpr std::uint64_t kStageSeed = 0xFFF1;

    LofiEffect();

    // Sample rate 8000..768000 Hz, maxBlock above 0.
    bool prepare (double sampleRate, std::size_t maxBlock);
    // Clamps every value (non-finite: its default) and hands them to the stage.
    void setParams (const LofiParams& newParams) noexcept;
    // In place; a block longer than maxBlock is left untouched. [audio]
    void process (float* left, float* right, std::size_t numSamples) noexcept;
    // Counts as silent again and clears the stage at its next block.
    void reset() noexcept;
    [[nodiscard]] bool isSilent() const noexcept { return ! prepared || silentRun >= silenceLimit; }
    [[nodiscard]] static double tailSeconds() noexcept { return 0.25; }

    [[nodiscard]] const LofiParams& getParams() const noexcept { return params; }

private:
    DriftStage stage;
    LofiParams params;
    double sampleRate = 0.0;
    std::size_t maxBlock = 0;
    std::uint64_t silentRun = 0;
    std::uint64_t silenceLimit = 0;
    bool prepared = false;
};
} // namespace tarvelo::dsp
