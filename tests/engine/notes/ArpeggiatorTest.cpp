/*
 * Drives the arpeggiator block by block with MIDI buffers and checks what it plays and when.
 * Settings reach it as one packed word, and the fixture turns block-relative output into absolute
 * sample times, so a pattern can be followed across block borders. The tests cover step timing,
 * note order, latch and pedal, the handover of sounding keys when it is switched on or off, and
 * the messages that clear its state. Further tests check that processing stays free of allocations
 * and locks, and that the settings word keeps its fields.
 */
#include "engine/notes/Arpeggiator.h"

#include "support/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
using namespace testing;

constexpr int kBlock = 512;
constexpr int C4 = 60, E4 = 64, G4 = 67;

struct Timed
{
    // Samples since the test's clock was last set to 0, unlike msg.position, which counts from the
    // start of its block.
    long long time;
    Msg msg;
};

class ArpeggiatorTest : public ::testing::Test
{
protected:
    // Also called directly by tests that loop over cases, to prepare the same arpeggiator again
    // before the next case.
    void SetUp() override { ASSERT_TRUE (arp->prepare (48000.0)); }

    // Replaces the whole word, so arguments left out go back to latch off and enabled on.
    void configure (int mode, int rate, int octaves, bool latch = false, bool enabled = true)
    {
        ArpSettings s;
        s.enabled = enabled;
        s.latch = latch;
        s.mode = mode;
        s.rate = rate;
        s.octaves = octaves;
        arp->setSettingsWord (s.encode());
    }

    // One block: input messages at block-relative positions; output with absolute times.
    std::vector<Timed> block (const std::vector<Msg>& in, int n = kBlock)
    {
        auto midi = makeBuffer (in, 4096);
        arp->processArpeggiator (midi, n, bpm, oneNote, synced, freeRateHz);
        std::vector<Timed> out;
        for (const auto& m : readBuffer (midi))
            out.push_back ({ clock + m.position, m });
        // Advances only after the output is read, since the events above need the start time of
        // this block.
        clock += n;
        return out;
    }

    // The input goes into the first block alone; the later blocks are empty and let the pattern
    // run on.
    std::vector<Timed> blocks (int count, const std::vector<Msg>& firstBlock = {})
    {
        auto out = block (firstBlock);
        for (int i = 1; i < count; ++i)
            for (auto& t : block ({}))
                out.push_back (t);
        return out;
    }

    static std::vector<Timed> only (const std::vector<Timed>& events, bool noteOns)
    {
        std::vector<Timed> out;
        for (const auto& t : events)
            if (noteOns ? t.msg.isNoteOn() : t.msg.isNoteOff())
                out.push_back (t);
        return out;
    }

    // Returns fewer notes than asked if the pattern played fewer, so a comparison with a full list
    // then fails instead of reading past the end.
    static std::vector<int> notesPlayed (const std::vector<Timed>& events, size_t count)
    {
        std::vector<int> notes;
        for (const auto& t : only (events, true))
            if (notes.size() < count)
                notes.push_back (t.msg.bytes[1]);
        return notes;
    }

    std::unique_ptr<Arpeggiator> arp = std::make_unique<Arpeggiator>();
    long long clock = 0;
    double bpm = 120.0;
    bool oneNote = false;
    bool synced = true;
    float freeRateHz = 8.0f;
};

TEST_F (ArpeggiatorTest, UpModePlaysSixteenthsWithHalfGateAt120Bpm)
{
    configure (0, 2, 1);
    const auto out = blocks (60, { noteOn (1, C4, 100), noteOn (1, E4, 90), noteOn (1, G4, 80) });
    const auto ons = only (out, true);
    const auto offs = only (out, false);
    ASSERT_GE (ons.size(), 5u);
    const int expected[] = { C4, E4, G4, C4, E4 };
    for (size_t i = 0; i < 5; ++i)
    {
        // At 120 BPM and 48 kHz a quarter note is 24000 samples, so a sixteenth is 6000 and its
        // half gate ends 3000 later.
        EXPECT_EQ (ons[i].time, static_cast<long long> (i) * 6000) << i;
        EXPECT_EQ (ons[i].msg.bytes[1], expected[i]) << i;
        EXPECT_EQ (offs[i].time, ons[i].time + 3000) << i;
        EXPECT_EQ (offs[i].msg.bytes[1], expected[i]) << i;
    }
    // A step keeps the velocity of its own key: E4 was pressed with 90.
    EXPECT_EQ (ons[1].msg.bytes[2], 90);
}

