#include "content/ExpansionArtworkVerification.h"
#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"
#include "skin/effects/EffectsSkinLoad.h"
#include "skin/package/Package.h"
#include "support/ExpansionSkinFixture.h"
#include "support/FailureText.h"
#include "support/FileOpenWatch.h"
#include "support/ScopedTempFolder.h"
#include "support/VerifiedPlacements.h"

#include "BuiltInSkinGenerator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// An expansion drawn as a recolouring of the generated built-in skin, verified against the skin
// root beside the test binaries through the installed readers.
namespace tarvelo::skin
{
namespace
{
constexpr const char* kOrders = "silver-console/effects/orders";

struct RecolouredExpansion
{
    RecolouredExpansion()
    {
        const auto drawn = builtin::generateSilverConsole (temp.file ("drawn"), baselines, { "silver-console-night", { 0.82f, 0.88f, 1.1f } });
        fixture.id = "expansion.silver-night";
        fixture.name = "Silver Night";
        fixture.files.clear();
        for (const auto& file : drawn.folder.findChildFiles (juce::File::findFiles, true))
            fixture.binaries.emplace ("silver-console/" + file.getRelativePathFrom (drawn.folder), file);
        fixture.write (temp.file ("expansion"));
        skin = readExpansionSkin (temp.file ("expansion"));
    }

    // The expansion again, carrying its order baselines where its descriptor names them.
    [[nodiscard]] ExpansionSkin withBaselines (const juce::File& folder) const
    {
        auto carrying = fixture;
        for (const auto& png : baselines.getChildFile ("orders").findChildFiles (juce::File::findFiles, false, "*.png"))
            carrying.binaries.emplace (juce::String (kOrders) + "/" + png.getFileName(), png);
        carrying.write (folder);
        return readExpansionSkin (folder);
    }

    test::ScopedTempFolder temp;
    juce::File baselines = temp.file ("baselines");
    test::ExpansionSkinFixture fixture;
    ExpansionSkin skin;
};

std::atomic<int> packageLoads { 0 };

void countLoads (native::Package::HookEvent event, std::thread::id)
{
    if (event == native::Package::HookEvent::load)
        ++packageLoads;
}

const RecolouredExpansion& recoloured()
{
    static const RecolouredExpansion expansion;
    return expansion;
}
} // namespace

TEST (SilverConsoleExpansion, ARecolouringPassesAFullVerificationLoadingEachViewOnce)
{
    const auto& expansion = recoloured();
    std::shared_ptr<const native::Package> kept;
    packageLoads = 0;
    native::Package::hook.store (&countLoads);
    const auto failure = test::failureOf ([&] { verifyExpansionArtwork (expansion.skin, skinRoot(), false, {}, &kept, true); });
    native::Package::hook.store (nullptr);
    EXPECT_EQ (failure, "");
    EXPECT_EQ (packageLoads.load(), 1 + 1 + 25) << "the main skin, the chassis and each of the 25 views once";
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->id, "silver-console-night");
    EXPECT_FALSE (kept->proofOnly);
}

TEST (SilverConsoleExpansion, TheRecolouringNamesOrderBaselinesItDoesNotCarry)
{
    // The verification above read every order background from the archive: no baseline is there.
    const auto effects = recoloured().skin.folder.getChildFile ("silver-console/effects");
    const auto descriptor = juce::JSON::parse (effects.getChildFile ("effects.json"));
    const auto* entries = descriptor["orderBaselines"]["entries"].getArray();
    ASSERT_NE (entries, nullptr);
    EXPECT_EQ (entries->size(), 120);
    for (const auto& entry : *entries)
        EXPECT_FALSE (effects.getChildFile (entry["path"].toString()).exists()) << entry["path"].toString();
}
} // namespace tarvelo::skin

namespace tarvelo::skin
{
// With the baseline PNGs beside the archive, in the built-in skin and in the expansion, neither the
// effects loader at each placement the verifier checks nor a full verification reads one as artwork.
TEST (SilverConsoleExpansion, NoLoaderOrVerifierOpensABaselineBesideTheArchive)
{
    test::ScopedTempFolder temp;
    const auto root = temp.file ("skins");
    ASSERT_TRUE (skinRoot().getChildFile ("silver-console").copyDirectoryTo (root.getChildFile ("silver-console")));
    int copied = 0;
    for (const auto& png : juce::File (QUORVANE_BUILTIN_SKIN_BASELINES).getChildFile ("orders").findChildFiles (juce::File::findFiles, false, "*.png"))
        copied += png.copyFileTo (root.getChildFile (kOrders).getChildFile (png.getFileName())) ? 1 : 0;
    ASSERT_EQ (copied, 120);
    const auto expansion = recoloured().withBaselines (temp.file ("expansion"));
    ASSERT_EQ (expansion.folder.getChildFile (kOrders).findChildFiles (juce::File::findFiles, false, "*.png").size(), 120);

    test::FileOpenWatch builtIn (root.getChildFile (kOrders)), expanded (expansion.folder.getChildFile (kOrders));
    const auto descriptor = root.getChildFile ("silver-console/effects/effects.json");
    const auto sha = state::sha256HexOfFile (descriptor);
    for (const auto& placement : test::defaultAndVerifiedRotations())
        EXPECT_NE (native::loadEffectsSkinPackage (descriptor, sha, placement, {}, false), nullptr);
    std::shared_ptr<const native::Package> kept;
    EXPECT_EQ (test::failureOf ([&] { verifyExpansionArtwork (expansion, root, false, {}, &kept, true); }), "");

    // The expansion lists its baselines as resources, so its audits, before and after the artwork
    // checks, hash each once; nothing else opens one.
    EXPECT_EQ (builtIn.opensEndingWith (".png"), 0);
    for (const auto& [name, count] : expanded.opens())
        if (name.endsWith (".png"))
            EXPECT_EQ (count, 2) << name;
    EXPECT_EQ (expanded.opensEndingWith (".png"), 2 * 120);
    for (auto* watch : { &builtIn, &expanded })
        EXPECT_GT (watch->opensEndingWith (".qrvtile"), 0) << "the archive is what they read";
}
} // namespace tarvelo::skin
