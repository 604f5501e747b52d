/*
 * Runs the MIDI drag through three outcomes: a folder that cannot be made, a drag the starter
 * refuses and a drag that is accepted. Each test points TMPDIR into its own temporary folder
 * before the drag, and puts a recorder or a replacement starter in place of the platform's drag.
 * The result, the notice on screen and the files left in the drag folder are then checked against
 * each other.
 */
#include "window/WindowTestSupport.h"

#include "editor/looks/PresetDialog.h"
#include "editor/onenote/MidiDrag.h"
#include "editor/onenote/OneNoteActions.h"
#include "phrases/OneNoteEngine.h"
#include "support/MessagePump.h"
#include "support/ScopedDragRecorder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"
#include "support/ScopedWatchdog.h"

namespace tarvelo::onenote
{
namespace
{
constexpr int kTimeoutMs = 5000;

// Closes the open notice and answers its title.
juce::String closeNotice()
{
    // Index 0 is the modal component in front. If that is not a PresetDialog the answer is an
    // empty string, which is how a test shows that no notice is open.
    auto* dialog = dynamic_cast<ui::PresetDialog*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    if (dialog == nullptr)
        return {};
    // The title has to be read before the click, because the dialog is deleted while messages are
    // pumped.
    const auto title = dialog->getName();
    juce::Component::SafePointer<juce::Component> alive (dialog);
    dialog->triggerButtonClick ("Close");
    test::pumpMessagesUntil ([&] { return alive == nullptr; }, kTimeoutMs);
    return title;
}

juce::Array<juce::File> dragFiles()
{
    return midiDragFolder().findChildFiles (juce::File::findFiles, false, "*");
}

struct OneNoteMidiDrag : test::WindowTest
{
    void useTemporaryFolder (const juce::File& folder)
    {
        tmp = std::make_unique<test::ScopedEnvironment> ("TMPDIR", folder.getFullPathName().toStdString());
    }

    test::ScopedWatchdog watchdog { "the One Note MIDI drag", 60000 };
    test::ScopedTempFolder temp;
    // Declared after temp and therefore destroyed before it, so the override ends while the folder
    // still exists.
    std::unique_ptr<test::ScopedEnvironment> tmp;
    Engine engine { 11 };
    juce::TextButton anchor;
};

TEST_F (OneNoteMidiDrag, AFolderThatCannotBeMadeShowsTheFirstNoticeAndStartsNoDrag)
{
    // A regular file stands where a parent folder is needed, so blocker/tmp cannot be created
    // beneath it.
    const auto blocker = temp.file ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("a regular file"));
    useTemporaryFolder (blocker.getChildFile ("tmp"));
    test::ScopedDragRecorder recorder;

    EXPECT_EQ (dragMidi (engine, &anchor), MidiDragResult::notPrepared);
    EXPECT_EQ (closeNotice(), "One Note MIDI");
    EXPECT_TRUE (recorder.drags().empty());
}

TEST_F (OneNoteMidiDrag, ARefusedDragShowsTheSecondNoticeAndLeavesAValidFile)
{
    useTemporaryFolder (temp.file ("tmp"));
    ASSERT_TRUE (temp.file ("tmp").createDirectory());
    // This starter returns false for every file drag, which is the refusal under test.
    const auto previous = ui::replaceDragStarter ({ {}, [] (const juce::StringArray&, bool, juce::Component*) { return false; } });

    EXPECT_EQ (dragMidi (engine, &anchor), MidiDragResult::refused);
    // Put back before the first ASSERT that follows, since an early return there would leave the
    // refusing starter in place for later tests.
    ui::replaceDragStarter (previous);
    EXPECT_EQ (closeNotice(), "One Note MIDI");

    const auto files = dragFiles();
    ASSERT_EQ (files.size(), 1);
    EXPECT_TRUE (files[0].getFileName().startsWith ("QUORVANE-"));
    EXPECT_EQ (files[0].getFileExtension(), ".mid");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (files[0].loadFileAsData (bytes));
    // A MIDI header chunk takes 14 bytes: 4 for the id, 4 for the length and 2 each for format,
    // track count and division. The format is big-endian at offsets 8 and 9, so format 1 shows as
    // 1 in byte 9.
    ASSERT_GE (bytes.getSize(), 14u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), 4), "MThd");
    EXPECT_EQ (static_cast<const std::uint8_t*> (bytes.getData())[9], 1); // format 1
    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile midi;
    EXPECT_TRUE (midi.readFrom (in));
    EXPECT_EQ (midi.getNumTracks(), 4);
}

TEST_F (OneNoteMidiDrag, AnAcceptedDragCarriesTheOneFileNotMovable)
{
    useTemporaryFolder (temp.file ("tmp"));
    test::ScopedDragRecorder recorder;
    Actions actions (engine, {}, {}, {});

    // Goes through the action id instead of calling dragMidi, so the dispatch in Actions is
    // covered as well.
    actions.perform ("drag-midi", &anchor);
    ASSERT_EQ (recorder.drags().size(), 1u);
    const auto& drag = recorder.drags()[0];
    EXPECT_EQ (drag.kind, test::RecordedDrag::Kind::files);
    EXPECT_FALSE (drag.canMove);
    EXPECT_NE (drag.source, nullptr);
    ASSERT_EQ (drag.files.size(), 1);
    EXPECT_EQ (juce::File (drag.files[0]).getParentDirectory(), midiDragFolder());
    EXPECT_TRUE (juce::File (drag.files[0]).existsAsFile());
    EXPECT_EQ (closeNotice(), "");
}
} // namespace
} // namespace tarvelo::onenote
