/*
 * Draws small symbols as strokes and fills, and tests for or strips the menu mark at the end of a
 * text. The text from withoutMenuMark fits the box that strokeMenuChevron returns, which ends
 * short of the chevron. drawSymbolMark picks its shape by the single character left after
 * trimming.
 */
#include "editor/looks/SymbolMarks.h"

#include "editor/looks/MenuDrawing.h"

#include <algorithm>

namespace tarvelo::wireframe
{
namespace
{
constexpr float kChevronStrip = 9.0f;
constexpr float kChevronHalfWidth = 2.5f;
constexpr float kChevronHalfHeight = 1.5f;
constexpr float kChevronGap = 3.0f;

constexpr juce::juce_wchar kBars = 0x2630;
constexpr juce::juce_wchar kLeftTriangle = 0x25c0;
constexpr juce::juce_wchar kRightTriangle = 0x25b6;
constexpr float kBarsHalfWidth = 4.0f;
constexpr float kBarsSpacing = 3.0f;
constexpr float kTriangleHalfHeight = 4.0f;
constexpr float kTriangleDepth = 6.0f;

void strokeBars (juce::Graphics& g, juce::Point<float> c, float stroke)
{
    for (const auto dy : { -kBarsSpacing, 0.0f, kBarsSpacing })
        ui::strokePolyline (g, { { c.x - kBarsHalfWidth, c.y + dy }, { c.x + kBarsHalfWidth, c.y + dy } }, stroke);
}

void fillTriangle (juce::Graphics& g, juce::Point<float> c, bool pointsRight)
{
    // The sign of tip mirrors the triangle: with c.x at 10, pointing right puts the base at 7 and
    // the apex at 13, and pointing left swaps them.
    const auto tip = pointsRight ? kTriangleDepth / 2.0f : -kTriangleDepth / 2.0f;
    juce::Path triangle;
    triangle.addTriangle (c.x - tip, c.y - kTriangleHalfHeight, c.x - tip, c.y + kTriangleHalfHeight, c.x + tip, c.y);
    g.fillPath (triangle);
}
} // namespace

bool hasMenuMark (const juce::String& text)
{
    // Trailing spaces do not hide the mark. An empty text gives 0 as its last character, which is
    // not the mark.
    return text.trimEnd().getLastCharacter() == kMenuMark;
}

juce::String withoutMenuMark (const juce::String& text)
{
    return hasMenuMark (text) ? text.trimEnd().dropLastCharacters (1).trimEnd() : text;
}

juce::Rectangle<float> strokeMenuChevron (juce::Graphics& g, juce::Rectangle<float> box, float stroke)
{
    const auto strip = std::min (box.getWidth(), kChevronStrip);
    const auto v = box.getRight() - strip / 2.0f;
    const auto cy = box.getCentreY();
    ui::strokePolyline (g, { { v - kChevronHalfWidth, cy - kChevronHalfHeight }, { v, cy + kChevronHalfHeight },
                             { v + kChevronHalfWidth, cy - kChevronHalfHeight } },
                        stroke);
    // A box 40 wide leaves 31 beside the strip and returns 28; one 10 wide leaves 1, so the gap
    // shrinks to 1 and the width ends at 0, not below.
    const auto rest = box.getWidth() - strip;
    return box.withWidth (rest - std::min (rest, kChevronGap));
}

bool drawSymbolMark (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float stroke)
{
    const auto shown = text.trim();
    if (shown.length() != 1)
        return false;
    const auto c = box.getCentre();
    switch (shown[0])
    {
        case kBars: strokeBars (g, c, stroke); return true;
        case kLeftTriangle: fillTriangle (g, c, false); return true;
        case kRightTriangle: fillTriangle (g, c, true); return true;
        default: return false;
    }
}
} // namespace tarvelo::wireframe
