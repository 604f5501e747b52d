// Generates many seeds of every (version, category) pair the generation entry hands to a
// generator and prints, per pair, the share of accepted scenes and of each failure message.
// Usage: quorvane-scene-acceptance [seeds per pair, 1 to 1000000, default 2000]
#include "phrases/SceneGeneration.h"
#include "tools/ToolMain.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
using tarvelo::onenote::SceneRequest;

constexpr const char* kUsage = "usage: quorvane-scene-acceptance [seeds per pair, 1 to 1000000]\n";
constexpr const char* kBadSeeds = "The seed count must be a whole number from 1 to 1000000.";
constexpr int kDefaultSeeds = 2000;
constexpr int kMostSeeds = 1000000;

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

// Digits only, no sign or space, within 1..1000000.
int seedCount (const juce::StringArray& args)
{
    if (args.size() > 1)
        throw std::invalid_argument (kUsage);
    if (args.isEmpty())
        return kDefaultSeeds;
    const auto& text = args[0];
    if (text.isEmpty() || text.length() > 7 || ! text.containsOnly ("0123456789") || text.getIntValue() < 1
        || text.getIntValue() > kMostSeeds)
        throw std::runtime_error (kBadSeeds);
    return text.getIntValue();
}

int run (const juce::StringArray& args)
{
    const int seeds = seedCount (args);
    for (const auto& [version, categories] : kPairs)
        for (const auto category : categories)
            reportPair (version, category, seeds);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    return tarvelo::tools::runToolMain (argc, argv, run);
}
