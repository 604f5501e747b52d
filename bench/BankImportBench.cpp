#include "presets/PresetManager.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/BankArchiveFixture.h"
#include "support/ScopedTempFolder.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <string>

// The import of one bank archive of 1,024 presets (the format's most) into an empty user folder:
// the directory and manifest checks, each preset's digest, the two document reads and the staged
// write, the rescan and the publishing move. The published bank is deleted outside the timing.
namespace
{
constexpr int kPresets = 1024;

struct ArchiveSource
{
    juce::ScopedJuceInitialiser_GUI juce;
    tarvelo::test::ScopedTempFolder temp;
    juce::File archive = temp.file ("Sources/Large Bank.quorvanebank");
    juce::File user = temp.file ("User");
    juce::int64 archiveBytes = 0;

    ArchiveSource()
    {
        TarveloAudioProcessor processor;
        const auto document = processor.getPresetManager().capturePresetDocument ("Init", "PAD", "Corvo", "", "");
        tarvelo::test::TestBankArchive bank;
        bank.name = "Large Bank";
        for (int i = 0; i < kPresets; ++i)
        {
            const auto text = document.replaceFirstOccurrenceOf ("name=\"Init\"", "name=\"Preset " + juce::String (i) + "\"");
            bank.presets.emplace_back (text.toRawUTF8(), text.getNumBytesAsUTF8());
        }
        const auto bytes = bank.build();
        archive.getParentDirectory().createDirectory();
        archive.replaceWithData (bytes.getData(), bytes.getSize());
        archiveBytes = juce::int64 (bytes.getSize());
    }
};

void BM_ImportBankArchiveOf1024Presets (benchmark::State& state)
{
    static ArchiveSource source;
    for (auto _ : state)
    {
        tarvelo::state::PresetManager::List published;
        juce::String error;
        const bool ok = tarvelo::state::PresetManager::importBankFiles (source.archive, source.user, {}, {}, published, error);
        state.PauseTiming();
        if (! ok || published.size() != std::size_t (kPresets))
        {
            static std::string message;
            message = error.toStdString();
            state.SkipWithError (message.c_str());
        }
        source.user.getChildFile ("Large Bank").deleteRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed (state.iterations() * source.archiveBytes);
    state.SetItemsProcessed (state.iterations() * kPresets);
}
BENCHMARK (BM_ImportBankArchiveOf1024Presets)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
