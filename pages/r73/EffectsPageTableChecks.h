#pragma once

#include "pages/r73/EffectsPageGeometry.h"
#include "pages/r73/MainPageSources.h"
#include "pages/r73/MainPageTableChecks.h"

#include <stdexcept>
#include <string_view>

// The rules the effects page's design tables keep, as checks over any table of the row types, so a
// changed copy can be checked as well as the tables themselves (EffectsPageTables.cpp asserts them
// at compile time). Each check returns the index of the first row, pedal or pair that breaks its
// rule, or kNoRow. checkEffectsPageIdentity compares the controls with the parameter table, which
// only exists at run time. [any]
namespace tarvelo::ui::r73::geometry
{
// Where the repeated parts of a pedal sit in its module.
inline constexpr Bounds kLightInModule { 165, 292, 10, 10 };
inline constexpr Bounds kTitleInModule { 19, 32, 202, 29 };
inline constexpr Bounds kSwitchInModule { 188, 281, 32, 32 };
inline constexpr Bounds kSelectorInModule { 53, 239, 134, 24 }; // a selector or a segmented tab
inline constexpr Bounds kBodyPanelInModule { 0, 14, 240, 319 };
inline constexpr std::array<Bounds, 2> kScrewsInModule { { { 48, 0, 19, 12 }, { 173, 0, 19, 12 } } };

// A knob's caption lies this far below the knob's bottom edge.
inline constexpr std::int32_t kPedalCaptionGapMin = 3;
inline constexpr std::int32_t kPedalCaptionGapMax = 4;

// An effects-page row and the main-page row it repeats.
struct RefPair
{
    std::string_view sourceRef; // the effects page's
    std::string_view mainRef;
};

// The page tabs are the main page's tabs.
inline constexpr std::array<RefPair, 3> kTabsOnTheMainPage { { { "BU-312", "BU-304" },
                                                               { "BU-313", "BU-305" },
                                                               { "BU-314", "BU-306" } } };

// The page's own panels are the main page's frame.
inline constexpr std::array<RefPair, 4> kPagePanelsOnTheMainPage { { { "PN-100", "PN-025" },
                                                                     { "PN-101", "PN-026" },
                                                                     { "PN-102", "PN-027" },
                                                                     { "PN-108", "PN-099" } } };

// The remapped components that the main page paints as panels and captions, whose ids its tables
// do not keep.
inline constexpr std::array<RefPair, 8> kPaintedStripRows { { { "PN-103", "PN-040" },
                                                              { "PN-105", "PN-042" },
                                                              { "PN-104", "PN-041" },
                                                              { "PN-106", "PN-043" },
                                                              { "PN-107", "PN-097" },
                                                              { "TXT-479", "TXT-123" },
                                                              { "TXT-480", "TXT-124" },
                                                              { "TXT-481", "TXT-125" } } };

inline constexpr const char* kParameterIdentityMismatch = "R73 FX parameter identity mismatch";

namespace detail
{
constexpr bool isPedal (std::int32_t effect) noexcept { return effect >= 0 && effect < (std::int32_t) kNumPedals; }

constexpr bool contains (const Bounds& outer, const Bounds& inner) noexcept
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

constexpr bool startsWith (std::string_view text, std::string_view prefix) noexcept
{
    return text.substr (0, prefix.size()) == prefix;
}

constexpr bool isPedalControlKind (ControlKind kind) noexcept
{
    return kind == ControlKind::rotary || kind == ControlKind::selector || kind == ControlKind::segmentedTab
           || kind == ControlKind::activeSwitch;
}

// The first row of a pedal, picked by pick (row), whose module rectangle is not expected.
template <typename Row, std::size_t N, typename Pick>
constexpr int firstPickedRowNotAt (const std::array<Row, N>& rows, Pick pick, const Bounds& expected) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        if (pick (rows[i]) && ! (isPedal (rows[i].effect) && inModule (rows[i].bounds, rows[i].effect) == expected))
            return (int) i;
    return kNoRow;
}

// The first pair whose rows are missing or differ in bounds.
template <std::size_t P, typename Row, std::size_t N, typename MainRow, std::size_t M>
constexpr int firstPairOffItsTwin (const std::array<RefPair, P>& pairs, const std::array<Row, N>& rows,
                                   const std::array<MainRow, M>& mainRows) noexcept
{
    for (std::size_t p = 0; p < P; ++p)
    {
        const auto row = indexOfRef (rows, pairs[p].sourceRef);
        const auto twin = indexOfRef (mainRows, pairs[p].mainRef);
        if (row == kNoRow || twin == kNoRow || ! (rows[(std::size_t) row].bounds == mainRows[(std::size_t) twin].bounds))
            return (int) p;
    }
    return kNoRow;
}
} // namespace detail

