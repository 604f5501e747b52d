#include "engine/modulation/FxModulationSlots.h"

#include <array>

namespace tarvelo::dsp
{
namespace
{
struct FxSlot
{
    std::size_t slot;
    float& (*field) (FxSettings&) noexcept;
};

const std::array<FxSlot, 28> kFxSlots { {
    { 17, [] (FxSettings& s) noexcept -> float& { return s.delay.timeMs; } },
    { 18, [] (FxSettings& s) noexcept -> float& { return s.delay.feedback; } },
    { 19, [] (FxSettings& s) noexcept -> float& { return s.delay.mix; } },
    { 20, [] (FxSettings& s) noexcept -> float& { return s.delay.drift; } },
    { 42, [] (FxSettings& s) noexcept -> float& { return s.delay.rate; } },
    { 43, [] (FxSettings& s) noexcept -> float& { return s.delay.color; } },
    { 21, [] (FxSettings& s) noexcept -> float& { return s.reverb.mixPercent; } },
    { 22, [] (FxSettings& s) noexcept -> float& { return s.reverb.decaySeconds; } },
    { 36, [] (FxSettings& s) noexcept -> float& { return s.reverb.predelayMs; } },
    { 33, [] (FxSettings& s) noexcept -> float& { return s.reverb.sizePercent; } },
    { 34, [] (FxSettings& s) noexcept -> float& { return s.reverb.toneHz; } },
    { 23, [] (FxSettings& s) noexcept -> float& { return s.reverb.driftPercent; } },
    { 35, [] (FxSettings& s) noexcept -> float& { return s.reverb.dampHz; } },
    { 24, [] (FxSettings& s) noexcept -> float& { return s.saturation.drivePercent; } },
    { 25, [] (FxSettings& s) noexcept -> float& { return s.saturation.tonePercent; } },
    { 37, [] (FxSettings& s) noexcept -> float& { return s.saturation.mixPercent; } },
    { 38, [] (FxSettings& s) noexcept -> float& { return s.saturation.outputDb; } },
    { 26, [] (FxSettings& s) noexcept -> float& { return s.lofi.driftPercent; } },
    { 39, [] (FxSettings& s) noexcept -> float& { return s.lofi.ratePercent; } },
    { 27, [] (FxSettings& s) noexcept -> float& { return s.lofi.mixPercent; } },
    { 40, [] (FxSettings& s) noexcept -> float& { return s.lofi.spreadPercent; } },
    { 41, [] (FxSettings& s) noexcept -> float& { return s.lofi.colorPercent; } },
    { 28, [] (FxSettings& s) noexcept -> float& { return s.modulation.rate; } },
    { 29, [] (FxSettings& s) noexcept -> float& { return s.modulation.depth; } },
    { 32, [] (FxSettings& s) noexcept -> float& { return s.modulation.feedback; } },
    { 30, [] (FxSettings& s) noexcept -> float& { return s.modulation.mix; } },
    { 31, [] (FxSettings& s) noexcept -> float& { return s.modulation.time; } },
    { 44, [] (FxSettings& s) noexcept -> float& { return s.modulation.drive; } },
} };
} // namespace

void writeFxModulationBase (ModulationValues& values, const FxSettings& settings) noexcept
{
    FxSettings copy = settings;
    for (const auto& f : kFxSlots)
        values[f.slot] = f.field (copy);
}

void takeModulatedFxValues (FxSettings& settings, const ModulationValues& values) noexcept
{
    for (const auto& f : kFxSlots)
        f.field (settings) = values[f.slot];
}
} // namespace tarvelo::dsp
