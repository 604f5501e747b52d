/*
 * Drives the engine block by block with MIDI and checks the output against an independent reading
 * of the rendered phrase. A Player owns one engine and one buffer that serves as both input and
 * output; tests usually play a short empty block first, so that the messages of switching on are
 * spent before a key is pressed. Helpers turn the output into note-ons, channel sets, held notes
 * or sounding counts, which are compared with times computed from ticks, tempo and sample rate.
 * Layers 0 to 2 of a phrase appear on MIDI channels 1 to 3.
 */
#include "phrases/OneNoteEngine.h"

#include "phrases/PerformanceBag.h"
#include "phrases/PerformanceJson.h"
#include "phrases/PhraseCatalogue.h"
#include "support/MidiTestSupport.h"
#include "support/PerformanceTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
using dsp::testing::controller;
using dsp::testing::Msg;
using dsp::testing::noteOff;
using dsp::testing::noteOn;
using dsp::testing::pitchWheel;

// Four semitones apart, which is the distance the retune tests add to or take from roots and
// pitches.
constexpr int kC4 = 60, kE4 = 64;

// An engine switched on and prepared at the rate, playing MIDI in, MIDI out.
struct Player
{
    explicit Player (double rate = 48000.0, bool defer = false, std::uint64_t seed = 5) : engine (std::make_unique<Engine> (seed))
    {
        // The engine is configured before its first block, so that block is the one that carries
        // the messages of switching on.
        engine->setDeferPitchWheel (defer);
        engine->prepare (rate);
        engine->setEnabled (true);
        midi.ensureSize (Engine::kOutputBytes);
    }

    std::vector<Msg> play (const std::vector<Msg>& in, int numSamples, double bpm = 120.0)
    {
        // Cleared first because the buffer still holds the previous block's output, which would
        // otherwise be played back in as input.
        midi.clear();
        int last = std::numeric_limits<int>::min();
        for (const auto& m : in)
            dsp::appendMidiMessage (midi, m.bytes.data(), static_cast<int> (m.bytes.size()), m.position, last);
        engine->processBlock (midi, numSamples, bpm);
        return dsp::testing::readBuffer (midi);
    }

    [[nodiscard]] const RenderedPhrase& phrase() const { return engine->takenPhrase(); }
    // The root is read out of the performance JSON on each call, so it follows the key held after
    // the latest block. A missing property would read as 0.
    [[nodiscard]] int root() const { return juce::JSON::parse (engine->getPerformanceJson())["root"]; }
    [[nodiscard]] std::vector<dsp::LayerBend> queue() const
    {
        // The entries are copied out, so the result stays usable after later blocks have changed
        // the engine's queue.
        const auto q = engine->pitchWheelQueue();
        return { q.entries, q.entries + q.count };
    }

    std::unique_ptr<Engine> engine;
    juce::MidiBuffer midi;
};

struct NoteAt
{
    int position, channel, note, velocity;
    bool operator== (const NoteAt& o) const
    {
        return position == o.position && channel == o.channel && note == o.note && velocity == o.velocity;
    }
};

std::vector<NoteAt> noteOnsOf (const std::vector<Msg>& out)
{
    std::vector<NoteAt> notes;
    for (const auto& m : out)
        if (m.isNoteOn())
            notes.push_back ({ m.position, m.channel(), m.bytes[1], m.bytes[2] });
    return notes;
}

// The note-ons of the phrase's first pass that start before the end sample, for a key at 0.
std::vector<NoteAt> scheduledNoteOns (const RenderedPhrase& phrase, int root, double ticksPerSample, int endSample)
{
    std::vector<NoteAt> notes;
    for (int e = 0; e < phrase.eventCount; ++e)
    {
        const auto& v = phrase.events[size_t (e)];
        // An event sounds on the first sample at or after its exact time. At 400 BPM and 48 kHz,
        // tick 1 falls at 7.5 and so lands on sample 8. The small subtraction keeps a quotient
        // that should be whole, but comes out a hair above 24000, from being rounded up to 24001.
        const auto position = static_cast<int> (std::ceil (v.tick / ticksPerSample - 1e-8));
        // A negative controller marks a note event, and a value above 0 makes it a note-on with
        // that velocity. Muted layers are left out.
        if (v.controller < 0 && v.value > 0 && ! phrase.mute[size_t (v.layer)] && position < endSample)
            notes.push_back ({ position, v.layer + 1, root + v.note, v.value });
    }
    return notes;
}

// Controller 123 with value 0 is the MIDI all notes off message.
bool isAllNotesOff (const Msg& m) { return m.isController (123) && m.bytes[2] == 0; }

