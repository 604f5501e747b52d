#include "content/ContentLibrary.h"
#include "support/SkinLibraryFixture.h"

#include <benchmark/benchmark.h>

// Removing an expansion skin of 1,000 files (999 resources and its descriptor) from a package of
// 16 items (the skin and 15 presets): the receipt rewrite, the moves and the deletion of the
// retired folder. Each package is installed, and the last one deleted, outside the timing.
namespace
{
using tarvelo::test::SkinLibraryFixture;

constexpr int kSkinResources = 999;
constexpr int kPresets = 15;

tarvelo::test::ExpansionSkinFixture largeSkin()
{
    auto skin = SkinLibraryFixture::skinWithId ("expansion.large");
    for (int i = static_cast<int> (skin.files.size()); i < kSkinResources; ++i)
        skin.files["silver-console/art/tile-" + juce::String (i) + ".bin"] = "tile " + juce::String (i);
    return skin;
}

void skinRemoval (benchmark::State& state)
{
    const auto skin = largeSkin();
    SkinLibraryFixture library;
    juce::File package;
    for (auto _ : state)
    {
        state.PauseTiming();
        package.deleteRecursively(); // the presets the last removal kept
        package = library.installSkinPackage ("package", skin, kPresets);
        state.ResumeTiming();
        benchmark::DoNotOptimize (tarvelo::state::ContentLibrary::removeSkin (library.base, skin.id, {}));
    }
    state.SetItemsProcessed (state.iterations() * (kSkinResources + 1));
}
BENCHMARK (skinRemoval)->Name ("SkinRemoval/1000FilesOf16Items")->Unit (benchmark::kMillisecond)->Iterations (40);
} // namespace
