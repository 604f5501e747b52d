#pragma once

#include "pages/r34/MainPageTables.h"
#include "pages/r73/MainPageSources.h"
#include "pages/r73/MainPageTableChecks.h"

#include <string_view>

// The rules the r34 main page's design tables keep, as checks over any table of the row types, so
// a changed copy can be checked as well as the tables themselves (MainPageTables.cpp asserts them
// at compile time). Each check returns the index of the first row that breaks its rule, or kNoRow.
// [any]
namespace tarvelo::ui::r35::geometry
{
using r73::geometry::firstDuplicateSourceId;
using r73::geometry::kNoRow;

inline constexpr std::int32_t kLowestKeyNote = 36;
inline constexpr std::int32_t kHighestKeyNote = 84;
inline constexpr std::int32_t kKeyTop = 489;
inline constexpr std::int32_t kWhiteKeyHeight = 200;
inline constexpr std::int32_t kBlackKeyHeight = 120;
inline constexpr std::int32_t kKeyboardLeft = 210;
inline constexpr std::int32_t kKeyboardRight = 1420;

// A knob's caption lies this far below the knob's bottom edge.
inline constexpr std::int32_t kCaptionGapMin = 2;
inline constexpr std::int32_t kCaptionGapMax = 9;
// The special node that is a knob too.
inline constexpr std::string_view kAgeKnobRef = "KN-202";

// The ids these tables give that the r73 tables do not: the first four navigation buttons, the
// LFO bank tabs, the browse button and the One Note key menu.
inline constexpr std::array<std::string_view, 7> kIdsOnlyHere { "BU-025", "BU-026", "BU-027", "BU-028",
                                                                "BU-038", "BU-039", "MENU-019" };

// The number of variants each rule shows at one position.
constexpr std::int32_t variantsOf (VariantRule rule) noexcept
{
    switch (rule)
    {
        case VariantRule::fixed: return 1;
        case VariantRule::oscillatorMode: return 2;
        case VariantRule::envelopeView: return 6;
        case VariantRule::lfoBank: return 3;
    }
    return 0;
}

namespace detail
{
using r73::geometry::detail::indexOfRef;

template <std::size_t N>
constexpr int indexOfNote (const std::array<KeyNode, N>& keys, std::int32_t note) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        if (keys[i].note == note)
            return (int) i;
    return kNoRow;
}

constexpr bool isOnlyHere (std::string_view sourceRef) noexcept
{
    for (const auto ref : kIdsOnlyHere)
        if (sourceRef == ref)
            return true;
    return false;
}

// Twice the horizontal centre, exact for odd widths.
constexpr std::int32_t doubledCentreX (std::int32_t x, std::int32_t w) noexcept { return 2 * x + w; }

// Knob (x, y, w, h) has exactly one text decoration centred on it within half a unit whose top lies
// 2 to 9 units below it.
template <std::size_t M>
constexpr bool hasOneCaption (std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                              const std::array<Decoration, M>& decorations) noexcept
{
    int captions = 0;
    for (const auto& row : decorations)
    {
        const auto offset = doubledCentreX (row.x, row.w) - doubledCentreX (x, w);
        const auto gap = row.y - (y + h);
        if (row.kind == DecorationKind::text && offset >= -1 && offset <= 1 && gap >= kCaptionGapMin
            && gap <= kCaptionGapMax)
            ++captions;
    }
    return captions == 1;
}

// An identity shared with the r73 tables names the same ref there (and, for a control node, the
// same first parameter); one of kIdsOnlyHere is absent there.
constexpr bool agreesWithR73 (const char* sourceId, std::string_view sourceRef, int firstControl) noexcept
{
    const auto at = r73::geometry::indexOfSourceId (r73::geometry::kSourceIdentities, sourceId);
    if (at < 0)
        return isOnlyHere (sourceRef);
    const auto& other = r73::geometry::kSourceIdentities[(std::size_t) at];
    return ! isOnlyHere (sourceRef) && sourceRef == other.sourceRef
           && (firstControl < 0 || firstControl == other.firstParameter);
}

// The r73 key of this note has this source id.
constexpr bool isR73KeyOf (const char* sourceId, std::int32_t note) noexcept
{
    for (const auto& key : r73::geometry::kKeys)
        if ((std::int32_t) key.note == note)
            return std::string_view (key.sourceId) == sourceId;
    return false;
}
} // namespace detail

// Each node lists as many control indices as its rule has variants, each a parameter index, with
// kNoControl after them; only oscillator mode nodes name an oscillator (0..2).
template <std::size_t N>
constexpr int firstMalformedControl (const std::array<ControlNode, N>& rows) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& row = rows[i];
        if (row.count != variantsOf (row.rule) || (row.count < 1) || (row.count > (std::int32_t) kMaxVariants))
            return (int) i;
        for (std::size_t p = 0; p < kMaxVariants; ++p)
            if ((std::int32_t) p < row.count ? row.controls[p] >= kNoControl : row.controls[p] != kNoControl)
                return (int) i;
        const auto highestArgument = row.rule == VariantRule::oscillatorMode ? 2 : 0;
        if (row.ruleArgument < 0 || row.ruleArgument > highestArgument)
            return (int) i;
    }
    return kNoRow;
}

