/*
 * Drives the LFO panel's load and save of shape files without opening a native dialog. Opening a
 * chooser stores its request and result handler in a recording launcher; the test then answers
 * with a file, and the handler reads or writes it and updates the processor's shape slot and the
 * panel's caption. The launcher and the file writer are replaceable hooks, which scoped objects
 * swap in and put back. The tests cover cancelling, refused files, changes made while a chooser is
 * open, failed saves and a panel destroyed before the answer.
 */
#include "editor/lfo/LfoPanelFixture.h"

#include "editor/lfo/LfoMenus.h"
#include "editor/lfo/LfoShapeFile.h"
#include "editor/lfo/LfoShapeFileAccess.h"
#include "platform/BoundedJson.h"

#include <sys/stat.h>

#include <vector>

namespace tarvelo::ui044::test
{
namespace
{
// Replaces the native dialog: records each request and keeps its result handler.
class RecordingLauncher
{
public:
    // The installed lambda captures this, so the object has to stay at one address until its
    // destructor puts the previous launcher back. The null chooser it returns means the panel's
    // open state cannot depend on that pointer.
    RecordingLauncher()
        : previous (replaceShapeChooserLauncher ([this] (const ShapeChooserRequest& request, ShapeChooserResult onResult) {
              requests.push_back (request);
              results.push_back (std::move (onResult));
              return std::unique_ptr<juce::FileChooser>();
          }))
    {
    }
    ~RecordingLauncher() { replaceShapeChooserLauncher (previous); }

    // Answers the last chooser as the dialog would.
    void answer (const juce::File& chosen) const { results.back() (chosen); }

    std::vector<ShapeChooserRequest> requests;
    // Handlers stay here after use. answer() takes the last one, so a chooser must have been
    // opened before it is called.
    std::vector<ShapeChooserResult> results;

private:
    // Initialised after both vectors, because its initialiser installs the lambda that fills them.
    ShapeChooserLauncher previous;
};

// Swaps the function that writes shape files for the length of a scope, so a test can force a
// write error; the destructor restores the earlier one.
class ScopedWriter
{
public:
    explicit ScopedWriter (ShapeFileWriter writer) : previous (replaceShapeFileWriter (std::move (writer))) {}
    ~ScopedWriter() { replaceShapeFileWriter (previous); }

private:
    ShapeFileWriter previous;
};

class LfoShapeChooser : public LfoPanelFixture
{
protected:
    LfoShapeChooser()
    {
        // Slot 0 is changed behind the panel's back, so refresh() has to follow before the panel
        // shows the editable shape.
        set ("lfo1.shape.editable", 1.0f);
        processor.editableShapeSlots[0].setShape (stepShape (0.5f));
        panel->refresh();
    }

    juce::File write (const juce::String& name, const juce::String& text) const
    {
        // The null line ending keeps the text's own line breaks, and no byte order mark is added,
        // so the file holds just what the test passed.
        const auto file = temp.file (name);
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr));
        return file;
    }

    // Loads the file through the chooser and returns the SHAPE caption.
    juce::String load (const juce::File& file)
    {
        // The flag selects loading (false) or saving (true). The handler runs inside answer(), so
        // the caption already shows the outcome on return.
        panel->chooseShapeFile (false);
        launcher.answer (file);
        return panel->getShapeCaption();
    }

    // Uses 0.25 where the fixture's slot starts at 0.5, so a completed load can be told from one
    // that changed nothing.
    static juce::String validText() { return lfoShapeFileText (stepShape (0.25f)); }

    // Being a member of the derived class, it is destroyed before the inherited panel.
    RecordingLauncher launcher;
};
} // namespace

TEST_F (LfoShapeChooser, PlusTwiceOpensOneChooserAndACancelLetsTheNextOpen)
{
    auto* plus = panel->findChildWithID ("lfo.save");
    ASSERT_NE (plus, nullptr);
    // The second click arrives while the first chooser is still unanswered and must not open
    // another.
    for (int i = 0; i < 2; ++i)
    {
        ui::test::SyntheticMouse mouse { *plus };
        mouse.press ({}, { 4.0f, 4.0f });
        mouse.release();
    }
    ASSERT_EQ (launcher.requests.size(), 1u);
    EXPECT_EQ (launcher.requests[0].title, "Save LFO shape");
    EXPECT_EQ (launcher.requests[0].filter, "*.quorvane-lfo");
    const int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::warnAboutOverwriting;
    EXPECT_EQ (launcher.requests[0].flags, saveFlags);
    EXPECT_TRUE (panel->isChooserOpen());
    panel->chooseShapeFile (false);
    EXPECT_EQ (launcher.requests.size(), 1u);

    // An empty file is how a cancelled dialog reports back; it has to clear the open state so that
    // the next request goes through.
    launcher.answer (juce::File());
    EXPECT_FALSE (panel->isChooserOpen());
    panel->chooseShapeFile (false);
    ASSERT_EQ (launcher.requests.size(), 2u);
    EXPECT_EQ (launcher.requests[1].title, "Load LFO shape");
    EXPECT_EQ (launcher.requests[1].flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);
}

