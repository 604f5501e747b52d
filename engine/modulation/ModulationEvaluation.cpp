/*
 * Turns LFO routes and matrix rows into a flat list of contributions, then applies that list to
 * the modulation values. Contributions are first combined per destination, and each combined
 * amount is written once to the slots of its destination, so opposite contributions cancel before
 * the range clamp can cut either of them. The destination table supplies span, scale kind, range
 * and slots for every step. A separate query tells whether a destination touches nothing but
 * per-voice slots.
 */
#include "engine/modulation/ModulationEvaluation.h"

#include "parameters/ModulationDestinations.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarvelo::dsp
{
namespace
{
using state::kModulationDestinations;
using state::ScaleKind;

constexpr int kNumDestinations = state::kNumModulationDestinations;

bool endsWithFine (std::string_view id) noexcept
{
    constexpr std::string_view suffix = ".fine";
    return id.size() >= suffix.size() && id.substr (id.size() - suffix.size()) == suffix;
}

// Rounds c to whole multiples of unit, halves away from zero.
float snapped (float c, float unit) noexcept
{
    return std::round (c / unit) * unit;
}

float contributionOf (const ModulationContribution& entry, const state::ModulationDestination& destination) noexcept
{
    float f = std::clamp (entry.sourceValue, -1.0f, 1.0f);
    // Centres a 0..1 source on zero, giving -0.5..0.5.
    if (entry.bipolar)
        f -= 0.5f;
    const float k = std::clamp (entry.depth, -1.0f, 1.0f);
    const float span = destination.span;
    const bool snapping = entry.pitchSnap == 1 || entry.pitchSnap == 2;
    switch (destination.scaleKind)
    {
        case ScaleKind::pitch:
        {
            // Squares the depth but keeps its sign: half depth moves the pitch by a quarter of the
            // span, so -0.5 with a span of 48 and a full source gives -12.
            const float c = std::abs (k) * k * span * f;
            return snapping ? snapped (c, entry.pitchSnap == 1 ? 1.0f : 12.0f) : c;
        }
        // The amount is an attenuation: a source of 1 gives none, 0 gives half the depth and -1
        // the whole depth.
        case ScaleKind::gain: return (1.0f - f) * k * 0.5f;
        default:
        {
            const float c = k * span * f;
            // Here a semitone is 100 units and an octave 1200. Other destinations of this branch
            // ignore the snap.
            if (snapping && endsWithFine (destination.parameterId))
                return snapped (c, entry.pitchSnap == 1 ? 100.0f : 1200.0f);
            return c;
        }
    }
}

float modulated (float base, float amount, ScaleKind kind) noexcept
{
    switch (kind)
    {
        // An amount of 1 doubles the base and -1 halves it.
        case ScaleKind::octaves: return base * std::exp2 (amount);
        // The clamp lets gain modulation only reduce the value; a negative amount leaves it
        // unchanged.
        case ScaleKind::gain: return base * (1.0f - std::clamp (amount, 0.0f, 1.0f));
        default: return base + amount;
    }
}

void applyToSlots (ModulationValues& values, int destinationIndex, float amount) noexcept
{
    const auto& destination = kModulationDestinations[static_cast<std::size_t> (destinationIndex)];
    for (const int slot : destination.slots)
    {
        // A negative entry marks an unused place in the slot table.
        if (slot < 0)
            continue;
        float& value = values[static_cast<std::size_t> (slot)];
        if (! std::isfinite (value))
            value = destination.minimum;
        const float result = modulated (value, amount, destination.scaleKind);
        // A non-finite result is dropped and the slot keeps its value from before this amount.
        if (std::isfinite (result))
            value = std::clamp (result, destination.minimum, destination.maximum);
    }
}

bool isPerVoiceSlot (int slot) noexcept
{
    return std::find (kPerVoiceSlots.begin(), kPerVoiceSlots.end(), slot) != kPerVoiceSlots.end();
}
} // namespace

const std::array<int, 18> kPerVoiceSlots { 0, 1, 2, 57, 58, 59, 64, 65, 66, 6, 7, 8, 9, 10, 11, 61, 62, 63 };

int buildModulationContributions (const ModulationSources& sources,
                                  const std::array<MatrixRow, 24>& rows,
                                  const int* rowList,
                                  int rowCount,
                                  const std::array<LfoRoute, 3>& lfoRoutes,
                                  ModulationContribution* out) noexcept
{
    // out needs room for 3 + rowCount entries.
    int count = 0;
    for (const auto& route : lfoRoutes)
        out[count++] = { route.value, route.depth, route.destination, false, route.pitchSnap };

    for (int i = 0; i < rowCount; ++i)
    {
        const int r = rowList[i];
        auto& entry = out[count++];
        // A rejected row still takes its place, with depth 0, so entry 3 + i belongs to
        // rowList[i]. applyModulationContributions() skips it for that depth.
        entry = {};
        if (r < 0 || r >= static_cast<int> (rows.size()))
            continue;
        const auto& row = rows[static_cast<std::size_t> (r)];
        if (row.source < 1 || row.source >= static_cast<int> (ModulationSources::kNumSources) || row.destination < 0 || row.destination >= kNumDestinations)
            continue;
        const float depth = row.depth / 100.0f;
        entry.sourceValue = sources[static_cast<std::size_t> (row.source)];
        entry.depth = std::isfinite (depth) ? std::clamp (depth, -1.0f, 1.0f) : 0.0f;
        entry.destination = row.destination;
        entry.bipolar = row.bipolar;
        // A matrix row fed by an LFO inherits the pitch snap of that LFO's direct route.
        if (row.source == ModulationSources::kLfo1 || row.source == ModulationSources::kLfo2 || row.source == ModulationSources::kLfo3)
            entry.pitchSnap = lfoRoutes[row.source == ModulationSources::kLfo1 ? 0 : (row.source == ModulationSources::kLfo2 ? 1 : 2)].pitchSnap;
    }
    return count;
}

void applyModulationContributions (ModulationValues& values, const ModulationContribution* contributions, int count) noexcept
{
    // Left uninitialised: a sum is valid once its bit in touched is set. The two words cover
    // indices up to 127, and order stores indices in 8 bits.
    std::array<float, kNumDestinations> sums;
    std::array<std::uint8_t, kNumDestinations> order;
    std::uint64_t touched[2] = { 0, 0 };
    int touchedCount = 0;

    for (int i = 0; i < count; ++i)
    {
        const auto& entry = contributions[i];
        // One non-finite input would otherwise spoil the whole sum of its destination.
        if (entry.depth == 0.0f || ! std::isfinite (entry.depth) || ! std::isfinite (entry.sourceValue)
            || entry.destination < 0 || entry.destination >= kNumDestinations)
            continue;
        const auto d = static_cast<std::size_t> (entry.destination);
        const auto& destination = kModulationDestinations[d];
        const float c = contributionOf (entry, destination);
        std::uint64_t& word = touched[d / 64];
        const std::uint64_t bit = 1ull << (d % 64);
        // The first contribution starts the sum and later ones join it. Gain amounts combine as a
        // + c - a * c, which equals multiplying the remaining gains: 0.5 and 0.5 give 0.75,
        // leaving 0.25.
        if ((word & bit) == 0)
        {
            word |= bit;
            order[static_cast<std::size_t> (touchedCount++)] = static_cast<std::uint8_t> (d);
            sums[d] = c;
        }
        else if (destination.scaleKind == ScaleKind::gain)
            sums[d] = sums[d] + c - sums[d] * c;
        else
            sums[d] += c;
    }

    // Destinations are applied in order of first appearance. That order matters wherever two of
    // them write the same slot, because each application clamps.
    for (int i = 0; i < touchedCount; ++i)
    {
        const int d = order[static_cast<std::size_t> (i)];
        applyToSlots (values, d, sums[static_cast<std::size_t> (d)]);
    }
}

bool isPerVoiceDestination (int destination) noexcept
{
    if (destination < 0 || destination >= kNumDestinations)
        return false;
    const auto& entry = kModulationDestinations[static_cast<std::size_t> (destination)];
    if (! entry.voiceLevel)
        return false;
    // One used slot outside kPerVoiceSlots is enough to disqualify the destination; unused places
    // do not count against it.
    return std::all_of (entry.slots.begin(), entry.slots.end(), [] (int slot) { return slot < 0 || isPerVoiceSlot (slot); });
}
} // namespace tarvelo::dsp