std::set<int> channelsWhere (const std::vector<Msg>& out, const std::function<bool (const Msg&)>& test)
{
    // A set, so several matching messages on one channel count once and its size is the number of
    // distinct channels.
    std::set<int> channels;
    for (const auto& m : out)
        if (test (m))
            channels.insert (m.channel());
    return channels;
}

// A player of the first catalogue phrase from firstIndex on whose rendering satisfies the test.
std::unique_ptr<Player> playerOfPhraseWhere (const std::function<bool (const RenderedPhrase&)>& test, bool defer,
                                             int firstIndex = 0)
{
    Engine probe (5);
    for (int index = firstIndex; index < catalogueSize (kLatestCatalogueVersion); ++index)
    {
        const auto text = test::performanceTextAt (index, { { "enabled", true } });
        // The order of the conditions matters: the phrase is tested only after the text was
        // accepted and a new phrase was taken, so an earlier candidate's phrase is never tested in
        // its place.
        if (! probe.restorePerformance (text) || ! probe.takePublishedPhrase() || ! test (probe.takenPhrase()))
            continue;
        auto player = std::make_unique<Player> (48000.0, defer);
        player->engine->restorePerformance (text);
        // Spends the switch-on messages, so the caller's first block starts clean and phrase() can
        // be read at once.
        player->play ({}, 16);
        return player;
    }
    // Null when no phrase passes the test; callers must check before using the player.
    return nullptr;
}

TEST (OneNotePlayback, SwitchingOnSilencesEveryChannelAndKeysAreSwallowed)
{
    Player p;
    const auto first = p.play ({ controller (5, 7, 90, 3) }, 64);
    EXPECT_EQ (channelsWhere (first, isAllNotesOff).size(), 16u);
    for (const auto& m : first)
        if (isAllNotesOff (m))
            EXPECT_EQ (m.position, 0);
    EXPECT_TRUE (p.engine->isActive());

    // Channel 5 is not a layer channel, so a message there could only be the key leaking through.
    // The phrase begins at the key's own sample, 10, and not at the start of the block.
    const auto played = p.play ({ noteOn (5, kC4, 100, 10) }, 256);
    for (const auto& m : played)
        EXPECT_NE (m.channel(), 5) << "the key itself is swallowed";
    ASSERT_FALSE (noteOnsOf (played).empty());
    EXPECT_EQ (noteOnsOf (played).front().position, 10) << "tick 0 sounds at the key's sample";
}

TEST (OneNotePlayback, EventsSoundAtTheirTicksAndTempoOutsideItsRangeCountsAs120)
{
    struct Case
    {
        double bpm, played;
    };
    // 20 and 400 are still accepted, while 10, 401, 0 and NaN are replaced by 120.
    const Case cases[] = { { 0.0, 120.0 }, { 10.0, 120.0 }, { 401.0, 120.0 }, { std::nan (""), 120.0 },
                           { 20.0, 20.0 }, { 400.0, 400.0 }, { 120.0, 120.0 } };
    for (const auto& c : cases)
    {
        Player p;
        p.play ({}, 16);
        const int n = 96000;
        const auto out = p.play ({ noteOn (1, kC4, 100, 0) }, n, c.bpm);
        EXPECT_EQ (p.engine->getLastTempo(), c.played) << c.bpm;
        // 960 ticks per beat: at 120 BPM this gives 0.04 ticks per sample, so the 96000 samples
        // cover 3840 ticks.
        const double ticksPerSample = c.played * 960.0 / (48000.0 * 60.0);
        const auto expected = scheduledNoteOns (p.phrase(), p.root(), ticksPerSample, n);
        auto sounded = noteOnsOf (out);
        // The expected list covers the first pass only, so notes of a repeat after it are cut off.
        // If too few notes sounded, the list stays shorter and the comparison still fails.
        sounded.resize (std::min (sounded.size(), expected.size()));
        EXPECT_EQ (sounded, expected) << c.bpm;
    }

    // at 120 BPM and 48 kHz a tick lasts 25 samples: tick 960 of a phrase started at 0 sounds at 24000
    EXPECT_DOUBLE_EQ (1.0 / (120.0 * 960.0 / (48000.0 * 60.0)), 25.0);
    // Looks for a phrase with a note-on exactly at tick 960, so the figure of 24000 samples can be
    // checked against real output.
    auto p = playerOfPhraseWhere ([] (const RenderedPhrase& r) {
        for (int e = 0; e < r.eventCount; ++e)
            if (r.events[size_t (e)].tick == 960 && r.events[size_t (e)].controller < 0 && r.events[size_t (e)].value > 0)
                return true;
        return false;
    }, false);
    ASSERT_NE (p, nullptr);
    const auto out = p->play ({ noteOn (1, kC4, 100, 0) }, 30000);
    const auto atBeat = std::count_if (out.begin(), out.end(), [] (const Msg& m) { return m.isNoteOn() && m.position == 24000; });
    EXPECT_GT (atBeat, 0);
}

