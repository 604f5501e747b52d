#pragma once

#include "phrases/SourcePhrase.h"

#include <cstdint>

// pickSource: the uniform choice of a source row for a category, one form per table. Each
// returns the chosen row's id, draws from the caller's stream and throws std::runtime_error
// when no row qualifies. [any]
namespace tarvelo::onenote
{
// Version 12: rows of the category and kind; "No sources for category" when there is none.
std::int32_t pickSource (SourceTable table, std::int32_t category, bool isHarmony, std::uint64_t& state);

// Version 13: also curated, and of the pair group unless group is negative.
std::int32_t pickSource (SourceTable table, std::int32_t category, bool isHarmony, std::uint64_t& state,
                         std::int32_t group);

// Version 15: curated only when asked, falling back to every row of the category and kind when
// none is; rows of the preferred origin (0 = none) win three draws in four. "No V15 source for
// category" when the category has no row of the kind.
std::int32_t pickSource (SourceTable table, std::int32_t category, bool isHarmony, std::uint64_t& state,
                         bool requireCurated, std::int32_t preferredOrigin);
} // namespace tarvelo::onenote
