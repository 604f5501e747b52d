/*
 * Drives the editor's commands (undo, redo, Light CPU Mode, pitch-wheel range and interface scale)
 * and checks their effect on the processor, the buttons and the stored settings. Most tests call
 * open() for an editor in the production layout; one uses construct() to get an editor outside it.
 * Clicks are queued, so they need a message pump, and state that sends no notification needs a
 * refresh call before the buttons are read.
 */
#include "editor/window/TarveloAudioProcessorEditor.h"

#include "editor/settings/SettingsFiles.h"
#include "parameters/ParameterIndices.h"
#include "EditorWindowFixture.h"

#include "support/MessagePump.h"

#include <stdexcept>

namespace tarvelo::test
{
namespace
{
constexpr const char* kNotSavedNotice = "Interface size applies now, but its default could not be saved.";

// Finds a direct child by its component ID and type. It returns a reference and so has no null to
// give back: a missing child is recorded as a failure, and the exception then ends the test.
template <typename ComponentType>
ComponentType& childOf (juce::Component& parent, const char* id)
{
    if (auto* found = dynamic_cast<ComponentType*> (parent.findChildWithID (id)))
        return *found;
    ADD_FAILURE() << "no " << id;
    throw std::logic_error (id);
}

class EditorCommands : public EditorWindowFixture
{
protected:
    // These helpers search the editor at each call and keep no reference, so they must not be used
    // once the editor is gone.
    juce::Button& undoButton() { return childOf<juce::Button> (*editor, "quorvane.undo"); }
    juce::Button& redoButton() { return childOf<juce::Button> (*editor, "quorvane.redo"); }
    ui::LightCpuButton& lightCpuButton() { return childOf<ui::LightCpuButton> (*editor, "quorvane.light-cpu"); }
    juce::Label& notice() { return childOf<juce::Label> (*editor, "preset.import.status"); }

    // Renders one short block, which lets the processor take over a mode requested from the
    // message thread.
    void renderBlock()
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    // Feeds the processor the results of a wavetable operation, as if one had started or ended, so
    // the busy flag changes without a real load.
    void setOperationInFlight (bool inFlight)
    {
        state::OneShotState::Results results;
        results.changed = true;
        results.inFlight = inFlight;
        processor.applyOscillatorResults (state::OneShotState::Kind::wavetables, std::move (results));
        processor.applyPendingOscillatorChanges (false); // the processor's timer pass: busy changes and notifies
    }

    // The caller passes its own line, since the line reported by a failure in here would be the
    // same for all callers.
    void expectButtons (bool undo, bool redo, int line)
    {
        EXPECT_EQ (undoButton().isEnabled(), undo) << "line " << line;
        EXPECT_EQ (redoButton().isEnabled(), redo) << "line " << line;
    }

