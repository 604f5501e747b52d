/*
 * Turns text into a filled path without any font file. The text is normalised first, then each
 * character adds its shapes at a running x position and returns the advance to the next one.
 * Characters with their own dots, capsules and rings are looked up before the segment table, and
 * the table's fallback takes whatever neither holds. Each outline runs through increasing angles,
 * so overlapping shapes wind the same way and fill as one union under the path's default non-zero
 * rule. The fitted variant builds the path at the origin, then scales and places it by its bounds.
 */
#include "editor/text/StrokeFont.h"

#include "editor/text/StrokeFontGlyphs.h"
#include "editor/text/TextPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
using namespace strokefont;

constexpr float kFittedWeight = 0.14f;
constexpr float kFittedScaleLimit = 0.91803277f;
// Five capsules of a move, nine lines and a close each: one allocation for most labels.
constexpr int kTypicalCoordinatesPerGlyph = 5 * (3 + 9 * 3 + 1);

// Runs before the glyph lookup, which knows capitals alone. Double quotation marks also become a
// single apostrophe; characters such as the middle dot and the ellipsis pass through to their own
// glyphs.
juce::juce_wchar normalised (juce::juce_wchar c) noexcept
{
    if ((c >= 0x2010 && c <= 0x2014) || c == 0x2212)
        return '-';
    if (c == 0x2018 || c == 0x2019 || c == 0x201c || c == 0x201d)
        return '\'';
    return juce::CharacterFunctions::toUpperCase (c);
}

// Unit vectors at k x pi / 4 (k = -2..6) and at k x 2 pi / 12 (k = 0..11): every point of a
// capsule or polygon is its centre plus a radius times one of them, turned to the capsule's
// direction, so no glyph evaluates a sine.
struct Turn
{
    float c, s;
};

constexpr float kHalfRoot2 = 0.70710678f;
// The ninth entry repeats the first, a full turn later, so a capsule can walk from index 0 to 8
// without wrapping.
constexpr std::array<Turn, 9> kEighthTurns { { { 0.0f, -1.0f }, { kHalfRoot2, -kHalfRoot2 }, { 1.0f, 0.0f },
                                               { kHalfRoot2, kHalfRoot2 }, { 0.0f, 1.0f }, { -kHalfRoot2, kHalfRoot2 },
                                               { -1.0f, 0.0f }, { -kHalfRoot2, -kHalfRoot2 }, { 0.0f, -1.0f } } };

const std::array<Turn, kPolygonCorners>& polygonTurns()
{
    static const auto turns = []
    {
        std::array<Turn, kPolygonCorners> t {};
        for (size_t k = 0; k < t.size(); ++k)
        {
            const auto angle = float (k) * juce::MathConstants<float>::twoPi / float (kPolygonCorners);
            t[k] = { std::cos (angle), std::sin (angle) };
        }
        return t;
    }();
    return turns;
}

// Rotates the turn by the direction, as a product of two unit vectors; a direction of another
// length would change the radius. With direction (0, 1) and turn (1, 0) the result lies at centre
// + (0, radius), the tip beyond the capsule's end.
juce::Point<float> turned (juce::Point<float> centre, float radius, juce::Point<float> direction, Turn turn)
{
    return centre + juce::Point<float> (direction.x * turn.c - direction.y * turn.s,
                                        direction.x * turn.s + direction.y * turn.c) * radius;
}

