#include "editor/artboard/OutputMeters.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr float kFloorDb = -60.0f;
constexpr int kHoldTicks = 8;
constexpr float kFallPerTick = 0.013333334f;

bool differs (float a, float b) noexcept
{
    return std::abs (a - b) > std::max (FLT_MIN, std::max (std::abs (a), std::abs (b)) * FLT_EPSILON);
}
} // namespace

float meterLevelForPeak (float peak) noexcept
{
    if (! std::isfinite (peak) || peak <= 0.0f)
        return 0.0f;
    const auto db = std::max (20.0f * std::log10 (peak), kFloorDb);
    return std::clamp ((db - kFloorDb) / -kFloorDb, 0.0f, 1.0f);
}

bool OutputMeters::advance (const std::array<float, kChannels>& levels) noexcept
{
    auto changed = false;
    for (std::size_t i = 0; i < kChannels; ++i)
        changed = advanceChannel (channels[i], levels[i]) || changed;
    return changed;
}

void OutputMeters::reset() noexcept { channels = {}; }

bool OutputMeters::advanceChannel (Channel& channel, float level) noexcept
{
    const auto old = channel.shown;
    if (level >= channel.shown)
    {
        channel.shown = level;
        channel.hold = level == 0.0f ? 0 : kHoldTicks;
    }
    else if (channel.hold > 0)
        --channel.hold;
    else
        channel.shown = std::max (level, channel.shown - kFallPerTick);
    return differs (old, channel.shown);
}
} // namespace tarvelo::ui
