/*
 * Lays text out as glyphs, turns them into a path and places that path by the bounds of its
 * outline, not by the font's metrics. The tracked variant spreads the glyphs and scales the result
 * to fit; the plain one keeps the font's size and shortens the text instead.
 */
#include "editor/text/TextPaths.h"

#include "editor/text/ElideText.h"
#include "editor/text/TextPlacement.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr float kTrackingPerCapHeight = 0.5f * 2.3541667f;

juce::Path pathOf (const juce::GlyphArrangement& glyphs)
{
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

juce::Path lineOfText (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return pathOf (glyphs);
}
} // namespace

juce::Path makeTrackedTextPath (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                                juce::Justification justification, float tracking)
{
    const auto capHeight = lineOfText ("HEIGHT", font).getBounds().getHeight();
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // Tracking 1 adds nothing. At 1.1 with capitals 10 tall the step is 0.1 x 1.177 x 10, about
    // 1.18, and glyph 3 moves three steps, about 3.53, so every gap grows equally.
    const auto step = (tracking - 1.0f) * kTrackingPerCapHeight * capHeight;
    for (int i = 1; i < glyphs.getNumGlyphs(); ++i)
        glyphs.getGlyph (i).moveBy (float (i) * step, 0.0f);

    auto path = pathOf (glyphs);
    const auto bounds = path.getBounds();
    if (bounds.isEmpty())
        return {};
    // The first ratio brings the outline to the height of the capitals: with capitals 10 tall, an
    // outline 12.5 tall with descenders shrinks by 0.8. A tight area shrinks it further.
    const auto scale = std::min ({ capHeight / bounds.getHeight(), area.getWidth() / bounds.getWidth(),
                                   area.getHeight() / bounds.getHeight() });
    path.applyTransform (placeInArea (bounds, scale, area, justification));
    return path;
}

juce::Path makeTextPath (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                         juce::Justification justification)
{
    auto path = lineOfText (elideText (text, font, area.getWidth()), font);
    const auto bounds = path.getBounds();
    if (bounds.isEmpty())
        return {};
    path.applyTransform (placeInArea (bounds, 1.0f, area, justification));
    return path;
}
} // namespace tarvelo::ui
