#pragma once

#include "phrases/CatalogueEntry.h"

#include <array>
#include <cstdint>

// The generated rows of the phrase catalogue, in index order. The rows are written by
// tools/phrase-catalogue (PhraseCatalogueRows.cpp); each seed is the first success of its row's
// candidate sequence.
namespace tarvelo::onenote
{
inline constexpr int kCatalogueIndexCount = 3476;
inline constexpr int kPhraseCatalogueRows = 3168;
// Indices below this read row i; stored indices sit between it and kSecondGeneratedIndex.
inline constexpr int kFirstStoredIndex = 2080;
inline constexpr int kFirstStoredCount = 268;
inline constexpr int kSecondGeneratedIndex = kFirstStoredIndex + kFirstStoredCount;
inline constexpr int kSecondStoredIndex = 3436;

extern const std::array<CatalogueEntry, kPhraseCatalogueRows> kPhraseCatalogue;

// The k-th candidate seed of a row's fixed search sequence (k from 0).
[[nodiscard]] constexpr std::uint64_t catalogueCandidateSeed (int row, int k) noexcept
{
    // splitmix64 of the (row, k) pair
    auto z = (static_cast<std::uint64_t> (row) << 32 | static_cast<std::uint32_t> (k)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The candidates the search tries per row before it gives up.
inline constexpr int kCatalogueCandidateLimit = 5000;
} // namespace tarvelo::onenote
