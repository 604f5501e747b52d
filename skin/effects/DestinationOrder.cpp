/*
 * Converts between native x values and rack positions, with the first x and the pitch derived from
 * destinationNativeX so that both directions agree. Placements must pass validation before
 * engineOrderOf inverts them.
 */
#include "skin/effects/DestinationOrder.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/effects/DestinationViewTexts.h"

namespace tarvelo::skin::native
{
namespace
{
constexpr std::int64_t kFirstX = destinationNativeX (0);
constexpr std::int64_t kPitch = destinationNativeX (1) - destinationNativeX (0);
} // namespace

int destinationPosition (std::int64_t nativeX) noexcept
{
    const auto offset = nativeX - kFirstX;
    // The sign test is needed: x -392 is an exact multiple away and would otherwise give position
    // -2.
    if (offset < 0 || offset % kPitch != 0 || offset / kPitch >= std::int64_t (kPedalCount))
        return -1;
    return int (offset / kPitch);
}

void validateDestinationOrder (const PedalPlacement& placement)
{
    std::array<bool, kPedalCount> taken {};
    for (const auto x : placement)
    {
        const auto position = destinationPosition (x);
        throwUnless (position >= 0 && ! taken[std::size_t (position)], fxText::kOrderInvalid);
        taken[std::size_t (position)] = true;
    }
}

EngineOrder engineOrderOf (const PedalPlacement& placement) noexcept
{
    EngineOrder order {};
    // An unvalidated x would give -1 and index outside the array.
    for (std::size_t engine = 0; engine < kPedalCount; ++engine)
        order[std::size_t (destinationPosition (placement[engine]))] = int (engine);
    return order;
}
} // namespace tarvelo::skin::native
