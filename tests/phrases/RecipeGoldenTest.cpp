/*
 * Compares recipes, effects and shuffles with a text file of expected values, line by line and as
 * text. Each block of the file starts with a header that names a case and gives its arguments; the
 * matching function runs the builder and prints the result in the same form. Cases that own their
 * random state also print it at the end, so a surplus or missing draw is seen even when no field
 * changes. The printed order and number format are thus part of the contract with the file.
 */
#include "phrases/FxRecipeBuilder.h"
#include "phrases/GeneratorSteps.h"
#include "phrases/RandomStreams.h"
#include "phrases/SoundRecipeBuilder.h"
#include "phrases/StreamLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// The recipes, touches, effect recipes and bag draws against values computed apart from this
// code, from the recipe tables, in single precision (tools/generate_one_note_golden.py). They pin
// the order of the draws and the float arithmetic: a reordered draw, a double intermediate or a
// fused multiply-add changes a line.
namespace tarvelo::onenote
{
namespace
{
struct Block
{
    // The kind of case, then its arguments separated by spaces.
    std::string header;
    std::vector<std::string> lines;
};

// Blocks are separated by blank lines; a block's first line names the case.
std::vector<Block> readGolden()
{
    // A file that cannot be opened yields no blocks rather than an error here; the count of cases
    // at the end of the test then fails.
    std::ifstream file (QUORVANE_TEST_FIXTURES "/phrases/recipe-golden.txt");
    std::vector<Block> blocks;
    bool startsBlock = true;
    for (std::string line; std::getline (file, line);)
    {
        // Skipped before the test for blank lines, so a remark inside a block does not split it.
        if (! line.empty() && line[0] == '#')
            continue;
        // Several blank lines in a row act as one, because a block is only added once its header
        // is read.
        if (line.empty())
            startsBlock = true;
        else if (startsBlock)
        {
            blocks.push_back ({ line, {} });
            startsBlock = false;
        }
        else
            blocks.back().lines.push_back (line);
    }
    return blocks;
}

// Nine significant digits identify a float exactly; the generator writes them the same way.
template <typename T>
std::string text (T value)
{
    // Other types go through a 64-bit integer, so flags print as 0 or 1 and one-byte integers as
    // numbers, not characters.
    if constexpr (std::is_floating_point_v<T>)
    {
        char buffer[32];
        std::snprintf (buffer, sizeof (buffer), "%.9g", static_cast<double> (value));
        return buffer;
    }
    else
        return std::to_string (static_cast<std::int64_t> (value));
}

// Padded to 16 lower-case digits; the expected file has to use the same form, as the comparison is
// between strings.
std::string hex (std::uint64_t value)
{
    char buffer[32];
    std::snprintf (buffer, sizeof (buffer), "0x%016llx", static_cast<unsigned long long> (value));
    return buffer;
}

void addRecipe (std::vector<std::string>& lines, const SoundRecipe& r, const std::string& prefix = {})
{
    // The order here is the order of lines in the file, and lines are matched by position, so a
    // moved or added field needs the same change there.
    const std::pair<const char*, std::string> fields[] {
        { "waveform", text (r.waveform) },         { "attack", text (r.attack) },
        { "decay", text (r.decay) },               { "sustain", text (r.sustain) },
        { "release", text (r.release) },           { "cutoff", text (r.cutoff) },
        { "resonance", text (r.resonance) },       { "filterEnvAmount", text (r.filterEnvAmount) },
        { "filterEnvDecay", text (r.filterEnvDecay) }, { "auxOscLevel", text (r.auxOscLevel) },
        { "shiftAmount", text (r.shiftAmount) },   { "shiftTime", text (r.shiftTime) },
        { "oscLevel", text (r.oscLevel) },         { "oscBipolar", text (r.oscBipolar) },
        { "rateHz", text (r.rateHz) },             { "depth", text (r.depth) },
        { "blend", text (r.blend) },               { "detune", text (r.detune) },
        { "mode", text (r.mode) },                 { "modeAmount", text (r.modeAmount) },
        { "gain", text (r.gain) },                 { "monophonic", text (r.monophonic) },
        { "routeCount", text (r.routeCount) },
    };
    for (const auto& [name, value] : fields)
        lines.push_back (prefix + name + " " + value);
    // Prints every slot and not just the first routeCount, so values left in unused slots are
    // compared too.
    for (std::size_t k = 0; k < r.routes.size(); ++k)
    {
        const auto& route = r.routes[k];
        lines.push_back (prefix + "routes[" + std::to_string (k) + "] " + text (route.source) + " "
                         + text (route.destination) + " " + text (route.amount) + " " + text (route.routeFlag));
    }
}

void addFx (std::vector<std::string>& lines, const FxRecipe& fx)
{
    lines.push_back ("timeBeats " + text (fx.timeBeats));
    lines.push_back ("amountA " + text (fx.amountA));
    lines.push_back ("toneHz " + text (fx.toneHz));
    lines.push_back ("amountB " + text (fx.amountB));
    lines.push_back ("amountC " + text (fx.amountC));
    lines.push_back ("amountD " + text (fx.amountD));
    lines.push_back ("scale " + text (fx.scale));
    lines.push_back ("division " + text (fx.division));
}

// The kind has already been read from the stream when this runs. The part number selects both the
// random stream and the role, so it must be a valid index into the role table.
std::vector<std::string> partSound (std::istringstream& args)
{
    std::uint64_t seed;
    int part, palette, division;
    // Seeds are written in hex and the rest in decimal; without std::dec a later 12 would be read
    // as 18.
    args >> std::hex >> seed >> std::dec >> part >> palette >> division;
    auto state = streamSeed (seed, labels::kPart, static_cast<std::uint32_t> (part));
    std::vector<std::string> lines;
    addRecipe (lines, buildPartSound (kGeneratedPartRoles[static_cast<std::size_t> (part)], palette, division, state));
    // Has to follow the builder call, which moves the state on.
    lines.push_back ("stateAfter " + hex (state));
    return lines;
}

// Runs the builder for a whole scene, which works from the seed, version, palette and division set
// here and keeps its random states to itself, so the output has no state line.
std::vector<std::string> partSounds (std::istringstream& args)
{
    auto scene = std::make_unique<Scene>();
    args >> std::hex >> scene->seed >> std::dec >> scene->generatorVersion >> scene->palette >> scene->fx.division;
    buildScenePartSounds (*scene);
    std::vector<std::string> lines;
    for (int i = 0; i < kScenePartCount; ++i)
    {
        const auto& part = scene->parts[static_cast<std::size_t> (i)];
        const auto prefix = "part" + std::to_string (i) + ".";
        lines.push_back (prefix + "role " + text (static_cast<std::int64_t> (part.role)));
        lines.push_back (prefix + "layerMask " + text (part.layerMask));
        addRecipe (lines, part.sound, prefix + "sound.");
    }
    return lines;
}

// Uses number 0 of the effect stream, separate from the part streams of the same seed.
std::vector<std::string> fxRecipe (std::istringstream& args)
{
    std::uint64_t seed;
    int palette;
    args >> std::hex >> seed >> std::dec >> palette;
    auto state = streamSeed (seed, labels::kFx, 0);
    std::vector<std::string> lines;
    addFx (lines, buildFxRecipe (palette, state));
    lines.push_back ("stateAfter " + hex (state));
    return lines;
}

// Goes through the scene, so version and category can also affect the result, unlike the bare
// recipe above.
std::vector<std::string> sceneFx (std::istringstream& args)
{
    auto scene = std::make_unique<Scene>();
    args >> std::hex >> scene->seed >> std::dec >> scene->generatorVersion >> scene->category >> scene->palette;
    buildSceneFx (*scene);
    std::vector<std::string> lines;
    addFx (lines, scene->fx);
    return lines;
}

// Takes the random state itself from the header rather than a seed.
std::vector<std::string> bag (std::istringstream& args)
{
    std::uint64_t state;
    int count;
    args >> std::hex >> state >> std::dec >> count;
    std::vector<std::int32_t> entries (static_cast<std::size_t> (count));
    std::iota (entries.begin(), entries.end(), 0);
    shuffleBag (state, entries.data(), count);
    std::string bagLine = "bag", keyLine = "keys";
    for (const auto entry : entries)
        bagLine += " " + std::to_string (entry);
    // The keys are drawn from the state the shuffle left behind, so a shuffle that takes a
    // different number of steps changes this line as well.
    for (int i = 0; i < 4; ++i)
        keyLine += " " + std::to_string (randomKey (state));
    return { bagLine, keyLine, "stateAfter " + hex (state) };
}
} // namespace

TEST (OneNoteRecipeGolden, EveryFieldMatchesTheValuesComputedFromTheTables)
{
    using Maker = std::vector<std::string> (*) (std::istringstream&);
    const std::pair<std::string, Maker> makers[] {
        { "partSound", partSound }, { "partSounds", partSounds }, { "fxRecipe", fxRecipe },
        { "sceneFx", sceneFx },     { "bag", bag },
    };
    // Counted per kind so that an empty or shortened file fails instead of passing with nothing
    // compared.
    std::map<std::string, int> counts;
    for (const auto& block : readGolden())
    {
        SCOPED_TRACE (block.header);
        // The maker goes on reading from this same stream, so the kind must be taken off first.
        std::istringstream args (block.header);
        std::string kind;
        args >> kind;
        const auto maker = std::find_if (std::begin (makers), std::end (makers), [&kind] (const auto& m) { return m.first == kind; });
        ASSERT_NE (maker, std::end (makers)) << "unknown case";
        ++counts[kind];

        const auto actual = maker->second (args);
        // Stops the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ (actual.size(), block.lines.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_EQ (actual[i], block.lines[i]);
    }
    // Two seeds: 12 recipes, 5 touched part sets, 3 effect recipes, 2 scene copies and a bag each.
    EXPECT_EQ (counts, (std::map<std::string, int> { { "partSound", 24 }, { "partSounds", 10 }, { "fxRecipe", 6 },
                                                      { "sceneFx", 4 }, { "bag", 2 } }));
}
} // namespace tarvelo::onenote
