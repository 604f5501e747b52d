/*
 * Renders 1000 blocks of random MIDI at changing tempi while a second thread edits the same One
 * Note engine, and checks that the rendering thread's work stays realtime clean. The two threads
 * share the One Note engine and a stop flag. Buffers, random source and thread are made before the
 * guard, so their allocations fall outside the measured span.
 */
#include "support/MidiTestSupport.h"
#include "support/RealtimeGuard.h"
#include "support/SoundEngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

namespace tarvelo::dsp
{
namespace
{
// The message thread's side: edits that publish new phrases as fast as they render.
void editPerformance (onenote::Engine& oneNote, const std::atomic<bool>& done)
{
    for (int k = 0; ! done.load(); ++k)
    {
        switch (k % 4)
        {
            case 0: oneNote.rollPattern(); break;
            // Over 24 values of k, layers 0 to 2 are each muted once and unmuted once: k = 1 mutes
            // layer 1 and k = 13 unmutes it.
            case 1: oneNote.setLayerMuted (k % 3, (k / 4) % 2 == 0); break;
            case 2: oneNote.setKey (k % 25); break;
            default: oneNote.setMood ((k / 4) % 2 == 0 ? 2 : 4); break;
        }
    }
}

// A block of random key presses and releases, controllers and now and then a flood of them,
// built without allocating.
void fillBlock (juce::MidiBuffer& midi, std::mt19937& random, int numSamples)
{
    midi.clear();
    std::uniform_int_distribution<int> count (0, 6), note (36, 84), position (0, numSamples - 1), kind (0, 9);
    // About one block in ten gets the flood. JUCE stores a three-byte event in nine bytes, so 4000
    // take 36000, within the 65536 the test reserves.
    if (kind (random) == 0)
        for (int e = 0; e < 4000; ++e)
        {
            const std::uint8_t volume[3] { 0xB4, 7, static_cast<std::uint8_t> (e % 128) };
            midi.addEvent (volume, 3, position (random));
        }
    for (int e = count (random); e > 0; --e)
    {
        // 0 to 3 press a key and 4 to 7 release one, on channel 1 or 2; 8 moves the sustain pedal
        // and 9 the pitch wheel.
        const int k = kind (random);
        const auto data = static_cast<std::uint8_t> (note (random));
        std::uint8_t bytes[3] { static_cast<std::uint8_t> (0x90 | (k % 2)), data, 100 };
        if (k >= 4 && k < 8)
            bytes[0] = static_cast<std::uint8_t> (0x80 | (k % 2));
        else if (k == 8)
            bytes[0] = 0xB0, bytes[1] = 64, bytes[2] = data > 60 ? 127 : 0;
        else if (k == 9)
            bytes[0] = 0xE0, bytes[1] = 0, bytes[2] = data;
        midi.addEvent (bytes, 3, position (random));
    }
}
} // namespace

TEST (SoundEngineOneNoteConcurrency, ARandomPerformanceAllocatesNothingAndTakesNoLock)
{
    onenote::Engine oneNote (17);
    oneNote.setEnabled (true);
    testing::EngineRig rig (oneNote);
    rig.prepare (48000.0, 512);
    ASSERT_TRUE (rig.engine->isReady());

    juce::MidiBuffer midi;
    midi.ensureSize (65536);
    std::mt19937 random (23);
    std::uniform_int_distribution<int> length (1, 512);
    const double tempi[] = { 0.0, 60.0, 127.0, 400.0, 1000.0 };
    std::atomic<bool> done { false };
    std::thread editor (editPerformance, std::ref (oneNote), std::cref (done));

    int activeBlocks = 0;
    {
        tarvelo::test::RealtimeGuard guard;
        for (int b = 0; b < 1000; ++b)
        {
            const int n = length (random);
            fillBlock (midi, random, n);
            Transport transport;
            transport.hasTempo = true;
            transport.bpm = tempi[b / 37 % 5];
            rig.engine->process (rig.buffer.getArrayOfWritePointers(), 2, n, midi, transport);
            activeBlocks += oneNote.isActive() ? 1 : 0;
        }
        testing::expectRealtimeClean (guard);
    }
    // The flag goes up before the join, because the editor's loop ends on nothing else.
    done.store (true);
    editor.join();
    EXPECT_GT (activeBlocks, 0);
    EXPECT_FALSE (rig.voices.starts.empty()) << "the phrase played voices";
}
} // namespace tarvelo::dsp
