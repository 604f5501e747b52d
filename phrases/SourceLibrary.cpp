/*
 * Hands out the source table for a version and guards the lookups into it. A version 11 choice
 * takes two steps: drawListPosition gives a place in a row list, and the list's entry there is the
 * index for sourceRow.
 */
#include "phrases/SourceLibrary.h"

#include "phrases/RandomStreams.h"
#include "phrases/SourcePhraseTables.h"

#include <stdexcept>

namespace tarvelo::onenote
{
SourceLibrary builtInSources (SourceVersion version) noexcept
{
    switch (version)
    {
        case SourceVersion::v11: return { version, kSourcePhrasesV11, kV11ChordSources, kV11PatternSources };
        case SourceVersion::v12: return { version, kSourcePhrasesV12, {}, {} };
        case SourceVersion::v13: return { version, kSourcePhrasesV13, {}, {} };
        case SourceVersion::v15: break;
    }
    return { SourceVersion::v15, kSourcePhrasesV15, {}, {} };
}

const SourcePhrase& sourceRow (SourceTable table, std::int32_t index)
{
    // The sign is tested first, as a negative index would turn into a huge value in the cast.
    if (index < 0 || static_cast<std::size_t> (index) >= table.size)
        throw std::out_of_range ("source row index");
    return table.rows[index];
}

std::int32_t drawListPosition (SourceRowList list, std::uint64_t& state)
{
    const auto position = boundedRandom (state, static_cast<std::uint32_t> (list.size));
    // With size 0 this always holds, so an empty list, as versions other than 11 have, throws.
    if (position >= list.size)
        throw std::out_of_range ("source row list");
    return static_cast<std::int32_t> (position);
}
} // namespace tarvelo::onenote
