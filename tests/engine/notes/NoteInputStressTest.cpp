/*
 * Runs eight seeded random sessions through the note path. Each plays 600 blocks, lifts every key,
 * lets 40 more blocks pass and then checks the slots of both note inputs, the arpeggiator, the
 * voices and the last output block. hostHeld and uiHeld record which keys the player believes are
 * down; the release phase works from them, so a new kind of press or release must keep them up to
 * date. All random choices come from one generator, so an extra draw anywhere changes the rest of
 * the session.
 */
#include "engine/notes/Arpeggiator.h"
#include "engine/notes/EngineMidi.h"
#include "engine/notes/MonoNoteInput.h"
#include "engine/notes/PolyNoteInput.h"
#include "engine/render/EngineVoices.h"
#include "engine/render/VoiceEventLoop.h"
#include "engine/voice/WavetableBank.h"

#include "support/MidiTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
using namespace testing;

constexpr int kBlock = 256;

// The engine's note path from host MIDI and on-screen keys through the note inputs and the
// render loop to the eight voices, driven by a random player that also switches the voice mode.
// Whatever the stream, once every key is up and the releases have run, nothing may still sound.
class NoteInputStress
{
public:
    explicit NoteInputStress (unsigned seed) : random (seed)
    {
        EXPECT_TRUE (midi.prepare());
        EXPECT_TRUE (arp->prepare (48000.0));
        EXPECT_TRUE (poly->prepare (48000.0, kBlock));
        EXPECT_TRUE (mono->prepare (48000.0, kBlock));
        std::array<std::uint64_t, VoiceBank::kNumVoices> seeds {};
        for (int v = 0; v < VoiceBank::kNumVoices; ++v)
            seeds[static_cast<std::size_t> (v)] = voiceSeed (seed, v);
        EXPECT_TRUE (voices->prepare (48000.0, kBlock, seeds, wavetables.get()));
        EXPECT_TRUE (loop->prepare (48000.0, kBlock));
        loop->setVoices (voices.get());
        loop->setPatch (&patch);
        // Even seeds start in poly and odd ones in mono, so seeds 1 to 8 give four sessions of
        // each.
        mode = seed % 2 == 0 ? VoiceMode::poly : VoiceMode::mono;
        loop->resetEngine (seed, mode);
        midi.reset (0.0f);
        for (int channel = 1; channel <= 16; ++channel)
        {
            poly->setChannelRelease (channel, 2000);
            mono->setChannelRelease (channel, 2000);
        }
    }

    void playRandomly (int numBlocks)
    {
        for (int b = 0; b < numBlocks; ++b)
        {
            // Over 600 blocks the odds in this loop give on average 12 arpeggiator changes, 6 mode
            // switches and 3 floods.
            if (chance (0.02))
                changeArpeggiator();
            // The mode is just stored here; runBlock hands it to the loop on every block.
            if (chance (0.01))
                mode = mode == VoiceMode::poly ? VoiceMode::mono : VoiceMode::poly;
            // Positions first, so that the player's order is the order in time.
            std::vector<int> positions (static_cast<size_t> (pick (0, 6)));
            for (auto& p : positions)
                p = pick (0, kBlock - 1);
            std::sort (positions.begin(), positions.end());
            std::vector<Msg> host;
            if (chance (0.005))
                floodPastTheCap (host);
            for (int p : positions)
                host.push_back (randomHostMessage (p));
            playOnScreen();
            runBlock (host);
        }
    }

    // Every key goes up: host note-offs, pedals up, on-screen releases in one burst into a ring
    // that is already full.
    void releaseEverything()
    {
        // Keys already in uiHeld send nothing, so the loop walks up the notes until enough new
        // presses have filled the ring.
        for (int note = 0; note < 128 && ! requests.keyboard.isFull(); ++note)
            pressOnScreen (note);
        std::vector<Msg> host;
        // A key struck three times on the host has a count of 3 and gets three note-offs. The
        // reference runs the count down to 0 in the map itself.
        for (auto& [key, count] : hostHeld)
            for (; count > 0; --count)
                host.push_back (noteOff (key.first, key.second, pick (0, kBlock - 1)));
        // The pedals lift at the last position, and the stable sort keeps them behind note-offs
        // that share it, so a note-off can still meet a pedal that is down.
        for (int channel = 1; channel <= 4; ++channel)
            host.push_back (controller (channel, 64, 0, kBlock - 1));
        std::stable_sort (host.begin(), host.end(), [] (const Msg& a, const Msg& b) { return a.position < b.position; });
        EXPECT_TRUE (requests.keyboard.isFull());
        // Loops over a copy, because releaseOnScreen erases from uiHeld and would invalidate the
        // iterator.
        for (int note : std::set<int> (uiHeld))
            releaseOnScreen (note);
        runBlock (host);
        // 40 blocks of 256 samples are 10240, well past the 2000-sample release set on each
        // channel.
        for (int b = 0; b < 40; ++b)
            runBlock ({});
    }