TEST_F (ArpeggiatorTest, StepLengthFollowsTheRateIndex)
{
    // Rates 0 to 3 halve a quarter note step by step; rates 4 to 7 are two thirds of those
    // lengths, for instance 24000 x 2 / 3 = 16000.
    const long long stepSamples[] = { 24000, 12000, 6000, 3000, 16000, 8000, 4000, 2000 };
    for (int rate = 0; rate < 8; ++rate)
    {
        SetUp();
        clock = 0;
        configure (0, rate, 1);
        // 100 blocks are 51200 samples, enough for a second step even at 24000.
        const auto out = blocks (100, { noteOn (1, C4, 100) });
        const auto ons = only (out, true);
        const auto offs = only (out, false);
        ASSERT_GE (ons.size(), 2u) << rate;
        EXPECT_EQ (ons[1].time - ons[0].time, stepSamples[rate]) << rate;
        EXPECT_EQ (offs[0].time - ons[0].time, stepSamples[rate] / 2) << rate;
    }
}

TEST_F (ArpeggiatorTest, TripletStepsDoNotDriftOverTenMinutes)
{
    configure (0, 5, 1); // a third of a quarter note: 8000 samples at 120 BPM
    block ({ noteOn (1, C4, 100) }, 4096);
    // The step at 0 falls into the block above, so the loop starts by waiting for the second one.
    long long expected = 8000;
    const long long end = 48000LL * 600;
    int steps = 1;
    while (clock < end)
        for (const auto& t : block ({}, 4096))
            if (t.msg.isNoteOn())
            {
                // A step exactly on a sample (or a block end) may round to a neighbour; no more.
                ASSERT_LE (std::llabs (t.time - expected), 1) << "step " << steps;
                // Moves along the ideal grid, not from the measured time, so small errors that add
                // up would soon exceed the one-sample tolerance.
                expected += 8000;
                ++steps;
            }
    // Ten minutes are 28800000 samples, or 3600 steps of 8000.
    EXPECT_GE (steps, 3600);
}

TEST_F (ArpeggiatorTest, FreeRateIsClampedAndNaNPlaysAtEightHertz)
{
    struct Case
    {
        float rateHz;
        long long stepSamples;
    };
    // 0 Hz is raised to 0.1 Hz (480000 samples) and 100 Hz lowered to 40 Hz (1200 samples); NaN
    // gives the 8 Hz step of 6000, and 4 Hz passes unchanged.
    const Case cases[] = { { 0.0f, 480000 }, { std::numeric_limits<float>::quiet_NaN(), 6000 }, { 100.0f, 1200 }, { 4.0f, 12000 } };
    synced = false;
    for (const auto& c : cases)
    {
        SetUp();
        clock = 0;
        freeRateHz = c.rateHz;
        configure (0, 2, 1);
        // The block count grows with the step: 480000 / 512 + 3 gives 940 blocks, or 481280
        // samples, just past the second note.
        const auto out = blocks (static_cast<int> (c.stepSamples / kBlock) + 3, { noteOn (1, C4, 100) });
        const auto ons = only (out, true);
        ASSERT_GE (ons.size(), 2u) << c.rateHz;
        EXPECT_EQ (ons[1].time - ons[0].time, c.stepSamples) << c.rateHz;
    }
}

struct OrderCase
{
    int mode;
    int octaves;
    std::vector<int> pressed;
    std::vector<int> expected;
};

TEST_F (ArpeggiatorTest, EachModePlaysItsOrder)
{
    // Mode 2 turns round without repeating its end notes, and a single key simply repeats. With
    // keys an octave apart, C4 + 12 arises twice but plays once. Mode 4 keeps the order of
    // pressing within each octave. Key 120 plus an octave would be 132, above the MIDI limit of
    // 127, so only 120 is played.
    const OrderCase cases[] = {
        { 1, 1, { C4, E4, G4 }, { G4, E4, C4, G4, E4, C4 } },
        { 2, 1, { C4, E4, G4 }, { C4, E4, G4, E4, C4, E4, G4 } },
        { 2, 1, { E4 }, { E4, E4, E4 } },
        { 0, 2, { C4, C4 + 12 }, { C4, C4 + 12, C4 + 24, C4 } },
        { 4, 2, { G4, C4 }, { G4, C4, G4 + 12, C4 + 12, G4 } },
        { 0, 4, { 120 }, { 120, 120 } },
    };
    for (const auto& c : cases)
    {
        // Keys of the case before must not remain held, or they would join this pattern.
        SetUp();
        clock = 0;
        configure (c.mode, 3, c.octaves);
        std::vector<Msg> in;
        // All keys arrive at position 0, so their order in the buffer is the order of pressing,
        // which mode 4 depends on.
        for (size_t i = 0; i < c.pressed.size(); ++i)
            in.push_back (noteOn (1, c.pressed[i], 100));
        EXPECT_EQ (notesPlayed (blocks (60, in), c.expected.size()), c.expected) << "mode " << c.mode;
    }
}