// Each row is a pedal control kind of a pedal with a parameter index in range; only modulation
// knobs carry the flux flag.
template <std::size_t N>
constexpr int firstMalformedEffectsControl (const std::array<EffectsControlSpec, N>& rows) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& row = rows[i];
        if (! detail::isPedalControlKind (row.kind) || ! detail::isPedal (row.effect)
            || row.parameterIndex >= kNoParameter || *row.parameterId == '\0'
            || (row.flux && (row.effect != kModulation || row.kind != ControlKind::rotary)))
            return (int) i;
    }
    return kNoRow;
}

// Every row of a pedal lies inside that pedal's module at kTableRackOrder; the page's own rows are
// not checked.
template <typename Row, std::size_t N>
constexpr int firstRowOutsideItsModule (const std::array<Row, N>& rows) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto effect = rows[i].effect;
        if (effect == kOnPage)
            continue;
        if (! detail::isPedal (effect) || ! detail::contains (moduleBounds (tableSlotOf (effect)), rows[i].bounds))
            return (int) i;
    }
    return kNoRow;
}

// Each pedal has exactly one painted row whose ref starts with "PN-", its body panel, which is also
// its drag surface; the first pedal that has none or several.
template <std::size_t N>
constexpr int firstPedalWithoutOneBodyPanel (const std::array<EffectsNodeSpec, N>& nodes) noexcept
{
    for (std::int32_t effect = 0; effect < (std::int32_t) kNumPedals; ++effect)
    {
        int panels = 0;
        for (const auto& row : nodes)
            if (row.effect == effect && detail::startsWith (row.sourceRef, "PN-"))
                ++panels;
        if (panels != 1)
            return effect;
    }
    return kNoRow;
}

// The repeated module layouts: every light, title, switch, selector and tab, and every pedal's body
// panel, at its place in the module.
template <std::size_t N>
constexpr int firstLightOffItsPlace (const std::array<LightSpec, N>& lights) noexcept
{
    return detail::firstPickedRowNotAt (lights, [] (const LightSpec&) { return true; }, kLightInModule);
}

template <std::size_t N>
constexpr int firstTitleOffItsPlace (const std::array<TitleSpec, N>& titles) noexcept
{
    return detail::firstPickedRowNotAt (titles, [] (const TitleSpec&) { return true; }, kTitleInModule);
}

template <std::size_t N>
constexpr int firstSwitchOffItsPlace (const std::array<EffectsControlSpec, N>& rows) noexcept
{
    return detail::firstPickedRowNotAt (
        rows, [] (const EffectsControlSpec& row) { return row.kind == ControlKind::activeSwitch; }, kSwitchInModule);
}

template <std::size_t N>
constexpr int firstSelectorOffItsPlace (const std::array<EffectsControlSpec, N>& rows) noexcept
{
    return detail::firstPickedRowNotAt (
        rows,
        [] (const EffectsControlSpec& row)
        { return row.kind == ControlKind::selector || row.kind == ControlKind::segmentedTab; },
        kSelectorInModule);
}

template <std::size_t N>
constexpr int firstBodyPanelOffItsPlace (const std::array<EffectsNodeSpec, N>& nodes) noexcept
{
    return detail::firstPickedRowNotAt (
        nodes,
        [] (const EffectsNodeSpec& row) { return row.effect != kOnPage && detail::startsWith (row.sourceRef, "PN-"); },
        kBodyPanelInModule);
}

// Each pedal's screws: its "SH-" panels, the left one then the right one, at kScrewsInModule. The
// first misplaced or extra screw row; with a screw missing, the pedal's body panel row.
template <std::size_t N>
constexpr int firstMisplacedScrew (const std::array<EffectsNodeSpec, N>& nodes) noexcept
{
    for (std::int32_t effect = 0; effect < (std::int32_t) kNumPedals; ++effect)
    {
        std::size_t screws = 0;
        int body = kNoRow;
        for (std::size_t i = 0; i < N; ++i)
        {
            const auto& row = nodes[i];
            if (row.effect != effect)
                continue;
            if (detail::startsWith (row.sourceRef, "PN-"))
                body = (int) i;
            if (! detail::startsWith (row.sourceRef, "SH-"))
                continue;
            if (screws == kScrewsInModule.size() || ! (inModule (row.bounds, effect) == kScrewsInModule[screws]))
                return (int) i;
            ++screws;
        }
        if (screws != kScrewsInModule.size())
            return body == kNoRow ? 0 : body;
    }
    return kNoRow;
}

