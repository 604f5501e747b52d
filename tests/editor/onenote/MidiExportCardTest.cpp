#include "MidiExportCardSupport.h"

#include "editor/controls/SyntheticMouse.h"
#include "editor/onenote/MidiExportTexts.h"
#include "support/ImageSnapshots.h"
#include "support/ScopedDragRecorder.h"
#include "support/ScopedTempFolder.h"

#include <atomic>
#include <stdexcept>

#include <sys/stat.h>

namespace tarvelo::onenote
{
namespace
{
using namespace test;
using Card = MidiExportCard;

// Ignores the phrase and its settings and writes one note lasting 960 ticks, a single quarter note
// at this resolution, so the preview has known content. If the file cannot be opened, the write is
// skipped and the result is false.
bool writeOneNote (const juce::String&, const juce::File& file, double, bool, std::int32_t)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0.0);
    track.addEvent (juce::MidiMessage::noteOff (1, 60), 960.0);
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (960);
    midi.addTrack (track);
    juce::FileOutputStream out (file);
    return out.openedOk() && midi.writeTo (out);
}

// Failure by return value and failure by exception lead to different messages on the card, so each
// has its own writer.
bool refuseToWrite (const juce::String&, const juce::File&, double, bool, std::int32_t) { return false; }

bool throwOnWrite (const juce::String&, const juce::File&, double, bool, std::int32_t)
{
    throw std::runtime_error ("no memory");
}

// Holds every write until the gate opens, counting the writers that arrived.
std::atomic<int> writersWaiting { 0 };
// The event is manual-reset: once signalled it stays open, so one signal releases all waiting
// writers as well as those that arrive later.
juce::WaitableEvent writeGate (true);

// The count goes up before the wait, so a test that sees it knows the job is already inside its
// write. The wait is limited to 20 seconds, after which the real export runs anyway.
bool writeAtTheGate (const juce::String& text, const juce::File& file, double bpm, bool overwrite, std::int32_t mode)
{
    ++writersWaiting;
    writeGate.wait (kPreparationTimeoutMs);
    return Engine::exportMidiFile (text, file, bpm, overwrite, mode);
}

// Has to be created before the card, whose constructor already starts a write. The writer member
// is installed before the constructor body resets the count and closes the gate.
struct GatedWrites
{
    GatedWrites()
    {
        writersWaiting = 0;
        writeGate.reset();
    }
    // Opening the gate here also frees the blocked jobs when a failed ASSERT ends the test early.
    // The body runs before the writer member restores the previous writer.
    ~GatedWrites() { writeGate.signal(); }
    static bool waitForWriters (int count)
    {
        return waitUntil ([count] { return writersWaiting.load() >= count; });
    }
    ScopedLayerWriter writer { &writeAtTheGate };
};

// Returns a reference, so the ID has to belong to an existing child of the card.
juce::Component& child (Card& card, const char* id)
{
    return *card.findChildWithID (id);
}

juce::String readText (const juce::File& file)
{
    return file.loadFileAsString();
}

TEST (MidiExportCard, ASilentSelectionExplainsItselfAndKeepsNoFile)
{
    auto card = preparedCard (phraseText ({ false, true, false }));
    // Remembers the folder of the first preparation so that it can be taken out of the later list,
    // leaving just the one made for the silent selection.
    const auto before = subfolders (card->getTemporaryRoot());
    choose (*card, Card::kFirstSingleLayerId + 1); // "Bass only"
    ASSERT_TRUE (waitUntilPrepared (*card));

    EXPECT_EQ (card->getMessage(), exportcard::kNothingToExport);
    EXPECT_TRUE (card->getFiles().isEmpty());
    EXPECT_FALSE (child (*card, "one-note.export.drag").isEnabled());
    EXPECT_FALSE (child (*card, "one-note.export.save").isEnabled());
    auto after = subfolders (card->getTemporaryRoot());
    for (const auto& folder : before)
        after.removeFirstMatchingValue (folder);
    ASSERT_EQ (after.size(), 1);
    // The silent selection still gets a folder of its own, but no file may be left in it, not even
    // at a deeper level.
    EXPECT_TRUE (after[0].findChildFiles (juce::File::findFiles, true).isEmpty());
}

