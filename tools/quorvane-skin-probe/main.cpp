// Developer probe of the skin readers:
//   quorvane-skin-probe json <file>
//   quorvane-skin-probe art <file> <sha256>
// json reads the file with the strict JSON reader under the art index bounds and prints "ok"; art
// opens an art package with a skin load's budget and prints its chunk and asset counts and the
// decoded total. A refusal prints the reader's text with exit code 1; wrong arguments print the
// usage (2).
#include "platform/RegularFile.h"
#include "skin/art/ArtPackage.h"
#include "skin/art/StrictJsonReader.h"
#include "tools/ToolMain.h"

#include <juce_core/juce_core.h>

#include <iostream>
#include <stdexcept>

namespace
{
using tarvelo::skin::native::StrictJsonReader;

constexpr const char* kUsage = "usage: quorvane-skin-probe json <file>\n"
                               "       quorvane-skin-probe art <file> <sha256>\n";
constexpr const char* kUnreadable = "The file could not be opened as a regular file.";

juce::File fileAt (const juce::String& path) { return juce::File::getCurrentWorkingDirectory().getChildFile (path); }

// At most one byte more than the reader accepts, so a longer file meets the reader's own bound.
juce::MemoryBlock readBounded (const juce::File& file)
{
    tarvelo::platform::RegularFileInputStream input (file);
    if (! input.openedOk())
        throw std::runtime_error (kUnreadable);
    juce::MemoryBlock bytes;
    input.readIntoMemoryBlock (bytes, static_cast<ssize_t> (StrictJsonReader::kMaxDocumentBytes + 1));
    return bytes;
}

int probeJson (const juce::File& file)
{
    const auto bytes = readBounded (file);
    StrictJsonReader reader (static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize(),
                             StrictJsonReader::kMaxDocumentBytes, StrictJsonReader::kMaxValues, {});
    (void) reader.readDocument();
    std::cout << "ok\n";
    return 0;
}
int probeArt (const juce::File& file, const juce::String& sha256)
{
    using tarvelo::skin::native::ArtPackage;
    const ArtPackage package (file, sha256, {}, ArtPackage::kLoadDecodedBudget);
    std::uint64_t decoded = 0;
    for (const auto& chunk : package.getChunks())
        decoded += std::uint64_t (chunk.decodedLength);
    std::cout << "chunks " << package.getChunks().size() << "\nassets " << package.getAssets().size() << "\ndecoded bytes "
              << decoded << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    return tarvelo::tools::runToolMain (argc, argv, [] (const juce::StringArray& args) {
        if (args.size() == 2 && args[0] == "json")
            return probeJson (fileAt (args[1]));
        if (args.size() == 3 && args[0] == "art")
            return probeArt (fileAt (args[1]), args[2]);
        throw std::invalid_argument (kUsage);
    });
}
