#include "content/ContentLibrary.h"
#include "content/ImportPlan.h"
#include "content/ImportStage.h"
#include "support/LargeContentPackage.h"
#include "support/ScopedTempFolder.h"

#include <benchmark/benchmark.h>

// Inspecting generated packages into a fresh library: 256 MiB of one-shots as a folder and as a
// stored ".zip" (wall time, bytes read per package byte from /proc/self/io), and 9,216 small files
// (files per second). The small files are plain files that the reader refuses once they are
// staged, so that figure is the fingerprint and the copy of each file, with its sync.
namespace
{
using tarvelo::state::ContentLibrary;
using tarvelo::test::folderBytes;

constexpr int kSmallFiles = 9216;

// Inspects the source once per iteration, each time into a new library; the stage is deleted
// outside the timing.
void inspectRepeatedly (benchmark::State& state, const tarvelo::test::ScopedTempFolder& temp, const juce::File& source,
                        juce::int64 packageBytes, int audioKind)
{
    double readBytes = 0;
    int round = 0;
    for (auto _ : state)
    {
        const auto base = temp.file ("library " + juce::String (round++) + "/User Presets");
        const auto before = tarvelo::test::processIoBytes ("rchar:");
        std::shared_ptr<ContentLibrary::Plan> plan;
        try
        {
            plan = ContentLibrary::inspect (source, base, audioKind, {}, {});
        }
        catch (const std::exception& failure)
        {
            benchmark::DoNotOptimize (failure.what());
        }
        readBytes += tarvelo::test::processIoBytes ("rchar:") - before;
        state.PauseTiming();
        plan.reset();
        base.getParentDirectory().deleteRecursively();
        state.ResumeTiming();
    }
    state.counters["read per package byte"] = readBytes / (double (packageBytes) * double (state.iterations()));
    state.SetBytesProcessed (juce::int64 (state.iterations()) * packageBytes);
}

void inspectLargeFolder (benchmark::State& state)
{
    ContentLibrary::retainSharedState();
    tarvelo::test::ScopedTempFolder temp;
    const auto folder = tarvelo::test::writeLargeOneShotPackage (temp.file ("Large"));
    inspectRepeatedly (state, temp, folder, folderBytes (folder), 0);
}

void inspectLargeZip (benchmark::State& state)
{
    ContentLibrary::retainSharedState();
    tarvelo::test::ScopedTempFolder temp;
    const auto folder = tarvelo::test::writeLargeOneShotPackage (temp.file ("Large"));
    const auto archive = tarvelo::test::zipFolder (folder, temp.file ("Large.zip"));
    const auto bytes = folderBytes (folder);
    folder.deleteRecursively();
    inspectRepeatedly (state, temp, archive, bytes, 0);
}

void inspectSmallFiles (benchmark::State& state)
{
    ContentLibrary::retainSharedState();
    tarvelo::test::ScopedTempFolder temp;
    const auto folder = temp.file ("Small");
    for (int i = 0; i < kSmallFiles; ++i)
        tarvelo::test::writeTextFile (folder.getChildFile (juce::String (i) + ".txt"), "small file " + juce::String (i));
    inspectRepeatedly (state, temp, folder, folderBytes (folder), 0);
    state.counters["files"] = benchmark::Counter (double (kSmallFiles) * double (state.iterations()), benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (inspectLargeFolder)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (2);
BENCHMARK (inspectLargeZip)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (2);
BENCHMARK (inspectSmallFiles)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (2);
