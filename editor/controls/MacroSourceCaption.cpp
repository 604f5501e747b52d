/*
 * Shows a macro's name and gives the mouse three uses: a press and release calls onClick, a longer
 * pull starts a modulation drag, and a double-click opens a text editor over the caption. The name
 * drawn is a cached copy of the model's, so refreshFromModel has to run before a change appears.
 * While renaming is set, presses, drags and releases are handed to the editor, and finishRename is
 * what ends that state.
 */
#include "editor/controls/MacroSourceCaption.h"

#include "editor/controls/ModulationDrag.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

namespace tarvelo::ui044
{
namespace
{
constexpr int kMaxNameLength = 12;
// Macros are consecutive modulation sources from here, so macroIndex 2 is dragged as source 13.
constexpr int kFirstMacroSource = 11;
constexpr float kBackgroundCorner = 2.0f;
constexpr int kTextLift = 3;
const juce::Colour kEditorBackground { 0xff202020 };
const juce::Colour kText { 0xfff4efe5 };

juce::String captionId (int macro, const char* suffix) { return "macro" + juce::String (macro + 1) + suffix; }
} // namespace

MacroSourceCaption::MacroSourceCaption (ui::ControlEnvironment& environment, int macro, float height)
    : RegisteredControl (environment), macroIndex (macro), fontHeight (height)
{
    setComponentID (captionId (macroIndex, ".source"));
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);

    editor.setComponentID (captionId (macroIndex, ".rename"));
    editor.setInputRestrictions (kMaxNameLength);
    editor.setMultiLine (false);
    editor.setFont (ui::makeFont (fontHeight, 0));
    editor.setColour (juce::TextEditor::backgroundColourId, kEditorBackground);
    editor.setColour (juce::TextEditor::textColourId, kText);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setJustification (juce::Justification::centred);
    editor.onReturnKey = [this] { finishRename (true); };
    editor.onEscapeKey = [this] { finishRename (false); };
    editor.onFocusLost = [this] { finishRename (true); };
    addChildComponent (editor);

    refreshFromModel();
}

juce::String MacroSourceCaption::nameFromModel() const
{
    if (env->model == nullptr)
        return "MACRO " + juce::String (macroIndex + 1);
    return env->model->getMacroName ((std::size_t) macroIndex);
}

void MacroSourceCaption::refreshFromModel()
{
    // A name that changes in the model during a rename closes the editor and drops the typed text.
    // finishRename clears renaming and calls back here; that inner call updates name, so the outer
    // one then finds now equal to name and returns.
    const auto now = nameFromModel();
    if (renaming && now != nameBeforeRename)
        finishRename (false);
    if (now == name)
        return;
    name = now;
    setTooltip (name);
    setTitle (name);
    repaint();
}

void MacroSourceCaption::finishRename (bool commit)
{
    if (! renaming)
        return;
    // Cleared before the editor is hidden, because hiding a focused editor can fire onFocusLost,
    // which calls this method with commit true. The guard above stops that second call, so Escape
    // does not end up storing the text.
    renaming = false;
    const auto typed = editor.getText();
    editor.setVisible (false);
    if (commit && env->model != nullptr)
        env->model->setMacroName ((std::size_t) macroIndex, typed);
    // The name is read back from the model instead of being taken from typed, so the caption shows
    // what the model holds.
    refreshFromModel();
    // refreshFromModel returns early when the name is unchanged, yet the text was not painted
    // during the rename and has to come back.
    repaint();
}

void MacroSourceCaption::setBackgroundColour (juce::Colour colour)
{
    if (colour == backgroundColour)
        return;
    backgroundColour = colour;
    repaint();
}

void MacroSourceCaption::mouseDoubleClick (const juce::MouseEvent&)
{
    // A second start during a rename would replace the typed text with the old name.
    if (env->model == nullptr || renaming)
        return;
    nameBeforeRename = name;
    renaming = true;
    editor.setText (name, false);
    editor.setVisible (true);
    editor.grabKeyboardFocus();
    editor.selectAll();
    repaint();
}

void MacroSourceCaption::mouseDown (const juce::MouseEvent& event)
{
    // Reset on each press, since mouseUp reads it to tell a click from the end of a drag.
    dragStarted = false;
    if (renaming)
        editor.mouseDown (event.getEventRelativeTo (&editor));
}

void MacroSourceCaption::mouseDrag (const juce::MouseEvent& event)
{
    if (renaming)
    {
        editor.mouseDrag (event.getEventRelativeTo (&editor));
        return;
    }
    if (dragStarted || ! ui::moddrag::movedFarEnoughToDrag (event) || env->lookAndFeel == nullptr)
        return;
    dragStarted = true;
    ui::moddrag::startModulationDrag (*this, *env->lookAndFeel, kFirstMacroSource + macroIndex, -1);
}

void MacroSourceCaption::mouseUp (const juce::MouseEvent& event)
{
    if (renaming)
    {
        editor.mouseUp (event.getEventRelativeTo (&editor));
        return;
    }
    if (! dragStarted && onClick)
        onClick();
}

void MacroSourceCaption::resized() { editor.setBounds (getLocalBounds()); }

void MacroSourceCaption::paint (juce::Graphics& g)
{
    if (! backgroundColour.isTransparent())
    {
        g.setColour (backgroundColour);
        g.fillRoundedRectangle (getLocalBounds().toFloat(), kBackgroundCorner);
    }
    // The editor covers the whole caption, so the name is not drawn beneath it.
    if (renaming)
        return;
    g.setColour (kText);
    g.fillPath (ui::makeTextPath (name, ui::makeFont (fontHeight, 0), getLocalBounds().translated (0, -kTextLift).toFloat(),
                                  juce::Justification::centred));
}
} // namespace tarvelo::ui044
