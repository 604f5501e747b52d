#pragma once

#include "presets/PresetManager.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/ExpansionSkinFixture.h"
#include "support/PresetLibraryFixture.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <memory>

// A user library holding the bank "Night Drive": two presets in its bank folder, one loose in a
// category folder, and an expansion skin under a bank folder named in lower case; beside it one
// preset of no bank. The processor starts when the test says, so that files can be added first.
namespace tarvelo::test
{
// Every entry below the folder, not through links: a file's digest, "folder" or "link".
using FolderTree = std::map<juce::String, juce::String>;

inline FolderTree snapshotTree (const juce::File& folder)
{
    FolderTree tree;
    for (const auto& item : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories,
                                                           juce::File::FollowSymlinks::no))
    {
        const auto entry = item.getFile();
        tree[entry.getRelativePathFrom (folder)] = entry.isSymbolicLink() ? "link"
                                                 : entry.isDirectory()    ? "folder"
                                                                          : state::sha256HexOfFile (entry);
    }
    return tree;
}

struct BankLibrary
{
    using Confirmation = state::PresetManager::BankDeleteConfirmation;

    static constexpr const char* kBank = "Night Drive";

    BankLibrary()
    {
        writePreset (first, "Glass", "PAD", kBank);
        writePreset (second, "Saw", "LEAD");
        writePreset (loose, "Solo", "LEAD", kBank);
        writePreset (other, "Other", "PAD");
        ExpansionSkinFixture().write (skinFolder);
    }

    void start()
    {
        processor = std::make_unique<TarveloAudioProcessor>();
        ASSERT_TRUE (waitForInstalledScan (manager()));
    }

    state::PresetManager& manager() { return processor->getPresetManager(); }

    [[nodiscard]] int countInBank (const juce::String& bank = kBank)
    {
        int count = 0;
        for (int i = 0; i < manager().getNumPresets(); ++i)
            count += manager().getPreset (i).bank.equalsIgnoreCase (bank) ? 1 : 0;
        return count;
    }

    // The filled record of a bank that may be deleted.
    Confirmation confirm (const juce::String& bank = kBank)
    {
        Confirmation confirmation;
        juce::String error;
        EXPECT_TRUE (manager().checkBankDeletable (bank, confirmation, error)) << error;
        return confirmation;
    }

    // "deleted", or the message of the failed deletion.
    juce::String deletionOutcome (const Confirmation& confirmation)
    {
        juce::String error;
        return manager().deleteBank (confirmation, error) ? juce::String ("deleted") : error;
    }

    [[nodiscard]] juce::File recoveryRoot() const { return folders.user.getSiblingFile ("Deleted QUORVANE Banks"); }

    // The recovery folders made so far.
    [[nodiscard]] juce::Array<juce::File> recoveryFolders() const
    {
        return recoveryRoot().findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no);
    }

    PresetFolders folders;
    const juce::File bankFolder = folders.user.getChildFile (kBank);
    const juce::File first = bankFolder.getChildFile ("PAD/0000.quorvanepreset");
    const juce::File second = bankFolder.getChildFile ("LEAD/0001.quorvanepreset");
    const juce::File loose = folders.user.getChildFile ("LEAD/Solo.quorvanepreset");
    const juce::File other = folders.user.getChildFile ("PAD/Other.quorvanepreset");
    const juce::File skinFolder = folders.user.getChildFile ("night drive/.quorvane-skin");
    std::unique_ptr<TarveloAudioProcessor> processor;
};
} // namespace tarvelo::test