TEST (MidiExportCard, EachLayerKeepsTheSoundingLayersWithTheNotesTheirFilesHold)
{
    auto card = preparedCard (phraseText ({ false, true, false }));
    ASSERT_EQ (card->getFiles().size(), 1);
    EXPECT_EQ (fileNames (card->getFiles()), juce::StringArray ("QUORVANE-All-Layers.mid"));

    // The bass is muted, so the separate export yields two files and not three, and a silent layer
    // among sounding ones brings up no message.
    choose (*card, Card::kEachLayerId);
    ASSERT_TRUE (waitUntilPrepared (*card));
    EXPECT_EQ (fileNames (card->getFiles()), juce::StringArray ("QUORVANE-Chords.mid", "QUORVANE-Lead.mid"));
    EXPECT_TRUE (card->getMessage().isEmpty());
    EXPECT_TRUE (child (*card, "one-note.export.drag").isEnabled());
    EXPECT_TRUE (child (*card, "one-note.export.save").isEnabled());
    ASSERT_FALSE (card->getNotes().empty());
    EXPECT_EQ (sortedKeys (card->getNotes()), notesReadBack (card->getFiles()));
    // The end of each note must lie within the preview length, otherwise it would run past the
    // drawn range.
    for (const auto& note : card->getNotes())
        EXPECT_LE (note.start + note.length, card->getPreviewLength());
}