TEST (OneNotePlayback, ASecondKeyRetunesInPlaceAndReleasingTheLastStops)
{
    Player p;
    p.play ({}, 16);
    // 12000 samples are 480 ticks, so the retune at sample 100 of the next block comes at tick 484
    // of the running phrase.
    p.play ({ noteOn (1, kC4, 100, 0) }, 12000);
    const int c4Root = p.root();
    const auto retune = p.play ({ noteOn (1, kE4, 100, 100) }, 12000);
    EXPECT_EQ (p.root(), c4Root + 4);

    std::vector<Msg> atKey;
    for (const auto& m : retune)
        if (m.position == 100)
            atKey.push_back (m);
    // Each note is coded as channel * 1000 + pitch, with the four semitones taken off the
    // note-ons. Pitch 60 ending and 64 starting on channel 2 both give 2060, so equal sets mean
    // the same notes moved up.
    std::vector<int> offs, ons;
    size_t firstOn = atKey.size(), lastOff = 0, lastAllOff = 0;
    for (size_t i = 0; i < atKey.size(); ++i)
    {
        if (atKey[i].isNoteOff())
            offs.push_back (atKey[i].channel() * 1000 + atKey[i].bytes[1]), lastOff = i;
        if (isAllNotesOff (atKey[i]))
            lastAllOff = i;
        if (atKey[i].isNoteOn())
            ons.push_back (atKey[i].channel() * 1000 + atKey[i].bytes[1] - 4), firstOn = std::min (firstOn, i);
    }
    ASSERT_FALSE (offs.empty()) << "notes were sounding";
    EXPECT_EQ (std::set<int> (offs.begin(), offs.end()), std::set<int> (ons.begin(), ons.end()))
        << "the same slots sound four semitones up";
    // The note-offs and all notes off must come before the first note-on, or a receiver would cut
    // the notes just started at the new root.
    EXPECT_LT (lastOff, firstOn);
    EXPECT_LT (lastAllOff, firstOn);
    EXPECT_EQ (channelsWhere (atKey, isAllNotesOff), (std::set<int> { 1, 2, 3 }));

    // the place is kept: the next events are those of the running phrase, not of tick 0
    const double ticksPerSample = 120.0 * 960.0 / (48000.0 * 60.0);
    // The schedule is computed as if E4 had been held from the start, over both blocks. Events
    // after sample 12100 are then moved back by 12000 to match positions in the second block.
    auto expected = scheduledNoteOns (p.phrase(), c4Root + 4, ticksPerSample, 24000);
    std::vector<NoteAt> later;
    for (const auto& n : expected)
        if (n.position > 12100)
            later.push_back ({ n.position - 12000, n.channel, n.note, n.velocity });
    std::vector<NoteAt> soundedLater;
    for (const auto& n : noteOnsOf (retune))
        if (n.position > 100)
            soundedLater.push_back (n);
    EXPECT_EQ (soundedLater, later);

    p.play ({ noteOff (1, kE4, 0) }, 64);
    EXPECT_EQ (p.root(), c4Root) << "releasing E4 returns to C4";
    const auto stop = p.play ({ noteOff (1, kC4, 5) }, 64);
    EXPECT_EQ (channelsWhere (stop, isAllNotesOff), (std::set<int> { 1, 2, 3 }));
    EXPECT_TRUE (noteOnsOf (stop).empty());
    EXPECT_TRUE (noteOnsOf (p.play ({}, 48000)).empty()) << "the phrase stopped";
}

TEST (OneNotePlayback, APressedTwiceNoteNeedsTwoReleases)
{
    Player p;
    p.play ({}, 16);
    // Both presses are of the same note on the same channel. The first release must leave the
    // phrase running; only the second brings all notes off on the three layer channels.
    p.play ({ noteOn (2, kC4, 100, 0), noteOn (2, kC4, 90, 1) }, 64);
    EXPECT_TRUE (channelsWhere (p.play ({ noteOff (2, kC4, 0) }, 64), isAllNotesOff).empty());
    EXPECT_FALSE (noteOnsOf (p.play ({}, 48000)).empty()) << "still playing";
    EXPECT_EQ (channelsWhere (p.play ({ noteOff (2, kC4, 0) }, 64), isAllNotesOff).size(), 3u);
}

