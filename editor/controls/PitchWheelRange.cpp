/*
 * Maps the bend ranges between normalised values and whole semitones, and builds and decodes the
 * menu that offers them. The menu carries direction and count in the item id alone:
 * pitchWheelRangeItem turns a chosen id back into the two arguments setPitchWheelRange takes.
 * Building and decoding therefore have to use the same first ids and the same maximum.
 */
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
    // Static, so each id is looked up once, on the first call.
    static const auto upIndex = state::parameterIndexOf (std::string_view ("pitchbend.range.up"));
    static const auto downIndex = state::parameterIndexOf (std::string_view ("pitchbend.range.down"));
    return static_cast<preview::Control> (up ? upIndex : downIndex);
}

juce::String semitoneText (int n)
{
    return juce::String (n) + (n == 1 ? " semitone" : " semitones");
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

juce::PopupMenu pitchWheelRangeMenu (juce::LookAndFeel& look, const std::function<int (bool up)>& currentRange)
{
    juce::PopupMenu range;
    range.setLookAndFeel (&look);
    for (const auto up : { true, false })
    {
        juce::PopupMenu direction;
        direction.setLookAndFeel (&look);
        // -1 equals no n in 0..24, so no item gets a tick.
        const auto current = currentRange ? currentRange (up) : -1;
        const auto first = up ? kFirstPitchUpItem : kFirstPitchDownItem;
        for (int n = 0; n <= kMaxPitchWheelSemitones; ++n)
            direction.addItem (first + n, semitoneText (n), true, n == current);
        range.addSubMenu (up ? "Up" : "Down", direction);
    }
    return range;
}

std::optional<PitchWheelRangeItem> pitchWheelRangeItem (int id)
{
    // Up ids span 200..224 and down ids 250..274, so they can't overlap: 253 is 53 past the first
    // up id, too far, then 3 past the first down id, giving down, 3.
    for (const auto up : { true, false })
        if (const auto n = id - (up ? kFirstPitchUpItem : kFirstPitchDownItem); n >= 0 && n <= kMaxPitchWheelSemitones)
            return PitchWheelRangeItem { up, n };
    return std::nullopt;
}
} // namespace tarvelo::ui
