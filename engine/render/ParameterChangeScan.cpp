#include "engine/render/ParameterChangeScan.h"

#include <cstring>

namespace tarvelo::dsp
{
bool ParameterChangeScan::takeChanges() noexcept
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
    const std::uint32_t modes = filterModes != nullptr ? filterModes->load (std::memory_order_acquire) : 0u;
    differ |= modes ^ seenFilterModes;
    seenFilterModes = modes;
    const bool first = ! scanned;
    scanned = true;
    return first || differ != 0;
}
} // namespace tarvelo::dsp
