/*
 * Exercises the path from host MIDI and on-screen controls to the engine's own event list and
 * controller state. A block first scans the host buffer for macro controllers, then builds the
 * engine list, which empties the host buffer, and then applies controllers in steps up to a given
 * position. Requests from the screen wait in shared atomics and a key ring until a build takes
 * them. The tests also cover the event cap, lost keyboard events, pitch bend scaling, reset and
 * real-time behaviour.
 */
#include "engine/notes/EngineMidi.h"

#include "support/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
using namespace testing;

class EngineMidiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EngineMidiParameters params;
        for (size_t m = 0; m < 4; ++m)
            params.macroMidiCc[m] = &macroCc[m];
        // The engine gets pointers, so a test can change a range or macro assignment later without
        // setting the parameters again.
        params.pitchBendRangeUp = &rangeUp;
        params.pitchBendRangeDown = &rangeDown;
        engine.setParameters (params);
        ASSERT_TRUE (engine.prepare());
        engine.reset (0.0f);
    }

    std::vector<Msg> build (const std::vector<Msg>& host)
    {
        auto midi = makeBuffer (host);
        // Must run before the build, which leaves the host buffer empty.
        engine.scanMacroControllers (midi);
        engine.buildEngineMidi (midi);
        EXPECT_TRUE (midi.isEmpty());
        return readBuffer (engine.midi());
    }

    // Applies a whole 512-sample block by default, with no layer bends.
    void applyAll (const std::vector<Msg>& host, int upTo = 512)
    {
        build (host);
        engine.beginControllerPass ({});
        engine.applyControllerEvents (upTo);
    }

    // -1 means that no controller is assigned to the macro.
    std::array<std::atomic<float>, 4> macroCc { { { -1.0f }, { -1.0f }, { -1.0f }, { -1.0f } } };
    std::atomic<float> rangeUp { 2.0f };
    std::atomic<float> rangeDown { 2.0f };
    // Declared before the engine, which is constructed from it; members are initialised in order
    // of declaration.
    PerformanceRequests requests;
    EngineMidi engine { requests };
};

