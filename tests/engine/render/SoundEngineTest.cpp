/*
 * Drives the engine one block at a time with hand-built MIDI and parameter values, then checks its
 * state and what the rig's voices recorded: starts, render passes, seeds and bus counts. Tests
 * that look at a single block first clear those records, so earlier blocks don't count. Parameters
 * set before prepare are in force from the first block, while a voice mode or routing change made
 * afterwards goes through a fade. Sample counts in the checks follow from the rate given to
 * prepare, mostly 48000.
 */
#include "support/SoundEngineFixture.h"
#include "support/MidiTestSupport.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tarvelo::dsp
{
namespace
{
using testing::EngineRig;

juce::MidiBuffer midiOf (std::initializer_list<testing::Msg> messages)
{
    juce::MidiBuffer midi;
    for (const auto& m : messages)
        midi.addEvent (m.bytes.data(), static_cast<int> (m.bytes.size()), m.position);
    return midi;
}

// Looks at the first n samples of two channels. A NaN would not show here, since std::max keeps
// its first argument when the comparison with NaN is false.
float peakOf (const juce::AudioBuffer<float>& b, int n)
{
    float peak = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            peak = std::max (peak, std::fabs (b.getSample (c, i)));
    return peak;
}
} // namespace

TEST (SoundEngine, RefusedRatesAndBlocksLeaveItSilentWithTheMidiDiscarded)
{
    struct Case { double rate; int maxBlock; bool ready; double storedRate; };
    // A rate of 7999 or NaN is replaced by 48000 and the engine still gets ready, whereas 384001
    // is refused. In the rows that end up not ready, storedRate is not compared.
    const Case cases[] { { 7999.0, 512, true, 48000.0 }, { std::nan (""), 512, true, 48000.0 }, { 384000.0, 512, true, 384000.0 },
                         { 384001.0, 512, false, 384001.0 }, { 768001.0, 512, false, 48000.0 }, { 48000.0, 65537, false, 48000.0 } };
    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.prepare (c.rate, c.maxBlock);
        EXPECT_EQ (rig.engine->isReady(), c.ready) << c.rate << " " << c.maxBlock;
        if (c.ready)
            EXPECT_EQ (rig.engine->getSampleRate(), c.storedRate);
        if (! c.ready)
        {
            auto midi = midiOf ({ testing::noteOn (1, 60, 100) });
            EXPECT_EQ (rig.process (midi, 256), 0);
            EXPECT_EQ (peakOf (rig.buffer, 256), 0.0f);
        }
    }
    EngineRig rig;
    rig.prepare (384000.0, 512);
    // 960 samples at 384000 last 2.5 ms, the same time as the 120 samples at 48000 in the mode
    // switch test below.
    EXPECT_EQ (rig.engine->voiceLoop().crossfadeLength(), 960);
}

TEST (SoundEngine, BadBlocksAreSilentAndEmptyTheHostMidi)
{
    EngineRig rig;
    rig.prepare (48000.0, 512);
    for (int n : { 0, -1, 65537 })
    {
        auto midi = midiOf ({ testing::noteOn (1, 60, 100) });
        // The buffer is as long as the largest n tried, so the length passed to process stays
        // within its storage.
        rig.buffer.setSize (2, 65537, false, false, true);
        rig.engine->process (rig.buffer.getArrayOfWritePointers(), 2, n, midi, {});
        EXPECT_TRUE (midi.isEmpty()) << n;
    }
    // Here the length is valid and the single channel is what gets the block refused. The last
    // check covers all four calls: none of their notes started a voice.
    auto midi = midiOf ({ testing::noteOn (1, 60, 100) });
    rig.engine->process (rig.buffer.getArrayOfWritePointers(), 1, 256, midi, {});
    EXPECT_TRUE (midi.isEmpty());
    EXPECT_TRUE (rig.voices.starts.empty());
}

TEST (SoundEngine, HostMidiIsAlwaysEmptyAfterABlock)
{
    EngineRig rig;
    rig.prepare (48000.0, 512);
    // The events are added at positions 3, 200 and 5; MidiBuffer sorts them by time on insertion.
    auto midi = midiOf ({ testing::noteOn (1, 60, 100, 3), testing::noteOff (1, 60, 200), testing::controller (1, 1, 90, 5) });
    EXPECT_EQ (rig.process (midi, 512), 0);
}

