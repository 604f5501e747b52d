/*
 * Picks a dense phrase from a sample of the catalogue, then times the engine playing it under a
 * held key. The search and the note on happen before the loop, and no note off is ever sent, so
 * the timed blocks carry on from a key already down.
 */
#include "phrases/OneNoteEngine.h"
#include "phrases/PhraseCatalogue.h"
#include "support/PerformanceTexts.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using tarvelo::onenote::Engine;

// The phrase with the most events per tick among every 25th of the catalogue.
juce::String densePhraseText()
{
    Engine probe (1);
    juce::String best;
    double bestDensity = 0.0;
    for (int index = 0; index < tarvelo::onenote::catalogueSize (tarvelo::onenote::kLatestCatalogueVersion); index += 25)
        {
            const auto text = tarvelo::test::performanceTextAt (index, { { "enabled", true } });
            // Order matters: the phrase is taken only after its text was restored. A text that
            // fails either step is passed over.
            if (! probe.restorePerformance (text) || ! probe.takePublishedPhrase())
                continue;
            const auto& phrase = probe.takenPhrase();
            // Events per tick, so 48 events in 1920 ticks give 0.025. An empty length counts as 0
            // and cannot win; on a tie the earlier phrase stays.
            const double density = phrase.lengthTicks > 0 ? double (phrase.eventCount) / phrase.lengthTicks : 0.0;
            if (density > bestDensity)
                bestDensity = density, best = text;
        }
    return best;
}

// One 256-sample block at 120 BPM and 48 kHz of a held key playing a dense phrase.
void processBlockDensePhrase (benchmark::State& state)
{
    auto engine = std::make_unique<Engine> (1);
    engine->restorePerformance (densePhraseText());
    engine->prepare (48000.0);
    juce::MidiBuffer midi;
    midi.ensureSize (Engine::kOutputBytes);
    engine->processBlock (midi, 256, 120.0); // switches on
    midi.clear();
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    engine->processBlock (midi, 256, 120.0);
    std::int64_t messages = 0;
    for (auto _ : state)
    {
        // The engine writes its output into the buffer it is given, so clearing it keeps the
        // message count to one block's.
        midi.clear();
        engine->processBlock (midi, 256, 120.0);
        messages += midi.getNumEvents();
    }
    state.counters["events/block"] = benchmark::Counter (double (messages), benchmark::Counter::kAvgIterations);
    state.counters["phrase events"] = engine->takenPhrase().eventCount;
}
} // namespace

BENCHMARK (processBlockDensePhrase)->Unit (benchmark::kNanosecond);
