/*
 * Lays a string out as one unscaled line with its baseline at the origin, and gives its outline or
 * the height of that outline.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tarvelo::ui::test
{
inline juce::Path glyphPath (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

inline float pathHeight (const juce::String& text, const juce::Font& font)
{
    return glyphPath (text, font).getBounds().getHeight();
}
} // namespace tarvelo::ui::test
