/*
 * Turns the strip's action ids into engine edits, menus and call-out boxes. An id enters through
 * perform, which either runs a change at once inside edit or opens something that stays up while
 * the call returns. A menu choice comes back later through a weakly bound handler and makes its
 * own edit then. Open call-outs are held by weak pointers, since a box can be dismissed and
 * deleted without this class being asked. The dice options live here and decide what a roll
 * touches.
 */
#include "editor/onenote/OneNoteActions.h"

#include "editor/onenote/MidiDrag.h"
#include "editor/onenote/MidiExportCard.h"
#include "editor/onenote/OneNoteMenus.h"
#include "editor/onenote/OneNotePartEditor.h"
#include "phrases/OneNoteEngine.h"

namespace tarvelo::onenote
{
namespace
{
constexpr float kDesignEditorWidth = 1536.0f;
constexpr float kMinCallOutScale = 0.6f;
constexpr float kMaxCallOutScale = 1.5f;
constexpr int kCallOutMargin = 8;
constexpr int kEditorCallOutMinHeight = 360;
constexpr int kEditorCallOutAnchorGap = 27;

// The part editor's room: inside the side margins, from the top margin down to just above the
// anchor, and never less than its minimum height.
juce::Rectangle<int> editorCallOutArea (const juce::Component& editor, juce::Rectangle<int> anchorArea, float scale)
{
    // At scale 1 with the anchor at y 700, top is 8 and bottom is max (368, 673) = 673, so the
    // height is 665. With the anchor at y 300 the minimum wins: bottom is 368 and the area
    // overlaps the anchor.
    const auto bounds = editor.getLocalBounds();
    const auto top = bounds.getY() + kCallOutMargin;
    const auto bottom = juce::jmax (top + juce::roundToInt (float (kEditorCallOutMinHeight) * scale),
                                    anchorArea.getY() - juce::roundToInt (float (kEditorCallOutAnchorGap) * scale));
    // An editor narrower than the two margins gives width 0 rather than a negative one.
    return { bounds.getX() + kCallOutMargin, top, juce::jmax (0, bounds.getWidth() - 2 * kCallOutMargin), bottom - top };
}

// The box deletes itself after dismissal, so callers keep the returned reference only in a
// SafePointer. The look is not owned by the box and has to live as long as it does; the part
// editor meets this by holding the look inside the content.
juce::CallOutBox& launchCallOut (std::unique_ptr<juce::Component> content, juce::LookAndFeel& look,
                                 juce::Component& editor, juce::Rectangle<int> anchorArea, juce::Rectangle<int> area)
{
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), anchorArea, &editor);
    box.setLookAndFeel (&look);
    box.setArrowSize (0.0f);
    // The click outside that closes the box is swallowed, so it does not also press the control
    // under it.
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
    // Placement comes last: launching has already positioned the box within the whole editor and
    // with the default arrow, so it must be laid out again for the given area.
    box.updatePosition (anchorArea, area);
    return box;
}

std::function<void (int)> weakHandler (Actions& actions, void (Actions::*apply) (int))
{
    // The menu can still be open when the actions are destroyed, so the handler must not capture a
    // plain pointer.
    return [weak = juce::Component::SafePointer<Actions> (&actions), apply] (int id)
    {
        if (auto* owner = weak.getComponent())
            (owner->*apply) (id);
    };
}

// Returns at once; onResult runs later with the chosen item id, or with 0 when the menu is
// dismissed.
void showMenuAt (juce::PopupMenu menu, juce::Component& anchor, std::function<void (int)> onResult)
{
    menu.setLookAndFeel (&anchor.getLookAndFeel());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&anchor), std::move (onResult));
}
} // namespace

Actions::Actions (Engine& engineToUse, Callback before, Callback after, Callback randomize)
    : engine (engineToUse),
      beforeEdit (std::move (before)),
      afterEdit (std::move (after)),
      randomizeSynthSound (std::move (randomize)),
      makeExportCard ([] (const juce::String& json, double bpm, float scale)
                      { return std::make_unique<MidiExportCard> (json, bpm, scale); })
{
    // The component paints nothing, so clicks have to pass through to whatever lies behind it.
    setInterceptsMouseClicks (false, false);
}

Actions::~Actions()
{
    closeCallOut (editorCallOut);
    closeCallOut (exportCallOut);
}

// Opening a menu or the part editor is not an edit, so browsing without choosing leaves no undo
// step. A roll is one edit even when it changes both pattern and sound.
void Actions::perform (const juce::String& actionId, juce::Component* anchor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (actionId == "enable")
        edit ([] (Engine& target) { target.setEnabled (! target.isEnabled()); });
    else if (actionId == "roll")
        edit ([this] (Engine& target) { roll (target); });
    else if (actionId == "previous-mood" || actionId == "next-mood")
        edit ([step = actionId == "next-mood" ? 1 : -1] (Engine& target) { target.stepMood (step); });
    else if (actionId == "mood")
        showMood (anchor);
    else if (actionId == "key")
        showKey (anchor);
    else if (actionId == "edit")
        showEditor (anchor);
    else if (actionId == "export")
        showMidiExport (anchor);
    else if (actionId == "drag-midi")
        dragMidi (engine, anchor);
}

