// The output scope's paint work per 30 Hz tick: one ribbon frame of the visualiser renderer at its
// largest image with glow, and the light oscilloscope of the waveform visualiser at 320 x 188.
#include "editor/scope/LightOscilloscope.h"
#include "editor/scope/VisualizerRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
tarvelo::dsp::ScopeFrame chordSnapshot()
{
    tarvelo::dsp::ScopeFrame frame;
    frame.count = tarvelo::dsp::ScopeFrame::kCapacity;
    for (std::size_t i = 0; i < frame.left.size(); ++i)
    {
        const double t = double (i) / 48000.0;
        frame.left[i] = float (0.4 * std::sin (2.0 * M_PI * 220.0 * t) + 0.2 * std::sin (2.0 * M_PI * 331.0 * t));
        frame.right[i] = float (0.4 * std::sin (2.0 * M_PI * 221.0 * t) + 0.2 * std::sin (2.0 * M_PI * 440.0 * t));
    }
    return frame;
}

void ribbonFrameWithGlow (benchmark::State& state)
{
    tarvelo::ui044::VisualizerRenderer renderer;
    renderer.setMode (tarvelo::ui044::VisualizerRenderer::kRibbon);
    const auto snapshot = chordSnapshot();
    std::uint64_t frame = 1;
    double nowMs = 1000.0;
    for (auto _ : state)
    {
        ++frame;
        nowMs += 1000.0 / 30.0;
        auto image = renderer.renderVisualizerImage (snapshot, frame, 512, 256, juce::Colour (0xffef8b61), nowMs);
        benchmark::DoNotOptimize (image);
    }
}
BENCHMARK (ribbonFrameWithGlow)->Unit (benchmark::kMillisecond);

void lightOscilloscope (benchmark::State& state)
{
    juce::Image image (juce::Image::ARGB, 320, 188, true);
    const auto snapshot = chordSnapshot();
    for (auto _ : state)
    {
        juce::Graphics g (image);
        tarvelo::ui044::paintLightOscilloscope (g, image.getBounds().toFloat(), snapshot, 2.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (lightOscilloscope)->Unit (benchmark::kMillisecond);
} // namespace
