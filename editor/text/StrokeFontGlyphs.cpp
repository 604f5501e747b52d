/*
 * Describes each glyph as data that the drawing code turns into capsules, dots and rings. Most
 * characters are a bit mask over one shared list of segments, so a change to a segment alters
 * every glyph that uses it. The special characters carry their own shapes and advance, and each
 * count beside an array says how many of its entries are drawn; the rest are zero and must stay
 * uncounted. The space counts none and only advances.
 */
#include "editor/text/StrokeFontGlyphs.h"

#include <initializer_list>

namespace tarvelo::ui::strokefont
{
namespace
{
// Sets one bit for each listed index, so order and repeats do not matter: { 1, 2 } gives 2 + 4 =
// 6. Indices must stay below 15, the number of segments.
constexpr std::uint16_t bits (std::initializer_list<int> segments)
{
    std::uint16_t mask = 0;
    for (auto s : segments)
        mask = std::uint16_t (mask | (1u << s));
    return mask;
}

// Its y is the bottom bar's, 0.945 x 12.2 = 11.529, so full stop, comma and ellipsis sit level
// with the feet of the letters.
constexpr Point kFullStop { 0.976f, 11.529f };
} // namespace

// The position in this list is the bit number in the masks, so reordering or inserting entries
// would redraw the whole table. The upper and lower strokes end 0.14 units apart, 1.708 pixels,
// which is more than two capsule radii (0.871), so a small gap shows between them at weight 0. The
// diagonals and half bars stop at 0.255 and 0.345, either side of the centre strokes at 0.3.
const std::array<Segment, 15> kSegments { {
    { { 0.1f, 0.055f }, { 0.5f, 0.055f } },    // 0 top bar
    { { 0.545f, 0.13f }, { 0.545f, 0.43f } },  // 1 upper right
    { { 0.545f, 0.57f }, { 0.545f, 0.87f } },  // 2 lower right
    { { 0.1f, 0.945f }, { 0.5f, 0.945f } },    // 3 bottom bar
    { { 0.055f, 0.57f }, { 0.055f, 0.87f } },  // 4 lower left
    { { 0.055f, 0.13f }, { 0.055f, 0.43f } },  // 5 upper left
    { { 0.1f, 0.5f }, { 0.5f, 0.5f } },        // 6 middle bar
    { { 0.1f, 0.5f }, { 0.255f, 0.5f } },      // 7 left half of the middle bar
    { { 0.345f, 0.5f }, { 0.5f, 0.5f } },      // 8 right half of the middle bar
    { { 0.1f, 0.13f }, { 0.255f, 0.43f } },    // 9 upper left diagonal
    { { 0.3f, 0.13f }, { 0.3f, 0.43f } },      // 10 upper centre
    { { 0.5f, 0.13f }, { 0.345f, 0.43f } },    // 11 upper right diagonal
    { { 0.255f, 0.57f }, { 0.1f, 0.87f } },    // 12 lower left diagonal
    { { 0.3f, 0.57f }, { 0.3f, 0.87f } },      // 13 lower centre
    { { 0.345f, 0.57f }, { 0.5f, 0.87f } },    // 14 lower right diagonal
} };

// Holds capitals alone, since text is put in upper case before the lookup. A character listed with
// no segments counts as missing and draws the fallback, so '?' must keep its entry. Some shapes
// are shared: '0' and 'O' have the same mask, as do '5' and 'S'. 'T' is { 0, 10, 13 }, the top bar
// over the two centre strokes.
const std::array<TableGlyph, 46> kTableGlyphs { {
    { '0', bits ({ 0, 1, 2, 3, 4, 5 }) },
    { '1', bits ({ 1, 2 }) },
    { '2', bits ({ 0, 1, 3, 4, 6 }) },
    { '3', bits ({ 0, 1, 2, 3, 6 }) },
    { '4', bits ({ 1, 2, 5, 6 }) },
    { '5', bits ({ 0, 2, 3, 5, 6 }) },
    { '6', bits ({ 0, 2, 3, 4, 5, 6 }) },
    { '7', bits ({ 0, 1, 2 }) },
    { '8', bits ({ 0, 1, 2, 3, 4, 5, 6 }) },
    { '9', bits ({ 0, 1, 2, 3, 5, 6 }) },
    { 'A', bits ({ 0, 1, 2, 4, 5, 6 }) },
    { 'B', bits ({ 0, 1, 2, 3, 8, 10, 13 }) },
    { 'C', bits ({ 0, 3, 4, 5 }) },
    { 'D', bits ({ 0, 1, 2, 3, 10, 13 }) },
    { 'E', bits ({ 0, 3, 4, 5, 6 }) },
    { 'F', bits ({ 0, 4, 5, 6 }) },
    { 'G', bits ({ 0, 2, 3, 4, 5, 8 }) },
    { 'H', bits ({ 1, 2, 4, 5, 6 }) },
    { 'I', bits ({ 0, 3, 10, 13 }) },
    { 'J', bits ({ 1, 2, 3, 4 }) },
    { 'K', bits ({ 4, 5, 11, 14 }) },
    { 'L', bits ({ 3, 4, 5 }) },
    { 'M', bits ({ 1, 2, 4, 5, 9, 11 }) },
    { 'N', bits ({ 1, 2, 4, 5, 9, 14 }) },
    { 'O', bits ({ 0, 1, 2, 3, 4, 5 }) },
    { 'P', bits ({ 0, 1, 4, 5, 6 }) },
    { 'Q', bits ({ 0, 1, 2, 3, 4, 5, 14 }) },
    { 'R', bits ({ 0, 1, 4, 5, 6, 14 }) },
    { 'S', bits ({ 0, 2, 3, 5, 6 }) },
    { 'T', bits ({ 0, 10, 13 }) },
    { 'U', bits ({ 1, 2, 3, 4, 5 }) },
    { 'V', bits ({ 4, 5, 11, 12 }) },
    { 'W', bits ({ 1, 2, 4, 5, 12, 14 }) },
    { 'X', bits ({ 9, 11, 12, 14 }) },
    { 'Y', bits ({ 9, 11, 13 }) },
    { 'Z', bits ({ 0, 3, 11, 12 }) },
    { '-', bits ({ 6 }) },
    { '_', bits ({ 3 }) },
    { '/', bits ({ 11, 12 }) },
    { '\\', bits ({ 9, 14 }) },
    { '(', bits ({ 11, 14 }) },
    { ')', bits ({ 9, 12 }) },
    { '+', bits ({ 6, 10, 13 }) },
    { '=', bits ({ 3, 6 }) },
    { '?', bits ({ 0, 1, 8, 13 }) },
    { '!', bits ({ 10, 13 }) },
} };

// character, advance, dots, capsules, rings (all in pixels from the glyph's origin)
const std::array<SpecialGlyph, 9> kSpecialGlyphs { {
    { U' ', kSpaceAdvance, 0, {}, 0, {}, 0, {} },
    { U'\'', kNarrowAdvance, 1, { { { 0.976f, 1.586f } } }, 0, {}, 0, {} },
    { U',', kNarrowAdvance, 1, { { kFullStop } }, 0, {}, 0, {} },
    { U'.', kNarrowAdvance, 1, { { kFullStop } }, 0, {}, 0, {} },
    { U':', kNarrowAdvance, 2, { { { 0.976f, 3.66f }, { 0.976f, 9.15f } } }, 0, {}, 0, {} },
    { U'\u00b7', kSpaceAdvance, 1, { { { 3.66f, 6.1f } } }, 0, {}, 0, {} },
    { U'\u2026', kTableAdvance, 3, { { kFullStop, { 3.66f, 11.529f }, { 6.344f, 11.529f } } }, 0, {}, 0, {} },
    { U'*', kTableAdvance, 0, {}, 3,
      { { { { 3.66f, 3.172f }, { 3.66f, 9.028f } }, { { 1.22f, 4.636f }, { 6.1f, 7.564f } },
          { { 1.22f, 7.564f }, { 6.1f, 4.636f } } } }, 0, {} },
    { U'%', kTableAdvance, 0, {}, 1, { { { { 6.1f, 1.586f }, { 1.22f, 10.614f } } } }, 2,
      { { { 1.586f, 2.44f }, { 5.734f, 9.76f } } } },
} };
} // namespace tarvelo::ui::strokefont
