/*
 * Shows the engine's layer state and the dice options, and sends clicks back through the actions.
 * The buttons hold no truth of their own: after a click, refresh reads everything back into
 * toggles, tooltips and sound lines, and a timer repeats this to pick up changes made elsewhere.
 * Positions are written in design units; resized scales the button bounds and paint scales the
 * drawing by the same factor, so labels and buttons stay aligned. The actions are held weakly and
 * tested before use, since the call-out can outlive them.
 */
#include "editor/onenote/OneNotePartEditor.h"

#include "editor/onenote/LayerSoundLine.h"
#include "editor/text/ElideText.h"
#include "editor/text/EmbeddedFonts.h"
#include "phrases/OneNoteEngine.h"

namespace tarvelo::onenote
{
namespace
{
constexpr int kRefreshHz = 2;
constexpr int kLayerRowTop = 115;
constexpr int kLayerRowStep = 48;
constexpr float kSoundLineWidth = 126.0f;

const juce::Rectangle<int> kCloseArea { 295, 15, 30, 30 };
const juce::Rectangle<int> kPatternArea { 16, 293, 30, 30 };
const juce::Rectangle<int> kSoundArea { 170, 293, 30, 30 };
constexpr int kMuteX = 157;
constexpr int kLockX = 263;
constexpr int kLayerButtonWidth = 34;
constexpr int kLayerButtonHeight = 30;

const juce::Colour kBackground { 0xff121211 };
const juce::Colour kOutline { 0xff454541 };
const juce::Colour kTitle { 0xffe0dfd8 };
const juce::Colour kStatus { 0xff96988f };
const juce::Colour kHeading { 0xffd5d6cc };
const juce::Colour kSeparator { 0xff494946 };
const juce::Colour kLayerName { 0xffd3d4cd };
const juce::Colour kSoundLine { 0xff94968e };

// The three rows start at 115, 163 and 211. The last row's buttons end at 241, above the separator
// at 260.
int layerRowTop (int layer) noexcept { return kLayerRowTop + kLayerRowStep * layer; }

juce::Rectangle<int> layerButtonArea (int x, int layer) noexcept
{
    return { x, layerRowTop (layer), kLayerButtonWidth, kLayerButtonHeight };
}

void drawText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
               juce::Rectangle<float> area, juce::Justification justification)
{
    g.setColour (colour);
    g.setFont (font);
    g.drawText (text, area, justification, false);
}

juce::String muteTooltip (const juce::String& soundLine, bool muted)
{
    return soundLine + (muted ? " - muted" : " - audible");
}

juce::String lockTooltip (bool locked)
{
    return locked ? "Keep this sound on the next roll" : "Allow this sound to change on the next roll";
}
} // namespace

Actions::Editor::Editor (Actions& owner, float editorScale) : actions (&owner), scale (editorScale)
{
    setComponentID ("quorvane.one-note-editor");
    addButton (closeButton, {});
    closeButton.onClick = [this] { closeEnclosingCallOut(); };
    addButton (patternToggle, "one-note.randomize.pattern");
    // The button has already flipped when onClick runs, so its toggle state is the requested
    // value. The refresh afterwards shows what the dice rules made of it, which may concern the
    // other toggle as well.
    patternToggle.onClick = [this]
    {
        if (actions != nullptr)
            actions->togglePattern (patternToggle.getToggleState());
        refresh();
    };
    addButton (soundToggle, "one-note.randomize.sound");
    soundToggle.onClick = [this]
    {
        if (actions != nullptr)
            actions->toggleSound (soundToggle.getToggleState());
        refresh();
    };

    // The lambdas capture the layer by value, so each button keeps its own index after the loop
    // ends.
    for (int layer = 0; layer < kLayers; ++layer)
    {
        const auto name = Engine::layerName (layer);
        const auto prefix = "one-note.part" + juce::String (layer);
        auto& mute = muteButtons[size_t (layer)];
        mute = std::make_unique<PartButton> (PartButton::Kind::mute, "Mute " + name);
        addButton (*mute, prefix + ".mute");
        mute->onClick = [this, layer] { toggleLayer (layer, false); };
        auto& lock = lockButtons[size_t (layer)];
        lock = std::make_unique<PartButton> (PartButton::Kind::soundLock, "Lock " + name + " sound");
        addButton (*lock, prefix + ".sound-lock");
        lock->onClick = [this, layer] { toggleLayer (layer, true); };
    }

    const auto side = juce::roundToInt (float (kDesignSize) * scale);
    // setSize calls resized, which dereferences every mute and lock button, so it must come after
    // the loop that creates them. refresh has the same need.
    setSize (side, side);
    refresh();
    startTimerHz (kRefreshHz);
}

