#include "presets/PresetManager.h"
#include "processor/TarveloAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// A scan of one folder of 1,000 presets: cold (every document read, hashed and parsed), without
// the identity cache (read and hashed, parses answered by the digest cache) and with it (file
// metadata only, the rescan of an unchanged library).
namespace
{
constexpr int kPresets = 1000;

struct PresetLibrary
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder = juce::File::createTempFile ("quorvane-scan-bench");
    juce::String document;

    PresetLibrary()
    {
        TarveloAudioProcessor processor;
        document = processor.getPresetManager().capturePresetDocument ("Init", "PAD", "Corvo", "", "");
        write ("first");
    }
    ~PresetLibrary() { folder.deleteRecursively(); }

    // Every document differs from those of other rounds by its comment.
    void write (const juce::String& round)
    {
        for (int i = 0; i < kPresets; ++i)
        {
            const auto name = "Preset " + juce::String (i);
            const auto text = document.replaceFirstOccurrenceOf ("name=\"Init\"", "name=\"" + name + "\"")
                                  .replaceFirstOccurrenceOf ("comment=\"\"", "comment=\"" + round + "\"");
            const auto file = folder.getChildFile ("PAD").getChildFile (name + ".quorvanepreset");
            file.getParentDirectory().createDirectory();
            file.replaceWithText (text, false, false, nullptr);
        }
    }
};

PresetLibrary& library()
{
    static PresetLibrary instance;
    return instance;
}

std::size_t scanOnce (bool useIdentityCache)
{
    tarvelo::state::PresetManager::List list;
    tarvelo::state::PresetManager::KeySet keys;
    tarvelo::state::PresetManager::scanPresetFolder (library().folder, false, list, keys, {}, useIdentityCache, false,
                                                     false);
    return list.size();
}

void BM_PresetScanCold (benchmark::State& state)
{
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        library().write ("round " + juce::String (++round));
        state.ResumeTiming();
        benchmark::DoNotOptimize (scanOnce (true));
    }
}
BENCHMARK (BM_PresetScanCold)->Unit (benchmark::kMillisecond)->Iterations (3);

void BM_PresetScanWithoutIdentityCache (benchmark::State& state)
{
    scanOnce (false);
    for (auto _ : state)
        benchmark::DoNotOptimize (scanOnce (false));
}
BENCHMARK (BM_PresetScanWithoutIdentityCache)->Unit (benchmark::kMillisecond);

void BM_PresetScanWarm (benchmark::State& state)
{
    scanOnce (true);
    for (auto _ : state)
        benchmark::DoNotOptimize (scanOnce (true));
}
BENCHMARK (BM_PresetScanWarm)->Unit (benchmark::kMillisecond);
} // namespace
