/*
 * Drives the panel through its audition note, its texts and enabled controls, the waveform of a
 * playing sample, its closing, and the input it must refuse. Most tests publish a record, open the
 * panel, act on it and then check its controls or the calls the model logged. Changes in the model
 * reach the panel at a tick, so a test ticks before it looks for their effect. A recurring rule is
 * that a closed or switched-off panel sends no more requests, even when an answer it was waiting
 * for arrives late.
 */
#include "pages/oneshot/OneShotPanelRig.h"
#include "support/ImageSnapshots.h"
#include "support/ScopedTempFolder.h"

#include <functional>

namespace tarvelo::ui
{
namespace
{
using test::Operation;
using test::OneShotRequest;
using test::PanelRig;
using test::Record;
using test::Settings;
using test::settingsOf;

// Keeps presses and releases in one list, so that their order can be checked as well as their
// number.
std::vector<test::ModelCall> keyCalls (const PanelRig& rig)
{
    std::vector<test::ModelCall> found;
    for (const auto& call : rig.model.log.calls())
        if (call.operation == Operation::pressKey || call.operation == Operation::releaseKey)
            found.push_back (call);
    return found;
}

// Sets the button's state directly: the note follows the state, down or not, and needs no finished
// click.
void pressAudition (PanelRig& rig)
{
    rig.button (kOneShotAuditionId).setState (juce::Button::buttonDown);
}

void releaseAuditionButton (PanelRig& rig)
{
    rig.button (kOneShotAuditionId).setState (juce::Button::buttonNormal);
}

// The same record for the same root at each call, so a test can change one field and know that
// nothing else differs. The id matches the library entry some tests add.
Record kickAt (int rootNote)
{
    auto record = test::loadedRecord ("KICK");
    record.rootNote = rootNote;
    record.factoryId = "kick@1";
    return record;
}
} // namespace

TEST (OneShotPanelAudition, HoldsTheRootNoteAtThreeQuartersVelocityWhileTheButtonIsDown)
{
    PanelRig rig;
    // 48 is not the C4 shown when there is no record, so a panel that ignored the record's root
    // would fail here.
    rig.model.publish (0, kickAt (48));
    rig.open();
    pressAudition (rig);
    EXPECT_EQ (rig.panel->getAuditionNote(), 48);
    releaseAuditionButton (rig);
    const auto calls = keyCalls (rig);
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0].operation, Operation::pressKey);
    EXPECT_EQ (calls[0].key, 48);
    // Key calls give the velocity as a fraction from 0 to 1.
    EXPECT_FLOAT_EQ (calls[0].value, 0.75f);
    EXPECT_EQ (calls[1].operation, Operation::releaseKey);
    EXPECT_EQ (calls[1].key, 48);
}

TEST (OneShotPanelAudition, ANoteTheKeyboardHoldsIsNeitherPressedNorReleased)
{
    PanelRig rig;
    rig.model.publish (0, kickAt (60));
    // The key is already down when the button is pressed. Pressing it again, or releasing it
    // afterwards, would cut the note the player is holding.
    rig.model.heldKeys = { 60 };
    rig.open();
    pressAudition (rig);
    releaseAuditionButton (rig);
    // Detaching releases a held audition note, so it too must leave alone a note the panel did not
    // press.
    rig.panel->detach();
    EXPECT_TRUE (keyCalls (rig).empty());
}

