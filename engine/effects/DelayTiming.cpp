/*
 * Turns the delay's settings and the host tempo into one delay time in milliseconds.
 * effectiveDelayTimeMs cleans the free time first, because the synced path falls back on it when
 * the tempo gives no usable time.
 */
#include "engine/effects/DelayTiming.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
int clampDelayDivision (std::int32_t division) noexcept
{
    return std::clamp (division, std::int32_t { 0 }, std::int32_t { kNumDelayDivisions - 1 });
}

double freeDelayTimeMs (float timeMs) noexcept
{
    return std::isfinite (timeMs) ? std::clamp (static_cast<double> (timeMs), kMinDelayMs, kMaxDelayMs) : 375.0;
}

double syncedDelayTimeMs (std::int32_t division, double bpm, double freeTimeMs) noexcept
{
    double d = kDelayDivisionBeats[static_cast<std::size_t> (clampDelayDivision (division))] * 60000.0 / bpm;
    if (! std::isfinite (d) || d <= 0.0) // a non-positive tempo would never fold into range
        return freeTimeMs;
    // Halving keeps the time on the beat grid: 4.0 beats at 60 bpm give 4000 ms, halved once to
    // 2000.
    while (d > kMaxDelayMs && d / 2.0 >= kMinDelayMs)
        d /= 2.0;
    while (d < kMinDelayMs && d * 2.0 <= kMaxDelayMs)
        d *= 2.0;
    return std::clamp (d, kMinDelayMs, kMaxDelayMs);
}

double effectiveDelayTimeMs (const DelayChainSettings& s, bool hasHostTempo, double hostBpm) noexcept
{
    const double freeMs = freeDelayTimeMs (s.timeMs);
    return s.sync && hasHostTempo ? syncedDelayTimeMs (s.division, hostBpm, freeMs) : freeMs;
}
} // namespace tarvelo::dsp
