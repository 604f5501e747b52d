/*
 * Times validateZipArchive on an archive generated before the loop, once per compression level.
 * Every iteration starts with an empty destination folder, whose clearing is not timed. The rate
 * counts the uncompressed content, so the stored and deflated figures can be compared directly.
 */
#include "content/ZipArchiveCheck.h"
#include "support/ScopedTempFolder.h"

#include <benchmark/benchmark.h>

// Checking and extracting a generated 256 MiB content archive of 16 files, stored and deflated
// (text-like bytes that deflate to about half). Reported in bytes of content per second.
namespace
{
constexpr int kFiles = 16;
constexpr int kFileBytes = 16 * 1048576;
constexpr juce::int64 kArchiveContentBytes = juce::int64 (kFiles) * kFileBytes;

void writeSourceFile (const juce::File& file, int seed)
{
    // The file index is the seed, so the files differ from each other but are the same in every
    // run.
    juce::Random random (seed);
    juce::MemoryBlock bytes (kFileBytes);
    auto* data = static_cast<char*> (bytes.getData());
    // The mask keeps 0 to 15 even for negative numbers, giving the letters a to p: four bits of
    // information in each eight-bit character.
    for (int i = 0; i < kFileBytes; ++i)
        data[i] = char ('a' + (random.nextInt() & 15));
    file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::File makeArchive (const tarvelo::test::ScopedTempFolder& temp, int compressionLevel)
{
    juce::ZipFile::Builder builder;
    for (int i = 0; i < kFiles; ++i)
    {
        const auto source = temp.file ("source/" + juce::String (i) + ".bin");
        source.getParentDirectory().createDirectory();
        writeSourceFile (source, i);
        builder.addFile (source, compressionLevel, "content/" + juce::String (i) + ".bin");
    }
    const auto archive = temp.file ("archive.zip");
    juce::FileOutputStream out (archive);
    // The builder opens the added files only while writing, so the source folder must stay until
    // this call is done. The archive is flushed and closed when out goes out of scope on return.
    builder.writeToStream (out, nullptr);
    temp.file ("source").deleteRecursively();
    return archive;
}

void zipExtraction (benchmark::State& state)
{
    tarvelo::test::ScopedTempFolder temp;
    const auto archive = makeArchive (temp, int (state.range (0)));
    const auto destination = temp.file ("dest");
    for (auto _ : state)
    {
        state.PauseTiming();
        destination.deleteRecursively();
        destination.createDirectory();
        state.ResumeTiming();
        // New for each iteration, so no count carries over.
        tarvelo::state::ImportCounters counters;
        tarvelo::state::validateZipArchive (archive, destination, counters, {});
    }
    state.SetBytesProcessed (state.iterations() * kArchiveContentBytes);
}
BENCHMARK (zipExtraction)->Name ("ZipExtraction/256MiB/stored")->Arg (0)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (zipExtraction)->Name ("ZipExtraction/256MiB/deflated")->Arg (6)->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace
