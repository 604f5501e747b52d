#include "editor/EditorFactory.h"
#include "processor/TarveloAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
TarveloAudioProcessor& editedProcessor()
{
    static TarveloAudioProcessor instance;
    return instance;
}

// Opening the editor as the host does: construction, the model bound, the view restored.
void openEditor (benchmark::State& state)
{
    auto& p = editedProcessor();
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (tarvelo::ui::createEditor (p));
        benchmark::DoNotOptimize (editor.get());
    }
}

// The first run, alone, is the process's first editor: it also creates the embedded typefaces.
BENCHMARK (openEditor)->Name ("openFirstEditor")->Unit (benchmark::kMillisecond)->Iterations (1);
BENCHMARK (openEditor)->Unit (benchmark::kMillisecond);
} // namespace
