/*
 * Feeds damaged state blobs to a live processor and compares its saved state before and after each
 * one. A change is allowed only if the checked stream reader and the state reader both accept the
 * blob. Truncated and random blobs must in the end leave the original state, while flipped bits
 * may yield another valid state.
 */
#include "support/StateTreeFixture.h"

#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"
#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
juce::MemoryBlock hostState (TarveloAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Whether the bytes form a state the reader accepts (then a changed processor is right).
bool acceptable (const juce::MemoryBlock& bytes)
{
    // Goes through the same two stages, stream check then state reader, in host mode and without
    // asking for the bundles.
    std::array<float, kNumParameters> values {};
    dsp::RackOrder order {};
    const auto tree = readCheckedValueTree (bytes.getData(), bytes.getSize(), kStateTreeFormat);
    return TarveloAudioProcessor::readAndMigrateState (tree, values, order, false, nullptr, nullptr);
}

// Feeds each blob to the processor; a blob the reader refuses must change nothing.
class StateCorruption : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives the processor names of its own, so that a blob which resets the state shows up as
        // a difference.
        processor.setMacroNames ({ "KEEP", "THE", "OLD", "STATE" });
        original = hostState (processor);
        before = original;
    }

    void feed (const juce::MemoryBlock& blob)
    {
        processor.setStateInformation (blob.getData(), int (blob.getSize()));
        const auto after = hostState (processor);
        if (after != before)
        {
            ASSERT_TRUE (acceptable (blob)) << "a refused blob of " << blob.getSize() << " bytes changed the state";
            // An accepted blob moves the baseline, so the next blob is compared with the state it
            // actually met.
            before = after;
        }
    }

    TarveloAudioProcessor processor;
    juce::MemoryBlock original, before;
    // The fixed seed repeats the same blobs in each run, so a failure can be reproduced.
    juce::Random random { 20261221 };
};
} // namespace

TEST_F (StateCorruption, TruncatedStatesChangeNothing)
{
    const auto full = test::bytesOf (test::versionTree (12));
    // Tries every length up to 512 bytes, where the steps are finest, then every 61st to keep the
    // run short.
    for (std::size_t n = 1; n < full.getSize(); n += (n < 512 ? 1 : 61))
        feed (juce::MemoryBlock (full.getData(), n));
    EXPECT_EQ (hostState (processor), original);
}

TEST_F (StateCorruption, BitFlippedStatesNeverCrashAndChangeOnlyWhenValid)
{
    const auto clean = original;
    for (int i = 0; i < 1500; ++i)
    {
        auto blob = clean;
        // One to three flips. Two may hit the same bit and cancel out, which leaves a valid blob
        // and is allowed by feed().
        const int flips = 1 + random.nextInt (3);
        for (int f = 0; f < flips; ++f)
        {
            // Half the flips land in the first bytes, where the counts of the root live.
            const auto limit = random.nextBool() ? std::min<int> (64, int (blob.getSize())) : int (blob.getSize());
            auto* byte = static_cast<std::uint8_t*> (blob.getData()) + random.nextInt (limit);
            *byte ^= std::uint8_t (1u << random.nextInt (8));
        }
        feed (blob);
    }
}

TEST_F (StateCorruption, RandomBlobsChangeNothing)
{
    for (int i = 0; i < 400; ++i)
    {
        juce::MemoryBlock blob (size_t (1 + random.nextInt (4096)));
        random.fillBitsRandomly (blob.getData(), blob.getSize());
        // About half the blobs start with this text and its terminating zero, 18 bytes, to get
        // past a first look at the root type. The minimum guards blobs shorter than that.
        if (random.nextBool())
            std::memcpy (blob.getData(), "TARVELO_ANALOG_M1", std::min<size_t> (18, blob.getSize()));
        feed (blob);
    }
    EXPECT_EQ (hostState (processor), original);
}
} // namespace tarvelo::state
