#include "content/ExpansionArtworkVerification.h"
#include "content/ExpansionSkinFolders.h"
#include "skin/package/Package.h"
#include "support/ExpansionSkinFixture.h"
#include "support/FailureText.h"
#include "support/ScopedTempFolder.h"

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
struct RecolouredExpansion
{
    RecolouredExpansion()
    {
        const auto drawn = builtin::generateSilverConsole (temp.file ("drawn"), temp.file ("baselines"),
                                                           { "silver-console-night", { 0.82f, 0.88f, 1.1f } });
        test::ExpansionSkinFixture fixture;
        fixture.id = "expansion.silver-night";
        fixture.name = "Silver Night";
        fixture.files.clear();
        for (const auto& file : drawn.folder.findChildFiles (juce::File::findFiles, true))
            fixture.binaries.emplace ("silver-console/" + file.getRelativePathFrom (drawn.folder), file);
        fixture.write (temp.file ("expansion"));
        skin = readExpansionSkin (temp.file ("expansion"));
    }

    test::ScopedTempFolder temp;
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
