/*
 * Moves effect parameters between an FxSettings and the slots of a ModulationValues, in both
 * directions, through one table that pairs a slot with an accessor for the matching float.
 * GlobalModulation fills the slots with writeFxModulationBase, evaluates the modulation, then
 * copies the results back with takeModulatedFxValues. Because both loops walk the same table, a
 * field written as a base value is also one that is read back. Values pass through as they are: no
 * scaling, range check or finite test happens here.
 */
#include "engine/modulation/FxModulationSlots.h"

#include "engine/modulation/ModulationSlots.h"

#include <array>

namespace tarvelo::dsp
{
namespace
{
// One table row. The array size must equal the number of rows: with a larger size the extra
// elements would hold a null accessor, which both loops below would call.
struct FxSlot
{
    // Index into ModulationValues, looked up by destination name so the table does not depend on
    // slot order.
    std::size_t slot;
    float& (*field) (FxSettings&) noexcept;
};

// Resolved once at load from the destination table's slot column.
const std::array<FxSlot, 28> kFxSlots { {
    { slots::of ("delay.time"), [] (FxSettings& s) noexcept -> float& { return s.delay.timeMs; } },
    { slots::of ("delay.feedback"), [] (FxSettings& s) noexcept -> float& { return s.delay.feedback; } },
    { slots::of ("delay.mix"), [] (FxSettings& s) noexcept -> float& { return s.delay.mix; } },
    { slots::of ("stability.drift"), [] (FxSettings& s) noexcept -> float& { return s.delay.drift; } },
    { slots::of ("stability.rate"), [] (FxSettings& s) noexcept -> float& { return s.delay.rate; } },
    { slots::of ("stability.color"), [] (FxSettings& s) noexcept -> float& { return s.delay.color; } },
    { slots::of ("reverb.mix"), [] (FxSettings& s) noexcept -> float& { return s.reverb.mixPercent; } },
    { slots::of ("reverb.decay"), [] (FxSettings& s) noexcept -> float& { return s.reverb.decaySeconds; } },
    { slots::of ("reverb.predelay"), [] (FxSettings& s) noexcept -> float& { return s.reverb.predelayMs; } },
    { slots::of ("reverb.size"), [] (FxSettings& s) noexcept -> float& { return s.reverb.sizePercent; } },
    { slots::of ("reverb.tone"), [] (FxSettings& s) noexcept -> float& { return s.reverb.toneHz; } },
    { slots::of ("reverb.drift"), [] (FxSettings& s) noexcept -> float& { return s.reverb.driftPercent; } },
    { slots::of ("reverb.damp"), [] (FxSettings& s) noexcept -> float& { return s.reverb.dampHz; } },
    { slots::of ("sat.drive"), [] (FxSettings& s) noexcept -> float& { return s.saturation.drivePercent; } },
    { slots::of ("sat.tone"), [] (FxSettings& s) noexcept -> float& { return s.saturation.tonePercent; } },
    { slots::of ("sat.mix"), [] (FxSettings& s) noexcept -> float& { return s.saturation.mixPercent; } },
    { slots::of ("sat.output"), [] (FxSettings& s) noexcept -> float& { return s.saturation.outputDb; } },
    { slots::of ("lofi.drift"), [] (FxSettings& s) noexcept -> float& { return s.lofi.driftPercent; } },
    { slots::of ("lofi.rate"), [] (FxSettings& s) noexcept -> float& { return s.lofi.ratePercent; } },
    { slots::of ("lofi.mix"), [] (FxSettings& s) noexcept -> float& { return s.lofi.mixPercent; } },
    { slots::of ("lofi.spread"), [] (FxSettings& s) noexcept -> float& { return s.lofi.spreadPercent; } },
    { slots::of ("lofi.color"), [] (FxSettings& s) noexcept -> float& { return s.lofi.colorPercent; } },
    { slots::of ("mod.rate"), [] (FxSettings& s) noexcept -> float& { return s.modulation.rate; } },
    { slots::of ("mod.depth"), [] (FxSettings& s) noexcept -> float& { return s.modulation.depth; } },
    { slots::of ("mod.feedback"), [] (FxSettings& s) noexcept -> float& { return s.modulation.feedback; } },
    { slots::of ("mod.mix"), [] (FxSettings& s) noexcept -> float& { return s.modulation.mix; } },
    { slots::of ("mod.flux.time"), [] (FxSettings& s) noexcept -> float& { return s.modulation.time; } },
    { slots::of ("mod.flux.drive"), [] (FxSettings& s) noexcept -> float& { return s.modulation.drive; } },
} };
} // namespace

// Touches the table's slots only, so base values already written for the patch or the LFO side
// stay in place.
void writeFxModulationBase (ModulationValues& values, const FxSettings& settings) noexcept
{
    // The accessors return a mutable reference and cannot bind to const settings, hence the local
    // copy.
    FxSettings copy = settings;
    for (const auto& f : kFxSlots)
        values[f.slot] = f.field (copy);
}

// Overwrites without asking whether a slot was modulated. An unmodulated slot gives back its base
// value, provided the base was written from the same settings earlier.
void takeModulatedFxValues (FxSettings& settings, const ModulationValues& values) noexcept
{
    for (const auto& f : kFxSlots)
        f.field (settings) = values[f.slot];
}
} // namespace tarvelo::dsp
