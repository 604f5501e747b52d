#pragma once

#include "pages/r73/MainPageGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The rack strip table: the five effect cards of the artboard's rack row in the default rack order,
// with each card's grip, and the five slots the cards sit in. The skin's component routes read it.
// Rectangles are artboard units, slot positions row units. Plain constant data. [any]
namespace tarvelo::ui
{
// x, y, width and height, with right() and bottom(): the rectangle of the pages' design tables.
using RackRectangle = r73::geometry::Bounds;

// area with its position taken relative to origin's top left.
constexpr RackRectangle relativeTo (const RackRectangle& origin, const RackRectangle& area) noexcept
{
    return { area.x - origin.x, area.y - origin.y, area.width, area.height };
}

struct RackStripSpec
{
    const char* name;
    std::int32_t effectIndex; // 0 delay, 1 reverb, 2 saturation, 3 lo-fi, 4 modulation
    RackRectangle card;
    RackRectangle grip;
};

inline constexpr std::size_t kNumRackStrips = 5;

inline constexpr std::array<RackStripSpec, kNumRackStrips> kRackStrips { {
    { "SAT", 2, { 64, 500, 294, 312 }, { 85, 509, 12, 24 } },
    { "LOFI", 3, { 372, 500, 294, 312 }, { 392, 509, 12, 24 } },
    { "MOD", 4, { 680, 500, 294, 312 }, { 701, 509, 12, 24 } },
    { "DELAY", 0, { 988, 500, 294, 312 }, { 1009, 509, 12, 24 } },
    { "REVERB", 1, { 1296, 500, 294, 312 }, { 1317, 509, 12, 24 } },
} };

// The x of each slot in the row, slot 0 first.
inline constexpr std::array<std::int32_t, kNumRackStrips> kRackSlotX { 0, 308, 616, 924, 1232 };
} // namespace tarvelo::ui
