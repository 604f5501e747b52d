// The preset browser's row rules over a large generated library: a search text and a sort by
// author, as one keystroke in the search field rebuilds the list, with a tenth of the presets
// marked as favourites.
#include "pages/presets/PresetBrowserRows.h"

#include <benchmark/benchmark.h>

namespace
{
std::vector<tarvelo::state::PresetMetadata> generatedLibrary (int count)
{
    static const char* const kTypes[] = { "PAD", "BASS", "LEAD", "PLUCK", "KEYS", "ARPS", "FX" };
    static const char* const kWords[] = { "Warm", "Glass", "Dusty", "Bright", "Hollow", "Velvet", "Sharp", "Drift" };
    std::vector<tarvelo::state::PresetMetadata> presets;
    juce::Random random (7);
    for (int i = 0; i < count; ++i)
    {
        tarvelo::state::PresetMetadata preset;
        preset.name = juce::String (kWords[random.nextInt (8)]) + " " + kWords[random.nextInt (8)] + " " + juce::String (i);
        preset.category = kTypes[i % 7];
        preset.bank = "Bank " + juce::String (i % 40);
        preset.author = "Author " + juce::String (random.nextInt (200));
        preset.comment = "A generated preset for measuring the list, number " + juce::String (i);
        preset.identity = "user:" + preset.bank + ":" + preset.name;
        preset.factory = i % 3 == 0;
        preset.position = i;
        presets.push_back (std::move (preset));
    }
    return presets;
}

void buildRowsWithSearchAndAuthorSort (benchmark::State& state)
{
    const auto presets = generatedLibrary (int (state.range (0)));
    juce::PropertySet favorites;
    for (std::size_t i = 0; i < presets.size(); i += 10)
        favorites.setValue (presets[i].identity, true);
    tarvelo::ui::PresetBrowserState view;
    view.searchText = "warm";
    view.sortColumn = 1;
    std::size_t shown = 0;
    for (auto _ : state)
    {
        const auto rows = tarvelo::ui::buildPresetRows (presets, tarvelo::ui::favoriteIdentitiesOf (favorites), view);
        shown = rows.size();
        benchmark::DoNotOptimize (rows.data());
    }
    state.counters["rows"] = double (shown);
}
BENCHMARK (buildRowsWithSearchAndAuthorSort)->Arg (10000)->Unit (benchmark::kMillisecond);
} // namespace
