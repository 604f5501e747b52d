/*
 * Implements the mouse handling and drawing of the bar's arrows, square icon buttons and name
 * display. Each calls its onClick when the mouse is released inside it; the arrows and icon
 * buttons must also be enabled. The hovered and pressed flags only steer the painting, so each
 * change of them asks for a repaint. Sizes are taken from the local bounds, which
 * PresetBar::resized sets.
 */
#include "pages/presets/PresetBar.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr int kPreviousDirection = 1, kNextDirection = 0;
constexpr float kArrowInset = 7.0f;
const juce::Colour kArrowColour { 0xff181818 };
// Opacity of the arrow; being disabled takes precedence over being hovered.
constexpr float kDisabledAlpha = 0.35f, kHoveredAlpha = 1.0f, kRestingAlpha = 0.82f;

constexpr float kSquareCorner = 4.0f;
constexpr float kPressedInset = 1.5f, kPressedCorner = 3.0f;
const juce::Colour kPressedColour { 0xffeeeeee };
constexpr float kIconInset = 10.0f;

constexpr const char* kSaveOutline = "M19 21H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h11l5 5v11a2 2 0 0 1-2 2z";
constexpr juce::juce_wchar kMenuMark = 0x25be;
constexpr float kTextHeight = 12.0f, kTextWeight = 1.5f;

// Open polylines of the 24 x 24 grid.
void addPolyline (juce::Path& path, std::initializer_list<juce::Point<float>> points)
{
    // Needs at least one point, as the first is read before the end is tested. The new sub-path
    // keeps the line separate from what the path already holds.
    auto point = points.begin();
    path.startNewSubPath (*point);
    while (++point != points.end())
        path.lineTo (*point);
}

bool releasedInside (juce::Component& component, const juce::MouseEvent& e)
{
    // JUCE sends the release to the component that was pressed, even when the mouse has left it,
    // so dragging off a button before letting go cancels the click.
    return component.getLocalBounds().contains (e.getEventRelativeTo (&component).getPosition());
}
} // namespace

PresetBar::ArrowButton::ArrowButton (bool previous) : direction (previous ? kPreviousDirection : kNextDirection) {}

void PresetBar::ArrowButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void PresetBar::ArrowButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void PresetBar::ArrowButton::mouseUp (const juce::MouseEvent& e)
{
    // An empty std::function throws when called, hence the test of onClick.
    if (isEnabled() && releasedInside (*this, e) && onClick)
        onClick();
}

void PresetBar::ArrowButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // A 24 x 24 button leaves a 10 x 10 arrow. Below 14 the size stops at 0 instead of going
    // negative.
    const auto area = bounds.withSizeKeepingCentre (std::max (bounds.getWidth() - 2.0f * kArrowInset, 0.0f),
                                                    std::max (bounds.getHeight() - 2.0f * kArrowInset, 0.0f));
    juce::Path arrow;
    // The next arrow has its upright side on the left and its tip at the middle of the right edge;
    // the previous arrow is its mirror image.
    if (direction == kNextDirection)
        arrow.addTriangle (area.getTopLeft(), { area.getRight(), area.getCentreY() }, area.getBottomLeft());
    else
        arrow.addTriangle (area.getTopRight(), { area.getX(), area.getCentreY() }, area.getBottomRight());
    const auto alpha = ! isEnabled() ? kDisabledAlpha : hovered ? kHoveredAlpha : kRestingAlpha;
    g.setColour (kArrowColour.withAlpha (alpha));
    g.fillPath (arrow);
}

PresetBar::SquareIconButton::SquareIconButton (wireframe::QuorvaneLookAndFeel& look, juce::Path iconPath)
    : lookAndFeel (look), icon (std::move (iconPath))
{
}

juce::Path PresetBar::SquareIconButton::saveIcon()
{
    auto path = juce::Drawable::parseSVGPath (kSaveOutline);
    // The label is open at the bottom, where both its ends meet the outline's lower edge at y 21.
    // The shutter below likewise starts on the upper edge at y 3.
    addPolyline (path, { { 17.0f, 21.0f }, { 17.0f, 13.0f }, { 7.0f, 13.0f }, { 7.0f, 21.0f } });
    addPolyline (path, { { 7.0f, 3.0f }, { 7.0f, 8.0f }, { 15.0f, 8.0f } });
    return path;
}

juce::Path PresetBar::SquareIconButton::menuIcon()
{
    juce::Path path;
    for (const auto y : { 6.0f, 12.0f, 18.0f })
        addPolyline (path, { { 3.0f, y }, { 21.0f, y } });
    return path;
}

void PresetBar::SquareIconButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void PresetBar::SquareIconButton::mouseUp (const juce::MouseEvent& e)
{
    // Cleared whether or not the release counts as a click, and before onClick runs, so the button
    // does not stay pressed while its action is carried out.
    pressed = false;
    repaint();
    if (isEnabled() && releasedInside (*this, e) && onClick)
        onClick();
}

void PresetBar::SquareIconButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // Painted from back to front: the panel, the pressed plate, the icon. The plate is inset by
    // 1.5, which leaves the panel's rim visible around it.
    lookAndFeel.drawPanel (g, bounds, kSquareCorner, isEnabled());
    if (pressed)
    {
        g.setColour (kPressedColour);
        g.fillRoundedRectangle (bounds.reduced (kPressedInset), kPressedCorner);
    }
    // On a 42 x 42 button the inset of 10 leaves a box of 22 x 22 for the icon.
    lookAndFeel.strokeIcon (g, icon, bounds.reduced (kIconInset), isEnabled());
}

PresetBar::NameDisplay::NameDisplay (wireframe::QuorvaneLookAndFeel& look) : lookAndFeel (look) {}

void PresetBar::NameDisplay::setText (const juce::String& newText)
{
    if (newText == text)
        return;
    text = newText;
    repaint();
}

void PresetBar::NameDisplay::mouseUp (const juce::MouseEvent& e)
{
    if (releasedInside (*this, e) && onClick)
        onClick();
}

void PresetBar::NameDisplay::paint (juce::Graphics& g)
{
    // The chevron is added only while drawing, so getText returns the name without it.
    lookAndFeel.drawControlText (g, text + "  " + juce::String::charToString (kMenuMark), getLocalBounds(), kTextHeight,
                                 kTextWeight, 1.0f, juce::Justification::centred);
}
} // namespace tarvelo::ui