TEST_F (EngineMidiTest, HostMidiIsCappedAndChannelsThatLostNoteEndsAreSilenced)
{
    std::vector<Msg> host;
    for (int i = 0; i < 5000; ++i)
        host.push_back (noteOn (1 + i % 2, i % 128, 100, i / 10));
    for (int i = 0; i < 5000; ++i)
        host.push_back (noteOff (1 + i % 2, i % 128, 500));
    host.push_back (noteOn (5, 60, 100, 500)); // a lost note-on marks nothing
    const auto out = build (host);

    // The first 4096 events are all note-ons. The note-offs lost behind them belong to channels 1
    // and 2, so two all-sound-off messages are added beyond the cap; channel 5 lost only a note-on
    // and gets none.
    ASSERT_EQ (out.size(), 4096u + 2u);
    for (size_t i = 0; i < 4096; ++i)
        ASSERT_TRUE (out[i].isNoteOn());
    for (size_t i = 4096; i < out.size(); ++i)
    {
        EXPECT_TRUE (out[i].isController (120));
        // The largest position keeps these messages behind the notes they have to silence.
        EXPECT_EQ (out[i].position, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ (out[i].channel(), static_cast<int> (i - 4096 + 1));
    }
}

TEST_F (EngineMidiTest, OnlyChannelMessagesPassWithTheirOwnLength)
{
    const std::vector<Msg> host { { 0, { 0xC0, 5 } },                  // program change
                                  { 1, { 0xD2, 77 } },                 // channel pressure
                                  { 2, { 0xF0, 0x7E, 0x01, 0xF7 } },   // system exclusive
                                  { 3, { 0xA0, 60 } },                 // too short
                                  noteOn (1, 60, 100, 4) };
    const auto out = build (host);
    ASSERT_EQ (out.size(), 2u);
    // Channel pressure has one data byte and must not be padded to three bytes.
    EXPECT_EQ (out[0].bytes, (std::vector<std::uint8_t> { 0xD2, 77 }));
    EXPECT_TRUE (out[1].isNoteOn());
}

TEST_F (EngineMidiTest, LearningAControllerAlsoDeliversItsValueInTheSameBlock)
{
    requests.midiLearnSlot.store (1);
    // Controller 121 is passed over, 7 is learned from its first message, and the later value 40
    // replaces 99.
    build ({ controller (1, 121, 5), controller (1, 7, 99, 3), controller (1, 7, 40, 8) });
    // Learning ends with the first match, so the slot returns to -1.
    EXPECT_EQ (requests.midiLearnSlot.load(), -1);
    EXPECT_EQ (requests.pendingMacroAssignments[1].load(), 7);
    EXPECT_EQ (requests.pendingMacroValues[1].load(), 40);
    EXPECT_EQ (requests.pendingMacroValues[0].load(), -1);
}

TEST_F (EngineMidiTest, ControllersAbove119AreNeverLearned)
{
    requests.midiLearnSlot.store (0);
    build ({ controller (1, 120, 0), controller (1, 123, 0), controller (2, 127, 3) });
    // The slot stays armed and waits for a controller that can be learned.
    EXPECT_EQ (requests.midiLearnSlot.load(), 0);
    EXPECT_EQ (requests.pendingMacroAssignments[0].load(), PerformanceRequests::kNoLearnedController);
}

TEST_F (EngineMidiTest, MacroControllerComesFromItsParameterUnlessOneIsPending)
{
    macroCc[0] = 20.0f;
    macroCc[2] = std::numeric_limits<float>::quiet_NaN();
    macroCc[3] = 20.0f;
    requests.pendingMacroAssignments[3].store (-1); // removed, not yet applied by the timer
    build ({ controller (4, 20, 64) });
    // Slot 0 takes the value through its parameter, NaN in slot 2 matches nothing, and in slot 3
    // the pending removal outweighs the parameter, which still says 20.
    EXPECT_EQ (requests.pendingMacroValues[0].load(), 64);
    EXPECT_EQ (requests.pendingMacroValues[2].load(), -1);
    EXPECT_EQ (requests.pendingMacroValues[3].load(), -1);
}

TEST_F (EngineMidiTest, OnScreenKeysFollowHostEventsAtPositionZero)
{
    requests.keyboard.pressKey (64, 90);
    requests.keyboard.releaseKey (65);
    requests.allSoundOffRequest.store (1);
    requests.pendingPitchWheel.store (16383);
    requests.pendingModWheel.store (64);
    const auto out = build ({ noteOn (1, 60, 100, 0), noteOn (1, 62, 100, 0), noteOn (1, 67, 100, 10) });

    ASSERT_EQ (out.size(), 8u);
    EXPECT_EQ (out[0].bytes[1], 60);
    EXPECT_EQ (out[1].bytes[1], 62);
    // On-screen events use channel 16, hence the status bytes ending in F.
    EXPECT_EQ (out[2].bytes, (std::vector<std::uint8_t> { 0x9F, 64, 90 }));
    EXPECT_EQ (out[3].bytes, (std::vector<std::uint8_t> { 0x8F, 65, 0 }));
    EXPECT_EQ (out[4].bytes, (std::vector<std::uint8_t> { 0xBF, 120, 0 }));
    // 16383 is 0x3FFF, split into two groups of seven bits, both 0x7F.
    EXPECT_EQ (out[5].bytes, (std::vector<std::uint8_t> { 0xEF, 0x7F, 0x7F }));
    EXPECT_EQ (out[6].bytes, (std::vector<std::uint8_t> { 0xBF, 1, 64 }));
    EXPECT_EQ (out[7].position, 10);
    for (size_t i = 2; i < 7; ++i)
        EXPECT_EQ (out[i].position, 0);
    // Set by the build already; no controller pass has run in this test.
    EXPECT_TRUE (engine.controllers().pitchBendSeen);
    EXPECT_EQ (requests.pendingPitchWheel.load(), -1);
    EXPECT_EQ (requests.allSoundOffRequest.load(), 0);
    EXPECT_TRUE (build ({}).empty()); // requests are consumed once
}

TEST_F (EngineMidiTest, ReleaseIntoAFullRingReleasesEveryOnScreenKey)
{
    requests.keyboard.pressKey (40, 100);
    build ({});
    // The ring holds one entry less than its size, so these presses fill it completely.
    for (int i = 0; i < KeyboardRing::kSize - 1; ++i)
        EXPECT_TRUE (requests.keyboard.pressKey (50 + i, 100));
    EXPECT_FALSE (requests.keyboard.pressKey (127, 100));
    // A refused press only loses a note, but a refused release would leave one sounding, so it
    // makes the next build release all held keys.
    EXPECT_FALSE (requests.keyboard.releaseKey (40)); // dropped: would hang note 40

    const auto out = build ({});
    std::vector<int> released;
    for (const auto& m : out)
        if (m.isNoteOff())
            released.push_back (m.bytes[1]);
    // 63 queued note-ons are followed by 64 note-offs: those 63 keys plus note 40 from the first
    // build.
    ASSERT_EQ (out.size(), 63u + 64u);
    EXPECT_EQ (released.size(), 64u);
    EXPECT_EQ (released.front(), 40);
    for (int note = 0; note < 128; ++note)
        EXPECT_FALSE (engine.isOnScreenKeyHeld (note));
    EXPECT_TRUE (build ({}).empty()); // the flag is cleared
}

struct BendCase
{
    int value14;
    float bend;
    float normalised;
    float semitones; // up range 2, down range 12
};

TEST_F (EngineMidiTest, PitchBendMapsBothHalvesToTheirFullRange)
{
    rangeDown = 12.0f;
    // The halves are scaled separately, as there are 8192 steps below the centre but 8191 above.
    // 0x1000 gives (4096 - 8192) / 8192 = -0.5, which is 0.25 normalised and -0.5 x 12 = -6
    // semitones; 0x3FFF gives 8191 / 8191 = 1.
    const BendCase cases[] = { { 0x0000, -1.0f, 0.0f, -12.0f },
                               { 0x1000, -0.5f, 0.25f, -6.0f },
                               { 0x2000, 0.0f, 0.5f, 0.0f },
                               { 0x3FFF, 1.0f, 1.0f, 2.0f } };
    for (const auto& c : cases)
    {
        applyAll ({ pitchWheel (3, c.value14, 7) });
        EXPECT_FLOAT_EQ (engine.controllers().pitchBend, c.bend) << c.value14;
        EXPECT_FLOAT_EQ (engine.controllers().pitchBendNormalised, c.normalised) << c.value14;
        EXPECT_FLOAT_EQ (engine.controllers().pitchBendSemitones, c.semitones) << c.value14;
        EXPECT_TRUE (engine.controllers().pitchBendSeen);
    }
}

TEST_F (EngineMidiTest, PitchBendRangeFallsBackAndClamps)
{
    applyAll ({ pitchWheel (1, 0x3FFF) });
    rangeUp = std::numeric_limits<float>::quiet_NaN();
    // The bend stays at full up from the wheel event, so the result is the range itself: 2 for
    // NaN, and 24 as the upper limit for 40.
    EXPECT_FLOAT_EQ (engine.updatePitchBend(), 2.0f);
    rangeUp = 40.0f;
    EXPECT_FLOAT_EQ (engine.updatePitchBend(), 24.0f);
}

TEST_F (EngineMidiTest, ControllersApplyOnlyUpToTheGivenPosition)
{
    build ({ controller (2, 1, 127, 100), { 100, { 0xD4, 33 } }, { 200, { 0xA5, 61, 90 } } });
    engine.beginControllerPass ({});
    engine.applyControllerEvents (99);
    EXPECT_FLOAT_EQ (engine.controllers().modWheel, 0.0f);
    // The limit is inclusive: events at exactly 100 apply now, while 99 left them waiting.
    engine.applyControllerEvents (100);
    EXPECT_FLOAT_EQ (engine.controllers().modWheel, 1.0f);
    EXPECT_FLOAT_EQ (engine.controllers().modWheelAtReset, 1.0f);
    // Channel arrays count from 0, so status 0xD4, MIDI channel 5, lands in entry 4.
    EXPECT_EQ (engine.controllers().channelPressure[4], 33);
    EXPECT_EQ (engine.controllers().aftertouchSeen[5], 0);
    engine.applyControllerEvents (512);
    EXPECT_EQ (engine.controllers().aftertouchSeen[5], 1);
    EXPECT_EQ (engine.controllers().polyAftertouch[5][61], 90);
}

TEST_F (EngineMidiTest, LayerBendsApplyPerLayerChannel)
{
    // Channels 1 to 3 map to layers 0 to 2. The bend on channel 5 has no layer, and the one at 300
    // lies beyond the limit of 100, so layer 1 stays at 0.
    const LayerBend bends[] = { { 0, 1, 16383 }, { 10, 3, 0 }, { 20, 5, 0 }, { 300, 2, 16383 } };
    build ({});
    engine.beginControllerPass ({ bends, 4 });
    // Already true when the pass begins, before a bend has been applied.
    EXPECT_TRUE (engine.controllers().pitchBendSeen);
    engine.applyControllerEvents (100);
    EXPECT_FLOAT_EQ (engine.controllers().layerBends[0], 2.0f);
    EXPECT_FLOAT_EQ (engine.controllers().layerBends[1], 0.0f);
    EXPECT_FLOAT_EQ (engine.controllers().layerBends[2], -2.0f);
}

TEST_F (EngineMidiTest, ResetRoundsTheModWheelAndDropsPendingRequests)
{
    requests.keyboard.pressKey (60, 100);
    requests.pendingModWheel.store (5);
    engine.reset (0.5f);
    // 0.5 x 127 = 63.5 is rounded to the controller step 64.
    EXPECT_FLOAT_EQ (engine.controllers().modWheel, 64.0f / 127.0f);
    EXPECT_FLOAT_EQ (engine.controllers().pitchBendNormalised, 0.5f);
    EXPECT_TRUE (build ({}).empty());
}

TEST_F (EngineMidiTest, BlockPathNeitherAllocatesNorLocks)
{
    std::vector<Msg> host;
    // Overfills the 4096-event cap, so the path for lost note-offs also runs under the guard.
    for (int i = 0; i < 4200; ++i)
        host.push_back (i % 3 == 0 ? controller (1 + i % 16, 1 + i % 100, i % 128, i / 10) : noteOff (1 + i % 16, i % 128, i / 10));
    host.push_back (pitchWheel (1, 0x1234, 500));
    auto midi = makeBuffer (host);
    for (int i = 0; i < 20; ++i)
        requests.keyboard.pressKey (60 + i, 100);
    requests.keyboard.releaseKey (60);
    requests.pendingPitchWheel.store (100);
    requests.midiLearnSlot.store (2);
    macroCc[1] = 10.0f;

    tarvelo::test::RealtimeGuard guard;
    engine.scanMacroControllers (midi);
    engine.buildEngineMidi (midi);
    engine.beginControllerPass ({});
    engine.applyControllerEvents (0);
    engine.applyControllerEvents (512);
    expectRealtimeClean (guard);
    // 4096 host events, 20 presses and one release from the screen, one pitch wheel, and 16
    // all-sound-offs, since the 104 events cut from the loop include a note-off on each channel.
    EXPECT_EQ (engine.midi().getNumEvents(), 4096 + 21 + 1 + 16);
}
} // namespace
} // namespace tarvelo::dsp
