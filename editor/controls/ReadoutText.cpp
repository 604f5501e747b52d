/*
 * Builds the readout lines from a parameter's own text. For float parameters a purely numeric text
 * is tidied first, then a unit is appended, then the name goes in front. The order matters: once a
 * unit is attached, the text no longer counts as a plain number and would pass through untidied.
 */
#include "editor/controls/ReadoutText.h"

#include "editor/controls/ModulationAssignment.h"
#include "editor/controls/NormalisedValues.h"
#include "parameters/ParameterLookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace tarvelo::ui
{
namespace
{
constexpr int kMaximumTextLength = 64;
constexpr int kPlainDecimals = 2;
constexpr int kMaximumDecimals = 6;
constexpr float kSmallMagnitude = 0.01f;

struct UnitOfParameter
{
    std::string_view id;
    const char* unit;
};

// Units of the parameters whose objects carry no label.
constexpr std::array<UnitOfParameter, 19> kUnitsByParameter { {
    { "osc1.fine", "cent" }, { "osc2.fine", "cent" }, { "osc3.fine", "cent" },
    { "filter.frequency", "Hz" }, { "filter2.frequency", "Hz" }, { "reverb.tone", "Hz" }, { "reverb.damp", "Hz" },
    { "mod.rate", "Hz" }, { "lfo1.rate", "Hz" }, { "lfo2.rate", "Hz" },
    { "amp.attack", "s" }, { "amp.decay", "s" }, { "amp.release", "s" }, { "filter.env.attack", "s" },
    { "filter.env.decay", "s" }, { "filter.env.release", "s" }, { "reverb.decay", "s" },
    { "delay.time", "ms" }, { "reverb.predelay", "ms" },
} };

bool isPlainNumber (const juce::String& text)
{
    // The digit test rejects texts made only of permitted signs or letters, such as "-" or "e". A
    // space is not permitted, so "12 Hz" is not a plain number.
    return text.containsOnly ("+-0123456789.eE") && text.containsAnyOf ("0123456789");
}

int decimalsFor (double magnitude)
{
    // Small numbers get enough decimals for two significant digits: 0.00456 has a floored log10 of
    // -3, so 1 + 3 = 4 decimals and "0.0046". Zero is kept out because its logarithm is not
    // finite.
    if (magnitude > 0.0 && magnitude < kSmallMagnitude)
        return std::min (kMaximumDecimals, 1 - (int) std::floor (std::log10 (magnitude)));
    return kPlainDecimals;
}

juce::String tidyNumber (double number)
{
    return withoutTrailingZeros (juce::String (number, decimalsFor (std::abs (number))));
}

juce::String tidyValueText (const juce::String& text)
{
    if (! isPlainNumber (text))
        return text;
    const double number = text.getDoubleValue();
    if (! std::isfinite (number))
        return text;
    const auto tidied = tidyNumber (number);
    // A non-zero number too small for six decimals would read as "0", so 0.0000001 keeps the
    // parameter's original text.
    const bool readsAsZero = tidied.getDoubleValue() == 0.0;
    return number != 0.0 && readsAsZero ? text : tidied;
}

juce::String unitFor (const juce::RangedAudioParameter& parameter)
{
    // The parameter's own label wins; the table is searched only when that label is blank.
    if (const auto label = parameter.getLabel().trim(); label.isNotEmpty())
        return label;
    const auto id = parameter.getParameterID();
    for (const auto& entry : kUnitsByParameter)
        if (id == juce::String (entry.id.data(), entry.id.size()))
            return entry.unit;
    return {};
}

juce::String withUnit (const juce::String& text, const juce::String& unit)
{
    if (unit.isEmpty() || text.endsWithIgnoreCase (unit))
        return text;
    return text + " " + unit;
}
} // namespace

juce::String readoutName (const juce::RangedAudioParameter* parameter, preview::Control ctl)
{
    const auto name = parameter != nullptr ? parameter->getName (kMaximumTextLength).trim() : juce::String();
    return (name.isNotEmpty() ? name : state::parameterIdText (ctl)).toUpperCase();
}

juce::String withoutTrailingZeros (const juce::String& text)
{
    // Without the test for a point, "100" would lose its zeros and read "1". With it, "12.50"
    // becomes "12.5" and "3.00" becomes "3".
    const auto tidied = text.containsChar ('.') ? text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".") : text;
    return tidied == "-0" ? juce::String ("0") : tidied;
}

juce::String signedPercentText (float depth)
{
    // The depth is already in percent and isn't scaled. The sign is written separately from the
    // absolute value, so zero reads "+0.0 %".
    return juce::String (depth < 0.0f ? "-" : "+") + juce::String (std::abs (depth), 1) + " %";
}

juce::String formatReadoutText (const ControlEnvironment& environment, preview::Control ctl, float normalised)
{
    const auto* parameter = environment.findParameter (ctl);
    if (parameter == nullptr)
        return state::parameterIdText (ctl).toUpperCase() + ": --";

    const float value = clampNormalised (normalised);
    auto text = parameter->getText (value, kMaximumTextLength).trim();
    // Only float parameters are tidied; a choice whose name happens to look like a number keeps
    // its spelling.
    if (dynamic_cast<const juce::AudioParameterFloat*> (parameter) != nullptr)
        text = tidyValueText (text);
    text = withUnit (text, unitFor (*parameter));
    if (text.isEmpty())
        text = juce::String (value, 3);
    return readoutName (parameter, ctl) + ": " + text;
}

juce::String depthReadoutText (const ControlEnvironment& environment, preview::Control ctl, int source, float depth)
{
    return modulationSourceName (source) + " -> " + readoutName (environment.findParameter (ctl), ctl) + ": "
           + signedPercentText (depth);
}
} // namespace tarvelo::ui