TEST (MidiExportCard, TheSelectionOffersTheLayersByName)
{
    Card card (phraseText(), 120.0, 1.0f);
    auto& box = dynamic_cast<juce::ComboBox&> (child (card, "one-note.export.selection"));
    // The IDs are written as numbers, so a changed constant fails here even if the card and the
    // other tests still agree with each other. The number 2 is not in use.
    const std::pair<int, const char*> items[] { { 1, "All layers - one MIDI track" },
                                                { 3, "Each layer - separate MIDI files" },
                                                { 4, "Chords only" },
                                                { 5, "Bass only" },
                                                { 6, "Lead only" } };
    ASSERT_EQ (box.getNumItems(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (box.getItemId (i), items[i].first);
        EXPECT_EQ (box.getItemText (i), items[i].second);
    }
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (card.getComponentID(), "quorvane.one-note-export");
    EXPECT_EQ (child (card, "one-note.export.drag").getTitle(), "Drag MIDI");
    // These checks come before any message is pumped, so the card must still show its preparing
    // state with saving disabled.
    EXPECT_TRUE (card.isPreparing());
    EXPECT_EQ (card.getMessage(), "Preparing your current phrase...");
    EXPECT_FALSE (child (card, "one-note.export.save").isEnabled());
    EXPECT_TRUE (waitUntilPrepared (card));
}

TEST (MidiExportCard, OnlyTheLastOfOverlappingPreparationsLeavesFiles)
{
    const GatedWrites gate;
    auto card = std::make_unique<Card> (phraseText(), 120.0, 1.0f);
    // The first job must be inside its write before the selection changes; otherwise the two
    // preparations might not overlap and its folder might not exist yet.
    ASSERT_TRUE (GatedWrites::waitForWriters (1));
    const auto first = subfolders (card->getTemporaryRoot());
    ASSERT_EQ (first.size(), 1);

    choose (*card, Card::kEachLayerId);
    ASSERT_TRUE (GatedWrites::waitForWriters (2)); // both jobs are inside a write
    // Releases both jobs together, so the superseded one may finish before or after the newer one.
    // The result must be the same in either order.
    writeGate.signal();
    ASSERT_TRUE (waitUntilPrepared (*card));
    EXPECT_EQ (card->getFiles().size(), 3);
    // The three files must come from the second preparation, so none of them may lie in the folder
    // recorded for the first.
    for (const auto& path : card->getFiles())
        EXPECT_NE (juce::File (path).getParentDirectory(), first[0]);
    // The superseded folder can go only after its own job has ended, which may be later than the
    // moment the card is prepared, hence the separate wait.
    EXPECT_TRUE (waitUntil ([&] { return ! first[0].exists(); }));
    EXPECT_EQ (subfolders (card->getTemporaryRoot()).size(), 1);
}

TEST (MidiExportCard, ACardClosedDuringItsPreparationLeavesNoFolderOnceTheJobEnds)
{
    const GatedWrites gate;
    auto card = std::make_unique<Card> (phraseText(), 120.0, 1.0f);
    const auto root = card->getTemporaryRoot();
    // Makes sure the job is inside its write when the card is destroyed. The root path was copied
    // beforehand because the card cannot be asked afterwards.
    ASSERT_TRUE (GatedWrites::waitForWriters (1));
    card.reset();
    EXPECT_TRUE (root.isDirectory()); // the job still writes into it
    writeGate.signal();
    EXPECT_TRUE (waitUntil ([&] { return ! root.exists(); }));
}

TEST (MidiExportCard, InjectedFailuresEndAsTheirMessages)
{
    const std::pair<Card::LayerWriter, const char*> cases[] {
        { &refuseToWrite, "Could not prepare MIDI. Check that the temporary folder is writable." },
        { &throwOnWrite, "Could not prepare MIDI. Choose the export option again." },
    };
    for (const auto& [writer, text] : cases)
    {
        // Must be in place before the card exists, because constructing the card starts the
        // preparation that calls the writer.
        const ScopedLayerWriter replaced (writer);
        auto card = preparedCard (phraseText());
        EXPECT_EQ (card->getMessage(), text);
        EXPECT_TRUE (card->getFiles().isEmpty());
        EXPECT_FALSE (child (*card, "one-note.export.drag").isEnabled());
        EXPECT_FALSE (child (*card, "one-note.export.save").isEnabled());
    }
}

TEST (MidiExportCard, LayersSavedTwiceIntoOneFolderGoIntoANumberedSibling)
{
    const tarvelo::test::ScopedTempFolder destination;
    auto card = preparedCard (phraseText ({ false, true, false }));
    choose (*card, Card::kEachLayerId);
    ASSERT_TRUE (waitUntilPrepared (*card));
    ASSERT_EQ (card->getFiles().size(), 2);

    // The same choice is applied twice. The first save creates the plain folder name; the second
    // finds it taken and uses the name with (2), so the earlier files are not overwritten.
    for (const auto* name : { "QUORVANE MIDI Layers", "QUORVANE MIDI Layers (2)" })
    {
        card->applySaveChoice ({ destination.root }, true);
        EXPECT_EQ (card->getMessage(), "MIDI saved.");
        const auto folder = destination.file (name);
        for (const auto& path : card->getFiles())
        {
            const juce::File prepared (path);
            EXPECT_TRUE (folder.getChildFile (prepared.getFileName()).hasIdenticalContentTo (prepared)) << name;
        }
    }
    // The chosen destination is now a file and not a folder, so nothing can be created under it.
    // The folder count below confirms that the failed save added no third folder.
    card->applySaveChoice ({ destination.file ("QUORVANE MIDI Layers/QUORVANE-Chords.mid") }, true);
    EXPECT_EQ (card->getMessage(), "Could not save the MIDI. Check the destination folder.");
    EXPECT_EQ (subfolders (destination.root).size(), 2);
}

TEST (MidiExportCard, ASingleFileSaveNeverReplacesAFileWhoseExtensionItAdded)
{
    const tarvelo::test::ScopedTempFolder destination;
    auto card = preparedCard (phraseText());
    ASSERT_EQ (card->getFiles().size(), 1);
    const juce::File prepared (card->getFiles()[0]);
    const auto existing = destination.file ("phrase.mid");
    ASSERT_TRUE (existing.replaceWithText ("old"));

    // An empty choice means the dialog was cancelled: nothing is saved and no message appears.
    card->applySaveChoice ({}, false); // cancelled
    EXPECT_TRUE (card->getMessage().isEmpty());
    // The user picked "phrase", but the file written would be phrase.mid, which exists and was not
    // confirmed for replacement. The save must be refused, with the old text intact and no file
    // without extension left behind.
    card->applySaveChoice ({ destination.file ("phrase") }, false);
    EXPECT_EQ (card->getMessage(), "That .mid file exists. Select its full filename in Save to confirm replacement.");
    EXPECT_EQ (readText (existing), "old");
    EXPECT_FALSE (destination.file ("phrase").exists());

    // This time the full name was chosen, so replacing the existing file is allowed.
    card->applySaveChoice ({ existing }, false);
    EXPECT_EQ (card->getMessage(), "MIDI saved.");
    EXPECT_TRUE (existing.hasIdenticalContentTo (prepared));

    // The extension is added here too, but fresh.mid does not exist, so the save goes through.
    card->applySaveChoice ({ destination.file ("fresh") }, false);
    EXPECT_EQ (card->getMessage(), "MIDI saved.");
    EXPECT_TRUE (destination.file ("fresh.mid").hasIdenticalContentTo (prepared));

    // A named pipe has a valid .mid name but is not a regular file. Opening one for writing can
    // block until a reader appears, so the card has to refuse it.
    const auto fifo = destination.file ("pipe.mid");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    card->applySaveChoice ({ fifo }, false);
    EXPECT_EQ (card->getMessage(), "Could not save the MIDI. Check the destination folder.");
    // lstat looks at the entry itself, showing that the pipe is still there and was not replaced
    // by a regular file.
    struct stat entry {};
    ASSERT_EQ (::lstat (fifo.getFullPathName().toRawUTF8(), &entry), 0);
    EXPECT_TRUE (S_ISFIFO (entry.st_mode));
}

TEST (MidiExportCard, ADragStartsOncePerPressWithEveryFileAndTheFolderStaysAfterClosing)
{
    const tarvelo::test::ScopedDragRecorder recorder;
    auto card = preparedCard (phraseText());
    auto& tile = child (*card, "one-note.export.drag");
    ui::test::SyntheticMouse mouse (tile);
    mouse.press();
    // The first move is too short to start a drag. The two longer moves after it belong to the
    // same press and together must start one drag, not two.
    mouse.dragBy (5.0f); // not yet past the threshold
    EXPECT_TRUE (recorder.drags().empty());
    mouse.dragBy (8.0f);
    mouse.dragBy (20.0f);
    mouse.release();
    ASSERT_EQ (recorder.drags().size(), 1u);
    EXPECT_EQ (recorder.drags()[0].files, card->getFiles());
    // The receiver is not allowed to move the files, so it has to copy them and the card's own
    // files stay in place.
    EXPECT_FALSE (recorder.drags()[0].canMove);
    EXPECT_EQ (recorder.drags()[0].source, &tile);
    EXPECT_TRUE (card->getMessage().isEmpty());

    // Both paths are noted before the selection changes, since getFiles() then names the files of
    // the new preparation.
    const auto dragged = juce::File (card->getFiles()[0]).getParentDirectory();
    const auto root = card->getTemporaryRoot();
    choose (*card, Card::kEachLayerId);
    ASSERT_TRUE (waitUntilPrepared (*card));
    // This second folder was not dragged, so it must disappear with the card. The dragged one
    // stays because the receiver may still be reading its files, and that keeps the root alive
    // too.
    const auto undragged = juce::File (card->getFiles()[0]).getParentDirectory();
    card.reset();
    EXPECT_TRUE (dragged.isDirectory());
    EXPECT_FALSE (undragged.exists());
    EXPECT_TRUE (root.isDirectory());
    // The card has left this folder behind on purpose of the drag, so the test has to remove it.
    root.deleteRecursively();
}

TEST (MidiExportCard, AMissingFileOrARefusedDragIsExplained)
{
    auto card = preparedCard (phraseText());
    auto& tile = child (*card, "one-note.export.drag");
    const auto root = card->getTemporaryRoot();
    {
        // The inner scope ends the recorder before the refusing drag starter is installed further
        // down, so the two replacements do not overlap.
        const tarvelo::test::ScopedDragRecorder recorder;
        // Deletes the file behind the card's back after it was prepared. The card must notice this
        // when the drag begins and not offer a path that no longer exists.
        ASSERT_TRUE (juce::File (card->getFiles()[0]).deleteFile());
        ui::test::SyntheticMouse mouse (tile);
        mouse.press();
        mouse.dragBy (10.0f);
        EXPECT_TRUE (recorder.drags().empty());
        EXPECT_EQ (card->getMessage(), "MIDI file missing. Choose the export option again.");
    }
    // Choosing an option again prepares new files, so the next drag gets past the missing file
    // check and reaches the starter.
    choose (*card, Card::kEachLayerId);
    ASSERT_TRUE (waitUntilPrepared (*card));
    // This starter returns false for any drag, as a platform that cannot start one would. The
    // previous starter is put back straight after the move.
    const auto previous = ui::replaceDragStarter ({ {}, [] (const juce::StringArray&, bool, juce::Component*) { return false; } });
    ui::test::SyntheticMouse mouse (tile);
    mouse.press();
    mouse.dragBy (10.0f);
    ui::replaceDragStarter (previous);
    EXPECT_EQ (card->getMessage(), "Drag could not start here. Use SAVE MIDI instead.");
    card.reset();
    root.deleteRecursively(); // the refused drag still counted its folder as handed out
}

TEST (MidiExportCard, ClosingWithoutADragRemovesEveryFolderItMade)
{
    auto card = preparedCard (phraseText());
    const auto root = card->getTemporaryRoot();
    choose (*card, Card::kEachLayerId);
    ASSERT_TRUE (waitUntilPrepared (*card));
    // The first preparation had finished before it was replaced, so its folder stays until the
    // card closes. A preparation superseded while still writing loses its folder earlier.
    EXPECT_EQ (subfolders (root).size(), 2);
    card.reset();
    EXPECT_FALSE (root.exists());
}

TEST (MidiExportCard, ThePaintedCardAndItsTiles)
{
    // With a single known note, the preview has a fixed picture and exact pixels can be checked.
    const ScopedLayerWriter oneNote (&writeOneNote);
    auto card = preparedCard (phraseText());
    ASSERT_EQ (card->getNotes().size(), 1u);
    const auto image = card->createComponentSnapshot (card->getLocalBounds(), true, 1.0f);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "midi-export-card.png");
    EXPECT_EQ (image.getPixelAt (10, 100).getARGB(), 0xff121211u);
    EXPECT_EQ (image.getPixelAt (30, 140).getARGB(), 0xff10100fu);
    // The pixels at x 38 and x 37 lie on either side of the note's left edge: the first has the
    // note's colour, the second the same colour as the preview background at (30, 140).
    EXPECT_EQ (image.getPixelAt (38, 190).getARGB(), 0xffef8e84u);
    EXPECT_EQ (image.getPixelAt (37, 190).getARGB(), 0xff10100fu);

    // Hovered and pressed tiles have different fills. Each is sampled near the top and near the
    // bottom, so the fill must be the same at both points.
    for (const auto& [hovered, pressed, fill] : { std::tuple { true, false, 0xff2b2b29u }, std::tuple { false, true, 0xff30302eu } })
    {
        juce::Image tile (juce::Image::ARGB, 230, 44, true);
        juce::Graphics g (tile);
        Card::drawCardTile (g, { 230.0f, 44.0f }, "DRAG MIDI", 1.0f, true, hovered, pressed, false);
        EXPECT_EQ (tile.getPixelAt (115, 6).getARGB(), fill);
        EXPECT_EQ (tile.getPixelAt (60, 36).getARGB(), fill);
    }
}