TEST (OneNotePlayback, StoppingUnderThePlayersPedalLiftsAndRestoresIt)
{
    Player p;
    p.play ({}, 16);
    // The pedal arrives on channel 4 and has to be copied to the layer channels, since that is
    // where the phrase's notes sound.
    const auto pedal = p.play ({ controller (4, 64, 100, 0), noteOn (4, kC4, 100, 0) }, 12000);
    EXPECT_EQ (channelsWhere (pedal, [] (const Msg& m) { return m.isController (64) && m.bytes[2] == 100; }),
               (std::set<int> { 1, 2, 3 }));
    const auto stop = p.play ({ noteOff (4, kC4, 7) }, 64);
    for (int channel = 1; channel <= 3; ++channel)
    {
        // The order wanted on each channel is pedal 0, the note-offs, all notes off, then pedal
        // 100. With the pedal still down, a receiver would go on sustaining the ended notes;
        // sending 100 last puts back what the player's foot is doing.
        std::vector<Msg> own;
        for (const auto& m : stop)
            if (m.channel() == channel)
                own.push_back (m);
        // Must stop the test here, because the checks below index from the end and need at least
        // three messages.
        ASSERT_GE (own.size(), 3u) << channel;
        EXPECT_TRUE (own.front().isController (64) && own.front().bytes[2] == 0) << channel;
        EXPECT_TRUE (isAllNotesOff (own[own.size() - 2])) << channel;
        EXPECT_TRUE (own.back().isController (64) && own.back().bytes[2] == 100) << channel;
        for (size_t i = 1; i + 2 < own.size(); ++i)
            EXPECT_TRUE (own[i].isNoteOff()) << channel;
    }
}

// Notes a pedal holds, read from the engine's output on one channel: every note-off while the
// channel's last controller 64 is 64 or more, each note at the velocity it sounded with last; a
// pedal below 64 lets them go.
struct PedalHeldNotes
{
    // Messages must be fed in output order from the start of the phrase, since both the pedal
    // state and the last velocity build up. A new note-on does not remove a held note of the same
    // pitch, so one pitch can be held more than once.
    void take (const Msg& m)
    {
        if (m.channel() != channel)
            return;
        if (m.isController (64))
        {
            pedal = m.bytes[2];
            if (pedal < 64)
                count.fill (0);
        }
        else if (m.isNoteOn())
            velocity[m.bytes[1]] = m.bytes[2];
        else if (m.isNoteOff() && pedal >= 64)
        {
            ++count[m.bytes[1]];
            heldVelocity[m.bytes[1]] = velocity[m.bytes[1]];
        }
    }

    // A pitch counted twice appears twice, and both entries carry the velocity stored at its
    // latest note-off. Two releases of pitch 60, the last one struck at 90, give (60, 90) twice.
    [[nodiscard]] std::multiset<std::pair<int, int>> held() const // note, velocity
    {
        std::multiset<std::pair<int, int>> notes;
        for (int k = 0; k < 128; ++k)
            for (int n = 0; n < count[size_t (k)]; ++n)
                notes.insert ({ k, heldVelocity[size_t (k)] });
        return notes;
    }

    int channel = 1;
    int pedal = 0;
    std::array<int, 128> velocity {}, heldVelocity {}, count {};
};

