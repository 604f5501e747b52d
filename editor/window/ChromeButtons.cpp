/*
 * Paints the chrome buttons directly from the palette. LightCpuButton gets its state through
 * showMode, and its paintButton turns that into a check box and a label that goes from one line to
 * two and then to none as the button narrows. ProductionIconButton either keeps the stock text
 * face or hands its state to drawProductionIcon, which keeps no state of its own and can draw the
 * same face for other callers.
 */
#include "editor/window/ChromeButtons.h"

#include "editor/looks/UiPalette.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvelo::ui
{
namespace
{
constexpr float kLabelHeight = 7.0f;
constexpr float kTwoLineLabelHeight = 6.0f;
constexpr int kTwoLineMinimumWidth = 70;
constexpr int kLabelLeft = 20;

const char* const kPendingTip = "Light CPU Mode: switching audio quality";
const char* const kOnTip = "Light CPU Mode on: utility filters follow preset shape and cutoff, up to three unison copies, "
                           "interpolated drift and slower smooth modulation.";
const char* const kOffTip = "Light CPU Mode off: full-quality processing";

// Rounds up so that a fraction of a pixel never cuts the text. A text measured at 51.3 gives 52 +
// 26 = 78, of which drawLightCpuLabel leaves 78 - 24 = 54 for the text; the 26 must therefore not
// fall below that 24.
int labelWidth (const juce::String& text, float height)
{
    return static_cast<int> (std::ceil (makeFont (height, 0).getStringWidthFloat (text))) + 26;
}

void drawCheckBox (juce::Graphics& g, juce::Colour colour, float h, bool on, bool pending)
{
    // The box is at most 11 high and otherwise leaves 3 above and below: h = 24 gives side 11 at y
    // = 6.5, h = 14 gives side 8 at y = 3.
    const auto side = std::min (h - 6.0f, 11.0f);
    const juce::Rectangle<float> box { 4.0f, (h - side) / 2.0f, side, side };
    g.setColour (colour);
    g.drawRoundedRectangle (box, 2.0f, 1.0f);
    // Pending wins over on and off: a dash, inset by 2 on both sides of the box, replaces the
    // tick.
    if (pending)
    {
        g.drawLine (6.0f, box.getCentreY(), side + 2.0f, box.getCentreY(), 1.0f);
        return;
    }
    if (! on)
        return;
    juce::Path tick;
    tick.startNewSubPath (6.0f, box.getCentreY());
    tick.lineTo (8.0f, box.getBottom() - 3.0f);
    tick.lineTo (side + 2.0f, box.getY() + 3.0f);
    g.strokePath (tick, juce::PathStrokeType (1.4f));
}

// Draws in the colour already set on g.
void drawLightCpuLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> bounds)
{
    const auto w = bounds.getWidth();
    if (w >= labelWidth (text, kLabelHeight))
    {
        g.setFont (makeFont (kLabelHeight, 0));
        g.drawText (text, bounds.withTrimmedLeft (kLabelLeft).withWidth (w - 24), juce::Justification::centredLeft, true);
        return;
    }
    // Too narrow even for two lines: only the check box remains.
    if (w < kTwoLineMinimumWidth)
        return;
    const auto area = bounds.toFloat().withTrimmedLeft (static_cast<float> (kLabelLeft)).withWidth (static_cast<float> (std::max (w - 24, 0)));
    const auto font = makeFont (kTwoLineLabelHeight, 0);
    auto upper = area;
    const auto lower = upper.removeFromBottom (area.getHeight() / 2.0f);
    // The two lines are spelled out here and not taken from text, so they have to be kept in step
    // with the button's text.
    g.fillPath (makeTrackedTextPath ("Light CPU", font, upper, juce::Justification::centredLeft, 1.0f));
    g.fillPath (makeTrackedTextPath ("Mode", font, lower, juce::Justification::centredLeft, 1.0f));
}

// The first subpath is the shaft and the second the head, meeting at the tip (4, 7).
juce::Path undoArrow (ProductionIcon icon)
{
    juce::Path p;
    p.startNewSubPath (18.5f, 17.5f);
    p.cubicTo (21.0f, 11.0f, 17.0f, 7.0f, 12.0f, 7.0f);
    p.lineTo (4.0f, 7.0f);
    p.startNewSubPath (8.5f, 2.5f);
    p.lineTo (4.0f, 7.0f);
    p.lineTo (8.5f, 11.5f);
    // Mirroring about x = 0 moves the tip to x = -4, outside any positive area; the caller's
    // scale-to-fit brings the path back into place.
    if (icon == ProductionIcon::redo)
        p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f));
    return p;
}
} // namespace

