/*
 * Turns successive outputs of one generator into floats, bounded integers, bits, keys and
 * shuffles. The caller owns the state, and nextRandom is the single place that advances it, so the
 * order of calls fixes the results. streamSeed only computes a start state and draws nothing.
 */
#include "phrases/RandomStreams.h"

#include "engine/Random.h"

#include <utility>

namespace tarvelo::onenote
{
namespace
{
constexpr std::uint64_t kFnvOffsetBasis = 0xCBF29CE484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ull;
constexpr float kFloatUnit = 0x1.0p-24f;
constexpr std::uint64_t kKeyCount = 24;

constexpr std::uint64_t fnvByte (std::uint64_t hash, std::uint8_t byte) noexcept
{
    return (hash ^ byte) * kFnvPrime;
}
} // namespace

std::uint64_t nextRandom (std::uint64_t& state) noexcept
{
    return dsp::splitMix64Next (state);
}

float nextRandomFloat (std::uint64_t& state) noexcept
{
    return static_cast<float> (nextRandom (state) >> 40) * kFloatUnit;
}

float uniformRandom (std::uint64_t& state, float low, float width) noexcept
{
    const float scaled = width * nextRandomFloat (state);
    return low + scaled;
}

std::uint32_t boundedRandom (std::uint64_t& state, std::uint32_t n) noexcept
{
    if (n == 0)
        return 0;

    const std::uint64_t bound = n;
    // Unsigned wrap-around makes 0 - bound equal 2^64 - n. For n = 6 the threshold is 4, so
    // outputs 0 to 3 are redrawn and each remainder is equally likely. A redraw costs an extra
    // step of the state.
    const std::uint64_t threshold = (0 - bound) % bound;
    std::uint64_t z = nextRandom (state);
    while (z < threshold)
        z = nextRandom (state);
    return static_cast<std::uint32_t> (z % bound);
}

std::uint32_t randomBit (std::uint64_t& state) noexcept
{
    return static_cast<std::uint32_t> (nextRandom (state) & 1u);
}

std::uint32_t randomTwoBits (std::uint64_t& state) noexcept
{
    return static_cast<std::uint32_t> (nextRandom (state) & 3u);
}

std::uint64_t streamSeed (std::uint64_t seed, std::string_view label, std::uint32_t n) noexcept
{
    std::uint64_t hash = kFnvOffsetBasis;
    for (const char c : label)
        hash = fnvByte (hash, static_cast<std::uint8_t> (c));
    // Shifting takes the lowest byte first on any machine, so seeds don't depend on its byte
    // order.
    for (int byte = 0; byte < 4; ++byte)
        hash = fnvByte (hash, static_cast<std::uint8_t> (n >> (8 * byte)));
    return seed ^ hash;
}

std::int32_t randomKey (std::uint64_t& state) noexcept
{
    return static_cast<std::int32_t> (nextRandom (state) % kKeyCount) + 1;
}

void shuffleBag (std::uint64_t& state, std::int32_t* entries, int count) noexcept
{
    // An entry may be swapped with itself. A count of 0 or 1 draws nothing.
    for (int i = count - 1; i >= 1; --i)
    {
        const auto partner = nextRandom (state) % static_cast<std::uint64_t> (i + 1);
        std::swap (entries[i], entries[partner]);
    }
}
} // namespace tarvelo::onenote