// A retune under a pedal (the player's, the phrase's own controller 64 of the stored rows
// 2090..2100, or both) sends the pedal again and re-sounds each held note at the new root as a
// note-on and its note-off; once every pedal is up nothing is held.
TEST (OneNotePlayback, ARetuneUnderAPedalResoundsTheHeldNotesAtTheNewRoot)
{
    struct Case
    {
        const char* what;
        int index;         // 2090..2095: the phrase's pedal goes down at tick 110 and up at 15310
        int playerPedal;   // the player's controller 64, 0 none
        int retuneTick;    // where E4 is pressed
        int expectedPedal; // the pedal sent again, 0 none
    };
    const Case cases[] = {
        { "the phrase's pedal, down", 2097, 0, 9000, 127 },
        { "the phrase's pedal, down with the player's", 2094, 100, 9000, 127 },
        { "the player's pedal after the phrase's went up", 2094, 100, 20000, 100 },
        { "every pedal up", 2094, 0, 20000, 0 },
    };
    // At 120 BPM and 48 kHz a tick is 25 samples. A retune at tick 9000 falls on sample 225007: 46
    // blocks of 4800 reach 220800, and a last block of 4207 samples covers the rest.
    constexpr int samplesPerTick = 25, block = 4800, retuneOffset = 7; // between ticks: no phrase event
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Player p;
        ASSERT_TRUE (p.engine->restorePerformance (test::performanceTextAt (c.index, { { "enabled", true } })));
        p.play ({}, 16);
        PedalHeldNotes before;
        // Only the layer of the first event is followed, because PedalHeldNotes reads a single
        // channel.
        before.channel = p.phrase().events[0].layer + 1;
        std::vector<Msg> in;
        if (c.playerPedal > 0)
            in.push_back (controller (1, 64, c.playerPedal, 0));
        in.push_back (noteOn (1, kC4, 100, 0));
        const int retuneSample = c.retuneTick * samplesPerTick + retuneOffset;
        int played = 0;
        // The input is cleared after the first block, so the pedal and the key are sent once and
        // not pressed again in each block.
        for (; played + block <= retuneSample; played += block, in.clear())
            for (const auto& m : p.play (in, block))
                before.take (m);
        for (const auto& m : p.play (in, retuneSample - played))
            before.take (m);
        // Confirms the setup before the retune: notes must be held in the pedal cases and none in
        // the last one, or the comparison below would prove nothing.
        ASSERT_EQ (before.held().empty(), c.expectedPedal == 0) << "notes ended under the pedal";

        // A block of one sample between two ticks contains the retune and no event of the phrase
        // itself.
        const auto retune = p.play ({ noteOn (1, kE4, 100, 0) }, 1);
        std::vector<Msg> after; // the layer channel's messages after the stop's all notes off
        for (const auto& m : retune)
        {
            if (m.channel() != before.channel)
                continue;
            // Starting over at each all notes off drops the note-offs and pedal lift of the stop,
            // leaving what was sent after it.
            if (isAllNotesOff (m))
                after.clear();
            else
                after.push_back (m);
        }
        // the stop puts the player's pedal back down; the retune then sends the pedal in force
        const auto firstNote = std::find_if (after.begin(), after.end(), [] (const Msg& m) { return m.isNoteOn(); });
        // The last controller 64 before the first note wins. If no note follows, firstNote is the
        // end and all remaining messages are looked at.
        int sentPedal = 0;
        for (auto m = after.begin(); m != firstNote; ++m)
            if (m->isController (64))
                sentPedal = m->bytes[2];
        EXPECT_EQ (sentPedal, c.expectedPedal);
        std::multiset<std::pair<int, int>> resounded;
        // A held note shows as a note-on directly followed by its own note-off. A note-on without
        // one belongs to a note still sounding and is not counted. The extra increment steps over
        // the note-off, and the four semitones are removed to compare with the pitches before the
        // retune.
        for (auto m = firstNote; m != after.end() && m + 1 != after.end(); ++m)
            if (m->isNoteOn() && (m + 1)->isNoteOff() && (m + 1)->bytes[1] == m->bytes[1])
                resounded.insert ({ m->bytes[1] - 4, m->bytes[2] }), ++m;
        EXPECT_EQ (resounded, before.held());
    }
}

TEST (OneNotePlayback, SwitchingOffResoundsTheHeldKeys)
{
    Player p;
    p.play ({}, 16);
    // Two keys on different channels are held when the engine goes off. Both come back on their
    // own channel at sample 0 with velocity 100, although 72 was pressed at 80.
    p.play ({ noteOn (3, kC4, 100, 0), noteOn (7, 72, 80, 0) }, 4800);
    p.engine->setEnabled (false);
    const auto out = p.play ({}, 64);
    EXPECT_FALSE (p.engine->isActive());
    const auto ons = noteOnsOf (out);
    EXPECT_EQ (ons, (std::vector<NoteAt> { { 0, 3, kC4, 100 }, { 0, 7, 72, 100 } }));
    EXPECT_EQ (channelsWhere (out, isAllNotesOff), (std::set<int> { 1, 2, 3 })) << "the phrase stopped first";

    const auto after = p.play ({ noteOn (1, 50, 70, 9) }, 64);
    EXPECT_EQ (noteOnsOf (after), (std::vector<NoteAt> { { 9, 1, 50, 70 } })) << "off: MIDI passes unchanged";
}

TEST (OneNotePlayback, PerformanceControllersReachTheLayerChannelsOthersPass)
{
    struct Case
    {
        Msg in;
        bool mirrored;
    };
    // Pitch bend and controllers 1, 11 and 64 go to the layer channels instead of channel 5;
    // controllers 7 and 74 stay where they came in.
    const Case cases[] = { { pitchWheel (5, 12000, 3), true }, { controller (5, 1, 40, 3), true },
                           { controller (5, 11, 90, 3), true }, { controller (5, 64, 127, 3), true },
                           { controller (5, 7, 77, 3), false }, { controller (5, 74, 12, 3), false } };
    for (const auto& c : cases)
    {
        Player p;
        p.play ({}, 16);
        const auto out = p.play ({ c.in }, 16);
        std::set<int> channels;
        // Matching kind, both data bytes and the sample finds copies of the input alone, not other
        // messages the engine may send.
        for (const auto& m : out)
            if (m.kind() == c.in.kind() && m.bytes[1] == c.in.bytes[1] && m.bytes[2] == c.in.bytes[2] && m.position == 3)
                channels.insert (m.channel());
        const std::set<int> expected = c.mirrored ? std::set<int> { 1, 2, 3 } : std::set<int> { 5 };
        EXPECT_EQ (channels, expected) << int (c.in.bytes[1]);
    }
}

