/*
 * Checks the call-outs that the actions open over a plugin editor: their scale and position, which
 * of them is open and how they close. The rig puts a button inside a strip on a plain host editor
 * and replaces the export card with an empty component whose arguments are recorded. Tests pass
 * the button to perform() as the anchor, then count the visible boxes among the editor's children.
 * The last test installs the real card and closes it with its own button.
 */
#include "editor/onenote/OneNoteActions.h"

#include "editor/onenote/MidiExportCard.h"
#include "editor/onenote/OneNotePartEditor.h"
#include "phrases/OneNoteEngine.h"
#include "support/HistoryTestSupport.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using tarvelo::onenote::Actions;

// The height is fixed at 1000 so that tests vary just the width, which is what the call-out scale
// follows.
struct HostEditor : juce::AudioProcessorEditor
{
    explicit HostEditor (juce::AudioProcessor& processor, int width) : juce::AudioProcessorEditor (processor)
    {
        setSize (width, 1000);
    }
};

struct CallOutRig : tarvelo::state::test::HistoryFixture
{
    explicit CallOutRig (int width = 1536) : editor (p, width)
    {
        p.clearEditHistory();
        // With the button's own offset this puts the anchor at (610, 905) in the editor, close to
        // the bottom edge. It is a grandchild of the editor, so a search for the editor has to
        // climb more than one parent.
        strip.setBounds (600, 900, 80, 30);
        editor.addAndMakeVisible (strip);
        strip.addAndMakeVisible (button);
        button.setBounds (10, 5, 30, 20);
        actions->setExportCardFactory ([this] (const juce::String& json, double bpm, float scale)
                                       {
                                           cards.push_back ({ json, bpm, scale });
                                           auto card = std::make_unique<juce::Component>();
                                           card->setSize (520, 336);
                                           return card;
                                       });
    }

    int callOutsOnEditor()
    {
        // JUCE dismisses a call-out box through a posted message, so a box on its way out would
        // still be counted without this.
        tarvelo::test::pumpPendingMessages();
        int boxes = 0;
        for (auto* child : editor.getChildren())
            boxes += dynamic_cast<juce::CallOutBox*> (child) != nullptr && child->isVisible() ? 1 : 0;
        return boxes;
    }

    struct Card
    {
        juce::String json;
        double bpm;
        float scale;
    };

    // Members are destroyed in reverse order, so the actions go first, while the editor, the
    // button and the cards list used by the factory still exist.
    HostEditor editor;
    juce::Component strip;
    juce::TextButton button;
    std::vector<Card> cards;
    std::unique_ptr<Actions> actions = std::make_unique<Actions> (
        p.oneNote, [this] { p.beginOneNoteEdit(); }, [this] { p.endOneNoteEdit(); }, Actions::Callback());
};

TEST (OneNoteCallOuts, TheScaleFollowsTheEditorWidthWithinItsLimits)
{
    TarveloAudioProcessor p;
    // The scale is the width divided by 1536, held between 0.6 and 1.5. 1152 gives 0.75, 768 would
    // give 0.5 and is raised to 0.6, and 3000 would give about 1.95 and is cut to 1.5.
    const std::pair<int, float> widths[] { { 1536, 1.0f }, { 768, 0.6f }, { 2304, 1.5f }, { 3000, 1.5f }, { 500, 0.6f },
                                           { 1152, 0.75f } };
    for (const auto& [width, scale] : widths)
    {
        HostEditor editor (p, width);
        EXPECT_FLOAT_EQ (Actions::callOutScale (editor), scale) << width;
    }
    // A component without a parent and a null pointer both have to give null, not a crash.
    juce::Component loose;
    EXPECT_EQ (Actions::findParentEditor (&loose), nullptr);
    EXPECT_EQ (Actions::findParentEditor (nullptr), nullptr);
}

TEST (OneNoteCallOuts, ASecondEditLeavesOneEditorCallOut)
{
    CallOutRig rig;
    rig.actions->perform ("edit", &rig.button);
    auto* first = rig.actions->getEditorCallOut();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (rig.callOutsOnEditor(), 1);
    rig.actions->perform ("edit", &rig.button);
    EXPECT_NE (rig.actions->getEditorCallOut(), nullptr);
    // Reusing the first box and replacing it would both pass; what counts is that one visible box
    // remains.
    EXPECT_EQ (rig.callOutsOnEditor(), 1);
    auto* content = rig.actions->getEditorCallOut()->findChildWithID ("quorvane.one-note-editor");
    ASSERT_NE (content, nullptr);
    // The rig's default width of 1536 gives scale 1, so the content keeps its unscaled width.
    EXPECT_EQ (content->getWidth(), 344);
    EXPECT_EQ (rig.history.undoSize(), 0u);
}

