/*
 * Implements a push button that runs a stored callback on a release and paints itself as text or
 * as a cross. Each paint looks up the dark mark again and picks the drawing style from it, then
 * compares the label with the cross character to choose the content. The environment is kept by
 * address, so it must outlive the button.
 */
#include "editor/controls/EditorAction.h"

#include "editor/controls/ControlClicks.h"
#include "editor/looks/QuorvaneLookAndFeel.h"
#include "editor/text/DarkCard.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

namespace tarvelo::ui044
{
namespace
{
// Built from the character code, so the comparison does not depend on the source file's encoding.
const juce::String kCrossLabel = juce::String::charToString ((juce::juce_wchar) 0x00d7);
constexpr juce::uint32 kDarkInk = 0xffeee9df;
constexpr juce::uint32 kLightInk = 0xff000000;
constexpr float kCrossInset = 7.0f, kCrossThickness = 1.5f, kDisabledCrossAlpha = 0.35f;
} // namespace

EditorAction::EditorAction (ui::ControlEnvironment& environment, const juce::String& text, std::function<void()> onAction)
    : env (&environment), label (text), action (std::move (onAction))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void EditorAction::setLabel (const juce::String& newLabel)
{
    if (newLabel == label)
        return;
    label = newLabel;
    repaint();
}

void EditorAction::mouseUp (const juce::MouseEvent& event)
{
    // A disabled button, a release outside the bounds or an empty callback does nothing.
    if (ui::isActingRelease (*this, event) && action)
        action();
}

void EditorAction::paint (juce::Graphics& g)
{
    const bool dark = ui::isOnDarkEditor (*this);
    // The dark style needs no look; without one, the light style leaves out the panel and the
    // text, while a cross is still drawn.
    if (dark)
        ui::drawDarkButton (g, getLocalBounds().toFloat());
    else if (env->lookAndFeel != nullptr)
        env->lookAndFeel->drawPanel (g, getLocalBounds().toFloat(), 2.0f, isEnabled());

    if (label == kCrossLabel)
        paintCross (g, dark);
    else
        paintLabel (g, dark);
}

void EditorAction::paintCross (juce::Graphics& g, bool dark) const
{
    // The inset applies on each side: in a 20 x 20 button the diagonals run between 7 and 13.
    // Being disabled shows here as a fainter ink.
    const auto area = getLocalBounds().toFloat().reduced (kCrossInset);
    g.setColour (juce::Colour (dark ? kDarkInk : kLightInk).withMultipliedAlpha (isEnabled() ? 1.0f : kDisabledCrossAlpha));
    g.drawLine ({ area.getTopLeft(), area.getBottomRight() }, kCrossThickness);
    g.drawLine ({ area.getBottomLeft(), area.getTopRight() }, kCrossThickness);
}

void EditorAction::paintLabel (juce::Graphics& g, bool dark) const
{
    if (dark)
    {
        g.setColour (juce::Colour (kDarkInk));
        g.fillPath (ui::makeTextPath (label, ui::makeUiFont (9.0f, 0), getLocalBounds().toFloat().reduced (5.0f),
                                      juce::Justification::centred));
    }
    else if (env->lookAndFeel != nullptr)
    {
        env->lookAndFeel->drawControlText (g, label, getLocalBounds().reduced (3), 9.0f, 0.4f, 1.0f, juce::Justification::centred);
    }
}
} // namespace tarvelo::ui044
