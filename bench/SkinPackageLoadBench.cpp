#include "skin/package/Package.h"
#include "tools/skinkit/SkinManifestWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

// Package::load of a production-shaped skin of the kit: 1,536 × 872, 60 rotaries of 129 frames
// (48 × 48) in an art package with the background, about 77 MB decoded, on 1 and 4 decode
// workers. Each load decodes afresh (nothing is cached by Package::load itself); the package is
// released on the release pool outside the timing. Goal: under 1.5 s on CI with 4 workers.
namespace
{
using tarvelo::skin::kit::Profile;
using tarvelo::skin::kit::SkinManifestWriter;

constexpr int kRotaries = 60;
constexpr int kPerRow = 10;
constexpr int kSide = 48;

struct GeneratedSkin
{
    juce::TemporaryFile folder;
    SkinManifestWriter::Written written;

    GeneratedSkin()
    {
        SkinManifestWriter writer (tarvelo::skin::kit::productionProfile());
        for (int i = 0; i < kRotaries; ++i)
            writer.addControl ("BU-" + juce::String (300 + i), { 96 + (i % kPerRow) * 128, 96 + (i / kPerRow) * 96, kSide, kSide },
                               Profile::kContractFrames);
        writer.useArtPackage();
        writer.withoutForeground();
        written = writer.write (folder.getFile());
    }

    ~GeneratedSkin() { folder.getFile().deleteRecursively(); }
};

const GeneratedSkin& generatedSkin()
{
    static GeneratedSkin skin;
    return skin;
}

void loadProductionSkin (benchmark::State& state)
{
    const auto& skin = generatedSkin();
    const auto workers = std::to_string (state.range (0));
    setenv ("QUORVANE_ART_DECODE_WORKERS", workers.c_str(), 1);
    std::uint64_t decoded = 0;
    for (auto _ : state)
    {
        auto package = tarvelo::skin::native::Package::load (skin.written.manifest, skin.written.sha256, {});
        decoded = package->decodedArtworkBytes;
        state.PauseTiming();
        package.reset();
        state.ResumeTiming();
    }
    unsetenv ("QUORVANE_ART_DECODE_WORKERS");
    state.counters["workers"] = double (state.range (0));
    state.counters["decodedMB"] = double (decoded) / 1e6;
}
} // namespace

BENCHMARK (loadProductionSkin)->Arg (1)->Arg (4)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);
