// The favourites store on a file of distinct identities up to its 4 MiB limit: opening it, and one
// mark, which reads the whole file again under the lock and replaces it. Both grow linearly with
// the number of entries.
#include "pages/presets/FavoriteStore.h"
#include "pages/presets/PresetBrowserFiles.h"
#include "support/ScopedLockFile.h"
#include "support/ScopedTempFolder.h"

#include <benchmark/benchmark.h>

namespace
{
// A favourites file of the given size (0: the byte limit less a margin) and its entry count.
juce::File writeFavorites (const juce::File& file, std::size_t bytes, int& entries)
{
    juce::MemoryOutputStream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n";
    const auto limit = (bytes == 0 ? tarvelo::ui::kPresetBrowserSettingsMaxBytes : bytes) - 64;
    entries = 0;
    while (text.getDataSize() < limit)
        text << "  <VALUE name=\"user:BANK:Preset " << entries++ << "\" val=\"1\"/>\n";
    text << "</PROPERTIES>\n";
    file.replaceWithData (text.getData(), text.getDataSize());
    return file;
}

void openFavoriteStore (benchmark::State& state)
{
    tarvelo::test::ScopedTempFolder temp;
    int entries = 0;
    const auto file = writeFavorites (temp.file ("favorites.settings"), std::size_t (state.range (0)), entries);
    for (auto _ : state)
    {
        tarvelo::ui::FavoriteStore store (file);
        benchmark::DoNotOptimize (store.isFavorite ("user:BANK:Preset 0"));
    }
    state.counters["entries"] = entries;
}
BENCHMARK (openFavoriteStore)->Arg (64 * 1024)->Arg (1024 * 1024)->Arg (0)->Unit (benchmark::kMillisecond);

void markFavorite (benchmark::State& state)
{
    tarvelo::test::ScopedTempFolder temp;
    int entries = 0;
    const auto file = writeFavorites (temp.file ("favorites.settings"), std::size_t (state.range (0)), entries);
    const tarvelo::test::ScopedLockFile lockFile (tarvelo::ui::FavoriteStore::lockNameFor (file));
    tarvelo::ui::FavoriteStore store (file);
    bool favorite = false;
    for (auto _ : state)
        if (! store.setFavorite ("user:BANK:Preset 0", favorite = ! favorite))
        {
            state.SkipWithError ("the mark was not saved");
            break;
        }
    state.counters["entries"] = entries;
}
BENCHMARK (markFavorite)->Arg (64 * 1024)->Arg (0)->Unit (benchmark::kMillisecond);
} // namespace
