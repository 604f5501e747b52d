#pragma once

#include <cstdint>

// Units and capacities of a One Note scene. Time is counted in ticks of 1/960 quarter note; a
// phrase is 4 or 8 bars and every part's notes lie inside the first eight bars.
namespace tarvelo::onenote
{
constexpr std::int32_t kTicksPerBar = 3840;
constexpr std::int32_t kTimelineTicks = 8 * kTicksPerBar; // 30720: the end of every note timeline
constexpr int kMaxSceneNotes = 512;                        // notes per part
constexpr int kMaxHarmonyContexts = 32;
constexpr int kScenePartCount = 3;
constexpr int kMaxModulationRoutes = 8;
} // namespace tarvelo::onenote
