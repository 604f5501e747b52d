// Generates many seeds of every (version, category) pair the generation entry hands to a
// generator and prints, per pair, the share of accepted scenes and of each failure message.
// Usage: quorvane-scene-acceptance [seeds per pair, default 2000]
#include "phrases/SceneGeneration.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
using tarvelo::onenote::SceneRequest;

// Versions with the categories that reach their generator.
const std::vector<std::pair<int, std::vector<int>>> kPairs {
    { 9, { -1, 0 } },  { 10, { -1, 0, 1, 2 } }, { 11, { -1, 0 } },
    { 12, { 2, 3, 4, 5 } }, { 13, { 0, 1, 2, 3, 4, 5 } }, { 15, { 1, 2, 3, 4, 5 } },
};

void reportPair (int version, int category, int seeds)
{
    std::map<std::string, int> failures;
    int accepted = 0;
    for (int s = 1; s <= seeds; ++s)
    {
        try
        {
            (void) tarvelo::onenote::generateScene (SceneRequest { static_cast<std::uint64_t> (s), version, category });
            ++accepted;
        }
        catch (const std::runtime_error& e)
        {
            ++failures[e.what()];
        }
    }
    std::printf ("version %d category %d: accepted %.1f%%\n", version, category, 100.0 * accepted / seeds);
    for (const auto& [text, count] : failures)
        std::printf ("    %.1f%%  %s\n", 100.0 * count / seeds, text.c_str());
}
} // namespace

int main (int argc, char** argv)
{
    const int seeds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 2000;
    for (const auto& [version, categories] : kPairs)
        for (const auto category : categories)
            reportPair (version, category, seeds);
    return 0;
}