LightCpuButton::LightCpuButton() : juce::TextButton ("Light CPU Mode")
{
    setComponentID ("quorvane.light-cpu");
    setTitle ("Light CPU Mode");
    setWantsKeyboardFocus (true);
}

int LightCpuButton::fullLabelWidth() const
{
    return labelWidth (getButtonText(), kLabelHeight);
}

// With requested true only applied 1 settles the button, with false only 0, so -1 is pending
// either way.
void LightCpuButton::showMode (bool requested, int applied)
{
    // Reporting a state must not look like a click to the button's listeners.
    setToggleState (requested, juce::dontSendNotification);
    if (std::exchange (pending, applied != (requested ? 1 : 0)) != pending)
        repaint();
    const juce::String tip = pending ? kPendingTip : (requested ? kOnTip : kOffTip);
    if (getTooltip() != tip)
        setTooltip (tip);
}

void LightCpuButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto on = getToggleState();
    // The toggle state is the requested mode, so the colour changes with the request, before the
    // mode is applied.
    const auto colour = uiPalette().menuAccent.withMultipliedAlpha (on ? 1.0f : 0.45f);
    if (highlighted || down || isMouseOver())
    {
        g.setColour (uiPalette().menuAccent.withAlpha (0.12f));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    }
    drawCheckBox (g, colour, static_cast<float> (getHeight()), on, pending);
    g.setColour (colour);
    drawLightCpuLabel (g, getButtonText(), getLocalBounds());
}

void drawProductionIcon (juce::Graphics& g, juce::Rectangle<float> bounds, ProductionIcon icon, bool enabled,
                         bool highlighted, bool pressed, bool mouseOver)
{
    const auto r = bounds.reduced (1.0f);
    const auto base = uiPalette().selection;
    // A disabled button gets no background, even under the mouse. The outline needs the mouse
    // itself, so a press or highlight without it only fills.
    if (enabled && (highlighted || pressed || mouseOver))
    {
        g.setColour (base.withAlpha (pressed ? 0.24f : 0.13f));
        g.fillRoundedRectangle (r, 3.0f);
        if (mouseOver)
        {
            g.setColour (base.withAlpha (0.55f));
            g.drawRoundedRectangle (r.reduced (0.5f), 3.0f, 1.0f);
        }
    }
    g.setColour (base.withAlpha (enabled ? 1.0f : 0.3f));
    // Icon size: a width of 30 leaves 28 after the inset and gives 17.36; a width of 16 gives
    // 8.68, raised to 12.
    const auto m = std::clamp (0.62f * r.getWidth(), 12.0f, 20.0f);
    if (icon == ProductionIcon::menu)
    {
        const auto gap = std::clamp (0.17f * r.getHeight(), 3.0f, 5.0f);
        const auto left = r.getCentreX() - m / 2.0f;
        for (int i = -1; i <= 1; ++i)
        {
            const auto y = r.getCentreY() + static_cast<float> (i) * gap;
            g.drawLine (left, y, left + m, y, 1.5f);
        }
        // undoArrow treats everything but redo as undo, so the menu icon has to end here.
        return;
    }
    auto arrow = undoArrow (icon);
    const auto square = juce::Rectangle<float> (m, m).withCentre (r.getCentre());
    arrow.applyTransform (arrow.getTransformToScaleToFit (square, true));
    // Stroked after scaling, so the line stays 1.5 thick at every icon size.
    g.strokePath (arrow, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

ProductionIconButton::ProductionIconButton (const juce::String& text, ProductionIcon iconType)
    : juce::TextButton (text), icon (iconType)
{
    setTitle (text);
    setWantsKeyboardFocus (true);
}

bool ProductionIconButton::setIconMode (bool on)
{
    if (iconMode == on)
        return false;
    iconMode = on;
    repaint();
    return true;
}

void ProductionIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    if (! iconMode)
    {
        // Text mode keeps the look-and-feel's normal button face.
        juce::TextButton::paintButton (g, highlighted, down);
        return;
    }
    drawProductionIcon (g, getLocalBounds().toFloat(), icon, isEnabled(), highlighted, down, isMouseOver());
}
} // namespace tarvelo::ui
