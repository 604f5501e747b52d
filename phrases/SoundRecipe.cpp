/*
 * Keeps the modulation route table within its bounds, even when the stored count lies outside
 * 0..8.
 */
#include "phrases/SoundRecipe.h"

#include <algorithm>

namespace tarvelo::onenote
{
// A negative routeCount counts as 0, so the new route then lands in slot 0.
void SoundRecipe::addRoute (const ModulationRoute& route) noexcept
{
    const int index = usedRouteCount();
    if (index >= kMaxModulationRoutes)
        return;
    routes[static_cast<std::size_t> (index)] = route;
    routeCount = index + 1;
}

int SoundRecipe::usedRouteCount() const noexcept
{
    return std::clamp (routeCount, 0, kMaxModulationRoutes);
}
} // namespace tarvelo::onenote