TEST_F (LfoShapeChooser, TheMenusFileItemsOpenTheChooser)
{
    // The item's id is handed straight to the menu's result callback, so no menu is shown.
    panel->makePresetMenu (nullptr).onResult (kLoadShapeId);
    ASSERT_EQ (launcher.requests.size(), 1u);
    EXPECT_EQ (launcher.requests[0].title, "Load LFO shape");
    // Without this cancel the chooser would still count as open and the save request would be
    // ignored.
    launcher.answer (juce::File());
    panel->makePresetMenu (nullptr).onResult (kSaveShapeId);
    ASSERT_EQ (launcher.requests.size(), 2u);
    EXPECT_EQ (launcher.requests[1].title, "Save LFO shape");
}

TEST_F (LfoShapeChooser, AValidFileReplacesTheShape)
{
    EXPECT_EQ (load (write ("good.quorvane-lfo", validText())), juce::String::fromUTF8 ("CUSTOM \xe2\x96\xbe"));
    EXPECT_EQ (processor.getEditableShape (0), stepShape (0.25f));
    // The graph has to follow the load by itself, as no refresh is called here.
    EXPECT_EQ (panel->getGraph().getShape(), stepShape (0.25f));
    EXPECT_FALSE (panel->isChooserOpen());
}

TEST_F (LfoShapeChooser, FilesThatAreNoValidShapeShowInvalidShapeAndChangeNothing)
{
    auto tooMany = writeLfoShapeFile (stepShape (0.5f));
    juce::Array<juce::var> points;
    // The x values rise from 0 to 32 / 40 = 0.8 and the last is 1, so order and ends are valid and
    // the count of 34 is what breaks the rules.
    for (int i = 0; i < 34; ++i)
        points.add (juce::Array<juce::var> { i == 33 ? 1.0 : i / 40.0, 0.0, 0.0, 0 });
    tooMany.getDynamicObject()->setProperty ("points", points);
    auto otherFormat = writeLfoShapeFile (stepShape (0.25f));
    otherFormat.getDynamicObject()->setProperty ("format", "QUORVANE ENV");

    // In the large file the padding is plain spaces, which leave the JSON well formed, so its size
    // is the reason for refusal.
    const std::pair<const char*, juce::String> files[] {
        { "large", validText() + juce::String::repeatedString (" ", 20 * 1024) },
        { "not json", "points: none" },
        { "other format", juce::JSON::toString (otherFormat, true) },
        { "34 points", juce::JSON::toString (tooMany, true) },
        { "empty", "" },
    };
    for (const auto& [name, text] : files)
    {
        SCOPED_TRACE (name);
        panel->refresh();
        const auto before = processor.getEditableShape (0);
        // The change count is compared as well, because an equal shape alone would not show that
        // the slot was left unwritten.
        const auto revision = processor.editableShapeSlots[0].changeCount();
        EXPECT_EQ (load (write (juce::String (name) + ".quorvane-lfo", text)), "INVALID SHAPE");
        EXPECT_EQ (processor.getEditableShape (0), before);
        EXPECT_EQ (processor.editableShapeSlots[0].changeCount(), revision);
    }
}

TEST_F (LfoShapeChooser, AFileWithAValueNestedThreeHundredDeepIsRefusedThoughThePlainParserWouldLoadIt)
{
    // The text ends in a line break, which has to go before the closing brace can be replaced by
    // the extra property.
    auto text = validText().trimEnd();
    ASSERT_TRUE (text.endsWith ("}"));
    const auto nested = juce::String::repeatedString ("[", 300) + juce::String::repeatedString ("]", 300);
    text = text.dropLastCharacters (1) + ",\"extra\":" + nested + "}";
    // Staying under the size limit rules out length as the reason for the refusal below.
    ASSERT_LT (text.getNumBytesAsUTF8(), static_cast<std::size_t> (kMaxLfoShapeFileBytes));

    dsp::mod::EditableShape viaPlainParser;
    // The plain parser accepts the nesting and the reader ignores the unknown property, so the
    // refusal has to come from the parsing step of the panel's load path.
    EXPECT_TRUE (readLfoShapeFile (juce::JSON::parse (text), viaPlainParser));
    EXPECT_EQ (viaPlainParser, stepShape (0.25f));

    const auto before = processor.getEditableShape (0);
    EXPECT_EQ (load (write ("deep.quorvane-lfo", text)), "INVALID SHAPE");
    EXPECT_EQ (processor.getEditableShape (0), before);
}

