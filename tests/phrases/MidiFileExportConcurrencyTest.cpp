/*
 * Stress test for exporting a performance text while an engine runs. One thread plays the engine,
 * one keeps editing it, and two export the same text over and over; their files are compared with
 * a reference written before the threads start. The text is taken first too, so later edits must
 * not reach a file.
 */
#include "phrases/MidiFileExport.h"

#include "phrases/OneNoteEngine.h"
#include "support/PerformanceTexts.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
// Two exports of one text run beside an editor changing the live engine and the audio thread
// playing it from a held key; every file must equal the first.
TEST (MidiFileExportConcurrency, ExportsOfOneTextGiveIdenticalFilesWhileTheEnginePlays)
{
    Engine live (31);
    ASSERT_TRUE (live.restorePerformance (test::performanceTextAt (3471)));
    const auto text = live.getPerformanceJson();
    const double bpm = live.getLastTempo();

    const test::ScopedTempFolder folder;
    const auto reference = folder.file ("reference.mid");
    ASSERT_TRUE (Engine::exportMidiFile (text, reference, bpm, false, kLayerTracksMode));
    juce::MemoryBlock expected;
    ASSERT_TRUE (reference.loadFileAsData (expected));

    std::atomic<bool> done { false };
    std::atomic<int> taken { 0 };
    std::int64_t playedEvents = 0;
    live.prepare (48000.0);
    live.setEnabled (true);
    std::thread audio ([&] {
        juce::MidiBuffer midi;
        midi.ensureSize (Engine::kOutputBytes);
        // The note on goes into block 0 and no note off follows, so the key stays held for the
        // whole run.
        for (std::uint64_t lastWord = 0, block = 0; ! done.load(); ++block)
        {
            midi.clear();
            if (block == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
            live.processBlock (midi, 256, bpm);
            // A plain integer is enough, since the main thread reads it after the join.
            playedEvents += midi.getNumEvents();
            if (live.takenPhraseWord() != lastWord)
            {
                lastWord = live.takenPhraseWord();
                taken.fetch_add (1);
            }
        }
    });
    std::thread editor ([&] {
        for (int step = 0; ! done.load(); ++step)
        {
            live.setMood (step % 2 == 0 ? 3 : 0);
            live.setKey (step % 25);
            live.setLayerMuted (step % 3, step % 2 == 0);
            live.rollPattern();
        }
    });

    // Waits until the audio thread has picked up three new phrase words, so the exports run while
    // phrases are really being exchanged.
    while (taken.load() < 3)
        std::this_thread::yield();
    constexpr int kRounds = 8;
    std::vector<int> identical (2, 0);
    std::vector<std::thread> exporters;
    for (int e = 0; e < 2; ++e)
        exporters.emplace_back ([&, e] {
            // Each exporter has a destination and a counter of its own, so the two share neither a
            // file nor a vector element.
            const auto destination = folder.file ("export" + juce::String (e) + ".mid");
            for (int round = 0; round < kRounds; ++round)
            {
                juce::MemoryBlock bytes;
                if (Engine::exportMidiFile (text, destination, bpm, true, kLayerTracksMode) && destination.loadFileAsData (bytes)
                    && bytes == expected)
                    ++identical[size_t (e)];
            }
        });
    for (auto& exporter : exporters)
        exporter.join();
    // The flag is set after the exporters have finished, which keeps playing and editing going
    // during every round. Both loops end on it, so the joins have to come after.
    done.store (true);
    editor.join();
    audio.join();

    EXPECT_EQ (identical, (std::vector<int> { kRounds, kRounds }));
    EXPECT_GT (playedEvents, 0);
}
} // namespace
} // namespace tarvelo::onenote
