#pragma once

#include <cstdint>

// What a catalogue index names: a generator recipe, or (version 0, genre -1) a stored phrase.
namespace tarvelo::onenote
{
struct CatalogueEntry
{
    std::uint64_t seed = 1;
    std::int32_t generatorVersion = 0; // 10, 11, 13, 15; 0 for a stored phrase
    std::int32_t bars = 4;
    std::int32_t mood = 0;             // 0..6
    std::int32_t genre = -1;           // 0..6; -1 for a stored phrase
};

inline bool operator== (const CatalogueEntry& a, const CatalogueEntry& b) noexcept
{
    return a.seed == b.seed && a.generatorVersion == b.generatorVersion && a.bars == b.bars && a.mood == b.mood
           && a.genre == b.genre;
}
} // namespace tarvelo::onenote