TEST (SoundEngine, ResetRequestRestoresTheModWheelAtTheNextBlock)
{
    EngineRig rig;
    rig.prepare (48000.0, 512);
    auto wheel = midiOf ({ testing::controller (1, 1, 100) });
    rig.process (wheel, 256);
    EXPECT_NEAR (rig.engine->engineMidi().controllers().modWheel, 100.0f / 127.0f, 1e-6f);

    // The request carries the wheel position as a 7-bit value. Taking it puts -1 back, which
    // stands for no request, so it acts once. The block has no MIDI, so the wheel can have moved
    // through the request alone.
    rig.resetRequest.store (64);
    juce::MidiBuffer none;
    rig.process (none, 256);
    EXPECT_FLOAT_EQ (rig.engine->engineMidi().controllers().modWheel, 64.0f / 127.0f);
    EXPECT_EQ (rig.resetRequest.load(), -1);
}

TEST (SoundEngine, PrepareDropsAPendingResetButKeepsTheStoredModWheel)
{
    EngineRig rig;
    rig.storedModWheel.store (32.0f / 127.0f);
    rig.resetRequest.store (32);
    rig.prepare (48000.0, 512);
    // No block has run yet, so both results checked here are the work of prepare.
    EXPECT_EQ (rig.resetRequest.load(), -1);
    EXPECT_FLOAT_EQ (rig.engine->engineMidi().controllers().modWheel, 32.0f / 127.0f);
}

TEST (SoundEngine, VoiceSeedsDeriveFromTheEngineSeedBySplitMix)
{
    constexpr std::uint64_t kSeed = 0x4D31414E414C4F47ull;
    // SplitMix64 of state kSeed + 0, computed step by step.
    std::uint64_t z = kSeed + 0x9E3779B97F4A7C15ull;
    // The products overflow on purpose: unsigned 64-bit arithmetic wraps modulo 2^64, and the
    // mixing depends on it.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    EXPECT_EQ (voiceSeed (kSeed, 0), z ^ (z >> 31));

    EngineRig rig;
    rig.prepare (48000.0, 512);
    rig.engine->resetEngine (0, 0.0f);
    EXPECT_EQ (rig.engine->engineSeed(), kSeed);
    for (int v = 0; v < 8; ++v)
    {
        // Prepare and reset hand a voice the same seed, so a reset voice starts from the seed it
        // was prepared with.
        EXPECT_EQ (rig.voices.preparedSeeds[static_cast<std::size_t> (v)], voiceSeed (kSeed, v));
        EXPECT_EQ (rig.voices.resetSeeds[static_cast<std::size_t> (v)], voiceSeed (kSeed, v));
    }
    EXPECT_NE (voiceSeed (kSeed, 1), voiceSeed (kSeed, 0));
}

TEST (SoundEngine, NoteStartsAtItsExactSampleOffset)
{
    EngineRig rig;
    rig.prepare (48000.0, 512);
    rig.voices.renders.clear();
    auto midi = midiOf ({ testing::noteOn (1, 60, 100, 100) });
    rig.process (midi, 512);
    // The note at sample 100 splits the 512-sample block into a pass of 100 with nothing sounding
    // and a pass of 412 with one voice. afterRenders of 1 places the start between them.
    ASSERT_EQ (rig.voices.renders.size(), 2u);
    EXPECT_EQ (rig.voices.renders[0].samples, 100);
    EXPECT_EQ (rig.voices.renders[0].sounding, 0);
    EXPECT_EQ (rig.voices.renders[1].samples, 412);
    EXPECT_EQ (rig.voices.renders[1].sounding, 1);
    ASSERT_EQ (rig.voices.starts.size(), 1u);
    EXPECT_EQ (rig.voices.starts[0].afterRenders, 1u);
    EXPECT_EQ (rig.voices.starts[0].note, 60);
}

TEST (SoundEngine, EventsBeyondTheBlockAreHandledAtItsEnd)
{
    EngineRig rig;
    rig.prepare (48000.0, 512);
    auto on = midiOf ({ testing::noteOn (1, 60, 100, 0) });
    rig.process (on, 256);
    ASSERT_TRUE (rig.voices.sounding[0]);
    rig.voices.renders.clear();
    // Controller 120 is All Sound Off, placed at the largest int. The voice still renders all 256
    // samples before it is cut, so the position is held to the block's end rather than dropped.
    auto off = midiOf ({ testing::controller (1, 120, 0, 2147483647) });
    rig.process (off, 256);
    EXPECT_FALSE (rig.engine->voiceLoop().isActive (0));
    ASSERT_FALSE (rig.voices.renders.empty());
    EXPECT_EQ (rig.voices.renders[0].samples, 256);
}

