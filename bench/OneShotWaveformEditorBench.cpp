// The one-shot waveform editor's paint with a full detail table: one column per plot pixel, so
// the cost follows the width (the panel's 628, and twice that) and not the sample.
#include "pages/oneshot/OneShotWaveformEditor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>

namespace
{
std::shared_ptr<tarvelo::preview::OneShotPreview> fullTable()
{
    auto record = std::make_shared<tarvelo::preview::OneShotPreview>();
    record->name = "pluck";
    record->hasSample = true;
    for (int b = 0; b < tarvelo::preview::OneShotPreview::kDetailColumns; ++b)
    {
        const auto envelope = std::exp (-float (b) / 900.0f) * (0.55f + 0.45f * std::sin (float (b) * 0.05f));
        record->detailMax[size_t (b)] = envelope;
        record->detailMin[size_t (b)] = -0.8f * envelope;
    }
    return record;
}

void paintWaveformEditor (benchmark::State& state)
{
    const auto width = int (state.range (0));
    tarvelo::ui::OneShotWaveformEditor editor;
    editor.setSize (width, 133);
    tarvelo::dsp::oneshot::PlaybackSettings settings;
    settings.start = 0.05;
    settings.end = 0.8;
    settings.loopStart = 0.3;
    settings.loopEnd = 0.55;
    settings.loopMode = 1;
    editor.setSample (fullTable(), settings);
    editor.playPosition = 0.42;
    juce::Image image (juce::Image::ARGB, width, 133, true);
    {
        juce::Graphics first (image); // the typefaces are made here, once per process
        editor.paintEntireComponent (first, true);
    }
    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (paintWaveformEditor)->Arg (628)->Arg (1256)->Unit (benchmark::kMicrosecond);
} // namespace
