// Fonts and stroke-font text as paint code makes them: a font per call once the typefaces exist,
// and the path of a 12-character control label.
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/StrokeFont.h"

#include <benchmark/benchmark.h>

namespace
{
void makeFontAfterTheFirst (benchmark::State& state)
{
    benchmark::DoNotOptimize (tarvelo::ui::makeFont (10.0f, 0));
    float height = 9.0f;
    for (auto _ : state)
    {
        auto font = tarvelo::ui::makeFont (height, 1);
        benchmark::DoNotOptimize (font);
        height = height < 20.0f ? height + 0.5f : 9.0f;
    }
}
BENCHMARK (makeFontAfterTheFirst);

void strokeFontLabel (benchmark::State& state)
{
    const juce::String label ("RESONANCE 50");
    for (auto _ : state)
    {
        auto path = tarvelo::ui::makeStrokeFontPath (label, 0.0f, 0.0f, 1.2f);
        benchmark::DoNotOptimize (path);
    }
}
BENCHMARK (strokeFontLabel);
} // namespace
