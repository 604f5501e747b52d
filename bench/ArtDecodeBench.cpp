#include "skin/art/ArtPackage.h"
#include "tools/skinkit/ArtPackageWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <fstream>
#include <memory>
#include <string>

// decodeOpaque of a kit-written package of 64 chunks, 1 MiB decoded each (512 × 512), on 1 and 4
// workers, from a package opened once. Reports the resident memory before a decode and its peak
// during one (freed memory is returned and the peak reset before each run); the 64 RGB images of
// the result hold 48 MiB. Goal: 4 workers at least 2.5 times as fast as 1 on an 8-core machine.
namespace
{
using tarvelo::skin::native::ArtPackage;

constexpr int kChunks = 64;
constexpr int kSide = 512;

struct GeneratedPackage
{
    juce::TemporaryFile file { ".orartpk" };
    std::unique_ptr<ArtPackage> package;

    GeneratedPackage()
    {
        juce::String sha256;
        {
            tarvelo::skin::kit::ArtPackageWriter writer;
            for (int i = 0; i < kChunks; ++i)
                writer.addAsset ("chunk-" + juce::String (i), writer.addPictureChunk (tarvelo::skin::kit::drawPattern (kSide, kSide, std::uint64_t (i))));
            sha256 = writer.write (file.getFile()).sha256;
        }
        package = std::make_unique<ArtPackage> (file.getFile(), sha256, tarvelo::state::CancelCheck {}, ArtPackage::kLoadDecodedBudget);
    }
};

ArtPackage& generatedPackage()
{
    static GeneratedPackage generated;
    return *generated.package;
}

// Linux: writing 5 to clear_refs resets the peak that VmHWM reports.
void resetPeakResident() { std::ofstream ("/proc/self/clear_refs") << "5"; }

double peakResidentMiB()
{
    std::ifstream status ("/proc/self/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind ("VmHWM:", 0) == 0)
            return std::stod (line.substr (6)) / 1024.0; // kB
    return 0.0;
}

void decodeOpaque (benchmark::State& state)
{
    auto& package = generatedPackage();
    const auto workers = std::to_string (state.range (0));
    setenv ("QUORVANE_ART_DECODE_WORKERS", workers.c_str(), 1);
    double before = 0.0, peak = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        malloc_trim (0); // what the last run freed goes back, so the peak is this run's
        resetPeakResident();
        before = peakResidentMiB();
        state.ResumeTiming();
        auto decoded = ArtPackage::decodeOpaque (package, {});
        benchmark::DoNotOptimize (decoded.images.data());
        state.PauseTiming();
        peak = std::max (peak, peakResidentMiB());
        decoded = {};
        state.ResumeTiming();
    }
    unsetenv ("QUORVANE_ART_DECODE_WORKERS");
    state.counters["workers"] = double (state.range (0));
    state.counters["residentBeforeMiB"] = before;
    state.counters["peakMiB"] = peak;
    state.SetBytesProcessed (std::int64_t (state.iterations()) * kChunks * kSide * kSide * 4);
}
BENCHMARK (decodeOpaque)->Arg (1)->Arg (4)->Unit (benchmark::kMillisecond)->UseRealTime()->MinTime (2.0);
} // namespace
