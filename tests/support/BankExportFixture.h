#pragma once

#include "content/integrity/Sha256Digests.h"
#include "presets/BankExport.h"
#include "support/PresetDocumentFixture.h"
#include "support/ScopedTempFolder.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// Bank exports in a temporary folder: small preset documents (schema 1, 49 parameters) as list
// entries, the export with its seams, and the archive read back entry by entry from its central
// directory.
namespace tarvelo::test
{
// A valid document of the first schema, a few kilobytes, with its own name, category and bank.
inline juce::String smallPresetText (const juce::String& name, const juce::String& category = "PAD",
                                     const juce::String& bank = {})
{
    static const auto base = [] {
        auto root = parsePreset (initPresetDocument());
        for (int i = root->getNumAttributes(); --i >= 0;)
            if (const auto attribute = root->getAttributeName (i); attribute != "name" && attribute != "category")
                root->removeAttribute (attribute);
        root->setAttribute ("schemaVersion", 1);
        root->setAttribute ("productVersion", "0.1.0");
        while (root->getNumChildElements() > 49)
            root->removeChildElement (root->getChildElement (root->getNumChildElements() - 1), true);
        return defaultText (*root);
    }();
    auto root = parsePreset (base);
    root->setAttribute ("name", name);
    root->setAttribute ("category", category);
    if (bank.isNotEmpty())
        root->setAttribute ("bank", bank);
    return defaultText (*root);
}

// One list entry over a document file.
inline state::PresetSource presetEntry (const juce::File& file, const juce::String& name, bool factory,
                                        const juce::String& bank, bool hidden = false)
{
    state::PresetSource entry;
    entry.file = file;
    entry.name = entry.sortName = name;
    entry.factory = factory;
    entry.bank = bank;
    entry.hidden = hidden;
    return entry;
}

// One entry of an archive as its central directory records it.
struct ArchiveEntry
{
    juce::String path;
    int method = -1;
    juce::int64 uncompressedBytes = 0;
    juce::MemoryBlock bytes;
    juce::Time time;
};

inline std::uint32_t littleEndian (const juce::MemoryBlock& data, size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes; --i >= 0;)
        value = (value << 8) | std::uint8_t (data[at + size_t (i)]);
    return value;
}

// The entries in central directory order, each with its method and (through the framework's
// reader) its bytes and time; empty when the archive has no end record.
inline std::vector<ArchiveEntry> readArchiveEntries (const juce::File& archive)
{
    juce::MemoryBlock data;
    archive.loadFileAsData (data);
    std::vector<ArchiveEntry> entries;
    if (data.getSize() < 22 || littleEndian (data, data.getSize() - 22, 4) != 0x06054b50)
        return entries;
    const auto end = data.getSize() - 22;
    const auto count = littleEndian (data, end + 10, 2);
    auto at = size_t (littleEndian (data, end + 16, 4));
    juce::ZipFile zip (archive);
    for (std::uint32_t i = 0; i < count && at + 46 <= data.getSize(); ++i)
    {
        ArchiveEntry entry;
        entry.method = int (littleEndian (data, at + 10, 2));
        entry.uncompressedBytes = littleEndian (data, at + 24, 4);
        const auto nameLength = littleEndian (data, at + 28, 2);
        entry.path = juce::String::fromUTF8 (static_cast<const char*> (data.getData()) + at + 46, int (nameLength));
        if (const auto* zipEntry = zip.getEntry (entry.path))
        {
            entry.time = zipEntry->fileTime;
            if (std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (*zipEntry)); stream != nullptr)
                stream->readIntoMemoryBlock (entry.bytes);
        }
        at += 46 + nameLength + littleEndian (data, at + 30, 2) + littleEndian (data, at + 32, 2);
        entries.push_back (std::move (entry));
    }
    return entries;
}

inline juce::String textOf (const juce::MemoryBlock& bytes)
{
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), int (bytes.getSize()));
}

// The names in the folder, hidden ones included, sorted.
inline juce::StringArray folderNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    names.sort (false);
    return names;
}

// A user folder, a folder of documents and an output folder; entries appended to `list`.
struct BankExportFolders
{
    ScopedTempFolder temp;
    const juce::File user = temp.file ("User"), documents = temp.file ("Documents"), output = temp.file ("Out");
    std::vector<state::PresetSource> list;

    BankExportFolders()
    {
        user.createDirectory();
        documents.createDirectory();
        output.createDirectory();
    }

    state::PresetSource& add (const juce::String& name, const juce::String& category = "PAD", bool factory = false,
                              const juce::String& bank = "User Presets", bool hidden = false)
    {
        const auto file = documents.getChildFile (juce::String (list.size()) + ".quorvanepreset");
        file.replaceWithText (smallPresetText (name, category, bank), false, false, nullptr);
        list.push_back (presetEntry (file, name, factory, bank, hidden));
        return list.back();
    }

    [[nodiscard]] state::BankExportSources sources() const { return { list, true, user }; }

    // exportBankArchive into Out/<file>; the message, empty on success.
    juce::String exportTo (const juce::String& fileName, const juce::String& bankName, bool includeFactory = true,
                           const juce::String& filter = {}) const
    {
        return exportWith (sources(), fileName, bankName, includeFactory, filter);
    }

    juce::String exportWith (const state::BankExportSources& with, const juce::String& fileName, const juce::String& bankName,
                             bool includeFactory = true, const juce::String& filter = {}) const
    {
        juce::String error = "untouched";
        const bool done = state::exportBankArchive ({ output.getChildFile (fileName), bankName, includeFactory, filter }, with, error);
        return done ? (error.isEmpty() ? juce::String() : "success with a message: " + error) : error;
    }
};
} // namespace tarvelo::test