TEST (SoundEngine, OneRenderPassPerBlockWhenNothingMoves)
{
    EngineRig rig;
    rig.prepare (48000.0, 512);
    // The notes start in a block of their own, so the block measured next has no event to split
    // it.
    auto on = midiOf ({ testing::noteOn (1, 60, 100, 0), testing::noteOn (1, 64, 100, 0) });
    rig.process (on, 512);
    rig.voices.renders.clear();
    juce::MidiBuffer none;
    rig.process (none, 512);
    ASSERT_EQ (rig.voices.renders.size(), 1u);
    EXPECT_EQ (rig.voices.renders[0].samples, 512);
    EXPECT_EQ (rig.voices.renders[0].sounding, 2);
}

TEST (SoundEngine, PolyToMonoSwitchFadesOutAndCarriesOnlyKeysPressedDuringTheFade)
{
    EngineRig rig;
    rig.prepare (48000.0, 512);
    auto chord = midiOf ({ testing::noteOn (1, 60, 100), testing::noteOn (1, 64, 100), testing::noteOn (1, 67, 100) });
    rig.process (chord, 256);
    const auto& loop = rig.engine->voiceLoop();
    // 120 samples at 48000 are 2.5 ms. Entry i stands for the point (i + 1) / 120 of the fade, so
    // entry 59 is exactly halfway and entry 119 is the end.
    ASSERT_EQ (loop.crossfadeLength(), 120);
    EXPECT_FLOAT_EQ (loop.fadeOutCurve()[119], 0.0f);
    EXPECT_FLOAT_EQ (loop.fadeInCurve()[119], 1.0f);
    EXPECT_NEAR (loop.fadeOutCurve()[59], 0.5f, 1e-6f); // cos^2 of pi/4

    rig.set ("voice.mode", 0.0f);
    rig.voices.starts.clear();
    // Sample 10 falls inside the 120-sample fade-out, which is what lets this key carry over. Even
    // run one after the other, the two curves end by sample 240, so the switch is over within this
    // 256-sample block.
    auto pressed = midiOf ({ testing::noteOn (1, 72, 100, 10) });
    rig.process (pressed, 256);
    EXPECT_EQ (loop.currentMode(), VoiceMode::mono);
    EXPECT_EQ (loop.switchState(), 0);
    ASSERT_EQ (rig.voices.starts.size(), 1u);
    EXPECT_EQ (rig.voices.starts[0].voice, 0);
    EXPECT_EQ (rig.voices.starts[0].note, 72); // the chord held before the switch is not carried
    for (int v = 1; v < 8; ++v)
        EXPECT_FALSE (loop.isActive (v));
}

TEST (SoundEngine, ModeToggledBackDuringASwitchStartsAnotherAfterIt)
{
    EngineRig rig;
    rig.prepare (48000.0, 512);
    juce::MidiBuffer none;
    rig.set ("voice.mode", 0.0f);
    // Sixteen samples are far fewer than the 120 of one fade, so the switch is still running when
    // the mode is set back.
    rig.process (none, 16); // switch begins
    EXPECT_EQ (rig.engine->voiceLoop().switchState(), 1);
    rig.set ("voice.mode", 1.0f);
    rig.process (none, 16);
    // With the two blocks above this makes 34 * 16 = 544 samples, enough for two switches of 240
    // samples each.
    for (int i = 0; i < 32; ++i)
        rig.process (none, 16);
    EXPECT_EQ (rig.engine->voiceLoop().currentMode(), VoiceMode::poly);
    EXPECT_EQ (rig.engine->voiceLoop().switchState(), 0);
}

