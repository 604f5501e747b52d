#include "presets/format/OneShotBundleBuilder.h"
#include "presets/format/OneShotSlots.h"
#include "presets/ScanCoordinator.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/OneShotContentSupport.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
// Frames per lane that make the three lanes' payload about 48 MiB of text.
constexpr std::size_t kLargeLaneFrames = 3430000;

// A user library in a temporary folder holding a plain preset and one with a 48 MiB payload.
struct Library
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File root = juce::File::createTempFile ("quorvane-load-bench");

    Library()
    {
        for (const auto& [variable, folder] : { std::pair { "XDG_CONFIG_HOME", "Config" },
                                                { "QUORVANE_PRESET_USER_FOLDER", "User" },
                                                { "QUORVANE_PRESET_LEGACY_USER_FOLDER", "Legacy" },
                                                { "QUORVANE_PRESET_FACTORY_FOLDER", "Factory" } })
        {
            root.getChildFile (folder).createDirectory();
            setenv (variable, root.getChildFile (folder).getFullPathName().toRawUTF8(), 1);
        }
        TarveloAudioProcessor source;
        write (source, "Plain");
        tarvelo::state::OneShotLanes lanes;
        for (std::size_t lane = 0; lane < lanes.size(); ++lane)
            lanes[lane].head = tarvelo::state::makeOneShotSlot (
                tarvelo::test::makeOneShotSample (tarvelo::test::makeOneShotAudio (kLargeLaneFrames, false, 3 + int (lane))),
                "Noise");
        source.getOneShotState().replaceBundle (tarvelo::state::buildOneShotBundle (lanes));
        write (source, "Large");
    }
    ~Library() { root.deleteRecursively(); }

    void write (TarveloAudioProcessor& source, const juce::String& name)
    {
        const auto text = source.getPresetManager().capturePresetDocument (name, "PAD", "Corvo Audio", "", "");
        root.getChildFile ("User/PAD/" + name + ".quorvanepreset").create();
        root.getChildFile ("User/PAD/" + name + ".quorvanepreset").replaceWithText (text, false, false, nullptr);
    }
};

Library& library()
{
    static Library instance;
    return instance;
}

// A processor over the library with its first scan installed.
std::unique_ptr<TarveloAudioProcessor> scannedProcessor()
{
    library();
    auto processor = std::make_unique<TarveloAudioProcessor>();
    auto& manager = processor->getPresetManager();
    while (manager.isScanning())
    {
        juce::Thread::sleep (2);
        manager.pollScanResult();
    }
    return processor;
}

int positionOf (tarvelo::state::PresetManager& manager, const juce::String& name)
{
    for (int i = 0; i < manager.getNumPresets(); ++i)
        if (manager.getPreset (i).name == name)
            return i;
    return -1;
}

void load (benchmark::State& state, tarvelo::state::PresetManager& manager, int position)
{
    if (! manager.loadPreset (position))
        state.SkipWithError (manager.getLastError().toRawUTF8());
}

// The whole load of a listed preset: file read, document checks, 506 notified values, record.
void loadPreset (benchmark::State& state)
{
    auto processor = scannedProcessor();
    auto& manager = processor->getPresetManager();
    const auto position = positionOf (manager, state.range (0) == 0 ? "Plain" : "Large");
    for (auto _ : state)
        load (state, manager, position);
}
BENCHMARK (loadPreset)->Arg (0)->Arg (1)->ArgName ("largePayload")->Unit (benchmark::kMillisecond);

// The large preset into a new processor, whose audio nobody holds any more.
void loadLargePresetCold (benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = scannedProcessor();
        auto& manager = processor->getPresetManager();
        const auto position = positionOf (manager, "Large");
        state.ResumeTiming();
        load (state, manager, position);
        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (loadLargePresetCold)->Unit (benchmark::kMillisecond)->Iterations (5);

void waitForScans()
{
    while (tarvelo::state::scanCoordinator().pool().getNumJobs() > 0)
        juce::Thread::sleep (2);
}

// A new instance on the host's creating thread; with the built factory library (beside the
// benchmark's folder) this includes the start preset's load.
void constructProcessor (benchmark::State& state)
{
    library();
    const auto factory = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                             .getParentDirectory().getParentDirectory().getChildFile ("QUORVANE Factory/RC3");
    const auto emptyFactory = library().root.getChildFile ("Factory");
    waitForScans();
    setenv ("QUORVANE_PRESET_FACTORY_FOLDER", (state.range (0) == 0 ? emptyFactory : factory).getFullPathName().toRawUTF8(), 1);
    for (auto _ : state)
    {
        auto processor = std::make_unique<TarveloAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());
        state.PauseTiming();
        state.counters["startPresetLoaded"] = processor->getPresetSelection().hasPreset ? 1.0 : 0.0;
        processor.reset();
        waitForScans();
        state.ResumeTiming();
    }
    setenv ("QUORVANE_PRESET_FACTORY_FOLDER", emptyFactory.getFullPathName().toRawUTF8(), 1);
}
BENCHMARK (constructProcessor)->Arg (0)->Arg (1)->ArgName ("factoryLibrary")->Unit (benchmark::kMillisecond);
} // namespace