TEST (OneNotePlayback, DeferredBendsGoToTheQueue)
{
    // Bends on muted layers do not count, so the chosen phrase has at least one on a layer that is
    // heard.
    const auto hasBend = [] (const RenderedPhrase& r) {
        for (int e = 0; e < r.eventCount; ++e)
            if (r.events[size_t (e)].controller == kPitchWheelController && ! r.mute[size_t (r.events[size_t (e)].layer)])
                return true;
        return false;
    };
    for (const bool defer : { false, true })
    {
        auto p = playerOfPhraseWhere (hasBend, defer, kSecondStoredIndex); // stored phrases carry bends
        ASSERT_NE (p, nullptr);
        // One whole pass in samples, at 25 per tick, so the block includes the bend wherever it
        // lies in the phrase.
        const auto length = p->phrase().lengthTicks * 25;
        const auto out = p->play ({ noteOn (1, kC4, 100, 0) }, length);
        const auto wheels = std::count_if (out.begin(), out.end(), [] (const Msg& m) { return m.kind() == 0xE0; });
        EXPECT_EQ (wheels > 0, ! defer);
        EXPECT_EQ (p->queue().empty(), ! defer);
        for (const auto& bend : p->queue())
            EXPECT_TRUE (bend.channel >= 1 && bend.channel <= 3 && bend.samplePosition < length);
    }

    Player p (48000.0, true);
    p.play ({}, 16);
    EXPECT_TRUE (p.queue().empty());
    // Adopting the sound bank queues one bend per layer channel at sample 0. The value 8192 is the
    // centre of the 14-bit range, so the wheel is reset.
    p.engine->adoptCurrentSoundBank();
    p.play ({}, 16);
    const auto q = p.queue();
    ASSERT_EQ (q.size(), 3u);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE (q[size_t (c)].channel == c + 1 && q[size_t (c)].value == 8192 && q[size_t (c)].samplePosition == 0);
}

TEST (OneNotePlayback, OnlyAChangeOfWhatSoundsRestartsThePhrase)
{
    const auto text = test::editedPerformanceText (test::enginePerformanceText (60), { { "enabled", true } });
    struct Case
    {
        const char* edit;
        juce::var value;
        bool restarts;
    };
    // The sounds edit must leave the running phrase alone, while the mute edit restarts it. All
    // notes off in the block after the edit is the sign of a restart.
    const Case cases[] = { { "sounds", juce::Array<juce::var> { 3, 4, 5 }, false },
                           { "mute", juce::Array<juce::var> { false, true, false }, true } };
    for (const auto& c : cases)
    {
        Player p;
        ASSERT_TRUE (p.engine->restorePerformance (text));
        p.play ({}, 16);
        p.play ({ noteOn (1, kC4, 100, 0) }, 6000);
        ASSERT_TRUE (p.engine->restorePerformanceSnapshot (test::editedPerformanceText (text, { { c.edit, c.value } })));
        const auto out = p.play ({}, 64);
        EXPECT_EQ (! channelsWhere (out, isAllNotesOff).empty(), c.restarts) << c.edit;
        EXPECT_FALSE (noteOnsOf (p.play ({}, 48000)).empty()) << c.edit << ": the held key plays on";
    }
}

TEST (OneNotePlayback, AnOverflowingBlockEndsInAllSoundOff)
{
    for (const bool defer : { false, true })
    {
        Player p (48000.0, defer);
        p.play ({}, 16);
        // The key comes first, so a phrase is running when 8200 further messages overflow the
        // block. The value wraps at 128 to stay a valid data byte.
        std::vector<Msg> flood { noteOn (1, kC4, 100, 0) };
        for (int i = 0; i < 8200; ++i)
            flood.push_back (controller (9, 7, i % 128, 1));
        const auto out = p.play (flood, 64);
        // The whole output is replaced by one controller 120, all sound off, per channel at sample
        // 0. The key was never released, yet the phrase stays silent until a new press.
        ASSERT_EQ (out.size(), 16u) << defer;
        for (const auto& m : out)
            EXPECT_TRUE (m.isController (120) && m.position == 0);
        EXPECT_EQ (channelsWhere (out, [] (const Msg&) { return true; }).size(), 16u);
        EXPECT_EQ (p.queue().size(), defer ? 3u : 0u);
        EXPECT_TRUE (noteOnsOf (p.play ({}, 48000)).empty()) << "stopped until the next press";
        EXPECT_FALSE (noteOnsOf (p.play ({ noteOn (1, kC4, 100, 0) }, 4800)).empty());
    }
}

