#include "editor/text/StrokeFont.h"

#include "editor/text/StrokeFontGlyphs.h"
#include "editor/text/TextPlacement.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
using namespace strokefont;

constexpr float kFittedWeight = 0.14f;
constexpr float kFittedScaleLimit = 0.91803277f;
constexpr float kQuarterPi = juce::MathConstants<float>::pi / 4.0f;

juce::juce_wchar normalised (juce::juce_wchar c) noexcept
{
    if ((c >= 0x2010 && c <= 0x2014) || c == 0x2212)
        return '-';
    if (c == 0x2018 || c == 0x2019 || c == 0x201c || c == 0x201d)
        return '\'';
    return juce::CharacterFunctions::toUpperCase (c);
}

juce::Point<float> around (juce::Point<float> centre, float radius, float angle)
{
    return centre + juce::Point<float> (radius * std::cos (angle), radius * std::sin (angle));
}

// Five points a quarter pi apart around P2, from a - pi/2 to a + pi/2, then five around P1, from
// a + pi/2 to a + 3pi/2, a being the direction from P1 to P2.
void addCapsule (juce::Path& path, juce::Point<float> p1, juce::Point<float> p2, float radius)
{
    const auto a = std::atan2 (p2.y - p1.y, p2.x - p1.x);
    path.startNewSubPath (around (p2, radius, a - 2.0f * kQuarterPi));
    for (int k = -1; k <= 2; ++k)
        path.lineTo (around (p2, radius, a + float (k) * kQuarterPi));
    for (int k = 2; k <= 6; ++k)
        path.lineTo (around (p1, radius, a + float (k) * kQuarterPi));
    path.closeSubPath();
}

juce::Point<float> corner (juce::Point<float> centre, float radius, int k)
{
    return around (centre, radius, float (k) * juce::MathConstants<float>::twoPi / float (kPolygonCorners));
}

void addDot (juce::Path& path, juce::Point<float> centre, float radius)
{
    path.startNewSubPath (corner (centre, radius, 0));
    for (int k = 1; k < kPolygonCorners; ++k)
        path.lineTo (corner (centre, radius, k));
    path.closeSubPath();
}

void addRing (juce::Path& path, juce::Point<float> centre, float radius)
{
    for (int k = 0; k < kPolygonCorners; ++k)
        addCapsule (path, corner (centre, kRingRadius, k), corner (centre, kRingRadius, k + 1), radius);
}

juce::Point<float> pixels (Point p) noexcept
{
    return { p.x, p.y };
}

const TableGlyph& tableGlyph (char c)
{
    const auto found = std::find_if (kTableGlyphs.begin(), kTableGlyphs.end(),
                                     [c] (const TableGlyph& g) { return g.character == c; });
    return found != kTableGlyphs.end() && found->segments != 0 ? *found : tableGlyph (kFallback);
}

const TableGlyph& tableGlyphFor (juce::juce_wchar c)
{
    return tableGlyph (c > 0 && c < 0x80 ? char (c) : kFallback);
}

void addTableGlyph (juce::Path& path, const TableGlyph& glyph, juce::Point<float> origin, float weight)
{
    for (size_t i = 0; i < kSegments.size(); ++i)
        if ((glyph.segments >> i) & 1u)
            addCapsule (path, origin + pixels (kSegments[i].from) * kPixelsPerCapUnit,
                        origin + pixels (kSegments[i].to) * kPixelsPerCapUnit, weight + kCapsuleRadius);
}

void addSpecialGlyph (juce::Path& path, const SpecialGlyph& glyph, juce::Point<float> origin, float weight)
{
    for (size_t i = 0; i < glyph.numDots; ++i)
        addDot (path, origin + pixels (glyph.dots[i]), weight + kDotRadius);
    for (size_t i = 0; i < glyph.numCapsules; ++i)
        addCapsule (path, origin + pixels (glyph.capsules[i].from), origin + pixels (glyph.capsules[i].to),
                    weight + kCapsuleRadius);
    for (size_t i = 0; i < glyph.numRings; ++i)
        addRing (path, origin + pixels (glyph.rings[i]), weight + kRingCapsuleRadius);
}

// Draws one character and returns its advance.
float addGlyph (juce::Path& path, juce::juce_wchar c, juce::Point<float> origin, float weight)
{
    const auto special = std::find_if (kSpecialGlyphs.begin(), kSpecialGlyphs.end(),
                                       [c] (const SpecialGlyph& g) { return juce::juce_wchar (g.character) == c; });
    if (special != kSpecialGlyphs.end())
    {
        addSpecialGlyph (path, *special, origin, weight);
        return special->advance;
    }
    addTableGlyph (path, tableGlyphFor (c), origin, weight);
    return kTableAdvance;
}
} // namespace

juce::String normaliseForStrokeFont (const juce::String& text)
{
    juce::Array<juce::juce_wchar> characters;
    characters.ensureStorageAllocated (text.length() + 1);
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        characters.add (normalised (*p));
    characters.add (0);
    return juce::String (juce::CharPointer_UTF32 (characters.getRawDataPointer()));
}

juce::Path makeStrokeFontPath (const juce::String& text, float x0, float y0, float weight)
{
    juce::Path path;
    auto x = x0;
    const auto upper = normaliseForStrokeFont (text);
    for (auto p = upper.getCharPointer(); ! p.isEmpty(); ++p)
        x += addGlyph (path, *p, { x, y0 }, weight);
    return path;
}

juce::Path makeFittedStrokeTextPath (const juce::String& text, juce::Rectangle<float> area,
                                     juce::Justification justification)
{
    auto path = makeStrokeFontPath (text, 0.0f, 0.0f, kFittedWeight);
    const auto bounds = path.getBounds();
    if (bounds.isEmpty() || area.isEmpty())
        return {};
    const auto scale = std::min ({ area.getHeight() / bounds.getHeight(), area.getWidth() / bounds.getWidth(),
                                   kFittedScaleLimit });
    path.applyTransform (placeInArea (bounds, scale, area, justification));
    return path;
}
} // namespace tarvelo::ui
