/*
 * Draws a short text on a dark card and works out how wide the card is and where it sits beside a
 * control. The two free functions hold no state: a caller measures the text with
 * valueReadoutWidth, then passes that width to valueReadoutBounds. Both the measuring and the
 * painting take their face from readoutFont, so a change of font reaches the two together.
 */
#include "editor/artboard/ValueReadout.h"

#include "editor/text/DarkCard.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr float kFontHeight = 10.0f;
constexpr float kTracking = 1.0f;
constexpr juce::uint32 kTextColour = 0xffdce0de;
constexpr int kMinWidth = 78;
constexpr int kMaxWidth = 200;
constexpr int kTextPadding = 16;
constexpr int kMargin = 8;
constexpr int kGapAbove = 36;
constexpr int kGapBelow = 6;
constexpr int kLowestTopFromBottom = 38;
constexpr int kTopWhenShort = -22;
constexpr int kShortCanvas = 17;

juce::Font readoutFont() { return makeFont (kFontHeight, 0); }

// value within lo..hi; lo wins when the range is empty.
int clampLowWins (int value, int lo, int hi) { return std::max (lo, std::min (value, hi)); }
} // namespace

ValueReadout::ValueReadout()
{
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);
}

void ValueReadout::setText (const juce::String& newText)
{
    // Setting the same text again costs no repaint, so a caller may set it on every change of a
    // control.
    if (text == newText)
        return;
    text = newText;
    repaint();
}

void ValueReadout::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    drawDarkCard (g, bounds);
    g.setColour (juce::Colour (kTextColour));
    g.fillPath (makeTrackedTextPath (text, readoutFont(), bounds.reduced (6.0f, 2.0f), juce::Justification::centred, kTracking));
}

int valueReadoutWidth (const juce::String& text)
{
    const auto measured = static_cast<int> (std::ceil (readoutFont().getStringWidthFloat (text)));
    // A text 90.2 wide gives 91 + 16 = 107; one 40 wide gives 56, which is raised to 78.
    return std::clamp (measured + kTextPadding, kMinWidth, kMaxWidth);
}

juce::Rectangle<int> valueReadoutBounds (juce::Rectangle<int> canvas, juce::Rectangle<int> target, int width)
{
    const auto x = canvas.getX(), y = canvas.getY(), w = canvas.getWidth(), h = canvas.getHeight();
    const auto left = clampLowWins (target.getX() + target.getWidth() / 2 - width / 2, x + kMargin,
                                    x + std::max (w - 2 * kMargin, 0) + kMargin - width);
    // The gap of 36 is the card's height of 30 plus 6, so the card clears the target by 6 on
    // either side. A target at y = 100 puts the top at 64 and the bottom at 94.
    auto top = target.getY() - kGapAbove;
    if (top < y + kMargin)
        top = target.getBottom() + kGapBelow;
    // The limit of 38 from the canvas bottom is the card's 30 plus the margin of 8. On a canvas
    // lower than 46 that limit lies above the top margin, and the top margin wins.
    top = clampLowWins (top, y + kMargin, h >= kShortCanvas ? y + h - kLowestTopFromBottom : y + kTopWhenShort);
    return { left, top, width, ValueReadout::kHeight };
}
} // namespace tarvelo::ui