TEST_F (ArpeggiatorTest, RandomModeRepeatsItsSequenceAfterARestart)
{
    configure (3, 3, 1);
    const std::vector<Msg> chord { noteOn (1, 48, 100), noteOn (1, 55, 100), noteOn (1, 62, 100), noteOn (1, 69, 100) };
    const auto first = notesPlayed (blocks (100, chord), 16);
    // Releasing the whole chord ends the pattern, so the next press is a restart and not a
    // continuation.
    block ({ noteOff (1, 48), noteOff (1, 55), noteOff (1, 62), noteOff (1, 69) });
    const auto second = notesPlayed (blocks (100, chord), 16);
    ASSERT_EQ (first.size(), 16u);
    EXPECT_EQ (first, second);
    // Guards against an empty success: a mode stuck on one note would also repeat itself.
    EXPECT_NE (first, std::vector<int> (16, first[0]));
}

TEST_F (ArpeggiatorTest, LatchKeepsThePatternAndTheNextKeyStartsANewChord)
{
    configure (0, 3, 1, true);
    blocks (10, { noteOn (1, C4, 100), noteOn (1, E4, 100) });
    const auto afterRelease = blocks (30, { noteOff (1, C4), noteOff (1, E4) });
    // These blocks span samples 5120 to 20480, with steps at 6000, 9000, 12000, 15000 and 18000.
    EXPECT_EQ (only (afterRelease, true).size(), 5u); // 15360 samples of 3000-sample steps
    // No key is down any more, so G4 replaces the latched C4 and E4 instead of joining them.
    const auto chord = notesPlayed (blocks (30, { noteOn (1, G4, 100) }), 4);
    EXPECT_EQ (chord, (std::vector<int> { G4, G4, G4, G4 }));
}

TEST_F (ArpeggiatorTest, SustainPedalKeepsReleasedKeysAndIsSwallowed)
{
    configure (0, 3, 1);
    auto out = blocks (10, { controller (1, 64, 127), noteOn (1, C4, 100), noteOn (1, E4, 100) });
    const auto sustained = blocks (20, { noteOff (1, C4), noteOff (1, E4) });
    // The order runs on through the release: steps 0 and 3000 played C4 and E4, so the one at 6000
    // is C4 again.
    EXPECT_EQ (notesPlayed (sustained, 4), (std::vector<int> { C4, E4, C4, E4 }));
    out.insert (out.end(), sustained.begin(), sustained.end());
    const auto afterPedal = blocks (20, { controller (1, 64, 0) });
    // With no key down, lifting the pedal drops the kept notes and no further step sounds.
    EXPECT_TRUE (only (afterPedal, true).empty());
    for (const auto& t : out)
        EXPECT_FALSE (t.msg.isController (64));
    for (const auto& t : afterPedal)
        EXPECT_FALSE (t.msg.isController (64));
    EXPECT_FALSE (arp->isPlaying());
}

