/*
 * Hands a consistent copy of the modulation state from one writing thread to readers without
 * locks. compose gathers the contents, publish flattens them into words and stores these between
 * two counter updates, and read copies the words and accepts them only if the counter did not move
 * meanwhile. pack and unpack define the word layout and must stay in step.
 */
#include "engine/modulation/ModulationSnapshot.h"

#include "engine/modulation/ModulationSlots.h"

#include <cstring>

namespace tarvelo::dsp
{
namespace
{
// Copies the bit pattern, so every float, NaN included, comes back unchanged through floatOf.
std::uint32_t bitsOf (float value) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

float floatOf (std::uint32_t bits) noexcept
{
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}
} // namespace

ModulationSnapshot::Contents ModulationSnapshot::compose (const std::array<MatrixRow, kRows>& rows,
                                                          const ModulationSources& global,
                                                          std::uint32_t routingRevision,
                                                          const ModulationValues& modulated,
                                                          const std::array<double, 3>& lfoRatesHz,
                                                          const std::array<float, 3>& lfoDepths) noexcept
{
    Contents contents;
    contents.rows = rows;
    // Takes the first 19 entries only; the smoothing targets stored behind them stay out.
    for (std::size_t s = 0; s < contents.sources.size(); ++s)
        contents.sources[s] = global[s];
    contents.routingRevision = routingRevision;
    contents.values = modulated;
    for (std::size_t k = 0; k < 3; ++k)
    {
        // Has to follow the assignment of modulated, which would otherwise overwrite these slots.
        // A depth of 0.25 is shown as 25.
        contents.values[slots::kLfoRate[k]] = static_cast<float> (lfoRatesHz[k]);
        contents.values[slots::kLfoDepth[k]] = lfoDepths[k] * 100.0f;
    }
    return contents;
}

void ModulationSnapshot::publish (const Contents& contents) noexcept
{
    std::array<std::uint32_t, kWords> words;
    pack (contents, words);
    const std::uint32_t start = counter.load (std::memory_order_relaxed);
    // The odd value marks the words as unstable. A plain load and store suffice because there is a
    // single writer.
    counter.store (start + 1, std::memory_order_relaxed);
    // Orders the odd counter before the word stores: a reader that picks up a new word also finds
    // the counter changed at its second look.
    std::atomic_thread_fence (std::memory_order_release);
    for (std::size_t i = 0; i < kWords; ++i)
        mirror[i].store (words[i], std::memory_order_relaxed);
    // Even again; 0 stays reserved for "never published" when the counter wraps.
    const std::uint32_t done = start + 2;
    // A start of 4294967294 wraps to 0 and is stored as 2. The release order makes all words
    // visible to a reader that sees this value.
    counter.store (done == 0 ? 2u : done, std::memory_order_release);
}

bool ModulationSnapshot::read (Contents& out) const noexcept
{
    std::array<std::uint32_t, kWords> words;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt)
    {
        const std::uint32_t before = counter.load (std::memory_order_acquire);
        if (before == 0)
            return false;
        // An odd counter uses up one attempt without waiting, so the loop stays bounded.
        if ((before & 1u) != 0)
            continue;
        for (std::size_t i = 0; i < kWords; ++i)
            words[i] = mirror[i].load (std::memory_order_relaxed);
        // Keeps the word loads ahead of the second counter load; otherwise a torn copy could pass
        // the check.
        std::atomic_thread_fence (std::memory_order_acquire);
        if (counter.load (std::memory_order_relaxed) == before)
        {
            // out is written only after the check, so a false result leaves it untouched.
            unpack (words, out);
            return true;
        }
    }
    return false;
}

// Fills 24 x 4 + 19 + 1 + 107 = 223 words, exactly kWords. A field added here needs the same place
// in unpack and a larger word count.
void ModulationSnapshot::pack (const Contents& contents, std::array<std::uint32_t, kWords>& words) noexcept
{
    std::size_t w = 0;
    for (const auto& row : contents.rows)
    {
        words[w++] = static_cast<std::uint32_t> (row.source);
        words[w++] = static_cast<std::uint32_t> (row.destination);
        words[w++] = bitsOf (row.depth);
        words[w++] = row.bipolar ? 1u : 0u;
    }
    for (const float source : contents.sources)
        words[w++] = bitsOf (source);
    words[w++] = contents.routingRevision;
    for (const float value : contents.values.slots)
        words[w++] = bitsOf (value);
}

void ModulationSnapshot::unpack (const std::array<std::uint32_t, kWords>& words, Contents& contents) noexcept
{
    std::size_t w = 0;
    for (auto& row : contents.rows)
    {
        row.source = static_cast<std::int32_t> (words[w++]);
        row.destination = static_cast<std::int32_t> (words[w++]);
        row.depth = floatOf (words[w++]);
        row.bipolar = words[w++] != 0;
    }
    for (float& source : contents.sources)
        source = floatOf (words[w++]);
    contents.routingRevision = words[w++];
    for (float& value : contents.values.slots)
        value = floatOf (words[w++]);
}
} // namespace tarvelo::dsp