// Notes 36..84 once each, the white keys first, black exactly for the sharps, all at the
// keyboard's top, white keys 200 and black keys 120 high.
template <std::size_t N>
constexpr int firstMalformedKey (const std::array<KeyNode, N>& keys) noexcept
{
    if (N != (std::size_t) (kHighestKeyNote - kLowestKeyNote + 1))
        return 0;
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& key = keys[i];
        if (key.note < kLowestKeyNote || key.note > kHighestKeyNote || (key.black != 0) != r73::geometry::isSharp ((std::uint32_t) key.note)
            || detail::indexOfNote (keys, key.note) != (int) i || (i > 0 && keys[i - 1].black && ! key.black)
            || key.y != kKeyTop || key.h != (key.black ? kBlackKeyHeight : kWhiteKeyHeight))
            return (int) i;
    }
    return kNoRow;
}

// By note, each white key starts where the one before ends, from x 210 to 1420. Needs well-formed
// keys (firstMalformedKey).
template <std::size_t N>
constexpr int firstGapBetweenWhiteKeys (const std::array<KeyNode, N>& keys) noexcept
{
    auto edge = kKeyboardLeft;
    int last = kNoRow;
    for (auto note = kLowestKeyNote; note <= kHighestKeyNote; ++note)
    {
        const auto at = detail::indexOfNote (keys, note);
        if (at == kNoRow || keys[(std::size_t) at].black)
            continue;
        if (keys[(std::size_t) at].x != edge)
            return at;
        edge = keys[(std::size_t) at].x + keys[(std::size_t) at].w;
        last = at;
    }
    return edge == kKeyboardRight ? kNoRow : last;
}

// Each black key straddles the right edge of the white key a semitone below. Needs well-formed
// keys (firstMalformedKey).
template <std::size_t N>
constexpr int firstBlackKeyOffItsEdge (const std::array<KeyNode, N>& keys) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (! keys[i].black)
            continue;
        const auto below = detail::indexOfNote (keys, keys[i].note - 1);
        if (below == kNoRow)
            return (int) i;
        const auto edge = keys[(std::size_t) below].x + keys[(std::size_t) below].w;
        if (! (keys[i].x < edge && edge < keys[i].x + keys[i].w))
            return (int) i;
    }
    return kNoRow;
}

// Every rotary control node has its one caption; past the control nodes, kNoRow - 1 when the AGE
// knob among the special nodes lacks its own.
template <std::size_t N, std::size_t S, std::size_t M>
constexpr int firstUncaptionedKnob (const std::array<ControlNode, N>& controls, const std::array<Node, S>& specials,
                                    const std::array<Decoration, M>& decorations) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& knob = controls[i];
        if (knob.kind == ControlKind::rotary && ! detail::hasOneCaption (knob.x, knob.y, knob.w, knob.h, decorations))
            return (int) i;
    }
    const auto age = detail::indexOfRef (specials, kAgeKnobRef);
    if (age == kNoRow)
        return kNoRow - 1;
    const auto& knob = specials[(std::size_t) age];
    return detail::hasOneCaption (knob.x, knob.y, knob.w, knob.h, decorations) ? kNoRow : kNoRow - 1;
}

// Text rows are centred, carry no fill and a positive height; panel and line rows carry no text.
template <std::size_t M>
constexpr int firstMalformedDecoration (const std::array<Decoration, M>& decorations) noexcept
{
    for (std::size_t i = 0; i < M; ++i)
    {
        const auto& row = decorations[i];
        const bool wellFormed = row.kind == DecorationKind::text
                                    ? row.textHeight > 0.0f && row.centred == 1 && row.fill == 0
                                    : *row.text == '\0' && row.strokeWidth > 0.0f;
        if (! wellFormed)
            return (int) i;
    }
    return kNoRow;
}

// The cross-check with the r73 tables, a second source for every id: each shared id names the same
// ref there, a control node's the same first parameter, a key's is the r73 key of its note; the
// ids of kIdsOnlyHere are the only ones the r73 tables lack. Returns the first control node,
// navigation node, key or special node (counted through the four tables in that order) that breaks
// it.
template <std::size_t N, std::size_t B, std::size_t K, std::size_t S>
constexpr int firstDisagreementWithR73 (const std::array<ControlNode, N>& controls,
                                        const std::array<Node, B>& navigation, const std::array<KeyNode, K>& keys,
                                        const std::array<Node, S>& specials) noexcept
{
    int row = 0;
    for (const auto& node : controls)
    {
        if (! detail::agreesWithR73 (node.sourceId, node.sourceRef, node.controls[0]))
            return row;
        ++row;
    }
    for (const auto& node : navigation)
    {
        if (! detail::agreesWithR73 (node.sourceId, node.sourceRef, -1))
            return row;
        ++row;
    }
    for (const auto& key : keys)
    {
        if (! detail::agreesWithR73 (key.sourceId, key.sourceRef, -1) || ! detail::isR73KeyOf (key.sourceId, key.note))
            return row;
        ++row;
    }
    for (const auto& node : specials)
    {
        if (! detail::agreesWithR73 (node.sourceId, node.sourceRef, -1))
            return row;
        ++row;
    }
    return kNoRow;
}
} // namespace tarvelo::ui::r35::geometry
