#include "engine/effects/ReverbLine.h"

#include <algorithm>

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
} // namespace tarvelo::dsp
