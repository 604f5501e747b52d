/*
 * Drives generateScene with requests of seed, version and category, and checks which scenes come
 * back and which requests throw. One table lists the pairs that must generate and a second the
 * pairs that must be refused, each with its exact message. The other tests compare whole scenes:
 * two runs of one request, and the entry against a direct call of a version's generator. Scenes
 * are kept on the heap through unique_ptr.
 */
#include "phrases/SceneGeneration.h"

#include "phrases/EightBarTexts.h"
#include "phrases/FourBarGenerators.h"
#include "phrases/GeneratorTexts.h"
#include "phrases/SceneValidation.h"
#include "phrases/SourceTexts.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tarvelo::onenote
{
namespace
{
using tarvelo::test::failureOf;

// Expected from versions 9 and 11 for categories 1 to 5; version 10 gives the longer text below,
// so the two must not be swapped.
constexpr const char* kHistorical = "Historical seed does not belong to this category";
constexpr const char* kArchive = "Historical seed does not belong to this category; use an archive address";

// A (version, category) pair the entry hands to a generator, and the validator texts it may give.
struct GeneratedPair
{
    std::int32_t version;
    std::int32_t category;
    // Allowed besides kGeneratorTexts. An empty set means that only a generator's own message
    // excuses a seed of this pair.
    std::set<std::string> validatorTexts;
};

std::vector<GeneratedPair> generatedPairs()
{
    std::vector<GeneratedPair> pairs;
    for (const auto version : { 9, 11 })
        for (const auto category : { -1, 0 })
            pairs.push_back ({ version, category, {} });
    // For version 10, categories 0 to 2 fit some seeds and not others, so the refusal text is
    // allowed but not required. With -1 no category is requested and that text counts as a
    // failure.
    for (const auto category : { -1, 0, 1, 2 })
        pairs.push_back ({ 10, category, category >= 0 ? std::set<std::string> { kArchive } : std::set<std::string> {} });
    for (const auto category : { 2, 3, 4, 5 })
        pairs.push_back ({ 12, category, {} });
    // -1 is absent because version 13 refuses it before generating; the refusal test below holds
    // that case.
    for (const auto category : { 0, 1, 2, 3, 4, 5 })
        pairs.push_back ({ 13, category, {} });
    for (const auto category : { 1, 2, 3, 4, 5 })
        pairs.push_back ({ 15, category, {} });
    return pairs;
}

// Texts the generators throw for the pairs above.
const std::set<std::string> kGeneratorTexts {
    texts::kV15EventCapacity,     texts::kV7NoVoicing,         texts::kV11ContextCapacity,
    texts::kContextCapacity,      texts::kV15ContextCapacity,  texts::kV11ChordCapacity,
    texts::kChordCapacity,        texts::kHeldPolyphony,       texts::kPatternCapacity,
    texts::kV11HeldPolyphony,     texts::kV11PatternCapacity,  texts::kV11EmptyInterval,
    texts::kV15Polyphony,         texts::kNoSourcesForCategory, texts::kNoV15SourceForCategory,
    texts::kV11RegisterFit,       texts::kSourceRegisterFit,   texts::kV15RegisterFit,
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GeneratedPair; without it a failure would show the raw bytes of the struct.
void PrintTo (const GeneratedPair& pair, std::ostream* out)
{
    *out << "version " << pair.version << " category " << pair.category;
}

class SceneGenerationProperty : public testing::TestWithParam<GeneratedPair>
{
};

// Every seed gives a scene the validator accepts, stamped with the request's category, or a
// generator's message, or the validator text the pair allows; nothing else. The seeds run
// through those with their own version 9 arpeggio stream.
TEST_P (SceneGenerationProperty, EverySeedIsValidOrAGeneratorRefusal)
{
    // Covers seeds 700000 to 700799 for each pair, a range that includes the three seeds of the
    // arpeggio test below.
    constexpr std::uint64_t kFirstSeed = 700000;
    constexpr std::uint64_t kSeeds = 800;
    const auto& pair = GetParam();
    int accepted = 0;
    for (auto seed = kFirstSeed; seed < kFirstSeed + kSeeds; ++seed)
    {
        const SceneRequest request { seed, pair.version, pair.category };
        try
        {
            const auto scene = std::make_unique<Scene> (generateScene (request));
            ++accepted;
            EXPECT_EQ (scene->generatorVersion, pair.version);
            // With -1 there is no requested category to compare, so the stored value is left
            // unchecked.
            if (pair.category >= 0)
                EXPECT_EQ (scene->category, pair.category);
            EXPECT_TRUE (validateScene (*scene).empty());
        }
        catch (const std::runtime_error& e)
        {
            // Texts are matched whole, so a reworded message fails here. An exception of another
            // type is not caught and GoogleTest reports it as a failure.
            const std::string text = e.what();
            EXPECT_TRUE (kGeneratorTexts.count (text) == 1 || pair.validatorTexts.count (text) == 1)
                << "seed " << request.seed << ": " << text;
        }
    }
    // Without this a generator that refused all 800 seeds with a permitted message would pass.
    EXPECT_GT (accepted, 0);
}

std::string pairName (const testing::TestParamInfo<GeneratedPair>& info)
{
    // GoogleTest accepts only letters, digits and underscores in a test name, so the minus of -1
    // cannot appear: version 9 with -1 becomes V9CategoryAny.
    const auto category = info.param.category < 0 ? std::string ("Any") : std::to_string (info.param.category);
    return "V" + std::to_string (info.param.version) + "Category" + category;
}

INSTANTIATE_TEST_SUITE_P (Pairs, SceneGenerationProperty, testing::ValuesIn (generatedPairs()), pairName);

struct RefusalCase
{
    std::int32_t version;
    std::int32_t category;
    const char* message;
};

// The pairs the entry refuses before generating, and those whose category rule 10 always refuses.
TEST (SceneGeneration, RefusesRequestsOutsideTheVersionsAndCategories)
{
    // The first case has both a bad version and a bad category and expects the category text,
    // which fixes the order of the two checks.
    std::vector<RefusalCase> cases {
        { 99, 6, texts::kUnsupportedCategory },   { 9, -2, texts::kUnsupportedCategory },
        { 14, -1, texts::kUnsupportedGeneratorVersion }, { 0, 0, texts::kUnsupportedGeneratorVersion },
        { 13, -1, texts::kV13Categories },        { 15, 0, texts::kV15Categories },
        { 12, 1, texts::kV12Categories },         { 12, -1, texts::kV12Categories },
    };
    for (const auto version : { 9, 11 })
        for (const auto category : { 1, 2, 3, 4, 5 })
            cases.push_back ({ version, category, kHistorical });
    for (const auto category : { 3, 4, 5 })
        cases.push_back ({ 10, category, kArchive });
    for (const auto& c : cases)
        for (std::uint64_t seed = 1; seed <= 3; ++seed)
            EXPECT_EQ (failureOf ([&] { (void) generateScene ({ seed, c.version, c.category }); }), c.message)
                << "version " << c.version << " category " << c.category << " seed " << seed;
}

TEST (SceneGeneration, SameRequestGivesTheSameScene)
{
    for (const auto version : { 9, 10, 11, 12, 13, 15 })
    {
        // Versions 12 and 13 refuse -1, so the newer versions ask for category 3, which all three
        // accept.
        const SceneRequest request { 4242, version, version >= 12 ? 3 : -1 };
        const auto first = std::make_unique<Scene> (generateScene (request));
        const auto second = std::make_unique<Scene> (generateScene (request));
        EXPECT_TRUE (*first == *second) << "version " << version;
    }
}

// Version 9 gets the arpeggio stream of its seed; version 10 runs that version 9 stage itself.
TEST (SceneGeneration, VersionNineTakesTheSeedsArpeggioVariant)
{
    for (const std::uint64_t seed : { 700330u, 700018u, 700019u })
    {
        const auto scene = std::make_unique<Scene> (generateScene ({ seed, 9, -1 }));
        const auto expected = std::make_unique<Scene>();
        generateSceneV9 (*expected, { seed, 9, -1 }, arpVariant (seed));
        EXPECT_TRUE (*scene == *expected) << seed;
        // Running the other stream, 1 in place of 0 and 0 in place of anything else, must change
        // the scene. Otherwise the equality above would also hold for a generator that ignored the
        // variant.
        generateSceneV9 (*expected, { seed, 9, -1 }, arpVariant (seed) == 0 ? 1 : 0);
        EXPECT_FALSE (*scene == *expected) << seed;
    }
    const auto v10 = std::make_unique<Scene> (generateScene ({ 700330, 10, -1 }));
    const auto expected = std::make_unique<Scene>();
    generateSceneV10 (*expected, { 700330, 10, -1 });
    EXPECT_TRUE (*v10 == *expected);
}

// Version 13 keeps the requested category it drew its sources for; version 9 writes -1 and is
// stamped with category 0.
TEST (SceneGeneration, StampsTheRequestedCategory)
{
    // A request of -1 leaves what version 9 wrote, while a request of 0 replaces it.
    EXPECT_EQ (generateScene ({ 7, 9, -1 }).category, -1);
    EXPECT_EQ (generateScene ({ 7, 9, 0 }).category, 0);
    EXPECT_EQ (generateScene ({ 7, 13, 4 }).category, 4);
}
} // namespace
} // namespace tarvelo::onenote
