/*
 * Draws a button by handing it to a fixed row of painters until one accepts it. A painter
 * recognises its buttons by ref, source id, component id or text; it returns false before touching
 * the graphics when the button is not its own, and true once it has drawn. Order settles buttons
 * that match two rows, and the final painter accepts whatever is left. Toggle state is read from
 * the button on each paint, so nothing is stored between calls.
 */
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "pages/r73/PageWidgetPainting.h"
#include "skin/session/NativeWidgetAreas.h"
#include "skin/session/NativeWidgetLook.h"
#include "skin/session/NativeWidgetPainter.h"

#include <algorithm>
#include <array>

namespace tarvelo::skin::native
{
namespace
{
using ButtonPainter = bool (*) (juce::Graphics&, juce::Button&, const juce::String& ref);

constexpr std::array<const char*, 8> kMenuPanelRefs = { "BU-029", "BU-030", "BU-031", "BU-032",
                                                        "BU-037", "BU-304", "BU-305", "BU-306" };
constexpr std::array<const char*, 5> kLaterMenuPanelRefs = { "BU-323", "BU-324", "MENU-170", "MENU-171", "MENU-172" };

template <std::size_t N>
bool isOneOf (const juce::String& ref, const std::array<const char*, N>& refs)
{
    return std::any_of (refs.begin(), refs.end(), [&ref] (const char* r) { return ref == r; });
}

juce::Rectangle<float> boundsOf (const juce::Component& component)
{
    return component.getLocalBounds().toFloat();
}

// A component without this property yields an empty string, which matches none of the source id
// tests below, so the button passes on to the later rows.
juce::String sourceIdOf (const juce::Component& component)
{
    return component.getProperties()["r73.sourceId"].toString();
}

// A chevron pointing left (direction -1) or right (1), tip at the centre x + 2 x direction.
juce::Path sideChevron (juce::Point<float> centre, float direction)
{
    juce::Path path;
    path.startNewSubPath (centre.x - 2.0f * direction, centre.y - 3.0f);
    path.lineTo (centre.x + 2.0f * direction, centre.y);
    path.lineTo (centre.x - 2.0f * direction, centre.y + 3.0f);
    return path;
}

// Shared by both menu panel rows. The underline goes on last, over the fill and outline, and only
// while the button is toggled on.
void drawMenuPanel (juce::Graphics& g, juce::Button& button, const juce::String& ref)
{
    const auto bounds = boundsOf (button);
    g.setColour (juce::Colour (0xff141614));
    g.fillRect (bounds);
    g.setColour (juce::Colour (0xff777367));
    const auto outline = bounds.reduced (0.5f);
    g.drawRect (outline, 0.7f);
    drawControlText (g, button, button.getButtonText(), { 3, 1, 3, 1, 7.5f, ref.startsWith ("MENU-") });
    if (! button.getToggleState())
        return;
    g.setColour (juce::Colour (kNativeAmber).withAlpha (controlAlpha (button)));
    g.fillRect (underlineArea (bounds, 1.0f));
}

bool menuPanel (juce::Graphics& g, juce::Button& button, const juce::String& ref)
{
    if (! isOneOf (ref, kMenuPanelRefs))
        return false;
    drawMenuPanel (g, button, ref);
    return true;
}

// Five pips, one in the centre and four at the corners, are sized from the width alone: a button
// 50 wide gets pips 5 across, 12 from the centre both ways. A missing phase property counts as 0.
bool dice (juce::Graphics& g, juce::Button& button, const juce::String& ref)
{
    if (ref != "BU-300")
        return false;
    const auto bounds = boundsOf (button);
    const auto centre = bounds.getCentre();
    const auto phase = float (button.getProperties().getWithDefault ("one.note.roll.phase", 0.0f));
    // Restores the graphics state on return, so the rotation set next does not tilt what the
    // caller paints afterwards.
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::rotation (ui::r73::diceRollAngle (phase), centre.x, centre.y));
    g.setColour (juce::Colour (kNativeAmber).withAlpha (controlAlpha (button)));
    const auto w = bounds.getWidth();
    const auto pip = 0.1f * w;
    const auto offset = 0.24f * w;
    const juce::Point<float> pips[] = { { 0.0f, 0.0f }, { -offset, -offset }, { offset, -offset }, { -offset, offset }, { offset, offset } };
    for (const auto p : pips)
        g.fillEllipse (juce::Rectangle<float> (pip, pip).withCentre (centre + p));
    return true;
}

bool glideBank (juce::Graphics& g, juce::Button& button, const juce::String&)
{
    if (! sourceIdOf (button).startsWith ("r73-glide-bank-"))
        return false;
    const auto bounds = boundsOf (button);
    g.setColour (juce::Colour (0xff151515));
    g.fillRoundedRectangle (bounds, 2.0f);
    g.setColour (juce::Colour (0xff504c47));
    g.drawRoundedRectangle (bounds.reduced (0.5f), 2.0f, 0.8f);
    drawControlText (g, button, button.getButtonText(), { 2, 1, 2, 1, 8 });
    if (button.getToggleState())
    {
        g.setColour (juce::Colour (kNativeAccent));
        g.fillRect (underlineArea (bounds, 2.0f));
    }
    return true;
}

// Tried after glideBank, so a button with a glide bank source id and one of these refs takes the
// bank look, while a ref in the first list would win over it.
bool laterMenuPanel (juce::Graphics& g, juce::Button& button, const juce::String& ref)
{
    if (! isOneOf (ref, kLaterMenuPanelRefs))
        return false;
    drawMenuPanel (g, button, ref);
    return true;
}

bool oneNoteHeader (juce::Graphics& g, juce::Button& button, const juce::String&)
{
    if (sourceIdOf (button) != "r73-one-note-header")
        return false;
    const auto bounds = boundsOf (button);
    // The state box takes at most 38 at the right edge: a header 120 wide gets a box from 83 to
    // 119, and one 30 wide a box from 1 to 29. Below a width of 2 the box collapses to zero width
    // instead of going negative.
    const auto s = std::min (bounds.getWidth(), 38.0f);
    drawControlText (g, button, button.getButtonText(), { 2, 0, s + 2.0f, 0, 8, false, false, true });

    const auto on = button.getToggleState();
    const auto colour = juce::Colour (on ? 0xffff7062 : 0xffb0aaa0);
    const juce::Rectangle<float> box (bounds.getRight() - s + 1.0f, bounds.getY() + 1.0f, std::max (0.0f, s - 2.0f),
                                      std::max (0.0f, bounds.getHeight() - 2.0f));
    g.setColour (colour.withAlpha (0.18f));
    g.fillRoundedRectangle (box, 2.0f);
    g.setColour (colour);
    g.drawRoundedRectangle (box.reduced (0.5f), 2.0f, 0.8f);
    g.fillPath (ui::makeTrackedTextPath (on ? "ON" : "OFF", ui::makeFont (8.0f, 1), box, juce::Justification::centred, 1.0f));
    return true;
}

bool mood (juce::Graphics& g, juce::Button& button, const juce::String&)
{
    if (button.getComponentID() != "one.note.mood")
        return false;
    const auto bounds = boundsOf (button);
    const auto cy = bounds.getCentreY();
    g.setColour (juce::Colour (kNativeInk));
    // Each chevron is centred 10 in from its side, and its tip points outwards: the left one
    // starts at x 12 and has its tip at 8.
    g.strokePath (sideChevron ({ bounds.getX() + 10.0f, cy }, -1.0f), juce::PathStrokeType (1.0f));
    g.strokePath (sideChevron ({ bounds.getRight() - 10.0f, cy }, 1.0f), juce::PathStrokeType (1.0f));
    drawControlText (g, button, button.getButtonText(), { 22, 1, 22, 1, 8, true, true });
    return true;
}

bool arrow (juce::Graphics& g, juce::Button& button, const juce::String& ref)
{
    const auto text = button.getButtonText();
    // Left is decided first, so a button whose text is "<" points left even with the ref BU-041;
    // either the text or the ref is enough for a match.
    const auto left = text == "<" || ref == "BU-040";
    if (! left && text != ">" && ref != "BU-041")
        return false;
    g.setColour (juce::Colour (kNativeInk));
    g.strokePath (sideChevron (boundsOf (button).getCentre(), left ? -1.0f : 1.0f), juce::PathStrokeType (1.1f));
    return true;
}

// Takes any button and returns true without a test, so a row placed after it would never be
// reached.
bool plainButton (juce::Graphics& g, juce::Button& button, const juce::String&)
{
    drawControlText (g, button, button.getButtonText(), { 3, 1, 3, 1, 7.5f });
    if (button.getToggleState())
    {
        const auto b = boundsOf (button);
        g.setColour (juce::Colour (kNativeAmber).withAlpha (0.8f));
        g.drawLine (b.getX() + 4.0f, b.getBottom() - 2.0f, b.getRight() - 4.0f, b.getBottom() - 2.0f, 0.9f);
    }
    return true;
}

// In this order; the first row that knows the button draws it, the last draws any.
constexpr ButtonPainter kButtonRows[] = { menuPanel, dice, glideBank, laterMenuPanel, oneNoteHeader, mood, arrow, plainButton };
} // namespace

void paintNativeButton (juce::Graphics& g, juce::Button& button, const juce::String& ref)
{
    for (const auto paint : kButtonRows)
        if (paint (g, button, ref))
            return;
}
} // namespace tarvelo::skin::native
