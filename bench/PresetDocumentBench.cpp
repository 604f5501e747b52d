#include "platform/BoundedXml.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "presets/format/OneShotSlots.h"
#include "presets/PresetDocument.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/OneShotContentSupport.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
// Frames per lane that make the three lanes' payload about 48 MiB of text.
constexpr std::size_t kLargeLaneFrames = 3430000;

struct Processors
{
    juce::ScopedJuceInitialiser_GUI juce;
    TarveloAudioProcessor plain, large;

    Processors()
    {
        tarvelo::state::OneShotLanes lanes;
        for (std::size_t lane = 0; lane < lanes.size(); ++lane)
            lanes[lane].head = tarvelo::state::makeOneShotSlot (
                tarvelo::test::makeOneShotSample (tarvelo::test::makeOneShotAudio (kLargeLaneFrames, false, 3 + int (lane))),
                "Noise");
        large.getOneShotState().replaceBundle (tarvelo::state::buildOneShotBundle (lanes));
    }
};

Processors& processors()
{
    static Processors instance;
    return instance;
}

TarveloAudioProcessor& processorFor (const benchmark::State& state)
{
    return state.range (0) == 0 ? processors().plain : processors().large;
}

juce::String capture (TarveloAudioProcessor& p)
{
    return p.getPresetManager().capturePresetDocument ("Bench", "PAD", "Corvo Audio", "Classic Analog", "");
}

// The live sound as a preset document: 506 values, the state texts and the payload text.
void capturePresetDocument (benchmark::State& state)
{
    auto& p = processorFor (state);
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        const auto text = capture (p);
        bytes = text.getNumBytesAsUTF8();
        benchmark::DoNotOptimize (text.toRawUTF8());
    }
    state.counters["documentMiB"] = double (bytes) / 1048576.0;
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (bytes));
}
BENCHMARK (capturePresetDocument)->Arg (0)->Arg (1)->ArgName ("largePayload")->Unit (benchmark::kMillisecond);

// Every check of the reader: guarded parse, the two size measures, the state reader with its
// payload decoding, shapes, macro names and metadata.
void readPresetFile (benchmark::State& state)
{
    const auto text = capture (processorFor (state));
    for (auto _ : state)
    {
        tarvelo::state::PresetData data;
        juce::String error;
        if (! tarvelo::state::readPresetFile (text, data, error))
        {
            state.SkipWithError (error.toRawUTF8());
            break;
        }
        benchmark::DoNotOptimize (data.parameterValues.data());
    }
    state.counters["documentMiB"] = double (text.getNumBytesAsUTF8()) / 1048576.0;
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (text.getNumBytesAsUTF8()));
}
BENCHMARK (readPresetFile)->Arg (0)->Arg (1)->ArgName ("largePayload")->Unit (benchmark::kMillisecond);
} // namespace

namespace
{
// The guarded parse alone: the framework's XML reader over the document.
void parsePresetXml (benchmark::State& state)
{
    const auto text = capture (processorFor (state));
    for (auto _ : state)
        benchmark::DoNotOptimize (tarvelo::platform::parseBoundedXml (text));
    state.SetBytesProcessed (std::int64_t (state.iterations()) * std::int64_t (text.getNumBytesAsUTF8()));
}
BENCHMARK (parsePresetXml)->Arg (0)->Arg (1)->ArgName ("largePayload")->Unit (benchmark::kMillisecond);
} // namespace