TEST (OneShotPanelAudition, ARecordWithAnotherSoundReleasesTheNote)
{
    struct Case
    {
        const char* name;
        std::function<void (Record&)> change;
        bool released;
    };
    // Each case changes one field of the record that is sounding. The last one must keep the note:
    // the settings change while the user edits, and the note should go on through that.
    const Case cases[] {
        { "new root", [] (Record& r) { r.rootNote = 62; }, true },
        { "new name", [] (Record& r) { r.name = "SNARE"; }, true },
        { "new library id", [] (Record& r) { r.factoryId = "kick@2"; }, true },
        { "loading", [] (Record& r) { r.busy = true; }, true },
        { "no sample", [] (Record& r) { r.hasSample = false; }, true },
        { "only the settings", [] (Record& r) { r.playback = settingsOf (0.2, 0.8); }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PanelRig rig;
        rig.model.publish (0, kickAt (60));
        rig.open();
        pressAudition (rig);
        auto next = kickAt (60);
        c.change (next);
        rig.show (next);
        // One release and not more, even where the record changes while the button is still down.
        // -1 means that no audition note is held.
        EXPECT_EQ (rig.model.log.count (Operation::releaseKey), c.released ? 1 : 0);
        EXPECT_EQ (rig.panel->getAuditionNote(), c.released ? -1 : 60);
    }
}

TEST (OneShotPanelAudition, DetachAndEveryChangeOfSoundReleaseTheNoteFirst)
{
    const std::pair<const char*, std::function<void (PanelRig&)>> changes[] {
        { "detach", [] (PanelRig& r) { r.panel->detach(); } },
        { "clear", [] (PanelRig& r) { r.buttonWithText (kClearText).onClick(); } },
        { "root note", [] (PanelRig& r) { r.panel->menuResultHandler (OneShotPanel::Menu::rootNotes) (50); } },
        { "library row", [] (PanelRig& r) { r.panel->selectLibraryRow (0); } },
    };
    for (const auto& [name, change] : changes)
    {
        SCOPED_TRACE (name);
        PanelRig rig;
        // The library's one row is the very sample being heard, so choosing it again still ends
        // the note.
        rig.model.library = { { "kick@1", "KICK", "DRUMS" } };
        rig.model.publish (0, kickAt (60));
        rig.open();
        pressAudition (rig);
        change (rig);
        const auto calls = keyCalls (rig);
        // One press and one release: the change must not start the note again.
        ASSERT_EQ (calls.size(), 2u);
        EXPECT_EQ (calls[1].operation, Operation::releaseKey);
        EXPECT_EQ (rig.panel->getAuditionNote(), -1);
    }
}

TEST (OneShotPanelTexts, NoRecordAsksForASampleAndDisablesTheEditControls)
{
    PanelRig rig;
    rig.open();
    EXPECT_EQ (rig.sampleName().getText(), "Choose a sample");
    EXPECT_EQ (rig.sampleName().getTooltip(), "Choose a factory sample or import your own");
    // The root button still needs a text without a record, and shows C4.
    EXPECT_EQ (rig.button (kOneShotRootId).getButtonText(), "ROOT C4");
    EXPECT_FALSE (rig.buttonWithText (kClearText).isEnabled());
    for (const auto* id : { kOneShotAuditionId, kOneShotRootId, kOneShotDirectionId, kOneShotLoopModeId })
        EXPECT_FALSE (rig.button (id).isEnabled()) << id;
    EXPECT_FALSE (rig.waveform().isEnabled());
    for (int i = 0; i < OneShotPanel::kSliderCount; ++i)
        EXPECT_FALSE (rig.slider (i).isEnabled()) << i;
    // These stay usable, since they are the way to a first sample or out of the panel.
    for (const auto* id : { kOneShotBrowseId, kOneShotEditId, kOneShotCloseId })
        EXPECT_TRUE (rig.button (id).isEnabled()) << id;
}

TEST (OneShotPanelTexts, ASetOfThreeNamesItsCountAndListsItsOrder)
{
    PanelRig rig;
    // The set's name ends in a number itself, so its samples are called "KICK 1 1" to "KICK 1 3".
    // The text adds the count to the set's name, and the tooltip lists the samples by their own
    // names.
    rig.model.publish (0, test::loadedRecord ("KICK 1", 3));
    rig.open();
    EXPECT_EQ (rig.sampleName().getText(), "KICK 1 / 3 samples");
    EXPECT_EQ (rig.sampleName().getTooltip(),
               "Round-robin order (retrigger to advance):\n1. KICK 1 1\n2. KICK 1 2\n3. KICK 1 3");

    rig.show (test::loadedRecord ("SNARE"));
    EXPECT_EQ (rig.sampleName().getText(), "SNARE");
    EXPECT_EQ (rig.sampleName().getTooltip(), "SNARE");
    // A copy of the current record with nothing but the busy flag changed: the name is still
    // there, and the loading text takes its place.
    auto loading = rig.model.current (0);
    loading.busy = true;
    rig.show (loading);
    EXPECT_EQ (rig.sampleName().getText(), "LOADING...");
}

TEST (OneShotPanelTexts, LoopModeOffDisablesTheLoopSlidersUntilForwardIsCommitted)
{
    PanelRig rig;
    auto record = test::loadedRecord ("KICK");
    // One semitone above C4, which also checks how a sharp is written.
    record.rootNote = 61;
    rig.model.publish (0, record);
    rig.open();
    EXPECT_EQ (rig.button (kOneShotRootId).getButtonText(), "ROOT C#4");
    EXPECT_EQ (rig.button (kOneShotLoopModeId).getButtonText(), "LOOP OFF");
    EXPECT_EQ (rig.button (kOneShotDirectionId).getButtonText(), "NORMAL");
    // Sliders 0 and 1 work without a loop; those from 2 on belong to the loop and stay off until a
    // loop mode is in force.
    EXPECT_TRUE (rig.slider (0).isEnabled());
    EXPECT_TRUE (rig.slider (1).isEnabled());
    for (int i = 2; i < OneShotPanel::kSliderCount; ++i)
        EXPECT_FALSE (rig.slider (i).isEnabled()) << i;

    // Item 2 is the forward loop. The new text and the enabled sliders are checked after the model
    // has finished the request and the panel has ticked.
    rig.panel->menuResultHandler (OneShotPanel::Menu::loopModes) (2);
    rig.model.finish (0);
    rig.tick();
    EXPECT_EQ (rig.button (kOneShotLoopModeId).getButtonText(), "FORWARD LOOP");
    for (int i = 0; i < OneShotPanel::kSliderCount; ++i)
        EXPECT_TRUE (rig.slider (i).isEnabled()) << i;
}

TEST (OneShotPanelPlayingSample, ThePlayingRoundRobinSampleIsDrawnWhileAPositionPlays)
{
    PanelRig rig;
    auto set = test::loadedRecord ("KICK", 3);
    // Each record gets a single peak at a different place, so the picture tells which one is
    // drawn. The columns fit 4096 points over a plot 608 wide: 1024 * 608 / 4096 = 152, and 3072
    // gives 456.
    set.detailMax[1024] = 1.0f; // column 152 of the editor's plot
    rig.model.publish (0, set);
    auto second = test::loadedRecord ("KICK 2");
    second.detailMax[3072] = 1.0f; // column 456
    const auto secondRecord = std::make_shared<const Record> (second);
    // The key is the oscillator, from 0, and the sample of the set, from 1, so this is the second
    // sample.
    rig.model.samplePreviews[{ 0, 2 }] = secondRecord;
    rig.open();

    // Draws the waveform editor alone and looks for ink in a strip three pixels wide. The plot
    // starts 10 pixels from the left, so column 456 is looked for in pixels 465 to 467.
    const auto litAt = [&] (int x) {
        juce::Image image (juce::Image::ARGB, 628, 133, true);
        juce::Graphics g (image);
        rig.waveform().paintEntireComponent (g, true);
        return tarvelo::test::inkPixels (image, { 10 + x - 1, 30, 3, 30 }, 0.3f) > 0; // a column half on two pixels
    };

    rig.model.playPosition[0] = 0.3;
    rig.model.playingSample[0] = 2;
    rig.tick();
    // Compares pointers: the editor must hold the very record the model handed out.
    EXPECT_EQ (rig.waveform().playingPreview, secondRecord);
    EXPECT_DOUBLE_EQ (rig.waveform().playPosition, 0.3);
    EXPECT_TRUE (litAt (456));
    EXPECT_FALSE (litAt (152));

    // The playing sample is still 2 here. The negative position alone says that nothing plays and
    // brings back the set's own picture.
    rig.model.playPosition[0] = -1.0;
    rig.tick();
    EXPECT_EQ (rig.waveform().playingPreview, nullptr);
    EXPECT_TRUE (litAt (152));
    EXPECT_FALSE (litAt (456));
}

TEST (OneShotPanelLifecycle, SwitchingTheOneShotOffClosesThePanelAtTheNextTick)
{
    PanelRig rig;
    rig.model.publish (0, test::loadedRecord ("KICK"));
    rig.open();
    rig.owner.setSize (800, 600);
    // Made visible first, so that being hidden after the tick is the panel's own doing.
    rig.owner.addAndMakeVisible (*rig.panel);
    pressAudition (rig);
    rig.model.switchOn (0, false);
    rig.tick();
    EXPECT_FALSE (rig.panel->isVisible());
    EXPECT_FALSE (rig.panel->isTimerRunning());
    EXPECT_FALSE (rig.panel->canEdit());
    // Closing while the button is held must release the note, once, or it would go on sounding
    // without a panel to stop it.
    EXPECT_EQ (rig.model.log.count (Operation::releaseKey), 1);
    for (auto* child : rig.panel->getChildren())
        EXPECT_FALSE (child->isEnabled()) << child->getComponentID();
}

TEST (OneShotPanelLifecycle, APanelWhoseOpenerIsGoneStopsWorking)
{
    PanelRig rig;
    // A separate opener, because the rig's own outlives the panel.
    auto opener = std::make_unique<juce::Component>();
    rig.panel = std::make_unique<OneShotPanel> (&rig.model, 0, *opener, false);
    EXPECT_TRUE (rig.panel->canEdit());
    opener.reset();
    // The panel notices at once that its opener is gone, before a tick. The tick then hides it.
    EXPECT_FALSE (rig.panel->canEdit());
    rig.tick();
    EXPECT_FALSE (rig.panel->isVisible());
}

TEST (OneShotPanelLifecycle, EscapeClosesAndOtherKeysPass)
{
    PanelRig rig;
    rig.open();
    // Returning false passes the key on to whoever is next in line.
    EXPECT_FALSE (rig.panel->keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (rig.panel->canEdit());
    EXPECT_TRUE (rig.panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (rig.panel->canEdit());
    EXPECT_FALSE (rig.panel->isVisible());
}

TEST (OneShotPanelLifecycle, ModesShowTheirControls)
{
    PanelRig rig;
    rig.open (false);
    EXPECT_FALSE (rig.panel->isEditMode());
    EXPECT_TRUE (rig.button (kOneShotBrowseId).getToggleState());
    EXPECT_TRUE (rig.list().isVisible());
    EXPECT_FALSE (rig.waveform().isVisible());
    // Calling onClick directly does not touch the button's own state, so the toggle states checked
    // below are set by the panel.
    rig.button (kOneShotEditId).onClick();
    EXPECT_TRUE (rig.panel->isEditMode());
    EXPECT_TRUE (rig.button (kOneShotEditId).getToggleState());
    EXPECT_FALSE (rig.button (kOneShotBrowseId).getToggleState());
    EXPECT_FALSE (rig.list().isVisible());
    EXPECT_FALSE (rig.button (kOneShotCategoryId).isVisible());
    EXPECT_TRUE (rig.waveform().isVisible());
    EXPECT_TRUE (rig.slider (4).isVisible());
    EXPECT_TRUE (rig.button (kOneShotRootId).isVisible());
    EXPECT_EQ (rig.panel->getComponentID(), "oneshot.panel");
    EXPECT_EQ (rig.list().getRowHeight(), 31);
    EXPECT_EQ (rig.list().getName(), "One-Shot samples");
    EXPECT_DOUBLE_EQ (rig.slider (2).getInterval(), 0.00001);
}

// Refusals: bad drops, and asynchronous answers that come too late.
struct OneShotPanelRefusals : ::testing::Test
{
    OneShotPanelRefusals()
    {
        wav = folder.file ("kick.wav");
        // Four letters are enough, since the panel goes by name and existence here: the drop test
        // below accepts files with this content.
        wav.replaceWithText ("RIFF");
    }

    tarvelo::test::ScopedTempFolder folder;
    juce::File wav;
};

TEST_F (OneShotPanelRefusals, DropsOfTooManyUnsupportedMissingOrFolderFilesAreNotAccepted)
{
    folder.file ("pad.mp3").replaceWithText ("ID3");
    folder.file ("Folder.wav").createDirectory();
    const auto path = [&] (const char* name) { return folder.file (name).getFullPathName(); };
    // Each list breaks one rule. The first repeats a valid file five times, so only the number can
    // be wrong, and the last has the right extension but is a folder.
    const juce::StringArray refused[] {
        { path ("kick.wav"), path ("kick.wav"), path ("kick.wav"), path ("kick.wav"), path ("kick.wav") },
        { path ("pad.mp3") },
        { path ("missing.wav") },
        { path ("Folder.wav") },
    };
    PanelRig rig;
    rig.open();
    for (const auto& files : refused)
    {
        EXPECT_FALSE (rig.panel->isInterestedInFileDrag (files)) << files.joinIntoString (",");
        // The drop is delivered although the drag was refused, so filesDropped has to check the
        // files again for itself.
        rig.panel->filesDropped (files, 0, 0);
    }
    EXPECT_TRUE (rig.model.calls.empty());
}

TEST_F (OneShotPanelRefusals, UpperCaseExtensionsAreDroppedInOrderWithTheCurrentSettings)
{
    // Where the file system ignores case both names are one file. The paths still differ as text,
    // so the order can be checked either way.
    const auto upper = folder.file ("KICK.WAV");
    const auto mixed = folder.file ("Kick.Wav");
    upper.replaceWithText ("RIFF");
    mixed.replaceWithText ("RIFF");
    PanelRig rig;
    auto record = test::loadedRecord ("SNARE");
    record.playback = settingsOf (0.25, 0.75);
    rig.model.publish (0, record);
    rig.open();
    const juce::StringArray files { upper.getFullPathName(), mixed.getFullPathName() };
    EXPECT_TRUE (rig.panel->isInterestedInFileDrag (files));
    rig.panel->filesDropped (files, 0, 0);
    // Two files make one request with both paths, while the single file chosen below goes out as a
    // loadFile request.
    const auto loads = rig.requests (OneShotRequest::loadFiles);
    ASSERT_EQ (loads.size(), 1u);
    EXPECT_EQ (loads[0].paths, (std::vector<std::string> { files[0].toStdString(), files[1].toStdString() }));
    EXPECT_EQ (loads[0].settings, settingsOf (0.25, 0.75));

    rig.panel->chooserResultHandler() ({ upper });
    const auto single = rig.requests (OneShotRequest::loadFile);
    ASSERT_EQ (single.size(), 1u);
    rig.panel->chooserResultHandler() ({});
    EXPECT_EQ (rig.model.calls.size(), 2u) << "an empty choice loads nothing";
}

TEST_F (OneShotPanelRefusals, AnswersAfterCloseDestructionOrWithTheSwitchOffDoNothing)
{
    // In the last case no tick follows, so the panel has not closed yet and must find out for
    // itself that the one-shot is off.
    const std::pair<const char*, std::function<void (PanelRig&)>> endings[] {
        { "closed", [] (PanelRig& r) { r.panel->close(); } },
        { "destroyed", [] (PanelRig& r) { r.panel.reset(); } },
        { "switch off", [] (PanelRig& r) { r.model.switchOn (0, false); } },
    };
    for (const auto& [name, end] : endings)
    {
        SCOPED_TRACE (name);
        PanelRig rig;
        // With a library row and a loaded sample in place, the late calls would have something to
        // request if they were not stopped.
        rig.model.library = { { "kick@1", "KICK", "DRUMS" } };
        rig.model.publish (0, test::loadedRecord ("KICK"));
        rig.open();
        // The handlers are fetched while the panel works and called after it has ended, like a
        // menu or file dialog answered too late. In the destroyed case they outlive the panel and
        // must not touch it.
        auto categories = rig.panel->menuResultHandler (OneShotPanel::Menu::categories);
        auto loops = rig.panel->menuResultHandler (OneShotPanel::Menu::loopModes);
        auto roots = rig.panel->menuResultHandler (OneShotPanel::Menu::rootNotes);
        auto chosen = rig.panel->chooserResultHandler();
        end (rig);
        categories (2);
        loops (2);
        roots (40);
        chosen ({ wav });
        chosen ({ wav, wav, wav, wav, wav }); // no dialog either
        EXPECT_TRUE (rig.model.calls.empty());
        // The destroyed case has no panel left to ask. For the other two, the direct ways to a
        // request must be shut as well as the late answers.
        if (rig.panel != nullptr)
        {
            EXPECT_TRUE (rig.panel->getCategoryFilter().isEmpty());
            EXPECT_FALSE (rig.panel->isInterestedInFileDrag ({ wav.getFullPathName() }));
            rig.panel->filesDropped ({ wav.getFullPathName() }, 0, 0);
            rig.panel->selectLibraryRow (0);
            rig.panel->stepLibrary (1);
            rig.panel->commitPlayback();
            EXPECT_TRUE (rig.model.calls.empty());
        }
    }
}
} // namespace tarvelo::ui
