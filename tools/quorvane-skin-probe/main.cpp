// Developer probe of the skin readers:
//   quorvane-skin-probe json <file>
//   quorvane-skin-probe art <file> <sha256>
//   quorvane-skin-probe skin <file> <sha256>
//   quorvane-skin-probe effects <file> <sha256> [x0 x1 x2 x3 x4]
//   quorvane-skin-probe make-demo-skin <folder>
//   quorvane-skin-probe builtin
// json reads the file with the strict JSON reader under the art index bounds and prints "ok"; art
// opens an art package with a skin load's budget and prints its chunk and asset counts and the
// decoded total; skin loads a native skin package and prints its id, canvas, proof flag, counts of
// controls, displays and glass planes, its keyboard rectangle and its decoded bytes; effects reads
// an effects descriptor at the placement given (the native x of each engine's pedal, else the
// default) and prints its id, version, proof flag, decoded bytes and placement; make-demo-skin
// writes a small skin of the kit (two rotaries, a display with glass, keyboard art) and prints its
// manifest and digest, ready for skin; builtin prints the skin root and, per built-in skin, the
// main and effects manifests the editor's lookup finds there ("none" when it finds none). A refusal prints the reader's text with exit code 1; wrong arguments print the
// usage (2).
#include "content/ExpansionSkinFolders.h"
#include "editor/skins/BuiltInSkins.h"
#include "platform/RegularFile.h"
#include "skin/art/ArtPackage.h"
#include "skin/art/StrictJsonReader.h"
#include "skin/effects/EffectsSkinLoad.h"
#include "skin/package/Package.h"
#include "tools/skinkit/SkinManifestWriter.h"
#include "tools/ToolMain.h"

#include <juce_core/juce_core.h>

#include <iostream>
#include <stdexcept>

namespace
{
using tarvelo::skin::native::StrictJsonReader;

constexpr const char* kUsage = "usage: quorvane-skin-probe json <file>\n"
                               "       quorvane-skin-probe art <file> <sha256>\n"
                               "       quorvane-skin-probe skin <file> <sha256>\n"
                               "       quorvane-skin-probe effects <file> <sha256> [x0 x1 x2 x3 x4]\n"
                               "       quorvane-skin-probe make-demo-skin <folder>\n"
                               "       quorvane-skin-probe builtin\n";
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
int probeSkin (const juce::File& file, const juce::String& sha256)
{
    const auto package = tarvelo::skin::native::Package::load (file, sha256, {});
    std::cout << "id " << package->id << "\ncanvas " << package->canvasWidth << " " << package->canvasHeight << "\nproof "
              << (package->proofOnly ? "true" : "false") << "\ncontrols " << package->controls.size() << "\ndisplays "
              << package->displays.size() << "\nplanes " << package->glassPlanes.size() << "\nkeyboard ";
    if (const auto& keyboard = package->keyboard)
        std::cout << keyboard->x << " " << keyboard->y << " " << keyboard->width << " " << keyboard->height;
    else
        std::cout << "none";
    std::cout << "\ndecoded bytes " << package->decodedArtworkBytes << "\n";
    return 0;
}

// 1 to 3: only versions 2 and 3 use destination views, and only version 3 has a composite source.
int descriptorVersion (const tarvelo::skin::native::EffectsSkinPackage& package)
{
    if (! package.usesDestinationViews)
        return 1;
    return package.compositeSourceSha256.isEmpty() ? 2 : 3;
}

int probeEffects (const juce::File& file, const juce::String& sha256, const juce::StringArray& xs)
{
    using namespace tarvelo::skin::native;
    auto placement = kDefaultPedalPlacement;
    for (int e = 0; e < xs.size(); ++e)
    {
        if (! xs[e].containsOnly ("-0123456789") || xs[e].isEmpty())
            throw std::invalid_argument (kUsage);
        placement[std::size_t (e)] = xs[e].getIntValue();
    }
    const auto package = EffectsSkinPackage::load (file, sha256, placement, {});
    std::cout << "id " << package->id << "\nversion " << descriptorVersion (*package) << "\nproof "
              << (package->proofOnly ? "true" : "false") << "\ndecoded bytes " << package->decodedBytes << "\nplacement";
    for (const auto x : package->placement())
        std::cout << " " << x;
    std::cout << "\n";
    return 0;
}

int makeDemoSkin (const juce::File& folder)
{
    tarvelo::skin::kit::SkinManifestWriter writer;
    writer.addControl ("BU-300", { 400, 200, 120, 120 }, 5, { "osc1.level" });
    writer.addControl ("BU-301", { 520, 200, 120, 120 }, 5, { "osc2.level" });
    writer.addDisplay ("display-main", { 800, 160, 320, 160 });
    writer.addOptics();
    writer.addKeyboard();
    const auto written = writer.write (folder);
    std::cout << written.manifest.getFullPathName() << "\n" << written.sha256 << "\n";
    return 0;
}
int probeBuiltIn()
{
    using namespace tarvelo::skin;
    const auto root = skinRoot();
    const auto proof = allowSkinProof();
    const auto shown = [] (const juce::File& file) { return file == juce::File() ? juce::String ("none") : file.getFullPathName(); };
    std::cout << "root " << shown (root) << "\n";
    for (int index = 0; index < int (kBuiltInSkinNames.size()); ++index)
        std::cout << builtInSkinId (index) << "\n  main " << shown (builtInMainManifest (root, index, proof)) << "\n  effects "
                  << shown (builtInEffectsManifest (root, index, proof)) << "\n";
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
        if (args.size() == 3 && args[0] == "skin")
            return probeSkin (fileAt (args[1]), args[2]);
        if ((args.size() == 3 || args.size() == 8) && args[0] == "effects")
            return probeEffects (fileAt (args[1]), args[2], juce::StringArray (args.strings.begin() + 3, args.size() - 3));
        if (args.size() == 1 && args[0] == "builtin")
            return probeBuiltIn();
        if (args.size() == 2 && args[0] == "make-demo-skin")
            return makeDemoSkin (fileAt (args[1]));
        throw std::invalid_argument (kUsage);
    });
}
