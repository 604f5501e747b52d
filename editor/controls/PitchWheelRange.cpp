#include "editor/controls/PitchWheelRange.h"

#include "parameters/ParameterLookup.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
preview::Control rangeControl (bool up)
{
    static const auto upIndex = state::parameterIndexOf (std::string_view ("pitchbend.range.up"));
    static const auto downIndex = state::parameterIndexOf (std::string_view ("pitchbend.range.down"));
    return static_cast<preview::Control> (up ? upIndex : downIndex);
}
} // namespace

int pitchWheelRange (const ControlEnvironment& environment, bool up)
{
    return static_cast<int> (std::lround (environment.normalisedValue (rangeControl (up)) * kMaxPitchWheelSemitones));
}

void setPitchWheelRange (const ControlEnvironment& environment, bool up, int semitones)
{
    const auto clamped = std::clamp (semitones, 0, kMaxPitchWheelSemitones);
    environment.setNormalisedValue (rangeControl (up), static_cast<float> (clamped) / kMaxPitchWheelSemitones);
}
} // namespace tarvelo::ui
