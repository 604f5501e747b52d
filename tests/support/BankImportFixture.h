#pragma once

#include "content/integrity/Sha256Digests.h"
#include "presets/PresetManager.h"
#include "support/PresetLibraryFixture.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipArchiveBuilder.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

// Bank imports in a temporary root: a user folder, sources beside it, the manager's list copy and
// cancel function as the import job passes them, and what the user folder holds afterwards.
namespace tarvelo::test
{
inline juce::MemoryBlock textBytes (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

inline juce::MemoryBlock presetBytes (const juce::String& name, const juce::String& category = "BASS")
{
    return textBytes (presetText (name, category));
}

// A stored ZIP entry holding a preset document.
inline ZipTestEntry presetEntry (const juce::String& path, const juce::String& name, const juce::String& category = "BASS")
{
    return { path, presetBytes (name, category) };
}

// The directory attributes of a link as Info-ZIP writes them (S_IFLNK in the high word).
inline constexpr std::uint32_t kZipLinkAttributes = 0xA1FF0000u;

struct BankImportOutcome
{
    bool published = false;
    juce::String error;
    state::PresetManager::List rows;
};

// Every file and folder below a folder by relative path: a digest for a file, "folder" for a
// folder, "link" for a link (not followed).
using FolderSnapshot = std::map<juce::String, juce::String>;

inline FolderSnapshot snapshotFolder (const juce::File& folder)
{
    FolderSnapshot snapshot;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::no))
    {
        const auto& file = entry.getFile();
        snapshot[file.getRelativePathFrom (folder)] = file.isSymbolicLink() ? juce::String ("link")
                                                    : file.isDirectory()     ? juce::String ("folder")
                                                                             : state::sha256HexOfFile (file);
    }
    return snapshot;
}

struct BankImportFixture
{
    ScopedTempFolder temp;
    const juce::File user = temp.file ("User");
    const juce::File sources = temp.file ("Sources");
    state::PresetManager::List list;
    state::CancelCheck cancel;

    BankImportFixture()
    {
        user.createDirectory();
        sources.createDirectory();
    }

    BankImportOutcome import (const juce::File& source) const
    {
        BankImportOutcome outcome;
        outcome.published = state::PresetManager::importBankFiles (source, user, list, cancel, outcome.rows, outcome.error);
        return outcome;
    }

    juce::File writeSource (const juce::String& name, const juce::MemoryBlock& bytes) const
    {
        const auto file = sources.getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }

    juce::File writeZip (const juce::String& name, const std::vector<ZipTestEntry>& entries) const
    {
        ZipTestArchive archive;
        archive.entries = entries;
        return writeSource (name, ZipArchiveBuilder::build (archive));
    }

    // The user folder's children named like a staging folder.
    [[nodiscard]] int stagingFolders() const
    {
        return user.findChildFiles (juce::File::findDirectories, false, ".bank-import-*").size();
    }
};
} // namespace tarvelo::test