    std::uint16_t macroIndex = std::uint16_t (state::kFirstMacroValueIndex);
};

TEST_F (EditorCommands, UndoAndRedoFollowTheStacksTheBusyFlagAndAnOpenTransaction)
{
    auto& e = open();
    expectButtons (false, false, __LINE__);

    const auto before = processor.getValue (macroIndex);
    processor.beginEdit (macroIndex);
    processor.setValue (macroIndex, 0.75f);
    processor.endEdit (macroIndex);
    // No message is pumped here: the buttons have already followed the history when endEdit
    // returns.
    expectButtons (true, false, __LINE__);

    setOperationInFlight (true); // a one-shot or wavetable operation keeps the history busy
    expectButtons (false, false, __LINE__);
    setOperationInFlight (false);
    expectButtons (true, false, __LINE__);

    processor.beginOneNoteEdit();
    // Without this call the buttons would still show the state from before the transaction.
    e.refreshUndoRedo(); // an open transaction sends no change: the artboard's tick refreshes
    expectButtons (false, false, __LINE__);
    processor.endOneNoteEdit();
    e.refreshUndoRedo();
    expectButtons (true, false, __LINE__);

    // triggerClick only posts the click, so nothing has been undone until the messages are pumped.
    undoButton().triggerClick();
    pumpPendingMessages();
    EXPECT_FLOAT_EQ (processor.getValue (macroIndex), before);
    expectButtons (false, true, __LINE__);

    redoButton().triggerClick();
    pumpPendingMessages();
    EXPECT_FLOAT_EQ (processor.getValue (macroIndex), 0.75f);
    expectButtons (true, false, __LINE__);
}

TEST_F (EditorCommands, AHistoryChangeAfterTheEditorIsGoneDoesNothing)
{
    open();
    // The processor outlives its editor, and its history must no longer call into the deleted
    // object.
    editor.reset();
    processor.beginEdit (macroIndex);
    processor.setValue (macroIndex, 0.5f);
    processor.endEdit (macroIndex); // the history notifies a listener that was cleared
    // The edit is still recorded and can be undone without an editor.
    EXPECT_EQ (processor.getEditHistory().undoSize(), 1u);
    EXPECT_TRUE (processor.undo());
}

TEST_F (EditorCommands, ALightCpuToggleIsOneUndoStep)
{
    open();
    lightCpuButton().triggerClick();
    pumpPendingMessages();
    EXPECT_TRUE (processor.isLightCpuModeRequested());
    EXPECT_EQ (processor.getEditHistory().undoSize(), 1u);
    EXPECT_TRUE (lightCpuButton().getToggleState());

    // Undo and redo go through the processor here and move the requested mode, just as they do for
    // a parameter.
    ASSERT_TRUE (processor.undo());
    EXPECT_FALSE (processor.isLightCpuModeRequested());
    ASSERT_TRUE (processor.redo());
    EXPECT_TRUE (processor.isLightCpuModeRequested());
}

TEST_F (EditorCommands, TheLightCpuTooltipShowsSwitchingUntilTheModeIsApplied)
{
    processor.prepareToPlay (48000.0, 64);
    auto& e = open();
    auto& button = lightCpuButton();
    EXPECT_TRUE (button.getTooltip().startsWith ("Light CPU Mode off"));

    // The request is made at once but applied by the audio side. As no block has been rendered
    // yet, the two differ and the button is pending.
    e.toggleLightCpuMode();
    EXPECT_EQ (button.getTooltip(), "Light CPU Mode: switching audio quality");
    EXPECT_TRUE (button.isPending());
    renderBlock();
    // The rendered block does not update the button by itself; the refresh reads the applied mode.
    e.refreshLightCpuButton();
    EXPECT_TRUE (button.getTooltip().startsWith ("Light CPU Mode on:"));
    EXPECT_FALSE (button.isPending());
    EXPECT_TRUE (button.getToggleState());

    e.toggleLightCpuMode();
    EXPECT_EQ (button.getTooltip(), "Light CPU Mode: switching audio quality");
    renderBlock();
    e.refreshLightCpuButton();
    EXPECT_TRUE (button.getTooltip().startsWith ("Light CPU Mode off"));
    processor.releaseResources();
}

TEST_F (EditorCommands, ThePitchWheelRangeIsReadAndWrittenInWholeSemitones)
{
    auto& e = open();
    auto& up = *processor.parameters.getParameter ("pitchbend.range.up");
    auto& down = *processor.parameters.getParameter ("pitchbend.range.down");
    // The parameter is normalised over 24 semitones, so 0.5 reads as 12, and 7 semitones are
    // stored below as 7 / 24.
    up.setValueNotifyingHost (0.5f);
    EXPECT_EQ (e.pitchWheelRange (true), 12);

    // Taken after the change above, so whatever that added to the history is not counted.
    const auto steps = processor.getEditHistory().undoSize();
    e.setPitchWheelRange (false, 7);
    EXPECT_FLOAT_EQ (down.getValue(), 7.0f / 24.0f);
    EXPECT_EQ (e.pitchWheelRange (false), 7);
    EXPECT_EQ (processor.getEditHistory().undoSize(), steps + 1) << "one gesture, one step";
    // Writing the downward range must leave the upward one alone.
    EXPECT_EQ (e.pitchWheelRange (true), 12);
}

TEST_F (EditorCommands, AnInterfaceScaleResizesAndStoresTheWidth)
{
    // The factors apply to the base width of 1210, not to the current width: 0.85 after 1.5 gives
    // 1028. For 1.25 the exact result is 1512.5, which goes to the even 1512.
    const struct
    {
        float scale;
        int width, height;
    } cases[] = {
        { 1.5f, 1815, 1018 },
        { 0.85f, 1028, 577 }, // 1210 x 0.85f is 1028.5 in single precision: to even
        { 1.25f, 1512, 849 },
        { 1.0f, 1210, 679 },
    };
    auto& e = open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        e.applyInterfaceScale (c.scale);
        EXPECT_EQ (e.getWidth(), c.width);
        EXPECT_EQ (e.getHeight(), c.height);
        // The new width must reach both the processor's view state and the stored default.
        EXPECT_EQ (processor.getViewState().editorWidth, c.width);
        EXPECT_EQ (ui::readInterfaceWidth(), c.width);
        EXPECT_FALSE (notice().isVisible());
    }
}

TEST_F (EditorCommands, AFailedSaveShowsTheNoticeAndTheSizeStays)
{
    // The settings path below runs through this plain file as if it were a folder, so the folder
    // cannot be created and the save fails.
    const auto blocker = temp.file ("blocked");
    ASSERT_TRUE (blocker.replaceWithText ("a plain file where the folder must go"));
    // Replaces the settings path for this test until the end of its scope.
    ScopedEnvironment blocked { ui::kInterfaceSettingsVariable,
                                blocker.getChildFile ("QuorvaneInterface.settings").getFullPathName().toStdString() };
    auto& e = open();
    e.applyInterfaceScale (1.5f);
    // A failed save costs the default alone: the editor and the view state still take the new
    // width.
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1815, 1018));
    EXPECT_EQ (processor.getViewState().editorWidth, 1815);
    EXPECT_TRUE (notice().isVisible());
    EXPECT_EQ (notice().getText(), kNotSavedNotice);
    EXPECT_TRUE (blocker.existsAsFile());

    // Shown for its full 7000 ms, then hidden (and the hide's timer is gone before the test ends).
    const auto hidden = [this] { return ! notice().isVisible(); };
    // Still visible after 6500 ms, so this wait must time out. The next one allows up to 9500 ms
    // in total, which leaves room for a late timer around the 7000 ms mark.
    EXPECT_FALSE (pumpMessagesUntil (hidden, 6500));
    EXPECT_TRUE (pumpMessagesUntil (hidden, 3000));
}

