#pragma once

#include "parameters/AtomicSinglePolivoksModes.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The host parameter of one filter's mode ("LADDER", "SOVIET LP", "SOVIET BP"). It keeps no value
// of its own: it reads and writes its two bits of the shared filter-mode pair, so a request for a
// second Polivoks filter is refused silently and the parameter keeps reporting the stored mode.
namespace tarvelo::state
{
class SinglePolivoksParameter : public juce::RangedAudioParameter
{
public:
    // filterIndex 0 is filter.mode, 1 is filter2.mode; the pair must outlive the parameter.
    SinglePolivoksParameter (const juce::ParameterID& parameterId,
                             const juce::String& parameterName,
                             model::AtomicSinglePolivoksModes& pairWord,
                             int filterIndex);
    ~SinglePolivoksParameter() override;

    float getValue() const override;
    // Non-finite values request LADDER. [any]
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    // The maximum length is ignored.
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    // Also accepts "POLIVOKS LP" and "POLIVOKS BP"; unknown text gives LADDER.
    float getValueForText (const juce::String& text) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override;

    const juce::StringArray choices;

private:
    int modeForNormalised (float normalisedValue) const noexcept;

    model::AtomicSinglePolivoksModes& modes;
    const int filterIndex;
    const juce::NormalisableRange<float> range { 0.0f, 2.0f, 1.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SinglePolivoksParameter)
};
} // namespace tarvelo::state
