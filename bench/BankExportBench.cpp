#include "presets/BankExport.h"
#include "support/BankExportFixture.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// The export of a bank of 1,024 small presets (the most a bank holds): every document read,
// decoded, staged with the verified write and hashed, the archive written and renamed into place.
namespace
{
constexpr int kPresets = 1024;

struct FullBank
{
    juce::ScopedJuceInitialiser_GUI juce;
    tarvelo::test::BankExportFolders folders;

    FullBank()
    {
        for (int i = 0; i < kPresets; ++i)
            folders.add ("Preset " + juce::String (i));
    }
};

void BM_BankExport1024SmallPresets (benchmark::State& state)
{
    static FullBank bank;
    juce::int64 archiveBytes = 0;
    for (auto _ : state)
    {
        const auto message = bank.folders.exportTo ("bench.quorvanebank", "Bench");
        if (message.isNotEmpty())
        {
            state.SkipWithError (message.toRawUTF8());
            break;
        }
        archiveBytes = bank.folders.output.getChildFile ("bench.quorvanebank").getSize();
    }
    state.counters["presets"] = kPresets;
    state.counters["archiveKiB"] = double (archiveBytes) / 1024.0;
    state.SetItemsProcessed (state.iterations() * kPresets);
}
} // namespace

BENCHMARK (BM_BankExport1024SmallPresets)->Unit (benchmark::kMillisecond)->Iterations (3);
