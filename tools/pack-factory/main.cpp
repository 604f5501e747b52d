// Packs the factory presets into the factory library: the presets copied to "items/<position>.quorvanepreset"
// and the index "install.json" written by the receipt writer, then the two pinned digests (of the
// index and of the package) written into the generated source. Deterministic: positions in the
// order of the preset names ignoring case and zero-padded to one width, so the factory list, which
// sorts by file name, follows the names; no time or machine in the output. With --check it writes nothing and fails when the
// committed library or digests differ from what it would write.
//
//   quorvane-pack-factory <presets folder> <library folder> <digests source> [--check]
#include "content/ContentIds.h"
#include "content/FactoryDigests.h"
#include "content/InstallReceipt.h"
#include "content/InstalledInventory.h"
#include "content/integrity/Sha256Digests.h"
#include "content/SourceFingerprint.h"
#include "content/StagedText.h"
#include "platform/BoundedXml.h"
#include "presets/PresetDocument.h"
#include "tools/ToolMain.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <stdexcept>

namespace
{
using namespace tarvelo::state;

constexpr const char* kItemsFolder = "items";

[[noreturn]] void fail (const juce::String& message)
{
    throw std::runtime_error (message.toStdString());
}

std::vector<juce::File> presetFiles (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + kPresetFileExtension);
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return a.getFileName().compare (b.getFileName()) < 0;
    });
    return { files.begin(), files.end() };
}

// "factory." and the file name's stem with every character outside the content id rule as "-".
juce::String itemId (const juce::File& preset)
{
    auto id = juce::String ("factory.");
    for (auto c : preset.getFileNameWithoutExtension())
        id += c < 128 && (juce::CharacterFunctions::isLetterOrDigit (c) || c == '.' || c == '_' || c == '-')
                  ? juce::String::charToString (c)
                  : juce::String ("-");
    return id.substring (0, 128);
}

// "items/" + the position zero-padded to `digits` + the preset extension.
juce::String itemPath (int position, int digits)
{
    return juce::String (kItemsFolder) + "/" + juce::String (position).paddedLeft ('0', digits) + kPresetFileExtension;
}

// The item as the factory index lists it, with the preset's metadata from its root element; no path yet.
ReceiptItem receiptItem (const juce::File& preset)
{
    const auto root = tarvelo::platform::parseBoundedXml (preset.loadFileAsString());
    if (root == nullptr)
        fail (preset.getFileName() + ": not an XML preset");

    ReceiptItem entry;
    entry.item.kind = int (ContentKind::presets);
    entry.item.id = itemId (preset);
    entry.item.name = root->getStringAttribute ("name");
    entry.item.category = root->getStringAttribute ("category");
    entry.item.author = root->getStringAttribute ("author");
    entry.item.comment = root->getStringAttribute ("comment");
    entry.item.bank = root->getStringAttribute ("bank");
    entry.item.sha256 = sha256HexOfFile (preset);
    entry.item.bytes = preset.getSize();
    if (! isValidContentId (entry.item.id) || ! isValidDisplayName (entry.item.name))
        fail (preset.getFileName() + ": the preset needs a name and a file name that make an item id");

    entry.installedSha256 = entry.item.sha256;
    entry.installedBytes = entry.item.bytes;
    return entry;
}

juce::String selectionDigest (const std::vector<ReceiptItem>& items)
{
    juce::StringArray keys;
    for (const auto& entry : items)
        keys.add (inventoryKey (entry.item));
    keys.sort (false);
    return sha256HexOfText (keys.joinIntoString ("\n"));
}

