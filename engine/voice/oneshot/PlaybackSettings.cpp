#include "engine/voice/oneshot/PlaybackSettings.h"

#include <cmath>

namespace tarvelo::dsp::oneshot
{
namespace
{
bool isFraction (double v) noexcept
{
    return std::isfinite (v) && v >= 0.0 && v <= 1.0;
}
} // namespace

// Unlike the stored settings' sanitiser, the check bounds start and end to 0..1 too: the player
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
} // namespace tarvelo::dsp::oneshot