TEST (OneNotePlayback, AnHourOfSmallBlocksDoesNotDrift)
{
    constexpr double rate = 44100.0, bpm = 127.0;
    constexpr int block = 37;
    // 3600 * 44100 / 37 gives 4290810 whole blocks. Neither the block size nor the tempo divides
    // evenly into ticks, so a rounding error repeated in each block would add up.
    const auto blocks = static_cast<std::int64_t> (3600.0 * rate / block);
    Player p (rate);
    p.play ({}, block, bpm);
    p.play ({ noteOn (1, kC4, 100, 0) }, block, bpm);
    const auto& phrase = p.phrase();
    const int root = p.root();
    juce::MidiBuffer empty;
    // Starts at 2 because two blocks have been played already: an empty one and the one with the
    // key.
    for (std::int64_t b = 2; b < blocks; ++b)
    {
        p.midi.clear();
        p.engine->processBlock (p.midi, block, bpm);
    }
    const double ticksPerSample = bpm * 960.0 / (rate * 60.0);
    int checked = 0;
    for (std::int64_t b = blocks; checked < 50; ++b)
    {
        const auto out = p.play ({}, block, bpm);
        for (const auto& m : out)
        {
            if (! m.isNoteOn())
                continue;
            // the nearest exact time of an event of this layer and pitch
            const double sample = static_cast<double> ((b - 1) * block + m.position);
            const double loop = std::floor (sample * ticksPerSample / phrase.lengthTicks);
            double nearest = 1e30;
            for (int e = 0; e < phrase.eventCount; ++e)
            {
                const auto& v = phrase.events[size_t (e)];
                if (v.controller >= 0 || v.value == 0 || v.layer + 1 != m.channel() || root + v.note != m.bytes[1])
                    continue;
                // The neighbouring passes are tried as well, because rounding to a whole sample
                // can put a note near the loop point into the pass before or after its own.
                for (double l = loop - 1; l <= loop + 1; ++l)
                    nearest = std::min (nearest, std::abs ((l * phrase.lengthTicks + v.tick) / ticksPerSample - sample));
            }
            EXPECT_LE (nearest, 1.0);
            ++checked;
        }
    }
}

// The text of a switched-on performance playing the index at the complexity with its own sounds,
// under the catalogue version that still plays it, with the whole bag of its mood to come.
juce::String cataloguePerformanceText (int index, int complexity)
{
    // Bags are kept between calls by mood and catalogue version, so the scan of the catalogue is
    // done once for each filled bag.
    static std::map<std::pair<int, int>, std::vector<std::int32_t>> bags;
    auto state = std::make_unique<PerformanceState>();
    state->enabled = true;
    state->index = index;
    state->catalogueVersion = isBarredPhrase (index) ? 16 : kLatestCatalogueVersion;
    state->mood = bagMood (index, state->catalogueVersion);
    state->complexity = complexity;
    state->sounds.fill (index);
    auto& bag = bags[{ state->mood, state->catalogueVersion }];
    // Must be read before the loop, which fills this same bag. Testing for emptiness inside the
    // loop would stop it after the first phrase added.
    const bool built = ! bag.empty();
    for (std::int32_t i = 0; ! built && i < catalogueSize (state->catalogueVersion); ++i)
        if (qualifiesForBag (i, state->mood, -1, state->catalogueVersion))
            bag.push_back (i);
    std::copy (bag.begin(), bag.end(), state->bag.begin());
    state->bagCount = static_cast<std::int32_t> (bag.size());
    return writePerformanceJson (*state, kC4);
}

// Per layer and tick of two passes, how many notes of the render sound (a note running past
// the loop's end still sounds in the next pass).
std::array<std::vector<int>, kPhraseLayerCount> heldByTick (const RenderedPhrase& phrase)
{
    const auto span = static_cast<std::size_t> (2 * phrase.lengthTicks);
    std::array<std::vector<int>, kPhraseLayerCount> held;
    for (auto& layer : held)
        layer.assign (span + 1, 0);
    // Marks +1 where a note starts and -1 where it ends; the running sum further down turns the
    // marks into counts. In a phrase of 100 ticks, a note at 90 lasting 20 marks 90 and 110, then
    // 190 and, cut at the span, 200. Tick 105 therefore counts it as still sounding.
    for (int k = 0; k < phrase.noteCount; ++k)
    {
        const auto& n = phrase.notes[size_t (k)];
        for (int pass = 0; pass < 2; ++pass)
        {
            const auto start = std::min (span, size_t (n.start + pass * phrase.lengthTicks));
            // A negative length is treated as zero, so the two marks cancel and the note counts
            // nowhere.
            const auto end = std::min (span, size_t (std::max (n.start + n.length, n.start) + pass * phrase.lengthTicks));
            ++held[size_t (n.layer)][start];
            --held[size_t (n.layer)][end];
        }
    }
    for (auto& layer : held)
        for (size_t t = 1; t < layer.size(); ++t)
            layer[t] += layer[t - 1];
    return held;
}

