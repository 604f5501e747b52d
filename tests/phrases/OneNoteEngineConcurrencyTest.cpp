/*
 * Checks that phrases passed from an editing thread to a taking thread arrive whole, and that a
 * restore completes on a small stack. The first test hashes the phrases it takes and, once both
 * threads are joined, looks each hash up among fresh renders of JSON snapshots recorded at the
 * start and after each edit; a torn copy would match none of them. The second test restores, edits
 * and rolls on a thread with a limited stack, then takes the result on the main thread.
 */
#include "phrases/OneNoteEngine.h"
#include "phrases/PerformanceJson.h"
#include "phrases/PhraseRendering.h"
#include "support/PerformanceTexts.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
// 64-bit FNV-1a over the bytes of the values added. The order of the calls matters, so both sides
// of a comparison must go through hashOf.
class PhraseHash
{
public:
    template <typename T>
    void add (const T& value) noexcept
    {
        // The raw bytes are hashed, so a type with padding could give different hashes for equal
        // values.
        unsigned char bytes[sizeof (T)];
        std::memcpy (bytes, &value, sizeof (T));
        for (const auto b : bytes)
            hash = (hash ^ b) * 0x100000001b3ull;
    }

    std::uint64_t hash = 0xcbf29ce484222325ull;
};

// Every field playback and export read, padding left out.
std::uint64_t hashOf (const RenderedPhrase& p) noexcept
{
    PhraseHash h;
    // A braced list deduces a single element type, so the integers and the flags need separate
    // loops.
    for (const auto v : { p.phraseIndex, p.resolvedKey, p.lengthTicks, p.eventCount, p.noteCount, p.lowestPitch,
                          p.highestPitch, p.droppedCount })
        h.add (v);
    for (const auto flag : { p.enabled, p.soundBankCurrent, p.rootFollowsKey, p.mute[0], p.mute[1], p.mute[2] })
        h.add (flag);
    // The clamp keeps the reads inside the array even if a copy carries a broken count.
    for (int k = 0; k < std::clamp (p.eventCount, 0, kMaxPhraseEvents); ++k)
        for (const auto v : { p.events[size_t (k)].tick, p.events[size_t (k)].note, p.events[size_t (k)].value,
                              p.events[size_t (k)].layer, p.events[size_t (k)].controller })
            h.add (v);
    for (int k = 0; k < std::clamp (p.noteCount, 0, kMaxPhraseNotes); ++k)
        for (const auto v : { p.notes[size_t (k)].start, p.notes[size_t (k)].length, p.notes[size_t (k)].pitch,
                              p.notes[size_t (k)].velocity, p.notes[size_t (k)].layer })
            h.add (v);
    for (const auto gain : p.layerGainDb)
        h.add (gain);
    return h.hash;
}

std::uint64_t hashOfRender (const juce::String& performanceText)
{
    auto state = std::make_unique<PerformanceState>();
    // EXPECT rather than ASSERT, which needs a function returning void.
    EXPECT_TRUE (readPerformanceJson (performanceText, *state));
    auto phrase = std::make_unique<RenderedPhrase>();
    renderPerformance (*state, *phrase);
    return hashOf (*phrase);
}

// The publisher changes mood, key and mutes while the reader takes phrases the way the audio
// thread does; every copy must be one whole render.
TEST (OneNoteEngineConcurrency, TheReaderOnlyEverCopiesWholePublishedPhrases)
{
    Engine engine (2024);
    // The starting state is recorded too, because the reader may take a phrase before the first
    // edit.
    std::vector<juce::String> published { engine.getPerformanceSnapshotJson() };
    std::vector<std::uint64_t> taken;
    std::atomic<bool> done { false };
    test::RealtimeCounts takeCounts;

    std::thread reader ([&] {
        taken.reserve (4096);
        while (! done.load())
        {
            bool changed = false;
            {
                // The guard's scope ends before the hash and the push_back, so only the take
                // itself is counted.
                const test::RealtimeGuard guard;
                changed = engine.takePublishedPhrase();
                const auto counts = guard.counts();
                takeCounts.allocations += counts.allocations;
                takeCounts.locks += counts.locks;
            }
            if (changed && taken.size() < taken.capacity())
                taken.push_back (hashOf (engine.takenPhrase()));
        }
    });
    std::thread publisher ([&] {
        constexpr int kMoods[] { 0, 2, 3, 4, 6 };
        for (int step = 0; step < 40; ++step)
        {
            switch (step % 3)
            {
                case 0: engine.setMood (kMoods[(step / 3) % 5]); break;
                case 1: engine.setKey (step % 25); break;
                default: engine.setLayerMuted (step % 3, step % 2 == 0); break;
            }
            // One snapshot per edit, on the editing thread, gives each state between edits its
            // text. The reader may skip some of these states.
            published.push_back (engine.getPerformanceSnapshotJson());
        }
        done.store (true);
    });
    // The publisher sets done as its last step, which lets the reader leave its loop. The vectors
    // and counts are compared only after both joins.
    publisher.join();
    reader.join();

    std::set<std::uint64_t> renders;
    for (const auto& text : published)
        renders.insert (hashOfRender (text));
    ASSERT_FALSE (taken.empty());
    for (const auto hash : taken)
        EXPECT_EQ (renders.count (hash), 1u);
    EXPECT_EQ (takeCounts.allocations, 0u);
    EXPECT_EQ (takeCounts.locks, 0u);
}

class RestoreThread : public juce::Thread
{
public:
    // The thread gets a stack of 512 KiB. It keeps the engine by reference, so the engine must
    // outlive it.
    RestoreThread (Engine& engine, juce::String text) : juce::Thread ("restore", 512 * 1024), engine (engine), text (std::move (text)) {}

    void run() override
    {
        restored = engine.restorePerformance (text);
        engine.setMood (6);
        engine.rollPattern();
    }

    Engine& engine;
    juce::String text;
    std::atomic<bool> restored { false };
};

TEST (OneNoteEngineConcurrency, ARestoreOnASmallStackPublishes)
{
    Engine engine (6);
    // Drains a phrase already waiting, so that the take after the thread has ended reports what
    // the thread published.
    engine.takePublishedPhrase();
    // The heaviest render: a stored phrase whose layers play three other stored phrases.
    RestoreThread thread (engine, test::performanceTextAt (2100, { { "soundBankVersion", kRecipeSoundBank },
                                                                  { "sounds", juce::Array<juce::var> { 2081, 2200, 2300 } } }));
    thread.startThread();
    ASSERT_TRUE (thread.waitForThreadToExit (60000));
    EXPECT_TRUE (thread.restored.load());
    ASSERT_TRUE (engine.takePublishedPhrase());
    EXPECT_EQ (engine.getMood(), 6);
    EXPECT_EQ (engine.takenPhrase().phraseIndex, engine.getLayerSound (0));
}
} // namespace
} // namespace tarvelo::onenote
