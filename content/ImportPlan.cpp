/*
 * Counts a plan's items per content kind, leaving at zero the kinds the mask does not select.
 */
#include "content/ImportPlan.h"

namespace tarvelo::state
{
namespace
{
// A kind's position here is its index in the returned counts, so it must stay in step with
// Plan::conflicts.
constexpr std::array<ContentKind, 4> kKindOrder { ContentKind::presets, ContentKind::skins, ContentKind::oneShots,
                                                  ContentKind::wavetables };
} // namespace

std::array<int, 4> ContentLibrary::Plan::countByKind (int selectionMask) const
{
    std::array<int, 4> counts {};
    for (const auto& item : items)
        for (std::size_t k = 0; k < kKindOrder.size(); ++k)
            if ((selectionMask & int (kKindOrder[k])) != 0 && item.isKind (kKindOrder[k]))
                ++counts[k];
    return counts;
}
} // namespace tarvelo::state
