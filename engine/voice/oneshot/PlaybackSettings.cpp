/*
 * Checks playback settings, compares them, and repairs them field by field. The repair settles
 * start and end first, because the loop is then clamped into that range and falls back to it.
 */
#include "engine/voice/oneshot/PlaybackSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvelo::dsp::oneshot
{
namespace
{
bool isFraction (double v) noexcept
{
    return std::isfinite (v) && v >= 0.0 && v <= 1.0;
}

constexpr double kMinimumLength = 1.0e-9;

double clampedOr (double v, double fallback) noexcept
{
    return std::isfinite (v) ? std::clamp (v, 0.0, 1.0) : fallback;
}
} // namespace

// The check bounds start and end to 0..1 too: the player
// would otherwise read outside the sample.
bool PlaybackSettings::isValid() const noexcept
{
    return isFraction (start) && isFraction (end) && isFraction (loopStart) && isFraction (loopEnd)
           && isFraction (loopFade) && start < end && start <= loopStart && loopStart < loopEnd
           && loopEnd <= end && loopMode >= noLoop && loopMode <= pingPongLoop;
}

bool PlaybackSettings::operator== (const PlaybackSettings& other) const noexcept
{
    return start == other.start && end == other.end && loopStart == other.loopStart && loopEnd == other.loopEnd
           && loopFade == other.loopFade && reverse == other.reverse && loopMode == other.loopMode;
}

PlaybackSettings sanitizePlaybackSettings (PlaybackSettings s) noexcept
{
    s.start = clampedOr (s.start, 0.0);
    s.end = clampedOr (s.end, 1.0);
    if (s.start > s.end)
        std::swap (s.start, s.end);
    // Equal ends would fail isValid, so they are moved 1e-9 apart. With both at 1.0, end stays 1.0
    // and start becomes 1.0 - 1e-9; the second step matters only near the top.
    if (s.start == s.end)
    {
        s.end = std::min (s.start + kMinimumLength, 1.0);
        s.start = std::max (s.end - kMinimumLength, 0.0);
    }
    s.loopStart = std::clamp (clampedOr (s.loopStart, s.start), s.start, s.end);
    s.loopEnd = std::clamp (clampedOr (s.loopEnd, s.end), s.start, s.end);
    if (s.loopStart > s.loopEnd)
        std::swap (s.loopStart, s.loopEnd);
    // A loop lying wholly outside the range collapses onto one edge: with range 0.5..1.0, loop
    // 0.1..0.3 clamps to 0.5..0.5 and becomes 0.5..1.0.
    if (s.loopStart == s.loopEnd)
    {
        s.loopStart = s.start;
        s.loopEnd = s.end;
    }
    s.loopFade = clampedOr (s.loopFade, 0.0);
    if (s.loopMode < PlaybackSettings::noLoop || s.loopMode > PlaybackSettings::pingPongLoop)
        s.loopMode = PlaybackSettings::noLoop;
    return s;
}
} // namespace tarvelo::dsp::oneshot