Actions::Editor::~Editor() = default;

void Actions::Editor::addButton (PartButton& button, const juce::String& componentId)
{
    if (componentId.isNotEmpty())
        button.setComponentID (componentId);
    addAndMakeVisible (button);
}

void Actions::Editor::toggleLayer (int layer, bool lock)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (actions == nullptr)
        return;
    // The button's new state is passed on instead of flipping the engine's value, so the outcome
    // is what the user saw and clicked even if the engine changed since the last refresh.
    const bool on = (lock ? lockButtons : muteButtons)[size_t (layer)]->getToggleState();
    actions->edit ([layer, lock, on] (Engine& engine)
                   {
                       if (lock)
                           engine.setLayerSoundLocked (layer, on);
                       else
                           engine.setLayerMuted (layer, on);
                   });
    refresh();
}

void Actions::Editor::timerCallback() { refresh(); }

void Actions::Editor::closeEnclosingCallOut()
{
    // dismiss works asynchronously, so this component is not deleted while its own button or timer
    // callback is still running.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void Actions::Editor::refresh()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (actions == nullptr)
    {
        // The timer stops first, so no further tick arrives while the box waits to be deleted.
        stopTimer();
        closeEnclosingCallOut();
        return;
    }
    const auto dice = actions->getDiceOptions();
    // Without dontSendNotification, setting a toggle would count as a click and run onClick, so a
    // plain refresh would make edits and call itself again.
    patternToggle.setToggleState (dice.pattern, juce::dontSendNotification);
    soundToggle.setToggleState (dice.sound, juce::dontSendNotification);
    soundToggle.setEnabled (actions->hasSoundRandomizer());

    const auto& engine = actions->getEngine();
    soundBankCurrent = engine.isSoundBankCurrent();
    // The performance is parsed only when the sound bank is not current. Otherwise the sound lines
    // get an empty var, and the repeated refresh skips the JSON work.
    const auto performance = soundBankCurrent ? juce::var() : juce::JSON::parse (engine.getPerformanceJson());
    for (int layer = 0; layer < kLayers; ++layer)
    {
        const auto muted = engine.isLayerMuted (layer);
        const auto locked = engine.isLayerSoundLocked (layer);
        auto& mute = *muteButtons[size_t (layer)];
        auto& lock = *lockButtons[size_t (layer)];
        mute.setToggleState (muted, juce::dontSendNotification);
        lock.setToggleState (locked, juce::dontSendNotification);
        // Locks are offered only while the sound bank is not current; paint leaves out their
        // heading under the same condition.
        lock.setVisible (! soundBankCurrent);
        soundNames[size_t (layer)] = layerSoundLine (engine, layer, soundBankCurrent, performance);
        mute.setTooltip (muteTooltip (soundNames[size_t (layer)], muted));
        lock.setTooltip (lockTooltip (locked));
    }
    repaint();
}

void Actions::Editor::resized()
{
    const auto place = [this] (juce::Component& button, juce::Rectangle<int> design)
    {
        // At scale 1.2 the close area 295, 15, 30, 30 becomes 354, 18, 36, 36. Position and size
        // are rounded to whole pixels.
        button.setBounds (design.toFloat().transformedBy (juce::AffineTransform::scale (scale)).toNearestInt());
    };
    place (closeButton, kCloseArea);
    place (patternToggle, kPatternArea);
    place (soundToggle, kSoundArea);
    for (int layer = 0; layer < kLayers; ++layer)
    {
        place (*muteButtons[size_t (layer)], layerButtonArea (kMuteX, layer));
        place (*lockButtons[size_t (layer)], layerButtonArea (kLockX, layer));
    }
}

