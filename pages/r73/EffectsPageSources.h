#pragma once

#include "pages/r73/EffectsPageTables.h"
#include "pages/r73/MainPageSources.h"

// Every design identity the effects page's tables give a component: the controls, lights,
// titles, tabs, painted nodes and the embedded main page's remapped components, in that order.
// [any]
namespace tarvelo::ui::r73::geometry
{
inline constexpr std::size_t kNumEffectsPageSourceIdentities =
    kEffectsPageControls.size() + kEffectsPageLights.size() + kEffectsPageTitles.size() + kEffectsPageTabs.size()
    + kEffectsPageNodes.size() + kEffectsPageStripRemap.size();

namespace detail
{
constexpr std::array<SourceIdentity, kNumEffectsPageSourceIdentities> collectEffectsPageSourceIdentities()
{
    std::array<SourceIdentity, kNumEffectsPageSourceIdentities> out {};
    std::size_t next = 0;
    for (const auto& row : kEffectsPageControls)
        out[next++] = { row.sourceId, row.sourceRef, row.bounds, row.parameterIndex };
    appendIdentities (out, next, kEffectsPageLights);
    appendIdentities (out, next, kEffectsPageTitles);
    appendIdentities (out, next, kEffectsPageTabs);
    appendIdentities (out, next, kEffectsPageNodes);
    appendIdentities (out, next, kEffectsPageStripRemap);
    return out;
}
} // namespace detail

inline constexpr std::array<SourceIdentity, kNumEffectsPageSourceIdentities> kEffectsPageSourceIdentities =
    detail::collectEffectsPageSourceIdentities();
} // namespace tarvelo::ui::r73::geometry