TEST_F (ArpeggiatorTest, SwitchingOffResoundsHeldKeysAndOnStopsThem)
{
    configure (0, 2, 1, false, false);
    // Leaves three things for the switch to deal with: a pedal that is down, C4 still held, and E4
    // released but sustained by the pedal.
    const auto passed = block ({ controller (2, 64, 100), noteOn (2, C4, 100, 5), noteOn (2, E4, 80, 6), noteOff (2, E4, 7) });
    ASSERT_EQ (passed.size(), 4u); // all pass while off

    configure (0, 2, 1);
    const auto start = block ({});
    // E4 needs no note-off here, as it already had one and ends with the pedal lift.
    ASSERT_EQ (start.size(), 3u);
    EXPECT_TRUE (start[0].msg.isController (64));
    EXPECT_EQ (start[0].msg.bytes[2], 0);
    EXPECT_TRUE (start[1].msg.isNoteOff()); // the directly sounding held key stops
    EXPECT_EQ (start[1].msg.bytes[1], C4);
    EXPECT_TRUE (start[2].msg.isNoteOn()); // the pattern starts at once

    blocks (20);
    configure (0, 2, 1, false, false);
    const auto stop = block ({});
    std::vector<std::vector<std::uint8_t>> bytes;
    // block() has already moved the clock on, so clock - kBlock is the start of this block; later
    // events are left out.
    for (const auto& t : stop)
        if (t.time == clock - kBlock)
            bytes.push_back (t.msg.bytes);
    // Pedal state back, C4 held, E4 only sustained: pressed and released so the pedal keeps it.
    EXPECT_NE (std::find (bytes.begin(), bytes.end(), std::vector<std::uint8_t> { 0xB1, 64, 100 }), bytes.end());
    // Keys come back with the velocity and channel they were pressed with, 100 for C4 and 80 for
    // E4 on channel 2.
    EXPECT_NE (std::find (bytes.begin(), bytes.end(), std::vector<std::uint8_t> { 0x91, C4, 100 }), bytes.end());
    EXPECT_NE (std::find (bytes.begin(), bytes.end(), std::vector<std::uint8_t> { 0x91, E4, 80 }), bytes.end());
    EXPECT_NE (std::find (bytes.begin(), bytes.end(), std::vector<std::uint8_t> { 0x81, E4, 0 }), bytes.end());
}

// Two note-ons on one key may have started two voices, so one note-off would leave the second
// hanging.
TEST_F (ArpeggiatorTest, StartingStopsAKeyPressedTwiceOnBothItsVoices)
{
    configure (0, 2, 1, false, false);
    block ({ noteOn (1, C4, 100), noteOn (1, C4, 90, 1) });
    configure (0, 2, 1);
    const auto start = block ({});
    ASSERT_GE (start.size(), 3u);
    EXPECT_TRUE (start[0].msg.isNoteOff());
    EXPECT_TRUE (start[1].msg.isNoteOff());
    EXPECT_TRUE (start[2].msg.isNoteOn());
}

TEST_F (ArpeggiatorTest, AllNotesOffForgetsOnlyItsOwnChannel)
{
    configure (0, 2, 1, false, false);
    // The all-notes-off goes to channel 2, so the key on channel 1 must stay known; it also leaves
    // the pedal value of channel 2 in place.
    block ({ noteOn (1, C4, 100), controller (2, 64, 127), controller (2, 123, 0, 3) });
    EXPECT_EQ (arp->notes().held (ArpNoteTables::keyIndex (1, C4)).keyCount, 1);
    EXPECT_EQ (arp->notes().pedal (2), 127);

    configure (0, 2, 1);
    const auto start = block ({});
    ASSERT_GE (start.size(), 2u);
    EXPECT_TRUE (start[0].msg.isController (64)); // the pedal the voices still hold is lifted
    EXPECT_EQ (start[0].msg.channel(), 2);
    EXPECT_TRUE (start[1].msg.isNoteOff());      // the key sounding directly stops
    EXPECT_EQ (start[1].msg.bytes[1], C4);

    // All sound off on the key's own channel does forget it, which ends the pattern.
    block ({ controller (1, 120, 0) });
    EXPECT_EQ (arp->notes().held (ArpNoteTables::keyIndex (1, C4)).keyCount, 0);
    EXPECT_FALSE (arp->isPlaying());
}

TEST_F (ArpeggiatorTest, OneNoteActivePassesEveryEventUnchanged)
{
    configure (0, 2, 1);
    oneNote = true;
    // Includes a note-off at 700, past the 512-sample block, to show that even its position stays
    // as it is.
    const std::vector<Msg> in { noteOn (1, C4, 100, 3), controller (1, 64, 127, 4), pitchWheel (1, 100, 9), noteOff (1, C4, 700) };
    const auto out = block (in);
    ASSERT_EQ (out.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i)
    {
        EXPECT_EQ (out[i].msg.bytes, in[i].bytes);
        EXPECT_EQ (out[i].msg.position, in[i].position);
    }
}

