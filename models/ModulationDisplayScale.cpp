/*
 * Converts a slot value to its control's unit, choosing the formula by the destination's parameter
 * id.
 */
#include "models/ModulationDisplayScale.h"

#include "parameters/ModulationDestinations.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tarvelo::state
{
namespace
{
bool endsWith (std::string_view text, std::string_view suffix) noexcept
{
    // The size test must come first: for a shorter text the subtraction would wrap and substr
    // would throw.
    return text.size() >= suffix.size() && text.substr (text.size() - suffix.size()) == suffix;
}
} // namespace

float modulationDisplayValue (int destination, float slotValue) noexcept
{
    if (destination < 0 || destination >= kNumModulationDestinations)
        return slotValue;
    const auto id = kModulationDestinations[size_t (destination)].parameterId;
    // A glide slot of 0.5 shows sqrt (0.25) * 100 = 50. The clamp avoids the root of a negative
    // number and caps the result at 100.
    if (endsWith (id, ".glide"))
        return std::sqrt (std::clamp (slotValue, 0.0f, 2.0f) * 0.5f) * 100.0f;
    if (id == "engine.drift.rate" || id == "filter3.resonance" || endsWith (id, ".pan") || endsWith (id, ".unison"))
        return slotValue * 100.0f;
    return slotValue;
}
} // namespace tarvelo::state
