#include "engine/effects/ReverbLine.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
void ReverbLine::allocate (std::size_t size)
{
    buffer.assign (std::max<std::size_t> (size, 4), 0.0f);
    clear();
}

void ReverbLine::clear() noexcept
{
    writePos = 0;
    wrapped = false;
}

void ReverbLine::write (float sample) noexcept
{
    buffer[writePos] = sample;
    if (++writePos == buffer.size())
    {
        writePos = 0;
        wrapped = true;
    }
}

float ReverbLine::at (std::size_t index) const noexcept
{
    return (wrapped || index < writePos) ? buffer[index] : 0.0f;
}

float ReverbLine::read (float delaySamples) const noexcept
{
    const auto size = buffer.size();
    if (size < 4)
        return 0.0f;
    const float delay = std::clamp (delaySamples, 1.0f, static_cast<float> (size - 2));
    float position = static_cast<float> (writePos) - delay;
    if (position < 0.0f)
        position += static_cast<float> (size);
    const float whole = std::floor (position);
    const float fraction = position - whole;
    auto index = static_cast<std::size_t> (whole);
    if (index >= size)
        index -= size;
    const auto next = index + 1 == size ? 0 : index + 1;
    const float a = at (index);
    return a + (at (next) - a) * fraction;
}
} // namespace tarvelo::dsp