TEST_F (ArpeggiatorTest, AllNotesOffStopsThePatternAndForgetsKeys)
{
    configure (0, 3, 1);
    blocks (5, { noteOn (1, C4, 100) });
    const auto out = block ({ controller (1, 123, 0, 10) });
    EXPECT_FALSE (arp->isPlaying());
    EXPECT_EQ (arp->notes().held (ArpNoteTables::keyIndex (1, C4)).keyCount, 0);
    EXPECT_TRUE (only (blocks (20), true).empty());
    // The controller itself is passed on, so the voices behind the arpeggiator receive it too.
    EXPECT_TRUE (std::any_of (out.begin(), out.end(), [] (const Timed& t) { return t.msg.isController (123); }));
}

// When output does not fit, a lost note-off could hang a voice, so the block is replaced by one
// controller 120 for each of the 16 channels.
TEST_F (ArpeggiatorTest, OverflowedOutputBecomesAllSoundOffOnEveryChannel)
{
    configure (0, 3, 1, false, false);
    // Gives the tables a held key on channel 3, to check at the end that an overflow clears them
    // as well.
    block ({ noteOn (3, C4, 100) });
    std::vector<Msg> flood;
    for (int i = 0; i < 15000; ++i)
        flood.push_back (controller (1, 7, i % 128, i / 100));
    auto midi = makeBuffer (flood);
    arp->processArpeggiator (midi, kBlock, bpm, false, true, 8.0f);
    const auto out = readBuffer (midi);
    ASSERT_EQ (out.size(), 16u);
    for (size_t i = 0; i < 16; ++i)
    {
        EXPECT_TRUE (out[i].isController (120));
        EXPECT_EQ (out[i].channel(), static_cast<int> (i + 1));
    }
    EXPECT_EQ (arp->notes().held (ArpNoteTables::keyIndex (3, C4)).keyCount, 0);
}

TEST_F (ArpeggiatorTest, ProcessingNeitherAllocatesNorLocks)
{
    // Latch, four octaves, order of pressing and the shortest step, with 40 keys on three
    // channels, make the pattern large and busy.
    configure (4, 7, 4, true);
    std::vector<Msg> in;
    for (int i = 0; i < 40; ++i)
        in.push_back (noteOn (1 + i % 3, 30 + i, 100, i));
    in.push_back (controller (1, 64, 127, 100));
    in.push_back (noteOff (1, 30, 200));
    auto midi = makeBuffer (in, Arpeggiator::kOutputBytes);
    auto empty = makeBuffer ({}, Arpeggiator::kOutputBytes);
    // Starts only once both buffers are built, as building them may allocate.
    tarvelo::test::RealtimeGuard guard;
    arp->processArpeggiator (midi, kBlock, bpm, false, true, 8.0f);
    // Alternates tempo sync and free rate, so both timing paths run under the guard.
    for (int i = 0; i < 50; ++i)
        arp->processArpeggiator (empty, kBlock, bpm, false, i % 2 == 0, 8.0f);
    expectRealtimeClean (guard);
}

TEST (ArpSettings, WordPacksEveryField)
{
    const ArpSettings defaults = ArpSettings::decode (ArpSettings::kDefaultWord);
    EXPECT_FALSE (defaults.enabled);
    EXPECT_EQ (defaults.mode, 0);
    EXPECT_EQ (defaults.rate, 2);
    EXPECT_EQ (defaults.octaves, 2);
    EXPECT_EQ (ArpSettings {}.encode(), ArpSettings::kDefaultWord);

    for (int mode = 0; mode < 5; ++mode)
        for (int rate = 0; rate < 8; ++rate)
            for (int octaves = 1; octaves <= 4; ++octaves)
            {
                // Enabled follows odd rates and latch follows even modes, so both flags take both
                // values during the loops.
                ArpSettings s { (rate & 1) != 0, mode % 2 == 0, mode, rate, octaves };
                const auto back = ArpSettings::decode (s.encode());
                EXPECT_EQ (back.enabled, s.enabled);
                EXPECT_EQ (back.latch, s.latch);
                EXPECT_EQ (back.mode, mode);
                EXPECT_EQ (back.rate, rate);
                EXPECT_EQ (back.octaves, octaves);
            }
    const ArpSettings asPlayed { true, false, 4, 0, 1 };
    // A fixed word pins the bit layout itself; the round trip above would still pass if encode and
    // decode changed together.
    EXPECT_EQ (asPlayed.encode(), 0x201u);
    EXPECT_EQ (ArpSettings::decode (0x20Cu).mode, 4); // modes 5..7 read as the last mode
}
} // namespace
} // namespace tarvelo::dsp