TEST_F (LfoShapeChooser, AFifoOrAFolderIsAnInvalidShapeAndNeverBlocks)
{
    // Opening a FIFO for reading normally waits for a writer. None exists here, so a blocking open
    // would hang the test without the watchdog.
    const tarvelo::test::ScopedWatchdog watchdog ("loading a FIFO as a shape file", 10000);
    const auto fifo = temp.file ("pipe.quorvane-lfo");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (load (fifo), "INVALID SHAPE");
    EXPECT_EQ (load (temp.root), "INVALID SHAPE");
    EXPECT_EQ (load (temp.file ("missing.quorvane-lfo")), "INVALID SHAPE");
}

TEST_F (LfoShapeChooser, LoadingNeedsTheLfoAndRevisionTheChooserOpenedFor)
{
    const auto file = write ("good.quorvane-lfo", validText());
    panel->chooseShapeFile (false);
    // This write moves the slot past the revision noted when the chooser opened, so the answer
    // must be dropped and 0.75 kept.
    processor.editableShapeSlots[0].setShape (stepShape (0.75f));
    launcher.answer (file);
    EXPECT_EQ (processor.getEditableShape (0), stepShape (0.75f)) << "another writer came first";

    panel->chooseShapeFile (false);
    // Selecting the second LFO before answering must stop the file from reaching either slot.
    panel->selectLfo (1);
    launcher.answer (file);
    EXPECT_NE (processor.getEditableShape (1), stepShape (0.25f));
    EXPECT_EQ (processor.getEditableShape (0), stepShape (0.75f));
}

TEST_F (LfoShapeChooser, SavingMineWritesTheCapturedShapeWithTheExtensionAdded)
{
    panel->chooseShapeFile (true);
    const auto captured = panel->getGraph().getShape();
    // An edit after the chooser opened does not change what is saved; saving needs no revision.
    processor.editableShapeSlots[0].setShape (stepShape (0.75f));
    // The panel now knows about the edit, so the save has to use the copy taken when the chooser
    // opened.
    panel->refresh();
    launcher.answer (temp.file ("mine"));
    const auto written = temp.file ("mine.quorvane-lfo");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_FALSE (temp.file ("mine").exists());
    EXPECT_EQ (written.loadFileAsString(), lfoShapeFileText (captured));

    panel->chooseShapeFile (true);
    launcher.answer (temp.file ("other.txt"));
    EXPECT_TRUE (temp.file ("other.txt").existsAsFile()) << "an extension of its own is kept";
}

TEST_F (LfoShapeChooser, AFailedSaveShowsSaveFailedAndLeavesNoFile)
{
    // A regular file stands where a folder would be needed, so nothing can be created beneath it.
    const auto plain = write ("plain", "x");
    const auto entries = [this] {
        juce::StringArray names;
        for (const auto& entry : temp.root.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
            names.add (entry.getFullPathName());
        // Directory listing order is not guaranteed, so names are sorted before the two snapshots
        // are compared.
        names.sort (false);
        return names;
    };
    const auto before = entries();
    panel->chooseShapeFile (true);
    launcher.answer (plain.getChildFile ("mine"));
    EXPECT_EQ (panel->getShapeCaption(), "SAVE FAILED");
    EXPECT_EQ (entries(), before) << "no partial or temporary file";
    EXPECT_EQ (plain.loadFileAsString(), "x");

    panel->selectLfo (0);
    // A non-empty string from the writer means failure. Its text is not shown; the caption stays
    // the general SAVE FAILED.
    const ScopedWriter refusing ([] (const juce::File&, const juce::String&) { return juce::String ("disk full"); });
    panel->chooseShapeFile (true);
    launcher.answer (temp.file ("refused"));
    EXPECT_EQ (panel->getShapeCaption(), "SAVE FAILED");
    EXPECT_FALSE (temp.file ("refused.quorvane-lfo").exists());
}

TEST_F (LfoShapeChooser, AResultAfterThePanelIsGoneDoesNothing)
{
    const auto file = write ("good.quorvane-lfo", validText());
    panel->chooseShapeFile (false);
    // The launcher still holds the handler after the panel is destroyed, so calling it must not
    // touch the panel, and slot 0 keeps the fixture's 0.5.
    panel.reset();
    launcher.answer (file);
    EXPECT_EQ (processor.getEditableShape (0), stepShape (0.5f));
}
} // namespace tarvelo::ui044::test
