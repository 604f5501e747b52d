/*
 * Checks that each listed effect parameter is written to and read from the modulation slot that
 * its id maps to. One table pairs an id with a reference into FxSettings. The test sends distinct
 * numbers from the settings to the slots, then a second set from the slots back into fresh
 * settings, so both directions are proven separately.
 */
#include "engine/modulation/FxModulationSlots.h"

#include "parameters/ModulationDestinations.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tarvelo::dsp
{
TEST (FxModulationSlots, EachEffectValueTravelsThroughTheSlotOfItsParameter)
{
    // The accessor returns a reference, so the same entry serves for writing the field and for
    // reading it.
    struct Field { const char* id; std::function<float& (FxSettings&)> field; };
    // The part before the dot is not always the member name: the stability ids live in the delay
    // settings, and the mod.flux ids in the modulation settings. Each lambda spells out float&
    // because it would return a copy otherwise.
    const std::vector<Field> fields {
        { "delay.time", [] (FxSettings& s) -> float& { return s.delay.timeMs; } },
        { "delay.feedback", [] (FxSettings& s) -> float& { return s.delay.feedback; } },
        { "delay.mix", [] (FxSettings& s) -> float& { return s.delay.mix; } },
        { "stability.drift", [] (FxSettings& s) -> float& { return s.delay.drift; } },
        { "stability.rate", [] (FxSettings& s) -> float& { return s.delay.rate; } },
        { "stability.color", [] (FxSettings& s) -> float& { return s.delay.color; } },
        { "reverb.mix", [] (FxSettings& s) -> float& { return s.reverb.mixPercent; } },
        { "reverb.decay", [] (FxSettings& s) -> float& { return s.reverb.decaySeconds; } },
        { "reverb.predelay", [] (FxSettings& s) -> float& { return s.reverb.predelayMs; } },
        { "reverb.size", [] (FxSettings& s) -> float& { return s.reverb.sizePercent; } },
        { "reverb.tone", [] (FxSettings& s) -> float& { return s.reverb.toneHz; } },
        { "reverb.drift", [] (FxSettings& s) -> float& { return s.reverb.driftPercent; } },
        { "reverb.damp", [] (FxSettings& s) -> float& { return s.reverb.dampHz; } },
        { "sat.drive", [] (FxSettings& s) -> float& { return s.saturation.drivePercent; } },
        { "sat.tone", [] (FxSettings& s) -> float& { return s.saturation.tonePercent; } },
        { "sat.mix", [] (FxSettings& s) -> float& { return s.saturation.mixPercent; } },
        { "sat.output", [] (FxSettings& s) -> float& { return s.saturation.outputDb; } },
        { "lofi.drift", [] (FxSettings& s) -> float& { return s.lofi.driftPercent; } },
        { "lofi.rate", [] (FxSettings& s) -> float& { return s.lofi.ratePercent; } },
        { "lofi.mix", [] (FxSettings& s) -> float& { return s.lofi.mixPercent; } },
        { "lofi.spread", [] (FxSettings& s) -> float& { return s.lofi.spreadPercent; } },
        { "lofi.color", [] (FxSettings& s) -> float& { return s.lofi.colorPercent; } },
        { "mod.rate", [] (FxSettings& s) -> float& { return s.modulation.rate; } },
        { "mod.depth", [] (FxSettings& s) -> float& { return s.modulation.depth; } },
        { "mod.feedback", [] (FxSettings& s) -> float& { return s.modulation.feedback; } },
        { "mod.mix", [] (FxSettings& s) -> float& { return s.modulation.mix; } },
        { "mod.flux.time", [] (FxSettings& s) -> float& { return s.modulation.time; } },
        { "mod.flux.drive", [] (FxSettings& s) -> float& { return s.modulation.drive; } },
    };
    FxSettings settings;
    // Each field gets its own number, 100 for the first row up to 127 for the last, so two swapped
    // slots show up. Whole numbers this small are exact in float, which allows the exact
    // comparisons below.
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i].field (settings) = 100.0f + static_cast<float> (i);
    ModulationValues values;
    writeFxModulationBase (values, settings);

    FxSettings back;
    // Starts as a copy, so slots outside the table keep their base values.
    ModulationValues moved = values;
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        const int slot = state::modulationSlotOf (fields[i].id);
        // Must come before the cast: a negative slot would turn into a huge index.
        ASSERT_GE (slot, 0) << fields[i].id;
        EXPECT_EQ (values[static_cast<std::size_t> (slot)], 100.0f + static_cast<float> (i)) << fields[i].id;
        // The second set starts at 500, apart from the first. For sat.drive, row 13, the slot
        // holds 113 on the way in and 513 on the way back.
        moved[static_cast<std::size_t> (slot)] = 500.0f + static_cast<float> (i);
    }
    // The target was never filled with the first set, so a field that is not taken over keeps its
    // default and fails.
    takeModulatedFxValues (back, moved);
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ (fields[i].field (back), 500.0f + static_cast<float> (i)) << fields[i].id;
}
} // namespace tarvelo::dsp
