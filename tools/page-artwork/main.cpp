// Writes the page artwork into the pages' artwork folder: the preset bar logo as a byte array
// with its PNG beside it for review, and the r34 main page's two images as Base64 pieces. The
// pictures are drawn in code, so the output is the same on every run. With --check it writes
// nothing and fails when the pixels or the text of the committed files differ from what it draws
// (pixels, not PNG bytes, since another zlib may pack the same pixels differently).
//
//   quorvane-page-artwork <artwork folder> [--check]
#include "ArtworkSources.h"
#include "PageArtworkDrawing.h"

#include "platform/RegularFile.h"
#include "tools/ToolMain.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <iostream>

namespace
{
using namespace tarvelo;
using namespace tarvelo::tools::artwork;

constexpr std::size_t kMaxCommittedBytes = 8 * 1024 * 1024;

const char* const kLogoSourceName = "PresetBarLogoData.cpp";
const char* const kLogoPngName = "PresetBarLogo.png";
const char* const kR34SourceName = "R34PageImagesData.cpp";

juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    if (! juce::PNGImageFormat().writeImageToStream (image, out))
        throw std::runtime_error ("The artwork could not be written as PNG.");
    return out.getMemoryBlock();
}

juce::Image decodePng (const juce::MemoryBlock& png)
{
    return juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                return false;
    return true;
}

struct Drawn
{
    juce::MemoryBlock logo;
    R34Images r34;
};

Drawn drawAll()
{
    return { encodePng (drawPresetBarLogo()), { encodePng (drawR34Nameplate()), encodePng (drawR34ScopeBadge()) } };
}

std::optional<juce::MemoryBlock> readCommitted (const juce::File& file)
{
    auto read = platform::readRegularFile (file, kMaxCommittedBytes);
    if (read.failure != platform::RegularFileFailure::none)
        return std::nullopt;
    return std::move (read.bytes);
}

std::optional<juce::String> readCommittedText (const juce::File& file)
{
    const auto bytes = readCommitted (file);
    if (! bytes)
        return std::nullopt;
    return bytes->toString();
}

// Each committed output with what it must show; false names the file that differs.
bool check (const Drawn& drawn, const juce::File& folder)
{
    const auto matches = [] (const std::optional<juce::MemoryBlock>& committed, const juce::MemoryBlock& png) {
        return committed && samePixels (decodePng (*committed), decodePng (png));
    };
    const std::vector<std::pair<const char*, std::function<bool()>>> files {
        { kLogoSourceName,
          [&] {
              const auto text = readCommittedText (folder.getChildFile (kLogoSourceName));
              return text && matches (readLogoSource (*text), drawn.logo);
          } },
        { kLogoPngName, [&] { return matches (readCommitted (folder.getChildFile (kLogoPngName)), drawn.logo); } },
        { kR34SourceName,
          [&] {
              const auto text = readCommittedText (folder.getChildFile (kR34SourceName));
              const auto committed = text ? readR34ImagesSource (*text) : std::nullopt;
              return committed && matches (committed->nameplate, drawn.r34.nameplate)
                     && matches (committed->scopeBadge, drawn.r34.scopeBadge);
          } },
    };
    bool same = true;
    for (const auto& [name, matchesDrawing] : files)
        if (! matchesDrawing())
        {
            std::cerr << "The committed " << name << " differs from the generator's output.\n";
            same = false;
        }
    return same;
}

void writeFile (const juce::File& file, const void* data, std::size_t size)
{
    if (! file.replaceWithData (data, size))
        throw std::runtime_error ("Could not write " + file.getFullPathName().toStdString());
}

void writeText (const juce::File& file, const juce::String& text)
{
    writeFile (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void write (const Drawn& drawn, const juce::File& folder)
{
    if (! folder.createDirectory())
        throw std::runtime_error ("Could not create " + folder.getFullPathName().toStdString());
    writeText (folder.getChildFile (kLogoSourceName), logoSource (drawn.logo));
    writeFile (folder.getChildFile (kLogoPngName), drawn.logo.getData(), drawn.logo.getSize());
    writeText (folder.getChildFile (kR34SourceName), r34ImagesSource (drawn.r34));
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<juce::File> files;
    bool checkOnly = false;
    if (! tools::readCheckArguments (argc, argv, 1, "quorvane-page-artwork <artwork folder> [--check]", files, checkOnly))
        return 2;
    return tools::runToolMain (argc, argv, [&] (const juce::StringArray&) {
        const juce::ScopedJuceInitialiser_GUI juce;
        const auto drawn = drawAll();
        if (checkOnly)
        {
            if (! check (drawn, files[0]))
                return 1;
            std::cout << "page artwork: up to date\n";
            return 0;
        }
        write (drawn, files[0]);
        std::cout << "page artwork: written\n";
        return 0;
    });
}
