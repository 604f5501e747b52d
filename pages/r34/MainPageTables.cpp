/*
 * Compiling this unit runs the table checks as constant expressions, so they cost nothing at run
 * time; the one function left in it builds the two image rows on its first call.
 */
#include "pages/r34/MainPageTables.h"

#include "pages/artwork/EmbeddedArtwork.h"
#include "pages/r34/MainPageTableChecks.h"

namespace tarvelo::ui::r35::geometry
{
// The tables keep their rules, or the build stops here.
static_assert (firstMalformedControl (kControlNodes) == kNoRow, "a control node is malformed");
static_assert (firstDuplicateSourceId (kControlNodes) == kNoRow, "two control nodes share a source id");
static_assert (firstDuplicateSourceId (kNavigationNodes) == kNoRow, "two navigation nodes share a source id");
static_assert (firstDuplicateSourceId (kKeyNodes) == kNoRow, "two keys share a source id");
static_assert (firstDuplicateSourceId (kSpecialNodes) == kNoRow, "two special nodes share a source id");
static_assert (firstMalformedKey (kKeyNodes) == kNoRow, "a key is out of order or of the wrong size");
// Note 36 covers x 210 to 252, where note 38 starts; note 84 starts at 1379 and is 41 wide, ending
// at 1420.
static_assert (firstGapBetweenWhiteKeys (kKeyNodes) == kNoRow, "the white keys do not abut");
// Note 37 spans 239 to 264, around the edge at 252 where note 36 ends.
static_assert (firstBlackKeyOffItsEdge (kKeyNodes) == kNoRow, "a black key is off its white key's edge");
// A missing AGE caption yields kNoRow - 1, which also differs from kNoRow and so stops the build.
static_assert (firstUncaptionedKnob (kControlNodes, kSpecialNodes, kDecorations) == kNoRow, "a knob lacks its one caption");
static_assert (firstMalformedDecoration (kDecorations) == kNoRow, "a decoration row is malformed");
static_assert (firstDisagreementWithR73 (kControlNodes, kNavigationNodes, kKeyNodes, kSpecialNodes) == kNoRow,
               "an id disagrees with the r73 tables");

const std::array<ImageNode, 2>& imageNodes()
{
    // Initialised once, even when threads race on the first call; the returned reference stays
    // valid until static destruction at exit.
    static const std::array<ImageNode, 2> nodes = []
    {
        const auto nameplate = artwork::r34NameplatePieces();
        const auto badge = artwork::r34ScopeBadgePieces();
        return std::array<ImageNode, 2> { {
            { "r34-b31433b3e9e7d17cdab1de32", "IMG-003", 124, 52, 279, 28, nameplate.pieces, nameplate.count },
            { "r34-1a037ee938e202f2b8f5ba51", "IMG-004", 954, 44, 144, 47, badge.pieces, badge.count },
        } };
    }();
    return nodes;
}
} // namespace tarvelo::ui::r35::geometry
