#pragma once

#include "editor/onenote/MidiExportCard.h"
#include "phrases/OneNoteEngine.h"
#include "support/MessagePump.h"
#include "support/PerformanceTexts.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

// Export cards prepared through the content job pool, the writers tests put in the exporter's
// place, and the notes of written files read back independently of the card.
namespace tarvelo::onenote::test
{
constexpr int kFourBarIndex = 0; // a generated four-bar phrase with all three layers sounding
constexpr int kPreparationTimeoutMs = 20000;

// The flags mute chords, bass and lead in that order, so { false, true, false } silences only the
// bass.
inline juce::String phraseText (std::initializer_list<bool> mutes = { false, false, false })
{
    juce::Array<juce::var> mute;
    for (const auto m : mutes)
        mute.add (m);
    return tarvelo::test::performanceTextAt (kFourBarIndex, { { "mute", mute } });
}

// Pumps messages until the card has taken its preparation's result.
inline bool waitUntilPrepared (const MidiExportCard& card)
{
    // The watchdog gets twice the pump's time limit, 40 seconds against 20, so an ordinary timeout
    // returns false and fails in the test before the watchdog steps in.
    const tarvelo::test::ScopedWatchdog watchdog ("MIDI export preparation", kPreparationTimeoutMs * 2);
    return tarvelo::test::pumpMessagesUntil ([&card] { return ! card.isPreparing(); }, kPreparationTimeoutMs);
}

inline bool waitUntil (const std::function<bool()>& condition)
{
    const tarvelo::test::ScopedWatchdog watchdog ("MIDI export clean-up", kPreparationTimeoutMs * 2);
    return tarvelo::test::pumpMessagesUntil (condition, kPreparationTimeoutMs);
}

inline std::unique_ptr<MidiExportCard> preparedCard (const juce::String& text, float scale = 1.0f)
{
    auto card = std::make_unique<MidiExportCard> (text, 120.0, scale);
    EXPECT_TRUE (waitUntilPrepared (*card));
    return card;
}

// The synchronous notification lets the card react to the selection before this returns, so a
// following waitUntilPrepared waits for the new preparation and not for the one before it.
inline void choose (MidiExportCard& card, int selectionId)
{
    auto* box = dynamic_cast<juce::ComboBox*> (card.findChildWithID ("one-note.export.selection"));
    ASSERT_NE (box, nullptr);
    box->setSelectedId (selectionId, juce::sendNotificationSync);
}

// The search is not recursive: only direct children count, which for a card's temporary root means
// one folder for each preparation.
inline juce::Array<juce::File> subfolders (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findDirectories, false);
}

inline juce::StringArray fileNames (const juce::StringArray& paths)
{
    juce::StringArray names;
    for (const auto& path : paths)
        names.add (juce::File (path).getFileName());
    return names;
}

// Puts a writer in the exporter's place for the scope.
class ScopedLayerWriter
{
public:
    // Installing a writer returns the one it replaces, and the destructor puts that one back.
    // Scopes can therefore be nested if they end in reverse order.
    explicit ScopedLayerWriter (MidiExportCard::LayerWriter writer) : previous (MidiExportCard::replaceLayerWriter (writer)) {}
    ~ScopedLayerWriter() { MidiExportCard::replaceLayerWriter (previous); }
    // A copy would restore the previous writer a second time, possibly while another scope is
    // still using its own.
    ScopedLayerWriter (const ScopedLayerWriter&) = delete;
    ScopedLayerWriter& operator= (const ScopedLayerWriter&) = delete;

private:
    MidiExportCard::LayerWriter previous;
};

using NoteKey = std::tuple<double, double, int, float>;

// Sorting makes the comparison independent of the order in which files, tracks and previewed notes
// are visited.
inline std::vector<NoteKey> sortedKeys (const std::vector<MidiExportCard::PreviewNote>& notes)
{
    std::vector<NoteKey> keys;
    for (const auto& n : notes)
        keys.emplace_back (n.start, n.length, n.noteNumber, n.velocity);
    std::sort (keys.begin(), keys.end());
    return keys;
}

// Every note-on with its note-off in the files, as the card previews them.
inline std::vector<NoteKey> notesReadBack (const juce::StringArray& paths)
{
    std::vector<MidiExportCard::PreviewNote> notes;
    for (const auto& path : paths)
    {
        // The additional parentheses keep this a variable definition; without them it could be
        // parsed as a function declaration.
        juce::FileInputStream in ((juce::File (path)));
        juce::MidiFile midi;
        // Passing false stops the reader from adding note-offs of its own, so a note missing its
        // end in the file is not repaired here.
        EXPECT_TRUE (midi.readFrom (in, false)) << path;
        for (int t = 0; t < midi.getNumTracks(); ++t)
        {
            // Works on a copy because pairing changes the sequence and the file gives only const
            // access to its tracks.
            juce::MidiMessageSequence track (*midi.getTrack (t));
            track.updateMatchedPairs();
            // Times stay in the file's ticks. A note-on at 0 with its note-off at 960 gives start
            // 0 and length 960; a note-on without a partner is left out and shows up as a
            // difference in the comparison.
            for (const auto* e : track)
                if (e->message.isNoteOn() && e->noteOffObject != nullptr)
                    notes.push_back ({ e->message.getTimeStamp(),
                                       e->noteOffObject->message.getTimeStamp() - e->message.getTimeStamp(),
                                       e->message.getNoteNumber(), e->message.getFloatVelocity() });
        }
    }
    return sortedKeys (notes);
}
} // namespace tarvelo::onenote::test
