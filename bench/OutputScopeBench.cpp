// The output scope's paint work per 30 Hz tick: one ribbon frame of the visualiser renderer at its
// largest image with glow, and the light oscilloscope of the waveform visualiser at 320 x 188; and
// the glow's kernels (three blurs, the stretched draw) against the plain ones they match.
#include "editor/scope/GlowBlur.h"
#include "editor/scope/LightOscilloscope.h"
#include "editor/scope/VisualizerRenderer.h"

#include "editor/scope/GlowReference.h"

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

// A quarter-size glow of soft bands, as the ribbon leaves it, blurred and drawn over 512 x 256.
template <bool plain>
void glowKernels (benchmark::State& state)
{
    juce::Image glow (juce::Image::ARGB, 128, 64, true), scratch (juce::Image::ARGB, 128, 64, true);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            glow.setPixelAt (x, y, juce::Colour (0xffef8b61).withAlpha (float (0.5 + 0.5 * std::sin (x * 0.1 + y * 0.7))));
    juce::Image target (juce::Image::RGB, 512, 256, true);
    for (auto _ : state)
    {
        auto blurred = glow.createCopy();
        if constexpr (plain)
        {
            tarvelo::ui044::reference::boxBlurThreeTimes (blurred, scratch, 4);
            tarvelo::ui044::reference::drawGlowStretched (target, blurred);
        }
        else
        {
            tarvelo::ui044::boxBlurThreeTimes (blurred, scratch, 4);
            tarvelo::ui044::drawGlowStretched (target, blurred);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK_TEMPLATE (glowKernels, false)->Name ("glowKernels")->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (glowKernels, true)->Name ("glowKernelsPlain")->Unit (benchmark::kMicrosecond);
} // namespace
