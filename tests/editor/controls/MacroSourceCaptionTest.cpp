/*
 * Drives a MacroSourceCaption with synthetic mouse and key events and checks what reaches the
 * model, the click callback and the drag recorder. A press becomes either a click or one drag, and
 * a double-click opens an inline editor whose text is stored or discarded when it closes.
 * CaptionRig supplies the drag container and a model that logs stores, so a test can tell a name
 * that was never written from one written back unchanged. Most tests build a fresh rig, because
 * names, clicks and stores add up over its life.
 */
#include "editor/controls/MacroSourceCaption.h"
#include "editor/controls/ModulationAssignment.h"
#include "editor/controls/ControlTestRig.h"
#include "editor/controls/SyntheticMouse.h"
#include "support/MessagePump.h"
#include "support/ScopedDragRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tarvelo::ui044
{
namespace
{
// Macro names kept as the processor would, with every store recorded.
struct NamedMacroModel : ui::test::CountingUiModel
{
    std::array<juce::String, 4> names { "MACRO 1", "MACRO 2", "MACRO 3", "MACRO 4" };
    std::vector<std::pair<std::size_t, juce::String>> stored;

    juce::String getMacroName (std::size_t macro) override { return names[macro]; }
    // The log entry is made even when the name equals the present one, so an empty log proves that
    // nothing was written. Tests that change a name from outside assign to names directly and
    // leave the log alone.
    void setMacroName (std::size_t macro, const juce::String& name) override
    {
        stored.emplace_back (macro, name);
        names[macro] = name;
    }
};

// Being both the caption's parent and a DragAndDropContainer matters: a drag looks for its
// container among the component's parents, and without one no drag starts.
struct CaptionRig : juce::Component, juce::DragAndDropContainer
{
    explicit CaptionRig (bool withModel = true)
    {
        // This replaces the counting model that ControlTestRig put in the environment. The caption
        // is already constructed by now, so it has to find the model through the environment
        // later, and refreshFromModel must come after this line.
        rig.environment.model = withModel ? &model : nullptr;
        setSize (200, 100);
        caption.setBounds (10, 10, 60, 40);
        addAndMakeVisible (caption);
        caption.onClick = [this] { ++clicks; };
        caption.refreshFromModel();
    }

    // The double-click contains an ordinary press and release first, so clicks may already have
    // risen when the rename opens.
    void beginRename() { ui::test::doubleClickAt (caption, { 20.0f, 20.0f }); }

    // Declared before the caption, which is built from rig.environment and has to be destroyed
    // before it.
    ui::test::ControlTestRig rig;
    NamedMacroModel model;
    // Macro index 2 is the third macro: it appears as "macro3" in ids and "MACRO 3" in text, but
    // as 2 in the stored calls.
    MacroSourceCaption caption { rig.environment, 2, 9.0f };
    int clicks = 0;
};
} // namespace

TEST (MacroSourceCaption, IdsNameAndTooltipFollowTheModel)
{
    CaptionRig rig;
    EXPECT_EQ (rig.caption.getComponentID(), "macro3.source");
    EXPECT_EQ (rig.caption.getRenameEditor().getComponentID(), "macro3.rename");
    EXPECT_EQ (rig.caption.getText(), "MACRO 3");

    rig.model.names[2] = "WOBBLE";
    rig.caption.refreshFromModel();
    EXPECT_EQ (rig.caption.getText(), "WOBBLE");
    EXPECT_EQ (rig.caption.getTooltip(), "WOBBLE");
    EXPECT_EQ (rig.caption.getTitle(), "WOBBLE");

    CaptionRig detached (false);
    // With no model to ask, the caption makes up the default name from its own index.
    EXPECT_EQ (detached.caption.getText(), "MACRO 3");
}

TEST (MacroSourceCaption, DragsItsMacroOncePerPressAndClicksOnlyWithoutADrag)
{
    CaptionRig rig;
    test::ScopedDragRecorder recorder;
    ui::test::SyntheticMouse mouse (rig.caption);

    mouse.press();
    // The drag threshold lies between the two presses of this test: 3 px still counts as a click,
    // 4 px starts a drag.
    mouse.dragBy (3.0f);
    mouse.release();
    EXPECT_TRUE (recorder.drags().empty());
    EXPECT_EQ (rig.clicks, 1) << "a press moved by 3 px is a click";

    mouse.press();
    mouse.dragBy (4.0f);
    // The drag has already begun at 4 px, so this further movement in the same press must not
    // start a second one.
    mouse.dragBy (30.0f);
    mouse.release();
    ASSERT_EQ (recorder.drags().size(), 1u);
    EXPECT_EQ (rig.clicks, 1) << "a drag is no click";
    const auto& description = recorder.drags().front().description;
    EXPECT_EQ (description["kind"].toString(), "quorvane.mod.source");
    // Macro index 2 travels as modulation source 13. Slot -1 says that the drag comes from the
    // source itself and not from an existing matrix row.
    EXPECT_EQ (ui::moddrag::sourceFromDescription (description), 13);
    EXPECT_EQ (ui::moddrag::slotFromDescription (description), -1);
    EXPECT_EQ (recorder.drags().front().imageBounds, juce::Rectangle<int> (128, 22));
}

TEST (MacroSourceCaption, OutsideAnyContainerADragStartsNothing)
{
    ui::test::ControlTestRig rig;
    // The caption has no parent here, so there is no container to find, although the 20 px
    // movement is well past the drag threshold.
    MacroSourceCaption caption (rig.environment, 0, 9.0f);
    caption.setSize (60, 40);
    test::ScopedDragRecorder recorder;
    ui::test::SyntheticMouse mouse (caption);
    mouse.press();
    mouse.dragBy (20.0f);
    mouse.release();
    EXPECT_TRUE (recorder.drags().empty());
}

TEST (MacroSourceCaption, RenameEditorTakesAtMostTwelveCharacters)
{
    CaptionRig rig;
    rig.beginRename();
    ASSERT_TRUE (rig.caption.isRenaming());
    auto& editor = rig.caption.getRenameEditor();
    EXPECT_TRUE (editor.isVisible());
    EXPECT_EQ (editor.getText(), "MACRO 3");

    // The old name is cleared first so that the limit is measured from empty. The thirteen letters
    // A to M then go in at the caret, as typed text would, and the M is dropped.
    editor.setText ({}, false);
    editor.insertTextAtCaret ("ABCDEFGHIJKLM");
    EXPECT_EQ (editor.getText(), "ABCDEFGHIJKL");
}

TEST (MacroSourceCaption, ReturnAndFocusLossStoreTheNameAndEscapeStoresNothing)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::TextEditor&)> finish;
        bool stores;
    };
    const std::vector<Case> cases {
        { "return", [] (juce::TextEditor& e) { e.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }, true },
        { "focus loss", [] (juce::TextEditor& e) { e.focusLost (juce::Component::focusChangedDirectly); }, true },
        { "escape", [] (juce::TextEditor& e) { e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CaptionRig rig;
        rig.beginRename();
        auto& editor = rig.caption.getRenameEditor();
        editor.setText (" Sweep ", false);
        c.finish (editor);
        // TextEditor posts Return, Escape and focus loss as messages, so the rename is finished
        // only after the queue has been pumped. Without this the checks below would still see the
        // open editor.
        test::pumpPendingMessages();

        EXPECT_FALSE (rig.caption.isRenaming());
        EXPECT_FALSE (editor.isVisible());
        if (c.stores)
        {
            // Exactly one store: hiding an editor can bring a focus loss of its own, which must
            // not write the name again.
            ASSERT_EQ (rig.model.stored.size(), 1u);
            EXPECT_EQ (rig.model.stored.front().first, 2u);
            EXPECT_EQ (rig.model.stored.front().second, " Sweep ") << "stored as typed";
            EXPECT_EQ (rig.caption.getText(), " Sweep ");
        }
        else
        {
            EXPECT_TRUE (rig.model.stored.empty());
            EXPECT_EQ (rig.caption.getText(), "MACRO 3");
        }
    }
}

TEST (MacroSourceCaption, WithoutAModelNoRenameBeginsAndFinishingDiscards)
{
    CaptionRig rig (false);
    rig.beginRename();
    EXPECT_FALSE (rig.caption.isRenaming());
    // Finishing with true asks for a store, but no rename is open and there is no model, so the
    // call has to do nothing.
    rig.caption.finishRename (true);
    EXPECT_TRUE (rig.model.stored.empty());

    // A model gone while the editor is open: the typed name goes nowhere.
    CaptionRig open;
    open.beginRename();
    // Taking the model away after the rename has begun checks that finishRename looks it up again
    // instead of relying on the one present at the start. The editor must close all the same.
    open.rig.environment.model = nullptr;
    open.caption.getRenameEditor().setText ("LOST", false);
    open.caption.finishRename (true);
    EXPECT_TRUE (open.model.stored.empty());
    EXPECT_FALSE (open.caption.isRenaming());
}

TEST (MacroSourceCaption, ANameChangedElsewhereClosesTheRenameAndStoresNothing)
{
    CaptionRig rig;
    rig.beginRename();
    rig.caption.getRenameEditor().setText ("TYPED", false);

    // The name is changed behind the caption's back, as an undo would. The refresh must prefer the
    // model's name to the half-typed one, or closing the editor would overwrite the change.
    rig.model.names[2] = "UNDONE";
    rig.caption.refreshFromModel();
    EXPECT_FALSE (rig.caption.isRenaming());
    EXPECT_FALSE (rig.caption.getRenameEditor().isVisible());
    EXPECT_TRUE (rig.model.stored.empty());
    EXPECT_EQ (rig.caption.getText(), "UNDONE");
}

TEST (MacroSourceCaption, WhileRenamingMouseGoesToTheEditorNotToDragsOrClicks)
{
    CaptionRig rig;
    rig.beginRename();
    // Opening the rename already involved a click, so the check compares with this count and not
    // with zero.
    const int clicksBefore = rig.clicks;
    test::ScopedDragRecorder recorder;
    ui::test::SyntheticMouse mouse (rig.caption);
    mouse.press();
    mouse.dragBy (20.0f);
    mouse.release();
    EXPECT_TRUE (recorder.drags().empty());
    EXPECT_EQ (rig.clicks, clicksBefore);
    EXPECT_TRUE (rig.caption.isRenaming());
}
} // namespace tarvelo::ui044
