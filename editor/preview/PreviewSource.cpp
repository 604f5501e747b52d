/*
 * Copies what a preview needs out of the model into a PreviewSource, then compares and captions
 * such copies without touching the model again. The shared pointers in a copy keep its records
 * alive while it is shown, even if the model has moved on to newer ones.
 */
#include "editor/preview/PreviewSource.h"

#include "editor/controls/NormalisedValues.h"
#include "editor/preview/OscillatorSource.h"
#include "editor/preview/PreviewTexts.h"
#include "engine/voice/OscillatorShape.h"
#include "engine/voice/WavetableBank.h"

namespace tarvelo::ui
{
PreviewSource readPreviewSource (preview::UiModel* model, int oscillator)
{
    PreviewSource source;
    source.kind = oscillatorSourceKind (model, oscillator);
    // The struct's defaults of -1 mark a source not yet read, so neutral values replace them here.
    // Two reads without a model then compare equal and cause no repaint.
    if (model == nullptr || ! isOscillator (oscillator))
    {
        source.analogShape = source.table = 0;
        source.position = 0.0f;
        return source;
    }
    const auto lane = std::size_t (oscillator);
    // The pointer of a kind not in use stays null, so showsSame ignores changes to that record.
    // The shape, table and position below are read in every kind and do count as changes.
    if (source.kind == kOneShotSource)
        source.oneShot = model->getOneShotPreview (lane);
    else if (source.kind == kWavetableSource)
        source.wavetable = model->getWavetableSnapshot (lane);
    const auto controls = oscillatorControls (oscillator);
    // For example, a type of 0.72 gives round (7 x 0.72) = round (5.04) = shape 5.
    source.analogShape = choiceIndexFor (model->getValue (controls.type), dsp::kNumOscillatorShapes);
    source.table = choiceIndexFor (model->getValue (controls.table), dsp::WavetableBank::kNumTables);
    source.position = clampNormalised (model->getValue (controls.position));
    return source;
}

bool showsSame (const PreviewSource& a, const PreviewSource& b)
{
    // Records are compared by address, so a newly published one counts as a change even if its
    // contents are equal.
    return a.kind == b.kind && a.oneShot == b.oneShot && a.wavetable == b.wavetable && a.analogShape == b.analogShape
           && a.table == b.table && juce::approximatelyEqual (a.position, b.position);
}

juce::String previewCaption (const PreviewSource& source)
{
    if (source.kind == kOneShotSource)
    {
        // The sample is tested before busy: a record that holds one keeps its waveform on show
        // while it is also busy.
        if (source.oneShot != nullptr && source.oneShot->hasSample)
            return {};
        return source.oneShot != nullptr && source.oneShot->busy ? kLoadingCaption : kLoadOneShotCaption;
    }
    if (source.kind == kAnalogSource && source.analogShape == int (dsp::OscillatorShape::whiteNoise))
        return kWhiteNoiseCaption;
    if (source.kind == kAnalogSource && source.analogShape == int (dsp::OscillatorShape::pinkNoise))
        return kPinkNoiseCaption;
    return {};
}
} // namespace tarvelo::ui
