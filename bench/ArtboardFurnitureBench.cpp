#include "editor/EditorRackRow.h"
#include "editor/artboard/EditorArtboard.h"
#include "processor/TarveloAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Goals: a full paint of the artboard with its furniture into the 1210 x 724 wireframe window under
// 16 ms; the tick with no page open under 1 ms; building the artboard under 100 ms. Release builds.
namespace
{
TarveloAudioProcessor& furnishedProcessor()
{
    static TarveloAudioProcessor instance;
    static const bool installed = []
    {
        tarvelo::ui::installEffectRackRow();
        return true;
    }();
    juce::ignoreUnused (installed);
    return instance;
}

std::unique_ptr<tarvelo::ui::EditorArtboard> boundArtboard()
{
    auto& processor = furnishedProcessor();
    auto artboard = std::make_unique<tarvelo::ui::EditorArtboard> (processor, false);
    artboard->stopTimer();
    artboard->setUiModel (&processor);
    return artboard;
}

void artboardBuild (benchmark::State& state)
{
    auto& processor = furnishedProcessor();
    for (auto _ : state)
    {
        tarvelo::ui::EditorArtboard artboard (processor, false);
        benchmark::DoNotOptimize (&artboard);
    }
}

void artboardTickWithFurniture (benchmark::State& state)
{
    auto artboard = boundArtboard();
    for (auto _ : state)
        artboard->refreshTick();
}

// The wireframe transform of a 1210 x 724 window: scale 0.6, no offset.
void artboardFullPaint (benchmark::State& state)
{
    auto artboard = boundArtboard();
    juce::Image image (juce::Image::ARGB, 1210, 724, true);
    const auto k = juce::jmin (724.0f / 1206.0f, 1210.0f / 2016.0f);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (k));
        artboard->paintEntireComponent (g, true);
    }
}

BENCHMARK (artboardBuild)->Unit (benchmark::kMillisecond);
BENCHMARK (artboardTickWithFurniture)->Unit (benchmark::kMicrosecond);
BENCHMARK (artboardFullPaint)->Unit (benchmark::kMillisecond);
} // namespace
