/*
 * Paints the matrix page's panels, segmented selectors and texts in a flat style. Panels and
 * selectors share one background painter, and control text is a caption in a narrower box. Texts
 * are fitted by reducing the font height before drawing, so the draw calls themselves allow one
 * line and no horizontal squeezing.
 */
#include "pages/matrix/FlatMatrixLook.h"

#include "editor/text/EmbeddedFonts.h"
#include "pages/matrix/MatrixColours.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
using namespace matrixcolours;

namespace
{
constexpr int kFace = 1;
constexpr float kSelectorCorner = 3.0f;
constexpr float kSegmentCorner = 2.0f;
constexpr float kSegmentTextHeight = 12.0f;
constexpr int kSegmentTextMargin = 8;
// Both text margins plus 1, so a label is fitted one unit narrower than its box. Keep it in step
// with kSegmentTextMargin.
constexpr int kSegmentTextSlack = 17;
constexpr int kControlTextInset = 5;
constexpr float kDisabledTextAlpha = 0.5f;

// drawHorizontalLine takes a whole y, and a bare cast would cut 11.6 to 11 where this gives 12.
float lineY (float y) { return (float) std::round (y); }

// Layers matter here: fill, dark line under the top edge, outline, then a light line along the
// bottom over the outline. Both lines stop short of the ends by the radius to stay out of the
// rounded corners.
void paintFlatPanel (juce::Graphics& g, juce::Rectangle<float> r, float radius, bool lit)
{
    g.setColour (kInk.darker (0.2f));
    g.fillRoundedRectangle (r, radius);
    g.setColour (juce::Colours::black.withAlpha (0.36f));
    g.drawHorizontalLine ((int) lineY (r.getY() + 1.0f), r.getX() + radius, r.getRight() - radius);
    g.setColour (kRule.withAlpha (lit ? 0.95f : 0.58f));
    // The half-unit inset keeps the 1-unit stroke inside r, and the max calls keep tiny panels
    // from getting a negative size.
    g.drawRoundedRectangle ({ r.getX() + 0.5f, r.getY() + 0.5f, std::max (r.getWidth() - 1.0f, 0.0f),
                              std::max (r.getHeight() - 1.0f, 0.0f) },
                            radius, 1.0f);
    g.setColour (kLight.withAlpha (lit ? 0.075f : 0.035f));
    g.drawHorizontalLine ((int) lineY (r.getBottom() - 1.0f), r.getX() + radius, r.getRight() - radius);
}

// The font shrunk so that text fits within limit units, when it is wider.
juce::Font fittedFont (juce::Font font, const juce::String& text, int limit)
{
    const auto width = font.getStringWidthFloat (text);
    // Text 60 wide at height 12 with a limit of 40 gets height 8. A limit of 0 or less counts as
    // 1, so the height stays positive.
    if (width > (float) limit && width > 0.0f)
        font.setHeight (font.getHeight() * (float) std::max (limit, 1) / width);
    return font;
}

// Sizes below 1 become 0, not 1, which keeps text boxes from having a negative width or height.
int atLeastOne (int size) { return size < 1 ? 0 : size; }

// Maps a requested height to the one drawn: 14 gives 13, 12 and 10 both give 12, and 9 gives 11.
// The result is never below 11, so small captions come out larger than requested.
float captionFontHeight (float styleHeight)
{
    if (styleHeight >= 13.0f)
        return styleHeight - 1.0f;
    return styleHeight >= 10.0f ? 12.0f : 11.0f;
}
} // namespace

void FlatMatrixLook::drawPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, bool highlighted)
{
    paintFlatPanel (g, area, cornerRadius, highlighted);
}

void FlatMatrixLook::drawSegmentedSelector (juce::Graphics& g, juce::Rectangle<float> r, const juce::StringArray& labels,
                                            int selectedIndex, bool enabled)
{
    // Painted before the empty check, so a selector without labels still shows its panel.
    paintFlatPanel (g, r, kSelectorCorner, enabled);
    if (labels.isEmpty())
        return;
    const auto w = r.getWidth() / (float) std::max (labels.size(), 1);
    const auto left = [&] (int i) { return r.getX() + (float) i * w; };

    // A disabled selector or an index outside the labels, such as -1, shows no highlighted
    // segment.
    if (enabled && selectedIndex >= 0 && selectedIndex < labels.size())
    {
        const auto l = left (selectedIndex);
        g.setColour (kRaised);
        g.fillRoundedRectangle ({ l + 1.0f, r.getY() + 1.0f, std::max (w - 2.0f, 0.0f), std::max (r.getHeight() - 2.0f, 0.0f) },
                                kSegmentCorner);
        g.setColour (kAccent);
        g.fillRect (juce::Rectangle<float> (l + 3.0f, r.getBottom() - 2.0f, std::max (w - 6.0f, 0.0f), 1.0f));
    }

    g.setColour (kLight.withAlpha (enabled ? 1.0f : kDisabledTextAlpha));
    const auto segmentWidth = (int) std::round (w);
    for (int i = 0; i < labels.size(); ++i)
    {
        // With 4 labels over 300 units a segment is 75 wide, so the text is fitted to 58 and its
        // box is 59.
        g.setFont (fittedFont (makeFont (kSegmentTextHeight, kFace), labels[i], segmentWidth - kSegmentTextSlack));
        const juce::Rectangle<int> box ((int) std::round (left (i)) + kSegmentTextMargin, (int) std::round (r.getY()) + 2,
                                        atLeastOne (segmentWidth - 2 * kSegmentTextMargin),
                                        atLeastOne ((int) std::round (r.getHeight()) - 4));
        g.drawFittedText (labels[i], box, juce::Justification::centred, 1, 1.0f);
    }
}

// The weight argument is unnamed and has no effect; alpha is clamped to 0..1.
void FlatMatrixLook::drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height,
                                  float, float alpha, juce::Justification justification)
{
    g.setColour (kLight.withAlpha (std::clamp (alpha, 0.0f, 1.0f)));
    g.setFont (fittedFont (makeFont (captionFontHeight (height), kFace), text, area.getWidth() - 1));
    // Leaves 2 units free above and below: an area 20 high gives a box of 16, and one of 4 or less
    // gives 0.
    const auto boxHeight = area.getHeight() > 4 ? area.getHeight() - 4 : 0;
    g.drawFittedText (text, { area.getX(), area.getY() + 2, area.getWidth(), boxHeight }, justification, 1, 1.0f);
}

void FlatMatrixLook::drawControlText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height,
                                      float weight, float alpha, juce::Justification justification)
{
    // An area 100 wide leaves 90 for the caption, which then fits its text to 89.
    const juce::Rectangle<int> inset (area.getX() + kControlTextInset, area.getY(),
                                      std::max (area.getWidth() - 2 * kControlTextInset, 0), area.getHeight());
    drawCaption (g, text, inset, height, weight, alpha, justification);
}
} // namespace tarvelo::ui
