#pragma once

#include "pages/r73/MainPageTables.h"

#include <string_view>

// Every design identity the main page's tables give a component: the control rows, the LFO
// destination, the keys, the button and special nodes and the macro captions, in that order. Other
// pages' tables and the skins check their ids against these. [any]
namespace tarvelo::ui::r73::geometry
{
struct SourceIdentity
{
    const char* sourceId;
    const char* sourceRef;
    Bounds bounds;
    int firstParameter; // a control row's first parameter index, else -1
};

inline constexpr std::size_t kNumSourceIdentities = kControls.size() + 1 + kKeys.size() + kButtonNodes.size()
                                                    + kSpecialNodes.size() + kMacroCaptionSourceIds.size();

namespace detail
{
template <typename Rows, std::size_t N>
constexpr void appendIdentities (std::array<SourceIdentity, N>& out, std::size_t& next, const Rows& rows)
{
    for (const auto& row : rows)
        out[next++] = { row.sourceId, row.sourceRef, row.bounds, -1 };
}

constexpr std::array<SourceIdentity, kNumSourceIdentities> collectSourceIdentities()
{
    std::array<SourceIdentity, kNumSourceIdentities> out {};
    std::size_t next = 0;
    for (const auto& row : kControls)
        out[next++] = { row.sourceId, row.sourceRef, row.bounds, row.parameters[0] };
    out[next++] = { kLfoDestination.sourceId, kLfoDestination.sourceRef, kLfoDestination.bounds,
                    kLfoDestination.parameters[0] };
    appendIdentities (out, next, kKeys);
    appendIdentities (out, next, kButtonNodes);
    appendIdentities (out, next, kSpecialNodes);
    for (const auto& row : kPanels)
        if (*row.sourceId != '\0')
            out[next++] = { row.sourceId, row.sourceRef, row.bounds, -1 };
    return out;
}
} // namespace detail

inline constexpr std::array<SourceIdentity, kNumSourceIdentities> kSourceIdentities =
    detail::collectSourceIdentities();

// The index of the identity under this source id (compared whole) in a table of identities, or -1.
// Compile-time checks use the index: a sanitizer build cannot compare a pointer with null there.
template <std::size_t N>
constexpr int indexOfSourceId (const std::array<SourceIdentity, N>& identities, std::string_view sourceId) noexcept
{
    for (std::size_t i = 0; i < N; ++i)
        if (sourceId == identities[i].sourceId)
            return (int) i;
    return -1;
}

// The identity under this source id in a table of identities, or null.
template <std::size_t N>
constexpr const SourceIdentity* findSourceIdentityIn (const std::array<SourceIdentity, N>& identities,
                                                      std::string_view sourceId) noexcept
{
    const auto at = indexOfSourceId (identities, sourceId);
    return at < 0 ? nullptr : &identities[(std::size_t) at];
}

// The main page's identity under this source id, or null.
constexpr const SourceIdentity* findSourceIdentity (std::string_view sourceId) noexcept
{
    return findSourceIdentityIn (kSourceIdentities, sourceId);
}

// The caption a value box at this ref shows before its value ("OCT", "POSITION", ...); empty for
// every other ref.
constexpr std::string_view valueBoxLabelOfRef (std::string_view sourceRef) noexcept
{
    for (const auto& row : kControls)
        if (row.kind == ControlKind::valueBox && sourceRef == row.sourceRef)
            return row.label;
    return {};
}
} // namespace tarvelo::ui::r73::geometry
