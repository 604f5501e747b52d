#include "phrases/OneNoteEngine.h"
#include "support/PerformanceTexts.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace
{
using tarvelo::onenote::Engine;

// One publish per iteration: a mute toggle renders the whole performance again.
void publish (benchmark::State& state, const juce::String& text)
{
    Engine engine (1);
    if (! engine.restorePerformance (text))
        throw std::runtime_error ("performance text refused");
    bool muted = false;
    for (auto _ : state)
    {
        muted = ! muted;
        engine.setLayerMuted (0, muted);
        benchmark::DoNotOptimize (engine.takePublishedPhrase());
    }
}

const auto kRecipes = tarvelo::onenote::kRecipeSoundBank;

void generatedPhrase (benchmark::State& state)
{
    publish (state, tarvelo::test::performanceTextAt (1100, { { "soundBankVersion", kRecipes },
                                                             { "sounds", juce::Array<juce::var> { 1100, 1100, 1100 } } }));
}

// A layered phrase whose layers play the sounds of three generated phrases.
void layeredPhraseWithOtherSounds (benchmark::State& state)
{
    publish (state, tarvelo::test::performanceTextAt (3440, { { "soundBankVersion", kRecipes },
                                                             { "sounds", juce::Array<juce::var> { 10, 700, 900 } } }));
}

// The worst case: a stored phrase whose layers play three other stored phrases, four validated
// generator runs.
void storedPhraseWithStoredSounds (benchmark::State& state)
{
    publish (state, tarvelo::test::performanceTextAt (2100, { { "soundBankVersion", kRecipes },
                                                             { "sounds", juce::Array<juce::var> { 2081, 2200, 2300 } } }));
}
} // namespace

BENCHMARK (generatedPhrase)->Unit (benchmark::kMillisecond);
BENCHMARK (layeredPhraseWithOtherSounds)->Unit (benchmark::kMillisecond);
BENCHMARK (storedPhraseWithStoredSounds)->Unit (benchmark::kMillisecond);

namespace
{
// What a new engine costs its processor: bag, first phrase and its publish.
void engineConstruction (benchmark::State& state)
{
    for (auto _ : state)
    {
        Engine engine (0);
        benchmark::DoNotOptimize (engine.takePublishedPhrase());
    }
}
} // namespace

BENCHMARK (engineConstruction)->Unit (benchmark::kMillisecond);
