// Searches the seeds of the generated phrase catalogue and writes phrases/PhraseCatalogueRows.cpp.
// Each row's seed is the first candidate of its own sequence that generateScene accepts and that
// no earlier row of the same version and mood uses. Prints the run time and, per version and
// mood, the candidates needed. Usage: quorvane-phrase-catalogue <output .cpp>
#include "phrases/PhraseCatalogue.h"
#include "phrases/SceneGeneration.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace
{
using tarvelo::onenote::CatalogueEntry;

// Version and genre of rows 0..799 (moods 0 and 1): 192 of version 10, 384 of 11 and 64 of 13 in
// mood 0; 128 of version 10 and 32 of 13 in mood 1.
std::pair<int, int> earlyRowVersion (int row)
{
    if (row < 640)
    {
        const int slot = row % 10;
        return { slot < 3 ? 10 : (slot < 9 ? 11 : 13), 0 };
    }
    return { (row - 640) % 5 < 4 ? 10 : 13, 1 };
}

// Version, mood and genre of every row, by the index-range table.
CatalogueEntry rowShape (int row)
{
    struct Block { int firstRow, version, mood, genre; };
    static constexpr Block kBlocks[] {
        { 800, 13, 2, 6 },  { 1056, 13, 3, 1 }, { 1376, 13, 4, 1 }, { 1696, 13, 5, 3 },
        { 2080, 15, 1, 6 }, { 2144, 15, 2, 6 }, { 2400, 15, 3, 1 }, { 2720, 15, 4, 1 }, { 3040, 15, 5, 3 },
    };
    CatalogueEntry entry;
    if (row < 800)
    {
        const auto [version, mood] = earlyRowVersion (row);
        entry.generatorVersion = version;
        entry.mood = mood;
        entry.genre = row % 7;
    }
    else
    {
        const Block* block = &kBlocks[0];
        for (const auto& b : kBlocks)
            if (row >= b.firstRow)
                block = &b;
        entry.generatorVersion = block->version;
        entry.mood = block->mood;
        entry.genre = block->genre;
    }
    entry.bars = entry.generatorVersion == 10 ? 4 : 8;
    return entry;
}

bool generates (std::uint64_t seed, const CatalogueEntry& shape)
{
    try
    {
        (void) tarvelo::onenote::generateScene ({ seed, shape.generatorVersion, shape.mood });
        return true;
    }
    catch (const std::runtime_error&)
    {
        return false;
    }
}

struct Tally { long candidates = 0; int rows = 0; int most = 0; };
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: quorvane-phrase-catalogue <output .cpp>\n");
        return 2;
    }
    const auto begin = std::chrono::steady_clock::now();
    std::map<std::pair<int, int>, std::set<std::uint64_t>> used;
    std::map<std::pair<int, int>, Tally> tallies;
    std::FILE* out = std::fopen (argv[1], "w");
    if (out == nullptr)
        return 1;
    std::fprintf (out, "// Written by tools/phrase-catalogue: seed, generator version, bars, mood, genre.\n"
                       "#include \"phrases/PhraseCatalogue.h\"\n\nnamespace tarvelo::onenote\n{\n"
                       "const std::array<CatalogueEntry, kPhraseCatalogueRows> kPhraseCatalogue { {\n");
    for (int row = 0; row < tarvelo::onenote::kPhraseCatalogueRows; ++row)
    {
        auto entry = rowShape (row);
        const std::pair<int, int> group { entry.generatorVersion, entry.mood };
        int k = 0;
        for (; k < tarvelo::onenote::kCatalogueCandidateLimit; ++k)
        {
            entry.seed = tarvelo::onenote::catalogueCandidateSeed (row, k);
            if (used[group].count (entry.seed) == 0 && generates (entry.seed, entry))
                break;
        }
        if (k == tarvelo::onenote::kCatalogueCandidateLimit)
        {
            std::fprintf (stderr, "row %d: no accepted seed in %d candidates\n", row, k);
            std::fclose (out);
            return 1;
        }
        used[group].insert (entry.seed);
        auto& tally = tallies[group];
        tally.candidates += k + 1;
        tally.rows += 1;
        tally.most = std::max (tally.most, k + 1);
        std::fprintf (out, "    { 0x%016" PRIx64 "ull, %d, %d, %d, %d },\n", entry.seed, entry.generatorVersion,
                      entry.bars, entry.mood, entry.genre);
    }
    std::fprintf (out, "} };\n} // namespace tarvelo::onenote\n");
    std::fclose (out);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
    std::printf ("search took %.2f s\n", seconds.count());
    for (const auto& [group, tally] : tallies)
        std::printf ("version %d mood %d: %d rows, %ld candidates (%.2f per row, at most %d)\n", group.first,
                     group.second, tally.rows, tally.candidates, double (tally.candidates) / tally.rows, tally.most);
    return 0;
}
