// The preset reader and the curation file reader on inputs built to cost: documents inside every
// size limit with tens of thousands of attributes or children, and a curation file of identities
// at its size limit. Each must be read or refused in well under 50 ms.
#include "presets/PresetCuration.h"
#include "presets/PresetDocument.h"
#include "support/PresetDocumentBombs.h"
#include "support/ScopedTempFolder.h"

#include <benchmark/benchmark.h>

namespace
{
void readDocumentBomb (benchmark::State& state)
{
    const auto& bomb = tarvelo::test::kDocumentBombs[size_t (state.range (0))];
    const auto text = tarvelo::test::documentBomb (bomb);
    state.SetLabel (bomb.label);
    for (auto _ : state)
    {
        tarvelo::state::PresetData data;
        juce::String error;
        benchmark::DoNotOptimize (tarvelo::state::readPresetFile (text, data, error));
    }
    state.counters["documentKiB"] = double (text.getNumBytesAsUTF8()) / 1024.0;
}
BENCHMARK (readDocumentBomb)->DenseRange (0, int (std::size (tarvelo::test::kDocumentBombs)) - 1)->Unit (benchmark::kMillisecond);

// {"version": 1, "hidden": [...]} filled with identities up to 1 MiB, the given share of them repeats.
juce::String curationAtLimit (int repeatPercent, int& identities)
{
    juce::MemoryOutputStream text;
    text << "{\"version\": 1, \"hidden\": [";
    identities = 0;
    const auto limit = std::size_t (tarvelo::state::kMaxCurationBytes) - 64;
    while (text.getDataSize() < limit)
    {
        const int id = identities % 100 < repeatPercent ? identities / 2 : identities;
        text << (identities++ == 0 ? "" : ",") << "\"user:PAD:" << id << "\"";
    }
    text << "]}";
    return text.toString();
}

void readCurationAtSizeLimit (benchmark::State& state)
{
    tarvelo::test::ScopedTempFolder temp;
    const auto file = temp.file (tarvelo::state::kCurationFileName);
    int identities = 0;
    file.replaceWithText (curationAtLimit (int (state.range (0)), identities), false, false, nullptr);
    for (auto _ : state)
    {
        juce::StringArray read;
        juce::String error;
        if (! tarvelo::state::readCurationIdentities (file, read, error))
        {
            state.SkipWithError (error.toRawUTF8());
            break;
        }
        benchmark::DoNotOptimize (read.size());
    }
    state.counters["identities"] = identities;
    state.counters["fileKiB"] = double (file.getSize()) / 1024.0;
}
BENCHMARK (readCurationAtSizeLimit)->Arg (0)->Arg (50)->ArgName ("repeatPercent")->Unit (benchmark::kMillisecond);
} // namespace
