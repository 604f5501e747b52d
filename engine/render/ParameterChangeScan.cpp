#include "engine/render/ParameterChangeScan.h"

#include <cstring>

namespace tarvelo::dsp
{
bool ParameterChangeScan::takeChanges() noexcept
{
    const bool first = ! scanned;
    scanned = true;
    // every part runs, so each keeps what it last saw
    const bool modes = takeFilterModes();
    const bool values = generation != nullptr ? takeGeneration() : takeValueChanges();
    return first || modes || values;
}

bool ParameterChangeScan::takeFilterModes() noexcept
{
    const std::uint32_t modes = filterModes != nullptr ? filterModes->load (std::memory_order_acquire) : 0u;
    const bool changed = modes != seenFilterModes;
    seenFilterModes = modes;
    return changed;
}

bool ParameterChangeScan::takeGeneration() noexcept
{
    // acquire: the values stored before the counter was raised are the ones the block reads
    const std::uint32_t now = generation->load (std::memory_order_acquire);
    const bool changed = now != seenGeneration;
    seenGeneration = now;
    return changed;
}

bool ParameterChangeScan::takeValueChanges() noexcept
{
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
    {
        const auto* p = parameters[i];
        const float value = p != nullptr ? p->load (std::memory_order_relaxed) : 0.0f;
        std::uint32_t bits = 0;
        std::memcpy (&bits, &value, sizeof (bits));
        differ |= bits ^ seen[i];
        seen[i] = bits;
    }
    return differ != 0;
}
} // namespace tarvelo::dsp