juce::AudioProcessorEditor* Actions::findParentEditor (juce::Component* component)
{
    if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (component))
        return editor;
    // The parent search starts above the component, which is why the component itself is tested
    // first.
    return component != nullptr ? component->findParentComponentOfClass<juce::AudioProcessorEditor>() : nullptr;
}

float Actions::callOutScale (const juce::AudioProcessorEditor& editor)
{
    // A width of 1152 gives 0.75; 768 would give 0.5 and is raised to 0.6.
    return juce::jlimit (kMinCallOutScale, kMaxCallOutScale, float (editor.getWidth()) / kDesignEditorWidth);
}

// dismiss only posts a request, so the box is hidden and detached first. Otherwise the old box
// could still be on screen when its replacement opens.
void Actions::closeCallOut (CallOutRef& callOut)
{
    if (auto* box = callOut.getComponent())
    {
        box->setVisible (false);
        if (auto* parent = box->getParentComponent())
            parent->removeChildComponent (box);
        box->dismiss();
    }
    // The getters report no call-out from here on, even while the old box is still waiting to be
    // deleted.
    callOut = nullptr;
}

void Actions::showEditor (juce::Component* anchor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto* editor = findParentEditor (anchor);
    if (editor == nullptr)
        return;
    closeCallOut (editorCallOut);
    // The anchor cannot be null here, because findParentEditor returns null for a null component.
    const auto anchorArea = editor->getLocalArea (anchor, anchor->getLocalBounds());
    const auto scale = callOutScale (*editor);
    auto content = std::make_unique<Editor> (*this, scale);
    // Taken before the content is moved away. Moving the unique_ptr leaves the Editor object where
    // it is, so the reference stays valid.
    auto& look = content->getFlatPopupLook();
    editorCallOut = &launchCallOut (std::move (content), look, *editor, anchorArea,
                                    editorCallOutArea (*editor, anchorArea, scale));
}

void Actions::showMidiExport (juce::Component* anchor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto* editor = findParentEditor (anchor);
    if (editor == nullptr || ! makeExportCard)
        return;
    closeCallOut (exportCallOut);
    closeCallOut (editorCallOut);
    // The performance and tempo are read before the engine is switched off below. A factory that
    // returns null leaves the engine untouched, though both call-outs are already closed.
    auto card = makeExportCard (engine.getPerformanceJson(), engine.getLastTempo(), callOutScale (*editor));
    if (card == nullptr)
        return;
    // An engine that is already off gets no edit, and so no empty undo step.
    if (engine.isEnabled())
        edit ([] (Engine& target) { target.setEnabled (false); });
    const auto anchorArea = editor->getLocalArea (anchor, anchor->getLocalBounds());
    // The card has no parent yet, so this is the look set on the card itself, or else the default
    // one.
    auto& look = card->getLookAndFeel();
    exportCallOut = &launchCallOut (std::move (card), look, *editor, anchorArea,
                                    editor->getLocalBounds().reduced (kCallOutMargin));
}

// Called from inside edit, so the synth randomizer also runs between beforeEdit and afterEdit.
void Actions::roll (Engine& target)
{
    if (dice.pattern)
        target.rollPattern();
    if (dice.sound && randomizeSynthSound)
        randomizeSynthSound();
}

void Actions::edit (const std::function<void (Engine&)>& change)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (beforeEdit)
        beforeEdit();
    change (engine);
    if (afterEdit)
        afterEdit();
}

void Actions::showKey (juce::Component* anchor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (anchor != nullptr)
        showMenuAt (buildKeyMenu (engine.getKey()), *anchor, keyChoiceHandler (*this));
}

void Actions::showMood (juce::Component* anchor)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (anchor != nullptr)
        showMenuAt (buildMoodMenu (engine.getMood()), *anchor, moodChoiceHandler (*this));
}

std::function<void (int)> Actions::keyChoiceHandler (Actions& actions)
{
    return weakHandler (actions, &Actions::applyKeyChoice);
}

std::function<void (int)> Actions::moodChoiceHandler (Actions& actions)
{
    return weakHandler (actions, &Actions::applyMoodChoice);
}

void Actions::applyKeyChoice (int id)
{
    // Ids are key + 1: id 1 sets key 0 and id 25 sets key 24.
    JUCE_ASSERT_MESSAGE_THREAD
    if (id > 0)
        edit ([id] (Engine& target) { target.setKey (id - 1); });
}

void Actions::applyMoodChoice (int id)
{
    // Id 3 sets mood 2, while id 2 would mean mood 1, which is not in the menu, and makes no edit.
    JUCE_ASSERT_MESSAGE_THREAD
    if (isOfferedMoodId (id))
        edit ([id] (Engine& target) { target.setMood (id - 1); });
}

void Actions::togglePattern (bool on)
{
    // Dice options are not engine state, so no edit is made. The listener gets the options that
    // result from the rule, not the raw click.
    JUCE_ASSERT_MESSAGE_THREAD
    dice = withPatternToggled (dice, on, hasSoundRandomizer());
    notifyDiceOptions();
}

void Actions::toggleSound (bool on)
{
    JUCE_ASSERT_MESSAGE_THREAD
    dice = withSoundToggled (dice, on);
    notifyDiceOptions();
}

void Actions::notifyDiceOptions()
{
    if (onDiceOptionsChanged)
        onDiceOptionsChanged (dice.pattern, dice.sound);
}
} // namespace tarvelo::onenote