TEST (OneNoteCallOuts, ExportAfterEditLeavesOnlyTheExportCallOut)
{
    CallOutRig rig;
    rig.actions->perform ("edit", &rig.button);
    rig.actions->perform ("export", &rig.button);
    EXPECT_EQ (rig.actions->getEditorCallOut(), nullptr);
    EXPECT_NE (rig.actions->getExportCallOut(), nullptr);
    EXPECT_EQ (rig.callOutsOnEditor(), 1);
    rig.actions->perform ("export", &rig.button);
    EXPECT_EQ (rig.callOutsOnEditor(), 1);
}

TEST (OneNoteCallOuts, OpeningTheExportSwitchesOneNoteOffAsOneUndoStepAfterTheCardTookThePerformance)
{
    CallOutRig rig;
    rig.p.oneNote.setEnabled (true);
    // Cleared again after enabling, so that the count below covers the export alone.
    rig.p.clearEditHistory();
    // Read while One Note is still on, because the export switches it off and the card must hold
    // the performance from before that.
    const auto playing = rig.p.oneNote.getPerformanceJson();

    rig.actions->perform ("export", &rig.button);
    ASSERT_EQ (rig.cards.size(), 1u);
    EXPECT_EQ (rig.cards[0].json, playing);
    EXPECT_DOUBLE_EQ (rig.cards[0].bpm, rig.p.oneNote.getLastTempo());
    EXPECT_FLOAT_EQ (rig.cards[0].scale, 1.0f);
    EXPECT_FALSE (rig.p.oneNote.isEnabled());
    EXPECT_EQ (rig.history.undoSize(), 1u);
    ASSERT_TRUE (rig.p.undo());
    EXPECT_TRUE (rig.p.oneNote.isEnabled());

    // With One Note already off, opening the export has nothing to switch and must not leave an
    // empty undo step.
    rig.p.oneNote.setEnabled (false);
    rig.p.clearEditHistory();
    rig.actions->perform ("export", &rig.button);
    EXPECT_EQ (rig.history.undoSize(), 0u);
}

TEST (OneNoteCallOuts, WithoutAnEditorNothingOpensAndDestroyingTheActionsClosesBoth)
{
    CallOutRig rig;
    // This button has no parent, so no editor is found; the empty cards list shows that the
    // factory is not even called.
    juce::TextButton loose;
    rig.actions->perform ("edit", &loose);
    rig.actions->perform ("export", &loose);
    EXPECT_TRUE (rig.cards.empty());
    EXPECT_EQ (rig.callOutsOnEditor(), 0);

    rig.actions->perform ("edit", &rig.button);
    EXPECT_EQ (rig.callOutsOnEditor(), 1);
    rig.actions.reset();
    EXPECT_EQ (rig.callOutsOnEditor(), 0);
}

TEST (OneNoteCallOuts, TheEditorCallOutStaysInsideTheEditorMargins)
{
    CallOutRig rig { 2304 };
    rig.actions->perform ("edit", &rig.button);
    auto* box = rig.actions->getEditorCallOut();
    ASSERT_NE (box, nullptr);
    // The room spans x 8 to 2296 and y 8 to 1000, which leaves a margin at the left, right and top
    // but none at the bottom. At this width the scale is 1.5, so the content is 516 wide.
    const auto room = juce::Rectangle<int> (8, 8, 2304 - 16, 1000 - 8);
    EXPECT_TRUE (room.contains (box->getBounds())) << box->getBounds().toString();
}
} // namespace

TEST (OneNoteCallOuts, TheExportCallOutHoldsTheMidiExportCardAtTheEditorsScale)
{
    CallOutRig rig { 768 };
    // Takes the place of the recording factory that the rig's constructor installed.
    rig.actions->setExportCardFactory ([] (const juce::String& json, double bpm, float scale) -> std::unique_ptr<juce::Component>
                                       { return std::make_unique<tarvelo::onenote::MidiExportCard> (json, bpm, scale); });
    rig.actions->perform ("export", &rig.button);
    auto* box = rig.actions->getExportCallOut();
    ASSERT_NE (box, nullptr);
    auto* card = dynamic_cast<tarvelo::onenote::MidiExportCard*> (box->findChildWithID ("quorvane.one-note-export"));
    ASSERT_NE (card, nullptr);
    EXPECT_EQ (card->getWidth(), 312); // 520 x 0.6
    // 336 x 0.6 is 201.6, rounded up.
    EXPECT_EQ (card->getHeight(), 202);
    // Closed while it prepares: JUCE dismisses a call-out of a process it does not see in front
    // every 200 ms, so a slow (sanitised) preparation could outlive the card.
    dynamic_cast<juce::Button*> (card->findChildWithID ("one-note.export.close"))->triggerClick();
    // triggerClick() only posts the click, so the box can close no earlier than this pumping; 5000
    // ms is the longest wait.
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return rig.actions->getExportCallOut() == nullptr; }, 5000));
}
