/*
 * Two threads read preset metadata through the shared caches while the main thread starts scans
 * and destroys processors. The readers loop over 24 files until the main thread sets a flag, and a
 * failed read is only counted, so the check itself runs after the joins.
 */
#include "presets/PresetManager.h"

#include "processor/TarveloAudioProcessor.h"
#include "support/PresetLibraryFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace tarvelo::state
{
TEST (PresetScanConcurrency, ReadersOnOtherThreadsShareTheCachesWithScansOfManagersComingAndGoing)
{
    test::PresetFolders folders;
    std::vector<juce::File> files;
    for (int i = 0; i < 24; ++i)
        files.push_back (test::writePreset (folders.user.getChildFile ("PAD/P" + juce::String (i) + ".quorvanepreset"),
                                            "P" + juce::String (i), "PAD"));
    std::atomic<bool> finished { false };
    std::atomic<int> misses { 0 };
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r)
        readers.emplace_back ([&, r] {
            while (! finished)
                for (const auto& file : files)
                    if (! PresetManager::readMetadataCached (file, r == 0))
                        ++misses;
        });

    auto kept = std::make_unique<TarveloAudioProcessor>();
    for (int round = 0; round < 4; ++round)
    {
        auto passing = std::make_unique<TarveloAudioProcessor>();
        kept->getPresetManager().rescanAsync (round % 2 == 0);
        passing.reset();
    }
    // An EXPECT here, not an ASSERT: returning early would destroy joinable threads, which ends
    // the process.
    EXPECT_TRUE (test::waitForInstalledScan (kept->getPresetManager()));
    // Must come before the joins, because a reader leaves its loop only once it sees this flag.
    finished = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ (misses.load(), 0);
    EXPECT_EQ (kept->getPresetManager().getNumPresets(), 24);
}
} // namespace tarvelo::state
