#pragma once

#include "phrases/SourcePhrase.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The source rows an eight-bar generator reads: its version's table and, for version 11, the
// two row lists its chord and pattern sources are drawn from. Production passes the built-in
// tables; tests hand small fixture rows. [any]
namespace tarvelo::onenote
{
struct SourceRowList
{
    const std::int32_t* rows = nullptr;
    std::size_t size = 0;

    SourceRowList() = default;
    template <std::size_t N>
    SourceRowList (const std::array<std::int32_t, N>& list) noexcept : rows (list.data()), size (N) {}
};

struct SourceLibrary
{
    SourceVersion version = SourceVersion::v12;
    SourceTable table;
    SourceRowList chordRows;   // version 11 only
    SourceRowList patternRows; // version 11 only
};

// The built-in table of a version, with the version 11 lists.
[[nodiscard]] SourceLibrary builtInSources (SourceVersion version) noexcept;

// The row of a table by its index (rows carry their index as id); throws std::out_of_range for
// an index outside the table.
[[nodiscard]] const SourcePhrase& sourceRow (SourceTable table, std::int32_t index);

// Calls play (offset) for the offsets 0, the row's loop, twice the loop, ... below sceneTicks.
template <typename Play>
void forEachRepetition (const SourcePhrase& row, std::int32_t sceneTicks, Play&& play)
{
    const auto loop = row.loopTicks();
    if (loop <= 0)
        return;
    for (std::int32_t offset = 0; offset < sceneTicks; offset += loop)
        play (offset);
}

// A position boundedRandom (list size) in a row list; throws std::out_of_range for an empty list.
[[nodiscard]] std::int32_t drawListPosition (SourceRowList list, std::uint64_t& state);
} // namespace tarvelo::onenote
