/*
 * Times resolving a skin request to its artwork, for a built-in skin with large JSON files and for
 * an expansion skin whose verification is already remembered. ReloadRig writes both kinds of skin
 * to a temporary folder and stores the expansion's key before the timing starts. The loop then
 * resolves one unchanged request again and again, and gives up at the first result that is not the
 * expected skin.
 */
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionSkinListing.h"
#include "content/VerifiedSkinKeys.h"
#include "editor/skins/SkinReloadJob.h"
#include "support/BuiltInSkinRoot.h"
#include "support/ExpansionSkinFixture.h"
#include "support/ScopedTempFolder.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace
{
using namespace tarvelo;

// The document with a "measurements" array of numbers (integers, or decimals, which the framework's
// parser reads several times slower) that brings its text to about the bytes.
juce::var grownTo (juce::var document, int bytes, bool decimals)
{
    // 1 MiB gives 1048576 / 9 = 116508 entries. Integers run from 100000 to 108999, decimals from
    // 100.0 to 100.8999.
    juce::Array<juce::var> measurements;
    const auto entryBytes = 9; // "123.4567,"
    for (int i = 0; i < bytes / entryBytes; ++i)
        measurements.add (decimals ? juce::var (100.0 + (i % 9000) / 10000.0) : juce::var (100000 + i % 9000));
    // Copies of a juce::var share their DynamicObject, so this also changes the caller's document.
    // A manifest that others use must be deep-copied first, as ReloadRig does.
    document.getDynamicObject()->setProperty ("measurements", measurements);
    return document;
}

struct ReloadRig
{
    explicit ReloadRig (bool decimals)
    {
        test::writeAllBuiltInSkins (skinRoot);
        const auto folder = skinRoot.getChildFile ("silver-console");
        // Replaces files that writeAllBuiltInSkins has just written, so it has to come after that
        // call.
        test::writeSkinJson (folder.getChildFile ("skin.json"), grownTo (test::deepCopy (test::builtInMainManifest()), 1 << 20, decimals));
        test::writeSkinJson (folder.getChildFile ("projection.json"), grownTo (test::parsedJson ("{}"), 2 << 20, decimals));

        test::ExpansionSkinFixture expansion;
        expansion.id = "expansion.bench";
        const auto block = juce::String::repeatedString ("0123456789abcdef", 2048);
        // Each file is 16 * 2048 = 32768 characters plus its index, which makes all contents
        // different.
        for (int i = 0; i < 100; ++i)
            expansion.files["silver-console/art/f" + juce::String (i) + ".png"] = block + juce::String (i);
        expansion.write (base.getChildFile ("Bank").getChildFile (skin::kBankSkinFolderName));
        const auto listed = skin::listExpansionSkins (base, false);
        if (listed.size() != 1)
            throw std::logic_error ("the expansion is not listed");
        // The key is computed once both skin trees are on disk. It has to equal the one the reload
        // looks up, suffix included, or the skin does not count as verified.
        skin::rememberVerifiedSkin (listed[0].verificationKey (skinRoot, false, {}) + "\nplayback");
    }

    [[nodiscard]] skin::SkinReloadRequest request (const juce::String& id) const
    {
        skin::SkinReloadRequest made;
        // Matches the 1 held by the shared counter, which nothing here changes.
        made.generation = 1;
        made.sharedGeneration = generation;
        made.skinRoot = skinRoot;
        made.libraryBase = base;
        made.requestedId = id;
        return made;
    }

    // Declared before skinRoot and base, which are initialised from it, and so destroyed after
    // them.
    test::ScopedTempFolder temp;
    const juce::File skinRoot = temp.file ("skins");
    const juce::File base = temp.file ("User Presets");
    skin::SharedSkinGeneration generation = std::make_shared<std::atomic<juce::int64>> (1);
};

void reload (benchmark::State& state, const char* id, bool expansion)
{
    const ReloadRig rig (state.range (0) != 0);
    const auto made = rig.request (id);
    // Throws if the reload asks for a verification, which the remembered key is there to spare.
    // The parameter state does not hide the namespace in state::CancelCheck, because lookup before
    // :: ignores variables.
    const auto verifyNever = [] (const skin::ExpansionSkin&, const juce::File&, bool, const state::CancelCheck&,
                                 std::shared_ptr<const skin::native::Package>*, bool) { throw std::logic_error ("verified"); };
    for (auto _ : state)
    {
        auto result = skin::resolveSkinArtwork (made, verifyNever);
        // The isExpansion test catches a reload that ends without an error but on the wrong kind
        // of skin. SkipWithError does not leave the loop by itself, so the break is needed.
        if (! result || result->errorText.isNotEmpty() || result->isExpansion != expansion)
        {
            state.SkipWithError ("the reload did not resolve the skin");
            break;
        }
        benchmark::DoNotOptimize (result);
    }
}

// A built-in skin whose main manifest is 1 MiB and whose measured projection is 2 MiB; the argument
// 1 fills them with decimals, 0 with integers.
void BM_SkinReloadBuiltInLargeManifest (benchmark::State& state) { reload (state, "silver-console", false); }
// An expansion of 100 art files of 32 KiB whose verification key is remembered, beside the same
// built-in skins.
void BM_SkinReloadRememberedExpansion (benchmark::State& state) { reload (state, "expansion.bench", true); }
} // namespace

BENCHMARK (BM_SkinReloadBuiltInLargeManifest)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SkinReloadRememberedExpansion)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