TEST (SoundEngine, DenseRandomMidiAndAutomationAllocateNothingAndStayBounded)
{
    EngineRig rig;
    rig.prepare (48000.0, 256);
    std::mt19937 random (7);
    std::uniform_int_distribution<int> note (24, 108), position (0, 255), parameter (0, state::kNumParameters - 1);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    rig.voices.renders.clear();
    rig.voices.starts.clear();
    // Ten seconds of audio: 480000 / 256 = 1875 blocks.
    const int blocks = 48000 * 10 / 256;
    bool finite = true;
    float peak = 0.0f;
    // Counting starts here, after the rig is prepared and the MIDI buffer has reserved its space,
    // so that setup is not counted.
    test::RealtimeGuard guard;
    for (int b = 0; b < blocks; ++b)
    {
        midi.clear();
        for (int e = 0; e < 24; ++e)
        {
            const auto n = static_cast<std::uint8_t> (note (random));
            // One event in three is a release of a random key, which need not be held, so presses
            // outnumber releases and voices run short.
            const std::uint8_t bytes[3] { static_cast<std::uint8_t> ((e % 3 == 0) ? 0x80 : 0x90), n, 100 };
            midi.addEvent (bytes, 3, position (random));
        }
        for (int k = 0; k < 4; ++k)
        {
            const auto i = static_cast<std::size_t> (parameter (random));
            const float lo = state::kParameterMinima[i], hi = state::kParameterMaxima[i];
            // The value stays between the parameter's own minimum and maximum; the test covers
            // fast moves, not values out of range.
            rig.values[i].store (lo + (hi - lo) * unit (random));
        }
        rig.engine->process (rig.buffer.getArrayOfWritePointers(), 2, 256, midi, {});
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
            {
                const float s = rig.buffer.getSample (c, i);
                // Tracked apart from the peak, because std::max would pass over a NaN and leave
                // the peak looking normal.
                finite = finite && std::isfinite (s);
                peak = std::max (peak, std::fabs (s));
            }
    }
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().frees, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
    EXPECT_TRUE (finite);
    EXPECT_LE (peak, 0.98f);
}
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
TEST (SoundEngine, MonoModePlaysVoiceZeroWithLegatoChanges)
{
    EngineRig rig;
    // Set before prepare, so the engine starts in mono with no switch to fade through.
    rig.set ("voice.mode", 0.0f);
    rig.prepare (48000.0, 512);
    ASSERT_EQ (rig.engine->voiceLoop().currentMode(), VoiceMode::mono);
    juce::MidiBuffer midi;
    const auto add = [&midi] (const testing::Msg& m) { midi.addEvent (m.bytes.data(), static_cast<int> (m.bytes.size()), m.position); };
    add (testing::noteOn (1, 60, 100, 0));
    add (testing::noteOn (1, 64, 100, 50));
    // Key 60 is still held when 64 is released, so the voice goes back to it: three starts on
    // voice 0, playing 60, 64 and 60.
    add (testing::noteOff (1, 64, 100));
    rig.process (midi, 256);
    ASSERT_EQ (rig.voices.starts.size(), 3u);
    const int expected[] { 60, 64, 60 };
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (rig.voices.starts[i].voice, 0);
        EXPECT_EQ (rig.voices.starts[i].note, expected[i]);
    }
    // The note at sample 0 causes no empty pass; the first one runs up to the second note at
    // sample 50.
    EXPECT_EQ (rig.voices.renders[0].samples, 50);
    for (int v = 1; v < 8; ++v)
        EXPECT_FALSE (rig.engine->voiceLoop().isActive (v));
}

TEST (SoundEngine, PolyGlideStartsANewChordFromThePreviousOne)
{
    EngineRig rig;
    rig.set ("voice.poly.glide", 1.0f);
    rig.prepare (48000.0, 512);
    juce::MidiBuffer chord;
    for (int note : { 60, 64, 67 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    rig.process (chord, 512);
    juce::MidiBuffer none;
    // 30 ms are 1440 samples at 48000. The chord's own block and these four put the next chord at
    // sample 2560, about 53 ms on.
    for (int b = 0; b < 4; ++b) // past the 30 ms chord window
        rig.process (none, 512);
    juce::MidiBuffer next;
    for (int note : { 62, 65, 69 })
        next.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    rig.process (next, 512);
    const double c4 = 440.0 * std::pow (2.0, -9.0 / 12.0);
    // The first chord is still held on voices 0 to 2, so the first new note gets voice 3. It
    // starts at about 261.63 Hz, the pitch of note 60.
    EXPECT_DOUBLE_EQ (rig.voices.glideStarts[3][0], c4); // D glides from C on the next free voice
}
} // namespace tarvelo::dsp

namespace tarvelo::dsp
{
TEST (SoundEngine, ARoutingChangeReachesTheVoicesAtTheBlockAfterTheFadeOut)
{
    EngineRig rig;
    rig.prepare (48000.0, 512);
    auto on = midiOf ({ testing::noteOn (1, 60, 100) });
    rig.process (on, 512);
    EXPECT_EQ (rig.voices.busCount, 1u);

    rig.set ("osc2.fx.reverb", 0.0f);
    juce::MidiBuffer none;
    // The fade ends well inside this 512-sample block, yet the voices keep their single bus to its
    // end, because the new routing is taken at a block's start.
    rig.process (none, 512); // fades out over 240 samples
    EXPECT_EQ (rig.engine->fxRouting().fadeState(), FxRouting::FadeState::fadingOut);
    EXPECT_EQ (rig.voices.busCount, 1u);
    rig.voices.renders.clear();
    rig.process (none, 512);
    EXPECT_EQ (rig.voices.busCount, 2u);
    ASSERT_FALSE (rig.voices.renders.empty());
    EXPECT_EQ (rig.voices.renders[0].busCount, 2);
    // 31 & ~2 is 29: of the five low bits, the second bus loses bit 1 and keeps the other four.
    EXPECT_EQ (rig.engine->fxRouting().routing().busMasks[1], 31 & ~2);
}
} // namespace tarvelo::dsp
