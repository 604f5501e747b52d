#pragma once

#include "engine/voice/CustomWavetable.h"
#include "models/UiModel.h"

#include <juce_core/juce_core.h>

#include <memory>

// What an oscillator preview shows: the source kind, the analog shape, the built-in table and
// position, and the shared one-shot record or custom table of the moment. Another thread may
// publish newer records at any time; this holds the ones it was read with. [message]
namespace tarvelo::ui
{
struct PreviewSource
{
    int kind = 0;         // kAnalogSource, kWavetableSource or kOneShotSource
    int analogShape = -1; // a dsp::OscillatorShape
    int table = -1;       // built-in table 0..9
    float position = -1.0f; // 0..1; -1 until first read
    preview::SharedOneShotPreview oneShot;             // one-shot kind only
    std::shared_ptr<const dsp::CustomWavetable> wavetable; // wavetable kind only; null for a built-in table
};

// The oscillator's source as the model gives it now: the kind, a fresh record for the kind that
// has one, the shape round (7 x type) and table round (9 x table), both clamped, and the position
// clamped to 0..1. Neutral values without a model or for an oscillator outside 0..2.
PreviewSource readPreviewSource (preview::UiModel* model, int oscillator);

// Whether b draws what a draws: the same kind, records, shape and table, and positions equal
// within one float epsilon relative to the larger.
bool showsSame (const PreviewSource& a, const PreviewSource& b);

// The caption drawn in place of a waveform, empty when a waveform is drawn: in one-shot kind
// nothing once the record holds a sample, else "LOADING..." while it is busy and "LOAD ONE-SHOT"
// otherwise (also without a record); in analog kind the noise names of shapes 5 and 6.
juce::String previewCaption (const PreviewSource& source);
} // namespace tarvelo::ui