// Copies the presets into the library's items folder and writes its index; returns the digests.
FactoryDigests packLibrary (const std::vector<juce::File>& presets, const juce::File& library)
{
    const auto items = library.getChildFile (kItemsFolder);
    if (! items.createDirectory())
        fail ("cannot create " + items.getFullPathName());

    InstallReceipt receipt;
    receipt.id = kFactoryPackageId;
    receipt.name = "QUORVANE Factory";
    receipt.packageVersion = "RC3";
    std::vector<std::pair<ReceiptItem, juce::File>> entries;
    for (const auto& preset : presets)
        entries.emplace_back (receiptItem (preset), preset);
    std::stable_sort (entries.begin(), entries.end(), [] (const auto& a, const auto& b) {
        return a.first.item.name.compareIgnoreCase (b.first.item.name) < 0;
    });
    const int digits = juce::String (juce::jmax (0, int (entries.size()) - 1)).length();
    for (auto& [entry, preset] : entries)
    {
        entry.path = itemPath (int (receipt.items.size()), digits);
        if (! preset.copyFileTo (library.getChildFile (entry.path)))
            fail ("cannot copy " + preset.getFullPathName());
        receipt.files.push_back ({ entry.path, entry.installedSha256, entry.installedBytes });
        receipt.items.push_back (std::move (entry));
    }
    receipt.digest = sourceFingerprint (items, {});
    receipt.selection = selectionDigest (receipt.items);

    const auto index = library.getChildFile (kReceiptFileName);
    writeStagedText (index, receiptText (receipt));
    return { sha256HexOfFile (index), receipt.digest };
}

juce::String digestsSource (const FactoryDigests& digests)
{
    return "// Written by the factory index generator (tools/pack-factory); do not edit.\n"
           "#include \"content/FactoryDigests.h\"\n\n"
           "namespace tarvelo::state\n{\n"
           "FactoryDigests generatedFactoryDigests()\n{\n"
           "    return { \"" + digests.indexSha256 + "\",\n"
           "             \"" + digests.packageSha256 + "\" };\n"
           "}\n} // namespace tarvelo::state\n";
}

// The library's files by relative path; none when it does not exist.
std::map<juce::String, juce::MemoryBlock> libraryFiles (const juce::File& library)
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& file : library.findChildFiles (juce::File::findFiles, true, "*"))
        file.loadFileAsData (files[file.getRelativePathFrom (library)]);
    return files;
}

int check (const juce::File& staged, const juce::String& source, const juce::File& library, const juce::File& digests)
{
    if (libraryFiles (staged) != libraryFiles (library) || digests.loadFileAsString() != source)
    {
        std::cerr << "The committed factory library or its digests differ from the generator's output.\n";
        return 1;
    }
    std::cout << "factory library: up to date\n";
    return 0;
}

int write (const juce::File& staged, const juce::String& source, const juce::File& library, const juce::File& digests)
{
    library.getChildFile (kReceiptFileName).deleteFile();
    library.getChildFile (kItemsFolder).deleteRecursively();
    library.createDirectory();
    if (! staged.getChildFile (kItemsFolder).copyDirectoryTo (library.getChildFile (kItemsFolder))
        || ! staged.getChildFile (kReceiptFileName).copyFileTo (library.getChildFile (kReceiptFileName))
        || ! digests.replaceWithText (source, false, false, "\n"))
        fail ("cannot write the factory library");
    std::cout << "factory library: written\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<juce::File> files;
    bool checkOnly = false;
    if (! tarvelo::tools::readCheckArguments (argc, argv, 3,
                                              "quorvane-pack-factory <presets folder> <library folder> <digests source> [--check]",
                                              files, checkOnly))
        return 2;
    const auto& presets = files[0];
    const auto& library = files[1];
    const auto& digests = files[2];

    juce::TemporaryFile stagingName;
    const auto staged = stagingName.getFile();
    try
    {
        const auto source = digestsSource (packLibrary (presetFiles (presets), staged));
        const auto result = checkOnly ? check (staged, source, library, digests) : write (staged, source, library, digests);
        staged.deleteRecursively();
        return result;
    }
    catch (const std::exception& failure)
    {
        staged.deleteRecursively();
        std::cerr << failure.what() << "\n";
        return 1;
    }
}
