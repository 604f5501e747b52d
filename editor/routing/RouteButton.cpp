/*
 * Paints an on/off button as a rounded card with a dot and a word, all chosen from the toggle
 * state. Hovering and pressing affect the outline alone, so they cannot be mistaken for a change
 * of state.
 */
#include "editor/looks/DarkColours.h"
#include "editor/routing/RoutingPage.h"
#include "editor/text/EmbeddedFonts.h"

namespace tarvelo::ui
{
namespace
{
const juce::Colour kDotOn { 0xffcf4747 };
constexpr float kInset = 2.0f;
constexpr float kCorner = 4.0f;
constexpr float kRestingOutlineAlpha = 0.65f;
constexpr float kOffTextAlpha = 0.5f;
constexpr float kDotLeft = 14.0f, kDotSize = 6.0f;
constexpr float kTextLeft = 25.0f, kTextMargins = 50.0f;
constexpr float kTextHeight = 12.0f;
} // namespace

// With this set, juce::Button flips the toggle state on a click by itself, and paintButton just
// reads it.
RoutingPage::RouteButton::RouteButton() : juce::Button ("route") { setClickingTogglesState (true); }

void RoutingPage::RouteButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto on = getToggleState();
    const auto r = getLocalBounds().toFloat().reduced (kInset);
    g.setColour (on ? dark::highlight : dark::card);
    g.fillRoundedRectangle (r, kCorner);

    g.setColour (dark::line.withMultipliedAlpha (highlighted || down ? 1.0f : kRestingOutlineAlpha));
    // Moved by half a unit but kept at full width, the outline reaches 1 past r on the right; the
    // inset of 2 leaves room for it.
    g.drawRoundedRectangle ({ r.getX() + 0.5f, r.getY() + 0.5f, r.getWidth(), r.getHeight() - 1.0f }, kCorner, 1.0f);

    g.setColour (on ? kDotOn : dark::line);
    g.fillEllipse (r.getX() + kDotLeft, r.getCentreY() - kDotSize / 2.0f, kDotSize, kDotSize);

    g.setColour (dark::text.withMultipliedAlpha (on ? 1.0f : kOffTextAlpha));
    g.setFont (makeFont (kTextHeight, 0));
    // The margins are twice the left offset, so the word is centred on the whole card and not on
    // the space beside the dot. In a card 162 wide, the text box is 112 wide with 25 free on
    // either side.
    g.drawText (on ? "ON" : "OFF", juce::Rectangle<float> (r.getX() + kTextLeft, r.getY(), r.getWidth() - kTextMargins, r.getHeight()),
                juce::Justification::centred, true);
}
} // namespace tarvelo::ui