void Actions::Editor::paint (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState saved (g);
    // Everything drawn from here on, paintLayer included, uses design units; the saved state
    // undoes the transform on return.
    g.addTransform (juce::AffineTransform::scale (scale));

    g.setColour (kBackground);
    g.fillRect (juce::Rectangle<float> (float (kDesignSize), float (kDesignSize)));
    g.setColour (kOutline);
    // Inset by half a unit so that the one-unit outline covers 0 to 344 and is not cut off at the
    // edge.
    g.drawRoundedRectangle ({ 0.5f, 0.5f, 343.0f, 343.0f }, 3.0f, 1.0f);

    drawText (g, "ONE NOTE ENGINE", ui::makeFont (10.0f, 0), kTitle, { 50, 21, 244, 22 }, juce::Justification::centred);
    g.setColour (kStatus);
    g.setFont (ui::makeUiFont (8.0f, 0));
    // Fitted text may wrap onto two lines, which the single-line drawText helper cannot do.
    g.drawFittedText (soundBankCurrent ? "Choose what the dice changes below." : "Legacy sound mode: choose a preset to update.",
                      { 20, 54, 304, 32 }, juce::Justification::centredLeft, 2);

    const auto heading = ui::makeFont (7.0f, 0);
    drawText (g, "PART", heading, kHeading, { 20, 91, 128, 16 }, juce::Justification::centredLeft);
    drawText (g, "MUTE", heading, kHeading, { 150, 91, 48, 16 }, juce::Justification::centred);
    if (! soundBankCurrent)
        drawText (g, "LOCK SOUND", heading, kHeading, { 232, 91, 96, 16 }, juce::Justification::centred);

    g.setColour (kSeparator);
    g.drawHorizontalLine (260, 20.0f, 324.0f);

    drawText (g, "DICE RANDOMIZES", heading, kHeading, { 20, 269, 304, 18 }, juce::Justification::centred);
    // The labels follow the buttons' toggle states, which refresh has copied from the dice
    // options.
    drawText (g, "PATTERN", ui::makeUiFont (8.0f, patternToggle.getToggleState() ? 1 : 0), kHeading,
              { 49, 299, 113, 18 }, juce::Justification::centredLeft);
    drawText (g, "SYNTH SOUND", ui::makeUiFont (8.0f, soundToggle.getToggleState() ? 1 : 0), kHeading,
              { 203, 299, 121, 18 }, juce::Justification::centredLeft);

    for (int layer = 0; layer < kLayers; ++layer)
        paintLayer (g, layer);
}

// Shared by measuring and painting; with two different fonts the shortened line could overrun its
// area.
juce::Font Actions::Editor::soundLineFont() { return ui::makeUiFont (7.0f, 0); }

juce::String Actions::Editor::shownSoundLine (int layer) const
{
    // The shortening happens here because drawText is told not to add an ellipsis itself.
    return ui::elideText (soundNames[size_t (layer)], soundLineFont(), kSoundLineWidth);
}

void Actions::Editor::paintLayer (juce::Graphics& g, int layer) const
{
    // For layer 1 the top is 163, so the name starts at 164 and the sound line at 181. Both end at
    // x 146, clear of the mute button at 157.
    const auto top = float (layerRowTop (layer));
    drawText (g, Engine::layerName (layer).toUpperCase(), ui::makeUiFont (8.0f, 0), kLayerName,
              { 20.0f, top + 1.0f, 126.0f, 17.0f }, juce::Justification::centredLeft);
    drawText (g, shownSoundLine (layer), soundLineFont(), kSoundLine,
              { 20.0f, top + 18.0f, kSoundLineWidth, 16.0f }, juce::Justification::centredLeft);
}
} // namespace tarvelo::onenote
