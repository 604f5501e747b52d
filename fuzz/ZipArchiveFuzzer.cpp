// libFuzzer target for the content archive reader: each input is written as an archive and
// extracted into a fresh folder of a sandbox; anything that appears in the sandbox outside that
// folder aborts the run. QUORVANE_FUZZ_SEEDS=<folder> first writes a few valid archives there.
#include "content/ZipArchiveCheck.h"
#include "support/ZipArchiveBuilder.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace
{
// Never destroyed: libFuzzer ends the process with exit().
const juce::File& sandbox()
{
    static const auto* folder = new juce::File (juce::File::createTempFile ("quorvane-zip-fuzz"));
    return *folder;
}

void writeSeeds (const juce::File& folder)
{
    folder.createDirectory();
    int index = 0;
    for (const auto& archive : tarvelo::test::sampleZipArchives())
        folder.getChildFile ("seed" + juce::String (index++) + ".zip").replaceWithData (archive.getData(), archive.getSize());
}

bool onlyExpectedChildren (const juce::File& folder, const juce::File& archive, const juce::File& destination)
{
    for (const auto& child : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
        if (child != archive && child != destination)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    if (const auto* seeds = std::getenv ("QUORVANE_FUZZ_SEEDS"))
        writeSeeds (juce::File (seeds));
    sandbox().deleteRecursively();
    sandbox().createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto archive = sandbox().getChildFile ("input.zip");
    const auto destination = sandbox().getChildFile ("nest/dest");
    archive.replaceWithData (data, size);
    destination.createDirectory();
    try
    {
        tarvelo::state::ImportCounters counters;
        tarvelo::state::validateZipArchive (archive, destination, counters, {});
    }
    catch (const std::runtime_error&)
    {
    }
    const auto nest = destination.getParentDirectory();
    if (! onlyExpectedChildren (sandbox(), archive, nest) || ! onlyExpectedChildren (nest, {}, destination))
        std::abort(); // an entry escaped its folder
    nest.deleteRecursively();
    return 0;
}