TEST_F (EditorCommands, OutsideTheProductionLayoutAScaleStoresNothing)
{
    auto& e = construct();
    // The packed view state is compared as a whole, so a change to any part of it would be
    // noticed.
    const auto word = processor.viewStateWord.load();
    e.applyInterfaceScale (1.25f);
    // The width matches that of the production layout for this scale, but the height is 905
    // instead of 849.
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1512, 905));
    EXPECT_EQ (processor.viewStateWord.load(), word);
    EXPECT_FALSE (interfaceFile.exists());
    EXPECT_FALSE (notice().isVisible());
}

TEST_F (EditorCommands, TheSettingsButtonCallsTheSameCommands)
{
    auto& e = open();
    skin::SkinSettingsButton* settings = nullptr;
    // The button is found by its type among the editor's direct children.
    for (auto* c : e.getChildren())
        if (auto* button = dynamic_cast<skin::SkinSettingsButton*> (c))
            settings = button;
    ASSERT_NE (settings, nullptr);
    // The editor must have assigned each of these callbacks before the calls below can use them.
    ASSERT_TRUE (settings->pitchWheelRange && settings->setPitchWheelRange && settings->isLightCpuMode
                 && settings->toggleLightCpuMode && settings->setInterfaceScale);

    settings->setPitchWheelRange (true, 24);
    EXPECT_EQ (settings->pitchWheelRange (true), 24);
    // The toggle goes the same way as the editor's own button, so that button must show the new
    // state at once.
    settings->toggleLightCpuMode();
    EXPECT_TRUE (settings->isLightCpuMode());
    EXPECT_TRUE (lightCpuButton().getToggleState());
    settings->setInterfaceScale (1.25f);
    EXPECT_EQ (e.getWidth(), 1512);
}
} // namespace
} // namespace tarvelo::test
