/*
 * Chooses a source row by first collecting the ids that qualify, in table order, and then drawing
 * one position among them. The overloads differ in their filters, and the last adds a fallback and
 * a preference. An empty result throws before the stream is touched. Reordering a table changes
 * which row a given stream state selects.
 */
#include "phrases/SourcePick.h"

#include "phrases/RandomStreams.h"
#include "phrases/SourceTexts.h"

#include <stdexcept>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
template <typename Accept>
std::vector<std::int32_t> collectIds (SourceTable table, Accept&& accept)
{
    std::vector<std::int32_t> ids;
    ids.reserve (table.size);
    for (std::size_t i = 0; i < table.size; ++i)
        if (accept (table.rows[i]))
            ids.push_back (table.rows[i].id);
    return ids;
}

// The list must not be empty, since the drawn position is used unchecked; the callers test for
// that first.
std::int32_t drawFrom (const std::vector<std::int32_t>& ids, std::uint64_t& state)
{
    return ids[boundedRandom (state, static_cast<std::uint32_t> (ids.size()))];
}

bool ofCategoryAndKind (const SourcePhrase& row, std::int32_t category, bool isHarmony) noexcept
{
    return row.category == category && row.isHarmony == isHarmony;
}
} // namespace

std::int32_t pickSource (SourceTable table, std::int32_t category, bool isHarmony, std::uint64_t& state)
{
    const auto ids = collectIds (table, [&] (const SourcePhrase& row) { return ofCategoryAndKind (row, category, isHarmony); });
    if (ids.empty())
        throw std::runtime_error (texts::kNoSourcesForCategory);
    return drawFrom (ids, state);
}

// Only a negative group lifts the pair filter. Group 0 is a real filter and matches rows whose
// pairGroup is 0.
std::int32_t pickSource (SourceTable table, std::int32_t category, bool isHarmony, std::uint64_t& state,
                         std::int32_t group)
{
    const auto ids = collectIds (table, [&] (const SourcePhrase& row)
                                 { return ofCategoryAndKind (row, category, isHarmony) && row.curated
                                          && (group < 0 || row.pairGroup == group); });
    if (ids.empty())
        throw std::runtime_error (texts::kNoSourcesForCategory);
    return drawFrom (ids, state);
}

std::int32_t pickSource (SourceTable table, std::int32_t category, bool isHarmony, std::uint64_t& state,
                         bool requireCurated, std::int32_t preferredOrigin)
{
    const auto candidates = collectIds (table, [&] (const SourcePhrase& row)
                                        { return ofCategoryAndKind (row, category, isHarmony)
                                                 && (row.curated || ! requireCurated); });
    if (candidates.empty())
    {
        // Calls itself at most once: the second call no longer requires curated rows, so an empty
        // result there reaches the throw.
        if (requireCurated)
            return pickSource (table, category, isHarmony, state, false, preferredOrigin);
        throw std::runtime_error (texts::kNoV15SourceForCategory);
    }

    // A subset of the candidates, under the same curated rule. An origin of 0 has to be excluded
    // explicitly, because rows without an origin also hold 0.
    const auto preferred = collectIds (table, [&] (const SourcePhrase& row)
                                       { return preferredOrigin != 0 && row.originPhrase == preferredOrigin
                                                && ofCategoryAndKind (row, category, isHarmony)
                                                && (row.curated || ! requireCurated); });
    // The extra draw happens only when a preferred row exists, so the number of draws depends on
    // the table. Low bits of 0 fall through to the full list, which still contains the preferred
    // rows: with 2 preferred among 8, their total share is 3/4 + 1/4 x 2/8, about 81 percent.
    if (! preferred.empty() && (nextRandom (state) & 3u) != 0)
        return drawFrom (preferred, state);
    return drawFrom (candidates, state);
}
} // namespace tarvelo::onenote
