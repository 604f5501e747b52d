/*
 * Tests decoded audio in two stages, a constant-time shape check and then a scan of every value.
 */
#include "engine/voice/oneshot/AudioData.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp::oneshot
{
namespace
{
bool valuesInRange (const std::vector<float>& channel) noexcept
{
    // An empty channel passes, so mono audio needs no special case.
    return std::all_of (channel.begin(), channel.end(), [] (float v) { return std::isfinite (v) && std::abs (v) <= 64.0f; });
}
} // namespace

bool AudioData::hasValidShape() const noexcept
{
    if (left.size() < 2 || (! right.empty() && right.size() != left.size()))
        return false;
    // Both channels share the limit: 4194304 mono frames, or 2097152 stereo frames.
    return frameCount() * channelCount() * sizeof (float) <= kMaxBytes;
}

bool AudioData::isValid() const noexcept
{
    return hasValidShape() && valuesInRange (left) && valuesInRange (right);
}
} // namespace tarvelo::dsp::oneshot