    void expectSilence() const
    {
        // Both inputs are checked whatever the final mode, so a note left behind by a mode switch
        // shows up.
        for (int v = 0; v < PolyNoteInput::kNumVoices; ++v)
            EXPECT_EQ (poly->slot (v).state, PolySlot::free) << "voice " << v << " channel " << int (poly->slot (v).channel) << " note " << int (poly->slot (v).note);
        EXPECT_EQ (mono->voiceState(), MonoNoteInput::idle);
        EXPECT_FALSE (mono->currentNote().active);
        EXPECT_FALSE (arp->isPlaying());
        for (int v = 0; v < VoiceBank::kNumVoices; ++v)
            EXPECT_TRUE (voices->isFinished (v) && ! loop->isActive (v)) << "voice " << v;
        // runBlock zeroes both buffers before it renders, so anything found here was added in the
        // last block.
        for (int i = 0; i < kBlock; ++i)
            ASSERT_TRUE (left[static_cast<std::size_t> (i)] == 0.0f && right[static_cast<std::size_t> (i)] == 0.0f) << i;
    }

private:
    bool chance (double p) { return std::uniform_real_distribution<double> (0.0, 1.0) (random) < p; }
    int pick (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); }

    Msg randomHostMessage (int position)
    {
        const int channel = pick (1, 4);
        const double roll = std::uniform_real_distribution<double> (0.0, 1.0) (random);
        if (roll < 0.45)
        {
            const int note = pick (48, 72);
            ++hostHeld[{ channel, note }];
            return noteOn (channel, note, pick (1, 127), position);
        }
        // If nothing is held, or every held key misses its 0.3 chance, control falls through and
        // the roll, being below 0.97, becomes a pedal message.
        if (roll < 0.85)
            for (auto& [key, count] : hostHeld)
                if (count > 0 && chance (0.3))
                {
                    --count;
                    return noteOff (key.first, key.second, position);
                }
        if (roll < 0.97)
            return controller (channel, 64, chance (0.5) ? 127 : 0, position);
        // hostHeld keeps its counts, as the player's keys are still down; their note-offs follow
        // later.
        return controller (channel, 123, 0, position);
    }

    // More messages than one block carries: the note-offs behind the cap are lost.
    void floodPastTheCap (std::vector<Msg>& host)
    {
        for (int i = 0; i < EngineMidi::kMaxHostMessages; ++i)
            host.push_back (controller (1, 7, i % 128, 0));
        // Each held key loses one count although its note-off lies behind the cap, so
        // releaseEverything will not send that one again. The engine has to end the note without
        // it.
        for (auto& [key, count] : hostHeld)
            if (count > 0)
            {
                --count;
                host.push_back (noteOff (key.first, key.second, 0));
            }
    }

    void playOnScreen()
    {
        if (chance (0.3))
            pressOnScreen (pick (40, 90));
        if (chance (0.3) && ! uiHeld.empty())
            releaseOnScreen (*std::next (uiHeld.begin(), pick (0, static_cast<int> (uiHeld.size()) - 1)));
        if (chance (0.01)) // the audio thread stalls while keys are played
            for (int i = 0; i < 70; ++i)
                chance (0.5) ? pressOnScreen (pick (40, 90)) : (uiHeld.empty() ? void() : releaseOnScreen (*uiHeld.begin()));
    }

    void pressOnScreen (int note)
    {
        // insert reports false for a key that is already down, so on-screen presses do not stack
        // as host notes do.
        if (uiHeld.insert (note).second)
            requests.keyboard.pressKey (note, 100);
    }

    void releaseOnScreen (int note)
    {
        // note has to stay a by-value parameter: playOnScreen passes an element of uiHeld, which
        // this erase destroys.
        uiHeld.erase (note);
        requests.keyboard.releaseKey (note);
    }

    void changeArpeggiator()
    {
        ArpSettings s;
        s.enabled = chance (0.5);
        s.mode = pick (0, 4);
        s.rate = pick (0, 7);
        s.octaves = pick (1, 4);
        arp->setSettingsWord (s.encode());
    }

    void runBlock (const std::vector<Msg>& host)
    {
        auto hostMidi = makeBuffer (host, 65536);
        midi.scanMacroControllers (hostMidi);
        midi.buildEngineMidi (hostMidi);
        // Works on the same buffer that render reads below, so it has to come after
        // buildEngineMidi and before render.
        arp->processArpeggiator (midi.midi(), kBlock, 140.0, false, true, 8.0f);
        const juce::ScopedNoDenormals noDenormals;
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        loop->beginBlock (false);
        loop->updateVoicesAtControlPoint (0);
        loop->requestMode (mode);
        VoiceBuses buses;
        buses.left[0] = left.data();
        buses.right[0] = right.data();
        loop->render (midi.midi(), buses, kBlock);
    }

    std::mt19937 random;
    PerformanceRequests requests;
    EngineMidi midi { requests };
    std::unique_ptr<Arpeggiator> arp = std::make_unique<Arpeggiator>();
    std::unique_ptr<PolyNoteInput> poly = std::make_unique<PolyNoteInput>();
    std::unique_ptr<MonoNoteInput> mono = std::make_unique<MonoNoteInput>();
    std::shared_ptr<const WavetableBank> wavetables = builtInWavetableBank();
    std::unique_ptr<EngineVoices> voices = std::make_unique<EngineVoices>();
    // Built from *poly and *mono, so it must stay declared below them: members are initialised in
    // declaration order.
    std::unique_ptr<VoiceEventLoop> loop = std::make_unique<VoiceEventLoop> (*poly, *mono);
    VoicePatch patch;
    VoiceMode mode = VoiceMode::poly;
    std::vector<float> left = std::vector<float> (kBlock), right = std::vector<float> (kBlock);
    std::map<std::pair<int, int>, int> hostHeld;
    std::set<int> uiHeld;
};

TEST (NoteInputStress, NoVoiceSoundsOnceEveryKeyIsUpAndReleasesHaveRun)
{
    for (unsigned seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE (seed);
        NoteInputStress stress (seed);
        stress.playRandomly (600);
        stress.releaseEverything();
        stress.expectSilence();
    }
}
} // namespace
} // namespace tarvelo::dsp
