#pragma once

#include <array>
#include <cstdint>

// The geometry of the single-stroke font as data. Table glyphs are unions of the 15 segments,
// given in cap units (one unit is 12.2 pixels at scale 1; x right, y down from the glyph's top
// left); the special characters are drawn from dots, capsules and rings given in pixels.
namespace tarvelo::ui::strokefont
{
struct Point
{
    float x, y;
};

struct Segment
{
    Point from, to;
};

struct TableGlyph
{
    char character;
    std::uint16_t segments; // bit i: segment i
};

struct SpecialGlyph
{
    char32_t character;
    float advance;
    std::uint8_t numDots;
    std::array<Point, 3> dots;
    std::uint8_t numCapsules;
    std::array<Segment, 3> capsules;
    std::uint8_t numRings;
    std::array<Point, 2> rings;
};

inline constexpr float kPixelsPerCapUnit = 12.2f;
inline constexpr float kTableAdvance = 9.028f;  // table glyphs, percent, asterisk, ellipsis
inline constexpr float kNarrowAdvance = 3.66f;  // apostrophe, comma, full stop, colon
inline constexpr float kSpaceAdvance = 5.368f;  // space, middle dot
inline constexpr float kCapsuleRadius = 0.4355f; // added to the stroke weight
inline constexpr float kDotRadius = 0.527f;      // added to the stroke weight
inline constexpr float kRingRadius = 0.976f;
inline constexpr float kRingCapsuleRadius = 0.344f; // added to the stroke weight
inline constexpr int kPolygonCorners = 12;          // of dots and rings
inline constexpr char kFallback = '?';

extern const std::array<Segment, 15> kSegments;
extern const std::array<TableGlyph, 46> kTableGlyphs;
extern const std::array<SpecialGlyph, 9> kSpecialGlyphs;
} // namespace tarvelo::ui::strokefont
