/*
 * Answers which value a control should show for a destination that only macro rows move, using a
 * copy of the audio thread's snapshot. A query first refreshes the copy if it is too old, which
 * also rebuilds the allowed and blocked flags, and then picks one slot from it. Both steps share
 * these members without a lock, so calls must not overlap.
 */
#include "models/ModulationDisplayCache.h"

#include "parameters/ParameterTable.h"

#include <cmath>

namespace tarvelo::state
{
namespace
{
constexpr int kFirstMacroSource = 11; // "MACRO 1".."MACRO 4" are sources 11..14
constexpr int kLastMacroSource = 14;

bool isDestination (int destination) noexcept
{
    return destination >= 0 && destination < kNumModulationDestinations;
}

// The value slot of a destination for one parameter: "osc*" destinations take the slot of the
// parameter's oscillator digit.
int slotFor (int destination, int parameterIndex) noexcept
{
    const auto& entry = kModulationDestinations[size_t (destination)];
    size_t choice = 0;
    const auto star = entry.parameterId.find ('*');
    const auto id = kParameterIds[size_t (parameterIndex)];
    // With a pattern such as "osc*.pan" the star is at position 3, so "osc2.pan" gives digit 2 and
    // choice 1. Digits above 3 share the third slot.
    if (star != std::string_view::npos && star < id.size() && id[star] >= '1' && id[star] <= '9')
        choice = std::min<size_t> (size_t (id[star] - '1'), 2);
    return entry.slots[choice] >= 0 ? entry.slots[choice] : entry.slots[0];
}
} // namespace

std::optional<float> ModulationDisplayCache::slotValue (const Inputs& inputs, int destination, int parameterIndex,
                                                        std::uint32_t nowMs)
{
    // Unsigned subtraction keeps the age correct when nowMs wraps past zero.
    if (refreshedAtMs == 0 || nowMs - refreshedAtMs > kRefreshMs)
        refresh (inputs, nowMs);
    if (! live || ! isDestination (destination) || parameterIndex < 0 || parameterIndex >= kNumParameters
        || ! allowed[size_t (destination)] || blocked[size_t (destination)])
        return std::nullopt;
    const auto slot = slotFor (destination, parameterIndex);
    if (slot < 0)
        return std::nullopt;
    const auto value = contents.values[size_t (slot)];
    return std::isfinite (value) ? std::optional<float> (value) : std::nullopt;
}

void ModulationDisplayCache::refresh (const Inputs& inputs, std::uint32_t nowMs)
{
    // 0 is reserved for "never refreshed", so a refresh at time 0 is stored as 1.
    refreshedAtMs = nowMs != 0 ? nowMs : 1;
    allowed.fill (false);
    blocked.fill (false);

    const auto sequence = inputs.snapshot.sequence();
    if (sequence != lastSequence)
    {
        lastSequence = sequence;
        sequenceChangedAtMs = nowMs;
    }
    // An unchanged counter for half a second: the audio thread is not running.
    live = nowMs - sequenceChangedAtMs <= kStaleMs && inputs.snapshot.read (contents);
    if (! live)
        return;

    for (const auto& row : contents.rows)
        if (row.source > 0 && isDestination (row.destination))
        {
            // A row with source 12 allows its destination. Source 3 on the same destination also
            // blocks it, and slotValue lets the block win.
            const bool macro = row.source >= kFirstMacroSource && row.source <= kLastMacroSource;
            (macro ? allowed : blocked)[size_t (row.destination)] = true;
        }
    for (size_t lfo = 0; lfo < inputs.lfoDestinations.size(); ++lfo)
        if (isDestination (inputs.lfoDestinations[lfo]) && std::abs (inputs.lfoDepths[lfo]) > 0.001f)
            blocked[size_t (inputs.lfoDestinations[lfo])] = true;
}
} // namespace tarvelo::state
