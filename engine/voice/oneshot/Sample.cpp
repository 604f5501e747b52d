/*
 * Checks a sample without scanning its audio values: the shape alone is tested, then rate, root
 * and playback.
 */
#include "engine/voice/oneshot/Sample.h"

#include <cmath>

namespace tarvelo::dsp::oneshot
{
bool Sample::isValid() const noexcept
{
    return audio != nullptr && audio->hasValidShape() && std::isfinite (rate) && rate >= 8000.0 && rate <= 384000.0
           && root >= 0 && root <= 127 && playback.isValid();
}
} // namespace tarvelo::dsp::oneshot
