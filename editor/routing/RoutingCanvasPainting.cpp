/*
 * Paints the static text of the routing canvas in its own units; any scaling must already be set
 * on the graphics context. Fixed titles and hints come from tables with literal boxes, while
 * column titles and oscillator captions take their places from the layout functions and so follow
 * the controls. Colour and font are set once per group and carry over to the calls after it, which
 * makes the order of the steps matter.
 */
#include "editor/routing/RoutingCanvasPainting.h"

#include "editor/looks/DarkColours.h"
#include "editor/routing/RoutingLayout.h"
#include "editor/routing/RoutingParameters.h"
#include "editor/text/EmbeddedFonts.h"

#include <array>

namespace tarvelo::ui
{
namespace
{
// Holds just a pointer to its text, which must outlive the table; string literals do.
struct CanvasText
{
    const char* text;
    juce::Rectangle<int> area;
    juce::Justification justification;
};

constexpr float kTitleHeight = 18.0f;
constexpr float kCaptionHeight = 12.0f;
constexpr float kHintHeight = 8.5f;
// Ends at 32 + 26 = 58, just above the first row of route buttons at 62.
constexpr int kColumnTitleTop = 32, kColumnTitleHeight = 26;
// The width of 88 stops short of the controls, which start at x = 100. The height equals that of a
// route button, so the caption is centred on its row.
constexpr int kOscillatorCaptionWidth = 88, kOscillatorCaptionHeight = 34;

const std::array<CanvasText, 2> kTitles { {
    { "OSCILLATOR FX ROUTING", { 0, 0, 700, 28 }, juce::Justification::centredLeft },
    { "OSCILLATOR KEY RANGES", { 0, 218, 670, 28 }, juce::Justification::centredLeft },
} };

// The LOW and HIGH boxes repeat the x and width of the key boxes (806 and 900, each 86 wide) as
// literals, so they must be changed together with keyBoxArea.
const std::array<CanvasText, 4> kHints { {
    { "Drag keys to set the range. C4 = MIDI 60. Overlaps layer oscillators.", { 100, 254, 690, 23 }, juce::Justification::centredLeft },
    { "LOW", { 806, 256, 86, 22 }, juce::Justification::centred },
    { "HIGH", { 900, 256, 86, 22 }, juce::Justification::centred },
    { "FX use the pedal settings and order. All Notes restores the full keyboard for every oscillator.", { 100, 439, 890, 24 },
      juce::Justification::centredLeft },
} };

// Uses the colour and font the caller has set.
template <std::size_t N>
void drawAll (juce::Graphics& g, const std::array<CanvasText, N>& texts)
{
    for (const auto& t : texts)
        g.drawText (t.text, t.area, t.justification, true);
}

void drawOscillatorCaptions (juce::Graphics& g)
{
    for (int oscillator = 0; oscillator < kRoutedOscillators; ++oscillator)
    {
        const auto caption = "OSC " + juce::String (oscillator + 1);
        // Each oscillator is captioned twice, beside its route buttons and beside its key strip:
        // oscillator 1 at y = 101 and at y = 339.
        for (const auto top : { routeButtonArea (oscillator, 0).getY(), keyRangeArea (oscillator).getY() })
            g.drawText (caption, juce::Rectangle<int> (0, top, kOscillatorCaptionWidth, kOscillatorCaptionHeight),
                        juce::Justification::centredLeft, true);
    }
}
} // namespace

void paintRoutingCanvas (juce::Graphics& g)
{
    g.setColour (dark::text);
    g.setFont (makeFont (kTitleHeight, 0));
    drawAll (g, kTitles);

    // Replaces the font alone; the column titles and captions keep the title colour.
    g.setFont (makeFont (kCaptionHeight, 0));
    for (int column = 0; column < kRouteColumns; ++column)
    {
        // Row 0 stands for the whole column, since a button's x and width do not depend on the
        // oscillator.
        const auto button = routeButtonArea (0, column);
        g.drawText (kRouteColumnTable[(std::size_t) column].title,
                    juce::Rectangle<int> (button.getX(), kColumnTitleTop, button.getWidth(), kColumnTitleHeight),
                    juce::Justification::centred, true);
    }
    drawOscillatorCaptions (g);

    g.setColour (dark::headerText);
    g.setFont (makeFont (kHintHeight, 0));
    drawAll (g, kHints);
}
} // namespace tarvelo::ui
