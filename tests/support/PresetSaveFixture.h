#pragma once

#include "content/LibraryLock.h"
#include "content/integrity/Sha256Digests.h"
#include "presets/PresetManager.h"
#include "presets/ScanCoordinator.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/OneShotJobSupport.h"
#include "support/PresetLoadFixture.h"
#include "support/ScopedLockFile.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// Saving and editing presets: what a failure must leave as it was (the user folder's tree byte for
// byte, the list, the processor's record), the scan pool held while a save runs, and another
// process holding the library lock.
namespace tarvelo::test
{
// Every file and folder below the root, dot names included, by relative path: its digest or "folder".
inline std::map<juce::String, juce::String> snapshotTree (const juce::File& root)
{
    std::map<juce::String, juce::String> tree;
    for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*", juce::File::findFilesAndDirectories,
                                                            juce::File::FollowSymlinks::no))
    {
        const auto file = entry.getFile();
        tree[file.getRelativePathFrom (root)] = file.isDirectory() ? juce::String ("folder") : state::sha256HexOfFile (file);
    }
    return tree;
}

// One line per entry: position, identity, shown texts, flags and file.
inline juce::StringArray listLines (const state::PresetManager& manager)
{
    juce::StringArray lines;
    for (int i = 0; i < manager.getNumPresets(); ++i)
    {
        const auto p = manager.getPreset (i);
        lines.add (juce::String (p.position) + "|" + p.identity + "|" + p.name + "|" + p.bank + "|" + p.category + "|"
                   + p.author + "|" + p.comment + (p.hidden ? "|hidden" : "") + (p.factory ? "|factory" : ""));
    }
    return lines;
}

// What a refused save or edit must leave unchanged.
struct LibraryState
{
    explicit LibraryState (TarveloAudioProcessor& p)
        : tree (snapshotTree (state::PresetManager::getUserPresetFolder())), list (listLines (p.getPresetManager())),
          revision (p.getPresetSelectionRevision()), record (state::encodePresetSelection (p.getPresetSelection()))
    {
    }
    void expectUnchanged (TarveloAudioProcessor& p) const
    {
        EXPECT_EQ (snapshotTree (state::PresetManager::getUserPresetFolder()), tree);
        EXPECT_EQ (listLines (p.getPresetManager()), list);
        EXPECT_EQ (p.getPresetSelectionRevision(), revision);
        EXPECT_TRUE (state::encodePresetSelection (p.getPresetSelection()) == record);
    }

    std::map<juce::String, juce::String> tree;
    juce::StringArray list;
    std::uint64_t revision;
    juce::var record;
};

// Keeps both scan threads busy until released, so that a requested scan waits.
class ScanPoolHold
{
public:
    ScanPoolHold()
    {
        for (int i = 0; i < state::ScanCoordinator::kScanThreads; ++i)
            state::scanCoordinator().pool().addJob ([gate = gate] { gate->arrive(); });
        held = gate->awaitArrivals (state::ScanCoordinator::kScanThreads);
    }
    ~ScanPoolHold() { release(); }
    ScanPoolHold (const ScanPoolHold&) = delete;
    ScanPoolHold& operator= (const ScanPoolHold&) = delete;

    void release() { gate->release(); }

    std::shared_ptr<JobGate> gate = std::make_shared<JobGate>();
    bool held = false;
};

// Another process holding the user folder's library lock, until the scope ends.
class OtherInstanceLock
{
public:
    explicit OtherInstanceLock (const juce::File& userFolder)
        : lockFile (state::LibraryLock::lockNameFor (userFolder.getFullPathName())),
          child ("holdLibraryLock", { userFolder.getFullPathName() })
    {
        held = child.waitFor ("entered", 30000).value_or ("none") == "held";
    }
    ~OtherInstanceLock()
    {
        child.mailbox().post ("release");
        (void) child.waitForExit (30000);
    }
    OtherInstanceLock (const OtherInstanceLock&) = delete;
    OtherInstanceLock& operator= (const OtherInstanceLock&) = delete;

    const ScopedLockFile lockFile;
    TestChildProcess child;
    bool held = false;
};

inline juce::String repeated (const char* character, int count)
{
    return juce::String::repeatedString (character, count);
}
} // namespace tarvelo::test