// Each light shows the parameter of its pedal's one active switch.
template <std::size_t N, std::size_t M>
constexpr int firstLightOffItsSwitch (const std::array<LightSpec, N>& lights,
                                      const std::array<EffectsControlSpec, M>& controls) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        int switches = 0;
        bool shown = false;
        for (const auto& row : controls)
            if (row.kind == ControlKind::activeSwitch && row.effect == lights[i].effect)
            {
                ++switches;
                shown = row.parameterIndex == lights[i].parameterIndex;
            }
        if (switches != 1 || ! shown)
            return (int) i;
    }
    return kNoRow;
}

// Every knob has exactly one caption: a text row centred on it within half a unit whose top lies 3
// or 4 units below the knob.
template <std::size_t N, std::size_t M>
constexpr int firstUncaptionedPedalKnob (const std::array<EffectsControlSpec, N>& controls,
                                         const std::array<EffectsNodeSpec, M>& nodes) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (controls[i].kind != ControlKind::rotary)
            continue;
        const auto& knob = controls[i].bounds;
        int captions = 0;
        for (const auto& node : nodes)
        {
            const auto offset = detail::doubledCentreX (node.bounds) - detail::doubledCentreX (knob);
            const auto gap = node.bounds.y - knob.bottom();
            if (node.kind == PanelKind::text && offset >= -1 && offset <= 1 && gap >= kPedalCaptionGapMin
                && gap <= kPedalCaptionGapMax)
                ++captions;
        }
        if (captions != 1)
            return (int) i;
    }
    return kNoRow;
}

// The page tabs have the rectangles of the main page's tab buttons; returns the first pair of
// kTabsOnTheMainPage that differs.
template <std::size_t N, std::size_t M>
constexpr int firstTabOffTheMainPage (const std::array<Node, N>& tabs, const std::array<Node, M>& mainButtons) noexcept
{
    return detail::firstPairOffItsTwin (kTabsOnTheMainPage, tabs, mainButtons);
}

// The page's own panels have the rectangles of the main page's frame panels; returns the first pair
// of kPagePanelsOnTheMainPage that differs.
template <std::size_t N, std::size_t M>
constexpr int firstPagePanelOffTheMainPage (const std::array<EffectsNodeSpec, N>& nodes,
                                            const std::array<PanelSpec, M>& mainPanels) noexcept
{
    return detail::firstPairOffItsTwin (kPagePanelsOnTheMainPage, nodes, mainPanels);
}

// Each remap row names a main-page identity and has its rectangle, or is one of kPaintedStripRows,
// names no identity and has the rectangle of its main-page panel; each painted row occurs once.
template <std::size_t N, std::size_t I, std::size_t M>
constexpr int firstStripRowOffTheMainPage (const std::array<StripRemapSpec, N>& remap,
                                           const std::array<SourceIdentity, I>& mainIdentities,
                                           const std::array<PanelSpec, M>& mainPanels) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
    {
        const auto& row = remap[i];
        const auto identity = indexOfSourceId (mainIdentities, row.mainPageSourceId);
        const auto painted = detail::indexOfRef (kPaintedStripRows, row.sourceRef);
        if (identity != kNoRow)
        {
            if (painted != kNoRow || ! (mainIdentities[(std::size_t) identity].bounds == row.bounds))
                return (int) i;
            continue;
        }
        const auto panel = painted == kNoRow ? kNoRow
                                             : detail::indexOfRef (mainPanels, kPaintedStripRows[(std::size_t) painted].mainRef);
        if (panel == kNoRow || ! (mainPanels[(std::size_t) panel].bounds == row.bounds)
            || detail::indexOfRef (remap, row.sourceRef) != (int) i)
            return (int) i;
    }
    return kNoRow;
}

// How many remap rows name an identity of the main page's tables.
template <std::size_t N, std::size_t I>
constexpr std::size_t stripRowsNamingIdentities (const std::array<StripRemapSpec, N>& remap,
                                                 const std::array<SourceIdentity, I>& mainIdentities) noexcept
{
    std::size_t named = 0;
    for (const auto& row : remap)
        named += indexOfSourceId (mainIdentities, row.mainPageSourceId) != kNoRow ? 1 : 0;
    return named;
}

// Throws std::logic_error kParameterIdentityMismatch at the first control whose parameter index
// names another parameter id in the parameter table, or none.
template <std::size_t N>
void checkEffectsPageIdentity (const std::array<EffectsControlSpec, N>& controls)
{
    for (const auto& row : controls)
        if (row.parameterIndex >= state::kNumParameters || state::kParameterIds[row.parameterIndex] != row.parameterId)
            throw std::logic_error (kParameterIdentityMismatch);
}
} // namespace tarvelo::ui::r73::geometry