// What a receiver sounds on the layer channels 1..3: note-ons not yet ended by a note-off of
// their pitch, one off ending one on.
struct SoundingNotes
{
    void take (const Msg& m)
    {
        const auto layer = size_t (m.channel() - 1);
        if (layer >= size_t (kPhraseLayerCount) || (! m.isNoteOn() && ! m.isNoteOff()))
            return;
        auto& count = counts[layer][m.bytes[1]];
        // A note-off without a matching note-on leaves the count at 0. Going below would hide a
        // later note that rings on.
        const int change = m.isNoteOn() ? 1 : (count > 0 ? -1 : 0);
        count += change;
        total[layer] += change;
    }

    std::array<std::array<int, 128>, kPhraseLayerCount> counts {};
    std::array<int, kPhraseLayerCount> total {};
};

// Every phrase of the catalogue at every complexity, held for two passes: every note of the
// scene reaches the render, none shorter than a tick, and at no tick does a layer channel sound
// more notes than the render holds there (a note whose off never comes rings on).
TEST (OneNotePlaybackCatalogue, TwoPassesNeverSoundMoreThanTheRenderHolds)
{
    // 400 * 960 / (12800 * 60) is exactly 0.5 ticks per sample, so events fall on whole samples
    // and no rounding blurs the comparison by tick.
    constexpr double bpm = 400.0, rate = 12800.0; // half a tick per sample, exactly
    constexpr int samplesPerTick = 2, block = 4096;
    Player p (rate);
    std::map<int, int> excess;       // index: the most notes sounding beyond the render
    std::set<int> shortNotes, dropping;
    for (int index = 0; index < kCatalogueIndexCount; ++index)
        for (const int complexity : { 0, 1, 2 })
        {
            ASSERT_TRUE (p.engine->restorePerformance (cataloguePerformanceText (index, complexity))) << index;
            p.play ({}, 16, bpm);
            const auto& phrase = p.phrase();
            // Shows that the empty block took the restored phrase; otherwise the counts below
            // would describe the one before.
            ASSERT_EQ (phrase.phraseIndex, index);
            if (phrase.droppedCount > 0)
                dropping.insert (index);
            for (int k = 0; k < phrase.noteCount; ++k)
                if (phrase.notes[size_t (k)].length < 1)
                    shortNotes.insert (index);
            const auto held = heldByTick (phrase);
            const auto passes = 2 * phrase.lengthTicks;
            SoundingNotes sounding;
            std::vector<Msg> in { noteOn (1, kC4, 100, 0) };
            for (int first = 0; first < passes * samplesPerTick; first += block, in.clear())
            {
                const auto out = p.play (in, block, bpm);
                for (size_t m = 0; m < out.size(); ++m)
                {
                    sounding.take (out[m]);
                    const auto tick = (first + out[m].position) / samplesPerTick;
                    // Counts are compared after the last message of a sample, since a note-on
                    // placed before a note-off there would look like one note too many. Ticks past
                    // the second pass are skipped because held does not cover them.
                    if ((m + 1 < out.size() && out[m + 1].position == out[m].position) || tick >= passes)
                        continue;
                    for (size_t l = 0; l < size_t (kPhraseLayerCount); ++l)
                        if (sounding.total[l] > held[l][size_t (tick)])
                            excess[index] = std::max (excess[index], sounding.total[l] - held[l][size_t (tick)]);
                }
            }
            // Releases the key so the phrase stops before the same player is given the next one.
            p.play ({ noteOff (1, kC4, 0) }, 16, bpm);
        }
    // Findings are gathered by index and reported together, so one run lists all affected phrases
    // with their largest excess.
    EXPECT_TRUE (excess.empty()) << ::testing::PrintToString (excess);
    EXPECT_TRUE (shortNotes.empty()) << ::testing::PrintToString (shortNotes);
    EXPECT_TRUE (dropping.empty()) << ::testing::PrintToString (dropping);
}
} // namespace
} // namespace tarvelo::onenote
