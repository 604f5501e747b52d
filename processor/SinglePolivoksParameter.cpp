/*
 * Translates between the 0..1 values a host uses and the modes 0, 1 and 2 held in a shared pair
 * word. Incoming values and displayed text both go through modeForNormalised, so they round alike,
 * while getValue halves the stored mode. A write is only a request, so getValue may afterwards
 * differ from what was set.
 */
#include "processor/SinglePolivoksParameter.h"

#include <cmath>

namespace tarvelo::state
{
SinglePolivoksParameter::SinglePolivoksParameter (const juce::ParameterID& parameterId,
                                                  const juce::String& parameterName,
                                                  model::AtomicSinglePolivoksModes& pairWord,
                                                  int filter)
    : juce::RangedAudioParameter (parameterId, parameterName),
      choices ({ "LADDER", "SOVIET LP", "SOVIET BP" }),
      modes (pairWord),
      filterIndex (filter == 0 ? 0 : 1)
{
}

SinglePolivoksParameter::~SinglePolivoksParameter() = default;

float SinglePolivoksParameter::getValue() const
{
    return (float) modes.modeOf (filterIndex) * 0.5f;
}

void SinglePolivoksParameter::setValue (float newValue)
{
    modes.requestMode (filterIndex, modeForNormalised (newValue));
}

float SinglePolivoksParameter::getDefaultValue() const
{
    return 0.0f;
}

int SinglePolivoksParameter::getNumSteps() const
{
    return choices.size();
}

bool SinglePolivoksParameter::isDiscrete() const
{
    return true;
}

bool SinglePolivoksParameter::isBoolean() const
{
    return false;
}

juce::String SinglePolivoksParameter::getText (float normalisedValue, int) const
{
    return choices[modeForNormalised (normalisedValue)];
}

float SinglePolivoksParameter::getValueForText (const juce::String& text) const
{
    if (text == "POLIVOKS LP")
        return 0.5f;
    if (text == "POLIVOKS BP")
        return 1.0f;
    // Text not in the list has index -1, which snapping clamps to 0; "SOVIET BP" has index 2 and
    // gives 1.0.
    const auto index = (float) choices.indexOf (text);
    return range.convertTo0to1 (range.snapToLegalValue (index));
}

const juce::NormalisableRange<float>& SinglePolivoksParameter::getNormalisableRange() const
{
    return range;
}

int SinglePolivoksParameter::modeForNormalised (float normalisedValue) const noexcept
{
    // Infinities become 0 here instead of clamping to an end. An input of 0.3 maps to 0.6, snaps
    // to 1 and selects SOVIET LP.
    const auto p = std::isfinite (normalisedValue) ? juce::jlimit (0.0f, 1.0f, normalisedValue) : 0.0f;
    const auto mode = (int) range.snapToLegalValue (range.convertFrom0to1 (p));
    return juce::jlimit (0, 2, mode);
}
} // namespace tarvelo::state
