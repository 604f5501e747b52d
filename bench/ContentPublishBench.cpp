#include "content/ContentLibrary.h"
#include "content/ImportPlan.h"
#include "content/InstalledReceipts.h"
#include "support/LargeContentPackage.h"
#include "support/ScopedTempFolder.h"

#include <benchmark/benchmark.h>

// Publishing a reviewed 256 MiB package of one-shots into an empty library: wall time, and the
// bytes read and written through system calls per package byte (/proc/self/io). The package is
// inspected once; each round removes the installed folder outside the timing. The temporary
// folder (package, inspection copy and one installed copy) is removed at the end.
namespace
{
using tarvelo::state::ContentLibrary;

void publishLargePackage (benchmark::State& state)
{
    ContentLibrary::retainSharedState();
    tarvelo::test::ScopedTempFolder temp;
    const auto folder = tarvelo::test::writeLargeOneShotPackage (temp.file ("Large"));
    const auto packageBytes = double (tarvelo::test::folderBytes (folder));
    const auto base = temp.file ("User Presets");
    const auto plan = ContentLibrary::inspect (folder, base, 0, {}, {});

    double readBytes = 0, writtenBytes = 0;
    for (auto _ : state)
    {
        const auto read = tarvelo::test::processIoBytes ("rchar:"), written = tarvelo::test::processIoBytes ("wchar:");
        benchmark::DoNotOptimize (ContentLibrary::publish (plan, 15, base, {}, {}));
        readBytes += tarvelo::test::processIoBytes ("rchar:") - read;
        writtenBytes += tarvelo::test::processIoBytes ("wchar:") - written;
        state.PauseTiming();
        for (const auto& package : tarvelo::state::readInstalledReceipts (base))
            package.folder.deleteRecursively();
        state.ResumeTiming();
    }
    const auto rounds = packageBytes * double (state.iterations());
    state.counters["read per package byte"] = readBytes / rounds;
    state.counters["written per package byte"] = writtenBytes / rounds;
    state.SetBytesProcessed (juce::int64 (rounds));
}
} // namespace

BENCHMARK (publishLargePackage)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (2);
