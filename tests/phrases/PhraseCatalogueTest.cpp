/*
 * Checks the table of generated phrases from three sides: its rows against the expected index
 * ranges, its seeds against a repeated search, and the scenes built from it against the entries
 * they came from. Rows and catalogue indexes part ways at 2080, where a block of 268 stored
 * phrases takes up indexes but no rows, so row 2080 belongs to index 2348. The seed search is
 * repeated for a sample of rows, while every generated index has its scene built and validated.
 */
#include "phrases/PhraseCatalogue.h"
#include "phrases/PhraseCatalogueLookup.h"
#include "phrases/SceneGeneration.h"
#include "phrases/SceneValidation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace tarvelo::onenote
{
namespace
{
// The generated blocks of the index table from index 800 on: first index, version, mood, genre.
struct Block
{
    int firstIndex, lastIndex, version, mood, genre;
};
constexpr Block kBlocks[] {
    { 800, 1055, 13, 2, 6 },  { 1056, 1375, 13, 3, 1 }, { 1376, 1695, 13, 4, 1 }, { 1696, 2079, 13, 5, 3 },
    { 2348, 2411, 15, 1, 6 }, { 2412, 2667, 15, 2, 6 }, { 2668, 2987, 15, 3, 1 }, { 2988, 3307, 15, 4, 1 },
    { 3308, 3435, 15, 5, 3 },
};

// A std::runtime_error counts as a seed that yields no scene; an exception of an unrelated type
// escapes and fails the test.
bool generates (const CatalogueEntry& entry)
{
    try
    {
        (void) generateScene ({ entry.seed, entry.generatorVersion, entry.mood });
        return true;
    }
    catch (const std::runtime_error&)
    {
        return false;
    }
}

TEST (PhraseCatalogue, RowsFollowTheIndexTable)
{
    std::map<int, int> versions;
    for (int row = 0; row < kPhraseCatalogueRows; ++row)
    {
        const auto& entry = kPhraseCatalogue[static_cast<std::size_t> (row)];
        ++versions[entry.generatorVersion];
        EXPECT_EQ (entry.bars, entry.generatorVersion == 10 ? 4 : 8) << row;
        const int index = row < kFirstStoredIndex ? row : row + kFirstStoredCount;
        if (index < 800)
        {
            // The first 800 rows mix versions, so a row is only checked against the permitted set;
            // the totals at the end pin how many rows each version has.
            const auto versionsOfMood = index < 640 ? std::set<int> { 10, 11, 13 } : std::set<int> { 10, 13 };
            EXPECT_EQ (entry.mood, index < 640 ? 0 : 1) << row;
            EXPECT_EQ (versionsOfMood.count (entry.generatorVersion), 1u) << row;
            EXPECT_TRUE (entry.genre >= 0 && entry.genre <= 6) << row;
            continue;
        }
        for (const auto& block : kBlocks)
            if (index >= block.firstIndex && index <= block.lastIndex)
            {
                EXPECT_EQ (entry.generatorVersion, block.version) << row;
                EXPECT_EQ (entry.mood, block.mood) << row;
                EXPECT_EQ (entry.genre, block.genre) << row;
            }
    }
    // Version 13 has 256 + 320 + 320 + 384 = 1280 rows in its four blocks and 96 among the first
    // 800, which makes 1376.
    EXPECT_EQ (versions, (std::map<int, int> { { 10, 320 }, { 11, 384 }, { 13, 1376 }, { 15, 1088 } }));
}

// The generator is given just seed, version and mood, so a seed may recur under another version or
// mood but not within one pair.
TEST (PhraseCatalogue, SeedsAreUniquePerVersionAndMood)
{
    std::set<std::pair<std::pair<int, int>, std::uint64_t>> seen;
    for (const auto& entry : kPhraseCatalogue)
        EXPECT_TRUE (seen.insert ({ { entry.generatorVersion, entry.mood }, entry.seed }).second) << entry.seed;
}

TEST (PhraseCatalogue, SampledSeedsAreTheFirstSuccessOfTheirSequence)
{
    for (int row = 0; row < kPhraseCatalogueRows; row += 50)
    {
        auto entry = kPhraseCatalogue[static_cast<std::size_t> (row)];
        const auto committed = entry.seed;
        int k = 0;
        // Stops at the first candidate that generates or at the limit. A committed seed that works
        // but comes later in the sequence therefore still fails.
        for (entry.seed = catalogueCandidateSeed (row, k); ! generates (entry) && k < kCatalogueCandidateLimit;)
            entry.seed = catalogueCandidateSeed (row, ++k);
        EXPECT_EQ (entry.seed, committed) << "row " << row << ": rerun tools/phrase-catalogue";
    }
}

TEST (PhraseCatalogue, LookupClampsAndSkipsTheStoredBlock)
{
    // 2348 - 268 = 2080, while 2079 lies before the stored block and maps to itself.
    EXPECT_EQ (getCatalogueEntry (2348), kPhraseCatalogue[2080]);
    EXPECT_EQ (getCatalogueEntry (2079), kPhraseCatalogue[2079]);
    EXPECT_EQ (getCatalogueEntry (-5), getCatalogueEntry (0));
    EXPECT_EQ (getCatalogueEntry (4000), getCatalogueEntry (3475));
}

TEST (PhraseCatalogue, EveryGeneratedIndexBuildsAValidScene)
{
    for (int index = 0; index < kCatalogueIndexCount; ++index)
    {
        if (isStoredIndex (index))
            continue;
        const auto entry = getCatalogueEntry (index);
        const auto scene = buildCatalogueScene (index, true);
        EXPECT_TRUE (validateScene (*scene).empty()) << index;
        EXPECT_EQ (scene->seed, entry.seed) << index;
        EXPECT_EQ (scene->generatorVersion, entry.generatorVersion) << index;
        EXPECT_EQ (scene->bars, entry.bars) << index;
        EXPECT_EQ (scene->category, entry.mood) << index;
    }
}
} // namespace
} // namespace tarvelo::onenote
