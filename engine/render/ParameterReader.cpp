/*
 * Resolves an id by linear search; the first exact, case-sensitive match gives the index.
 */
#include "engine/render/ParameterReader.h"

namespace tarvelo::dsp
{
int ParameterReader::indexOf (std::string_view id) noexcept
{
    for (int i = 0; i < state::kNumParameters; ++i)
        if (state::kParameterIds[static_cast<std::size_t> (i)] == id)
            return i;
    return -1;
}
} // namespace tarvelo::dsp
