#include "editor/controls/NormalisedValues.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
float clampNormalised (float value) noexcept
{
    return std::isfinite (value) ? std::clamp (value, 0.0f, 1.0f) : 0.0f;
}

int choiceIndexFor (float normalised, int count) noexcept
{
    if (count <= 1)
        return 0;

    // Rounded here rather than by std::nearbyint, whose result follows the thread's rounding mode.
    const auto scaled = (double) clampNormalised (normalised) * (count - 1);
    auto index = std::floor (scaled);
    const auto fraction = scaled - index;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod (index, 2.0) != 0.0))
        index += 1.0;
    return std::clamp ((int) index, 0, count - 1);
}
} // namespace tarvelo::ui
