/*
 * Two presets are loaded in turn on the test thread while a second thread keeps saving the host
 * state, and each saved value set must equal one of two reference sounds exactly. The references
 * are taken through the same save-and-read helper before the second thread starts. An atomic flag
 * ends that thread, and it is joined before the count of mixed saves is checked.
 */
#include "presets/PresetManager.h"

#include "processor/TarveloAudioProcessor.h"
#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"
#include "support/PresetLoadFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tarvelo::state
{
namespace
{
using test::PresetLibrary;
using Values = std::array<float, kNumParameters>;

// The 506 values a host state carries.
Values savedValues (TarveloAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    Values values {};
    dsp::RackOrder order {};
    const auto tree = readCheckedValueTree (block.getData(), block.getSize(), kStateTreeFormat);
    // A state that cannot be read back yields a fill value in all slots, so it differs from both
    // reference sounds and is counted as mixed instead of passing unnoticed.
    if (! TarveloAudioProcessor::readAndMigrateState (tree, values, order, false, nullptr, nullptr))
        values.fill (-12345.0f);
    return values;
}

test::PresetEdit editOf (float level, float pan, float cutoff)
{
    return { { { parameterIndexOf (std::string_view ("osc1.level")), level },
               { parameterIndexOf (std::string_view ("osc1.pan")), pan },
               { parameterIndexOf (std::string_view ("filter.cutoff")), cutoff } } };
}
} // namespace

TEST (PresetLoadConcurrency, AHostSaveDuringLoadsAlwaysGetsTheWholeOldOrTheWholeNewSound)
{
    PresetLibrary library ({ { "A", "PAD", editOf (0.2f, -60.0f, 300.0f) }, { "B", "PAD", editOf (0.9f, 60.0f, 9000.0f) } });
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    const int positions[] = { PresetLibrary::indexOf (manager, "A"), PresetLibrary::indexOf (manager, "B") };
    Values sounds[2];
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE (manager.loadPreset (positions[i])) << manager.getLastError();
        sounds[i] = savedValues (*processor);
    }
    // If both presets gave the same values, a mixture of them could not be told apart and the test
    // would prove nothing.
    ASSERT_NE (sounds[0], sounds[1]);

    std::atomic<bool> loading { true };
    std::atomic<int> saves { 0 }, mixed { 0 };
    std::thread host ([&] {
        while (loading.load())
        {
            const auto values = savedValues (*processor);
            if (values != sounds[0] && values != sounds[1])
                mixed.fetch_add (1);
            saves.fetch_add (1);
        }
    });
    // Both conditions must be met before the loop ends: with 16 loads done and 3 saves counted it
    // goes on loading until the fifth save.
    for (int load = 0; load < 16 || saves.load() < 5; ++load)
    {
        EXPECT_TRUE (manager.loadPreset (positions[load % 2]));
        std::this_thread::sleep_for (std::chrono::milliseconds (1)); // the lock is not fair: let the host in
    }
    loading = false;
    host.join();
    EXPECT_EQ (mixed.load(), 0) << "of " << saves.load() << " saves";
}
} // namespace tarvelo::state