// Five points a quarter pi apart around P2, from a - pi/2 to a + pi/2, then five around P1, from
// a + pi/2 to a + 3pi/2, a being the direction from P1 to P2 (0 when they coincide).
void addCapsule (juce::Path& path, juce::Point<float> p1, juce::Point<float> p2, float radius)
{
    const auto length = p1.getDistanceFrom (p2);
    // Coinciding ends would divide by zero; with the fixed direction the capsule becomes an
    // octagon around the point.
    const auto direction = length > 0.0f ? (p2 - p1) / length : juce::Point<float> (1.0f, 0.0f);
    path.startNewSubPath (turned (p2, radius, direction, kEighthTurns[0]));
    for (size_t k = 1; k <= 4; ++k)
        path.lineTo (turned (p2, radius, direction, kEighthTurns[k]));
    // Index 4 is used again, now around p1: the line between the two uses is one long side, and
    // closing the path from index 8 to index 0 draws the other.
    for (size_t k = 4; k <= 8; ++k)
        path.lineTo (turned (p1, radius, direction, kEighthTurns[k]));
    path.closeSubPath();
}

juce::Point<float> corner (juce::Point<float> centre, float radius, int k)
{
    // The remainder lets a ring ask for corner 12, which is corner 0 again.
    const auto& turn = polygonTurns()[size_t (k % kPolygonCorners)];
    return centre + juce::Point<float> (turn.c, turn.s) * radius;
}

void addDot (juce::Path& path, juce::Point<float> centre, float radius)
{
    path.startNewSubPath (corner (centre, radius, 0));
    for (int k = 1; k < kPolygonCorners; ++k)
        path.lineTo (corner (centre, radius, k));
    path.closeSubPath();
}

// The radius here is half the thickness of the band; the size of the ring itself is fixed by
// kRingRadius. Twelve capsules join neighbouring corners, and their round ends overlap to fill the
// joints.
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
    // The fallback must stay in the table with at least one segment, or this call would recurse
    // without end.
    return found != kTableGlyphs.end() && found->segments != 0 ? *found : tableGlyph (kFallback);
}

const TableGlyph& tableGlyphFor (juce::juce_wchar c)
{
    // The range is tested before narrowing: U+0141 cut down to a char could otherwise be drawn as
    // 'A', which is 0x41.
    return tableGlyph (c > 0 && c < 0x80 ? char (c) : kFallback);
}

void addTableGlyph (juce::Path& path, const TableGlyph& glyph, juce::Point<float> origin, float weight)
{
    // Positions are in cap units and are scaled here, while the radius is already in pixels. The
    // top bar's start (0.1, 0.055) lands at (1.22, 0.671) from the origin.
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
    // The UTF-32 pointer below reads up to a zero, so the array has to carry its own terminator.
    characters.add (0);
    return juce::String (juce::CharPointer_UTF32 (characters.getRawDataPointer()));
}

juce::Path makeStrokeFontPath (const juce::String& text, float x0, float y0, float weight)
{
    const auto upper = normaliseForStrokeFont (text);
    juce::Path path;
    path.preallocateSpace (upper.length() * kTypicalCoordinatesPerGlyph);
    auto x = x0;
    // The y position never changes, so a line break is no new line but a fallback glyph. For "AB"
    // from x0 = 0, A sits at 0 and B at 9.028.
    for (auto p = upper.getCharPointer(); ! p.isEmpty(); ++p)
        x += addGlyph (path, *p, { x, y0 }, weight);
    return path;
}

juce::Path makeFittedStrokeTextPath (const juce::String& text, juce::Rectangle<float> area,
                                     juce::Justification justification)
{
    auto path = makeStrokeFontPath (text, 0.0f, 0.0f, kFittedWeight);
    const auto bounds = path.getBounds();
    // Text made of spaces alone has advances but no outline, so it ends here too, before the
    // divisions by the bounds.
    if (bounds.isEmpty() || area.isEmpty())
        return {};
    // An "E" is about 12.01 tall at this weight, so a wide area 6 high gives a scale near 0.5. A
    // lone dash is about 1.15 tall and would be blown up more than eightfold in an area 10 high;
    // the limit stops that.
    const auto scale = std::min ({ area.getHeight() / bounds.getHeight(), area.getWidth() / bounds.getWidth(),
                                   kFittedScaleLimit });
    path.applyTransform (placeInArea (bounds, scale, area, justification));
    return path;
}
} // namespace tarvelo::ui
