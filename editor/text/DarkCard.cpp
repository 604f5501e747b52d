/*
 * Paints card and button faces through one shared routine, with their colours and sizes held as
 * data. The card's shadow goes down first, so the face covers all but its rim.
 */
#include "editor/text/DarkCard.h"

#include "editor/looks/DarkColours.h"

namespace tarvelo::ui
{
namespace
{
struct Look
{
    juce::Colour body, outline;
    float corner, inset, line;
};

constexpr float kShadowOpacity = 0.2f;
constexpr float kShadowLeft = 2.968f;
constexpr float kShadowDown = 1.484f;
constexpr float kShadowGrowth = 5.936f;
constexpr float kShadowCorner = 11.872f;

const Look kCard { dark::card, dark::line, 10.388f, 0.742f, 1.484f };
const Look kButton { juce::Colour (0xff202222), juce::Colour (0xff555651), 2.0f, 0.5f, 1.0f };

void drawFace (juce::Graphics& g, juce::Rectangle<float> area, const Look& look)
{
    g.setColour (look.body);
    g.fillRoundedRectangle (area, look.corner);
    g.setColour (look.outline);
    // The stroke is centred on its rectangle, so insetting by half the line keeps it inside the
    // area: 1.484 / 2 = 0.742 for the card.
    g.drawRoundedRectangle (area.reduced (look.inset), look.corner, look.line);
}
} // namespace

void drawDarkCard (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (juce::Colours::black.withAlpha (kShadowOpacity));
    // The growth is twice the left shift, so 2.968 shows on either side; below, 1.484 + 5.936 =
    // 7.42 shows. All of that lies outside the area.
    g.fillRoundedRectangle ({ area.getX() - kShadowLeft, area.getY() + kShadowDown, area.getWidth() + kShadowGrowth,
                              area.getHeight() + kShadowGrowth },
                            kShadowCorner);
    drawFace (g, area, kCard);
}

void drawDarkButton (juce::Graphics& g, juce::Rectangle<float> area)
{
    drawFace (g, area, kButton);
}
} // namespace tarvelo::ui
