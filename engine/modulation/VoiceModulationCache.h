#pragma once

#include "engine/modulation/ModulationContribution.h"
#include "engine/modulation/ModulationEvaluation.h"
#include "engine/modulation/ModulationValues.h"

#include <array>
#include <cstdint>

// One voice's cached modulation evaluation for light-CPU mode: the target values are evaluated
// once per 64 samples and the 18 per-voice slots are interpolated from the previous evaluation
// in between. Any change of base values or routing starts afresh. [audio]
namespace tarvelo::dsp
{
class VoiceModulationCache
{
public:
    static constexpr std::uint64_t kInterval = 64;

    // The modulated values at sample clock p; count is at most kMaxContributions.
    const ModulationValues& evaluate (const ModulationValues& base,
                                      const ModulationContribution* contributions,
                                      int count,
                                      std::uint64_t p) noexcept;

    void invalidate() noexcept { valid = false; }
    [[nodiscard]] bool isValid() const noexcept { return valid; }
    [[nodiscard]] std::uint64_t evaluations() const noexcept { return evaluationCount; }

private:
    [[nodiscard]] bool reusable (const ModulationValues& base, const ModulationContribution* contributions, int count, std::uint64_t p) const noexcept;
    void evaluateTarget (const ModulationValues& base, const ModulationContribution* contributions, int count) noexcept;
    void schedule (std::uint64_t p) noexcept;

    ModulationValues baseValues, previous, target, result;
    std::array<ModulationContribution, kMaxContributions> lastContributions {};
    int lastCount = 0;
    std::uint64_t lastEvaluation = 0, nextEvaluation = 0;
    std::uint64_t evaluationCount = 0;
    bool valid = false;
};
} // namespace tarvelo::dsp