TEST (MidiExportCard, AtOneAndAHalfEveryControlScales)
{
    Card card (phraseText(), 120.0, 1.5f);
    // Divided by 1.5, the size of 780 by 504 is 520 by 336 at scale 1. In the same way the drag
    // tile's 345 by 66 becomes 230 by 44, the size drawn in the tile test.
    EXPECT_EQ (card.getWidth(), 780);
    EXPECT_EQ (card.getHeight(), 504);
    const std::pair<const char*, juce::Rectangle<int>> controls[] { { "one-note.export.close", { 708, 24, 42, 39 } },
                                                                    { "one-note.export.selection", { 36, 122, 708, 54 } },
                                                                    { "one-note.export.drag", { 36, 402, 345, 66 } },
                                                                    { "one-note.export.save", { 399, 402, 345, 66 } } };
    for (const auto& [id, bounds] : controls)
        EXPECT_EQ (child (card, id).getBounds(), bounds) << id;
    // The bounds above are checked while the card may still be preparing, since layout does not
    // depend on the files; the snapshot waits so that it shows the finished preview.
    ASSERT_TRUE (waitUntilPrepared (card));
    const auto image = card.createComponentSnapshot (card.getLocalBounds(), true, 1.0f);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "midi-export-card-1.5.png");
}
} // namespace
} // namespace tarvelo::onenote
