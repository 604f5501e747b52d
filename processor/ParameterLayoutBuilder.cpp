/*
 * Turns each call into one host parameter object and appends it to the layout. The private
 * accessors read the built-in tables at the current index, and the public methods combine those
 * values with a range shape, texts or a default of their own. Float kinds all end in addFloat; the
 * other kinds add their object themselves. In every path the index moves on after the object has
 * been added, because its id, bounds and default are all read at the old index.
 */
#include "processor/ParameterLayoutBuilder.h"

#include "parameters/ParameterLookup.h"
#include "parameters/ParameterRanges.h"
#include "parameters/ParameterTable.h"
#include "parameters/ParameterTexts.h"
#include "processor/SinglePolivoksParameter.h"

namespace tarvelo::state
{
ParameterLayoutBuilder::ParameterLayoutBuilder (juce::AudioProcessorValueTreeState::ParameterLayout& target)
    : layout (target)
{
}

juce::String ParameterLayoutBuilder::nextId() const
{
    return parameterIdText (index);
}

void ParameterLayoutBuilder::linear (const juce::String& name, std::optional<float> interval)
{
    // The table's step is the fallback; a given interval replaces it while the bounds still come
    // from the table.
    addFloat (name, { minimum(), maximum(), interval.value_or (step()) });
}

void ParameterLayoutBuilder::skewed (const juce::String& name, float skew, std::optional<float> layoutDefault)
{
    // The empty braces keep the default attributes so that the layout default can be passed behind
    // them.
    addFloat (name, { minimum(), maximum(), step(), skew }, {}, layoutDefault);
}

void ParameterLayoutBuilder::centred (const juce::String& name, float centre)
{
    addFloat (name, makeCentredRange (minimum(), maximum(), step(), centre));
}

void ParameterLayoutBuilder::envelopeTime (const juce::String& name)
{
    addFloat (name, makeEnvelopeTimeRange (minimum(), maximum()));
}

void ParameterLayoutBuilder::envelopeAmount (const juce::String& name, bool withSignedPercent)
{
    auto attributes = juce::AudioParameterFloatAttributes();
    // The two text functions go in as a pair, so that a displayed value such as "+12.5%" can also
    // be typed in.
    if (withSignedPercent)
        attributes = attributes.withLabel ("%")
                         .withStringFromValueFunction (signedPercentText)
                         .withValueFromStringFunction (signedPercentValue);
    addFloat (name, makeEnvelopeAmountRange (minimum(), maximum()), attributes);
}

void ParameterLayoutBuilder::logHz (const juce::String& name, const juce::String& label)
{
    addFloat (name, makeLogHzRange (minimum(), maximum()), juce::AudioParameterFloatAttributes().withLabel (label));
}

void ParameterLayoutBuilder::degrees (const juce::String& name)
{
    // Leaving out the interval makes it 0, so values are not snapped and the table's step has no
    // effect here.
    addFloat (name,
              { minimum(), maximum() },
              juce::AudioParameterFloatAttributes()
                  .withLabel ("degrees")
                  .withStringFromValueFunction (degreesText)
                  .withValueFromStringFunction (degreesValue));
}

void ParameterLayoutBuilder::integer (const juce::String& name)
{
    // The tables hold floats; the casts drop any fraction, so integer parameters need whole
    // numbers there.
    layout.add (std::make_unique<juce::AudioParameterInt> (nextParameterId(), name, (int) minimum(), (int) maximum(), (int) tableDefault()));
    ++index;
}

void ParameterLayoutBuilder::toggle (const juce::String& name, std::optional<bool> layoutDefault)
{
    // The table stores switches as floats, and anything above 0.5 counts as on.
    layout.add (std::make_unique<juce::AudioParameterBool> (nextParameterId(), name, layoutDefault.value_or (tableDefault() > 0.5f)));
    ++index;
}

void ParameterLayoutBuilder::choice (const juce::String& name, ChoiceList list, std::optional<int> layoutDefault)
{
    auto texts = choiceTexts (list);
    // Choice indices start at 0, so a table maximum of 4 needs five texts. The check must come
    // before the list is moved into the parameter.
    jassert (texts.size() == (int) maximum() + 1);
    layout.add (std::make_unique<juce::AudioParameterChoice> (nextParameterId(), name, std::move (texts), layoutDefault.value_or ((int) tableDefault())));
    ++index;
}

void ParameterLayoutBuilder::filterMode (const juce::String& name, model::AtomicSinglePolivoksModes& modes, int filterIndex)
{
    // No bounds or default are passed from the tables; the parameter works on the shared modes
    // through filterIndex.
    layout.add (std::make_unique<SinglePolivoksParameter> (nextParameterId(), name, modes, filterIndex));
    ++index;
}

void ParameterLayoutBuilder::addFloat (const juce::String& name,
                                       juce::NormalisableRange<float> range,
                                       const juce::AudioParameterFloatAttributes& attributes,
                                       std::optional<float> layoutDefault)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (nextParameterId(), name, std::move (range), layoutDefault.value_or (tableDefault()), attributes));
    ++index;
}

juce::ParameterID ParameterLayoutBuilder::nextParameterId() const
{
    jassert (index < kNumParameters);
    return { nextId(), parameterVersionHint (index) };
}

// None of these four lookups checks the index, so they may be called only while it is below
// kNumParameters.
float ParameterLayoutBuilder::minimum() const noexcept { return kParameterMinima[(size_t) index]; }
float ParameterLayoutBuilder::maximum() const noexcept { return kParameterMaxima[(size_t) index]; }
float ParameterLayoutBuilder::tableDefault() const noexcept { return kParameterDefaults[(size_t) index]; }
float ParameterLayoutBuilder::step() const noexcept { return kParameterSteps[(size_t) index]; }
} // namespace tarvelo::state
