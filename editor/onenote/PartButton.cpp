/*
 * Draws the part editor's buttons as stroked line icons over an optional rounded fill. The kind
 * and toggle state select a path built in a 28-unit square, which paintButton then scales and
 * centres in the button. Colours and opacity come from the toggle, hover and pressed states alone,
 * so painting keeps no state between calls.
 */
#include "editor/onenote/PartButton.h"

namespace tarvelo::onenote
{
namespace
{
constexpr float kIconBox = 28.0f;
constexpr float kIconStroke = 1.6f;
const juce::Colour kOffFill { 0xff333332 };
const juce::Colour kAccent { 0xffef8e84 };
const juce::Colour kCloseOutline { 0xff494946 };
const juce::Colour kIconOff { 0xffd6d5cf };
const juce::Colour kIconOn { 0xff151513 };

juce::Path line (float x1, float y1, float x2, float y2)
{
    juce::Path p;
    p.startNewSubPath (x1, y1);
    p.lineTo (x2, y2);
    return p;
}

juce::Path polyline (std::initializer_list<juce::Point<float>> points, bool closed)
{
    juce::Path p;
    bool first = true;
    for (const auto point : points)
    {
        // The first point must open the sub-path, since lineTo on an empty path would draw a line
        // from the origin.
        if (first)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
        first = false;
    }
    if (closed)
        p.closeSubPath();
    return p;
}

// A quadratic curve reaches only halfway to its control point: from x 18 with the control at 23 it
// bulges to 20.5, and from 22 with the control at 29 to 25.5.
juce::Path wave (float x, float y1, float y2, float controlX)
{
    juce::Path p;
    p.startNewSubPath (x, y1);
    p.quadraticTo (controlX, (y1 + y2) * 0.5f, x, y2);
    return p;
}

juce::Path closeIcon()
{
    auto p = line (9, 9, 19, 19);
    p.addPath (line (19, 9, 9, 19));
    return p;
}

juce::Path muteIcon (bool muted)
{
    auto p = polyline ({ { 5, 11 }, { 9, 11 }, { 14, 7 }, { 14, 21 }, { 9, 17 }, { 5, 17 } }, true);
    if (muted)
    {
        p.addPath (line (18, 10, 24, 18));
        p.addPath (line (24, 10, 18, 18));
    }
    else
    {
        p.addPath (wave (18, 9, 19, 23));
        p.addPath (wave (22, 6, 22, 29));
    }
    return p;
}

juce::Path checkBoxIcon (bool ticked)
{
    juce::Path p;
    p.addRoundedRectangle (6.0f, 6.0f, 16.0f, 16.0f, 2.0f);
    if (ticked)
        p.addPath (polyline ({ { 9, 14 }, { 13, 18 }, { 20, 10 } }, false));
    return p;
}

// The shackle rises from the body's left at x 10, arches over the top (centre x 14, radius 4)
// and comes down into the body at x 18 when locked; unlocked it stops above the body.
juce::Path soundLockIcon (bool locked)
{
    juce::Path p;
    p.addRoundedRectangle (7.0f, 13.0f, 14.0f, 11.0f, 2.0f);
    p.startNewSubPath (10.0f, 13.0f);
    p.lineTo (10.0f, 9.0f);
    // Angles run clockwise from the top, so the arc goes from the left point (10, 9) over the top
    // to (18, 9). It continues the current sub-path, which keeps the shackle one unbroken stroke.
    p.addCentredArc (14.0f, 9.0f, 4.0f, 4.0f, 0.0f, -juce::MathConstants<float>::halfPi,
                     juce::MathConstants<float>::halfPi);
    // Unlocked, the right leg ends 2.5 units above the body.
    p.lineTo (18.0f, locked ? 13.0f : 10.5f);
    p.addPath (line (14, 17, 14, 20));
    return p;
}

juce::Path iconFor (Actions::PartButton::Kind kind, bool on)
{
    using Kind = Actions::PartButton::Kind;
    switch (kind)
    {
        case Kind::close: return closeIcon();
        case Kind::mute: return muteIcon (on);
        case Kind::checkBox: return checkBoxIcon (on);
        case Kind::soundLock: return soundLockIcon (on);
    }
    // Reached only by a value outside the enum; the empty path draws nothing.
    return {};
}

float fillAlpha (bool isHighlighted, bool isDown) noexcept
{
    // Pressed takes precedence over highlighted, since a pressed button is usually under the mouse
    // as well.
    return isDown ? 0.9f : (isHighlighted ? 0.75f : 0.5f);
}
} // namespace

Actions::PartButton::PartButton (Kind buttonKind, const juce::String& tooltip)
    : juce::Button (tooltip), kind (buttonKind)
{
    setTooltip (tooltip);
    // Close triggers an action and has no state to keep, so clicks leave its toggle off and it
    // keeps the off colours.
    setClickingTogglesState (kind != Kind::close);
}

void Actions::PartButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const bool on = getToggleState();
    const auto bounds = getLocalBounds().toFloat();
    const auto inset = bounds.reduced (1.0f);
    // A toggle that is off and not hovered gets no fill, only its icon; close has its fill in
    // every state.
    if (kind == Kind::close || isHighlighted || on)
    {
        g.setColour ((on ? kAccent : kOffFill).withAlpha (fillAlpha (isHighlighted, isDown)));
        g.fillRoundedRectangle (inset, 2.0f);
    }
    if (kind == Kind::close)
    {
        g.setColour (kCloseOutline);
        g.drawRoundedRectangle (inset, 2.0f, 1.0f);
    }

    // A 34 x 30 button gives min (32, 28) / 28 = 1 and an offset of (3, 1), so the icon keeps its
    // shape and sits centred in the wider button.
    const auto iconScale = juce::jmin (bounds.getWidth() - 2.0f, bounds.getHeight() - 2.0f) / kIconBox;
    const auto placement = juce::AffineTransform::scale (iconScale)
                               .translated (bounds.getCentreX() - kIconBox * iconScale * 0.5f,
                                            bounds.getCentreY() - kIconBox * iconScale * 0.5f);
    auto icon = iconFor (kind, on);
    // The path is scaled before stroking, so the line width stays 1.6 whatever the button's size.
    icon.applyTransform (placement);
    g.setColour (on ? kIconOn : kIconOff);
    g.strokePath (icon, juce::PathStrokeType (kIconStroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace tarvelo::onenote
