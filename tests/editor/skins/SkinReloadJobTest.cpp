/*
 * Calls the reload resolver directly on skins generated in a temporary folder and checks the
 * result: the chosen id, manifest and digest, projection, availability flags, palette and error
 * text. The tests first write the built-in skins, then install an expansion where one is needed,
 * and only then build and resolve a request. A request copies the shared generation's value when
 * it is made, so a later change to that generation makes it stale. Where the number of
 * verifications or their failure matters, a counting verifier takes the place of the real artwork
 * check.
 */
#include "SkinReloadFixture.h"

#include "content/VerifiedSkinKeys.h"
#include "content/integrity/Sha256Digests.h"

#include <gtest/gtest.h>

namespace tarvelo::test
{
namespace
{
// GoogleTest takes the suite name from the fixture class, so this empty class gives these tests a
// name of their own.
class SkinReloadJob : public SkinReloadFixture
{
};

// One row of the table: prepare fills an emptied root, requested is the id asked for, and the
// other values are what the result must show. An empty error also switches on the manifest, digest
// and projection checks.
struct BuiltInCase
{
    const char* name;
    std::function<void (const juce::File& root)> prepare;
    const char* requested;
    const char* resolved;
    bool silver, ember, black;
    const char* error;
};

juce::File hexNamedParent (const juce::File& folder)
{
    // The parent's name is "ab" 32 times over, 64 characters that are all hex digits. Nothing is
    // created here; the folders appear when the skins are written.
    return folder.getChildFile (juce::String::repeatedString ("ab", 32)).getChildFile ("skins");
}

TEST_F (SkinReloadJob, ChoosesAnAvailableBuiltInSkin)
{
    const std::vector<BuiltInCase> cases {
        { "all three complete", writeAllBuiltInSkins, "black-console", "black-console", true, true, true, "" },
        { "ember without effects, silver complete",
          [] (const juce::File& root) {
              // Each lambda starts from the complete set, so the files it then deletes or rewrites
              // are the only difference from the first row.
              writeAllBuiltInSkins (root);
              // The main manifest of ember-walnut stays in place. A skin with only one of its two
              // manifests counts as unavailable, and the request falls back to silver-console.
              builtInEffectsManifestFile (root, "ember-walnut").deleteFile();
          },
          "ember-walnut", "silver-console", true, false, true, "" },
        { "ember and silver incomplete",
          [] (const juce::File& root) {
              writeAllBuiltInSkins (root);
              builtInEffectsManifestFile (root, "ember-walnut").deleteFile();
              // Now the fallback is incomplete too. black-console is still available but is not
              // picked in its place: the result keeps the requested id and carries an error.
              builtInMainManifestFile (root, "silver-console").deleteFile();
          },
          "ember-walnut", "ember-walnut", false, false, true,
          "Complete Synth and FX artwork is not installed for ember-walnut" },
        { "an id with a suffix",
          [] (const juce::File& root) {
              writeAllBuiltInSkins (root);
              // Both manifests now say "silver-console-x", yet the skin must still count as
              // available, so the resolver may not demand an exactly equal id. The file is parsed
              // before writeSkinJson overwrites it, because arguments are evaluated before the
              // call.
              for (const auto& file : { builtInMainManifestFile (root, "silver-console"), builtInEffectsManifestFile (root, "silver-console") })
                  writeSkinJson (file, withProperty (juce::JSON::parse (file), "id", "silver-console-x"));
          },
          "silver-console", "silver-console", true, true, true, "" },
        { "an unknown id", writeAllBuiltInSkins, "expansion.gone", "silver-console", true, true, true, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The rows share one root, so it is emptied first; a manifest left by the row before would
        // make an incomplete skin look complete.
        skinRootFolder.deleteRecursively();
        c.prepare (skinRootFolder);
        const auto result = resolve (request (c.requested));
        EXPECT_EQ (result.resolvedId, c.resolved);
        EXPECT_EQ (result.silverAvailable, c.silver);
        EXPECT_EQ (result.emberAvailable, c.ember);
        EXPECT_EQ (result.blackAvailable, c.black);
        EXPECT_EQ (result.errorText, c.error);
        EXPECT_FALSE (result.isExpansion);
        // The requested id is reported unchanged even when another skin was chosen:
        // "expansion.gone" stays here while resolvedId is "silver-console".
        EXPECT_EQ (result.requestedId, c.requested);
        // The row that ends in an error is left out, since no complete skin was chosen whose
        // manifest could be compared.
        if (result.errorText.isEmpty())
        {
            EXPECT_EQ (result.manifest, builtInMainManifestFile (skinRootFolder, c.resolved));
            EXPECT_EQ (result.manifestSha256, state::sha256HexOfFile (result.manifest));
            EXPECT_TRUE (result.projection.getDynamicObject() != nullptr);
        }
    }
}

TEST_F (SkinReloadJob, TheEffectsPageTakesTheEffectsManifest)
{
    writeAllBuiltInSkins (skinRootFolder);
    const auto result = resolve (request ("ember-walnut", skin::SkinPageKind::effects));
    EXPECT_EQ (result.errorText, "");
    EXPECT_EQ (result.manifest, builtInEffectsManifestFile (skinRootFolder, "ember-walnut"));
    // Only the main page brings a projection. The same kind of request for the main page gives an
    // object, as the table test checks.
    EXPECT_TRUE (result.projection.isVoid());
    EXPECT_EQ (result.pageKind, skin::SkinPageKind::effects);
}

TEST_F (SkinReloadJob, AFailingSharedArtworkCheckIsTheError)
{
    const auto root = hexNamedParent (temp.root);
    writeAllBuiltInSkins (root);
    auto made = request ("silver-console");
    // request() fills in the fixture's own root, so the root under the hex-named parent has to be
    // set afterwards.
    made.skinRoot = root;
    const auto result = resolve (made);
    EXPECT_EQ (result.errorText, "Installed shared artwork metadata differs from this build");
    // The skins were written in full, yet silver-console is reported as unavailable and no id is
    // resolved: a failed shared check outweighs the files that are present.
    EXPECT_FALSE (result.silverAvailable);
    EXPECT_EQ (result.resolvedId, "");
}

TEST_F (SkinReloadJob, AStaleRequestGivesNothing)
{
    writeAllBuiltInSkins (skinRootFolder);
    auto made = request ("silver-console");
    // The request was made at generation 1. Storing 2 in the shared counter makes the two differ,
    // which is how a newer request outdates an older one.
    generation->store (2);
    // The resolver is called directly because the fixture's resolve() throws when there is no
    // result.
    EXPECT_FALSE (skin::resolveSkinArtwork (made).has_value());
    // A request without a shared generation cannot be shown to be current, so it is treated like a
    // stale one.
    made.sharedGeneration = nullptr;
    EXPECT_FALSE (skin::resolveSkinArtwork (made).has_value());
}

TEST_F (SkinReloadJob, ListsTheExpansionsAndTheirPreviews)
{
    writeAllBuiltInSkins (skinRootFolder);
    installExpansion ("expansion.listed");
    const auto result = resolve (request ("silver-console"));
    // The list is filled although the request names a built-in skin, and listing the expansion
    // does not change which skin is resolved.
    ASSERT_EQ (result.expansionSkins.size(), 1u);
    EXPECT_EQ (result.expansionSkins[0].id, "expansion.listed");
    EXPECT_EQ (result.resolvedId, "silver-console");
}

TEST_F (SkinReloadJob, AnExpansionOnTheEffectsPageHasItsEffectsManifestChecked)
{
    writeAllBuiltInSkins (skinRootFolder);
    const auto skin = installExpansion ("expansion.effects");
    const CountingVerifier counting;
    const auto result = resolve (request ("expansion.effects", skin::SkinPageKind::effects), counting.verifier());
    // A bad effects descriptor does not cause a fallback: the result stays with the expansion and
    // carries the error text. A failed verification, in contrast, ends at silver-console.
    EXPECT_TRUE (result.isExpansion);
    EXPECT_EQ (result.resolvedId, "expansion.effects");
    // An expansion keeps its manifests in a silver-console folder inside its own folder, so this
    // is not the built-in skin's file.
    EXPECT_EQ (result.manifest, skin.folder.getChildFile ("silver-console/effects/effects.json"));
    EXPECT_TRUE (result.projection.isVoid());
    // The fixture's effects manifest names no schema.
    EXPECT_EQ (result.errorText, "Invalid FX artwork descriptor");
}

// The expansion cases: how often the full verification runs and what the result shows.
TEST_F (SkinReloadJob, VerifiesANewExpansionOnce)
{
    writeAllBuiltInSkins (skinRootFolder);
    const auto skin = installExpansion ("expansion.fresh");
    const CountingVerifier counting;
    const auto first = resolve (request ("expansion.fresh"), counting.verifier());
    EXPECT_EQ (counting.runs->load(), 1);
    EXPECT_TRUE (first.verifiedNow);
    EXPECT_EQ (first.errorText, "");
    EXPECT_EQ (first.resolvedId, "expansion.fresh");
    EXPECT_TRUE (first.isExpansion);
    EXPECT_TRUE (first.palette.isExpansion);
    // The text is the skin's key for this root with "\nplayback" added. Later requests can hand it
    // back as lastVerifiedKey.
    EXPECT_EQ (first.verificationText, skin.verificationKey (skinRootFolder, false, {}) + "\nplayback");
    // A successful run leaves its text in the list of verified skins, which outlives the request;
    // the second half of the test depends on that.
    EXPECT_TRUE (skin::isVerifiedSkin (first.verificationText));
    EXPECT_EQ (first.manifest, skin.folder.getChildFile ("silver-console/skin.json"));
    EXPECT_EQ (first.projection["projection"], juce::var (1));
    EXPECT_EQ (first.manifestSha256, state::sha256HexOfFile (first.manifest));

    // Nothing on disk has changed, so the key is the same and is found in the list. The count
    // stays at 1 and verifiedNow is false, while the skin is still used.
    const auto again = resolve (request ("expansion.fresh"), counting.verifier());
    EXPECT_EQ (counting.runs->load(), 1);
    EXPECT_FALSE (again.verifiedNow);
    EXPECT_TRUE (again.isExpansion);
}

TEST_F (SkinReloadJob, AKnownKeyRunsNoVerification)
{
    writeAllBuiltInSkins (skinRootFolder);
    const auto byText = installExpansion ("expansion.bytext");
    const auto byKey = installExpansion ("expansion.bykey");
    const CountingVerifier counting;

    auto made = request ("expansion.bytext");
    // The key the caller remembers has to be the whole text, with its "\nplayback" ending, as an
    // earlier result would have given it.
    made.lastVerifiedKey = byText.verificationKey (skinRootFolder, false, {}) + "\nplayback";
    const auto fromLast = resolve (made, counting.verifier());
    EXPECT_TRUE (fromLast.isExpansion);
    // A match with the caller's own key is enough to skip the run, but it does not enter that key
    // in the list.
    EXPECT_FALSE (skin::isVerifiedSkin (made.lastVerifiedKey));

    // This entry lacks the "\nplayback" ending and still spares the run. The single count of 0 at
    // the end covers both ways.
    skin::rememberVerifiedSkin (byKey.verificationKey (skinRootFolder, false, {}));
    const auto fromList = resolve (request ("expansion.bykey"), counting.verifier());
    EXPECT_TRUE (fromList.isExpansion);
    EXPECT_EQ (counting.runs->load(), 0);
}

TEST_F (SkinReloadJob, AFailingExpansionFallsBackToTheBuiltInSkin)
{
    writeAllBuiltInSkins (skinRootFolder);
    // The colour makes a leak visible: if the failed expansion's palette were kept, ink would be
    // #102030 and not the default compared below.
    const auto throwing = installExpansion ("expansion.throws", [] (juce::var& descriptor) {
        descriptor.getDynamicObject()->setProperty ("colours", parsedJson (R"({ "ink": "#102030" })"));
    });
    const auto changing = installExpansion ("expansion.changes");
    CountingVerifier throws;
    throws.during = [] (const state::CancelCheck&) { throw std::runtime_error ("Artwork does not match"); };
    CountingVerifier changes;
    // This verification returns normally but rewrites a file of the skin while it runs. The skin
    // that was checked is then no longer the one on disk, so the result must be refused just as if
    // the check had thrown.
    changes.during = [file = changing.folder.getChildFile ("silver-console/projection.json")] (const state::CancelCheck&) {
        // The same size, another digest.
        file.replaceWithText (R"({"projection": 2})", false, false, nullptr);
    };
    const struct
    {
        const char* id;
        // The rows refer to the verifiers above without copying them, so those must stay alive
        // until the loop ends.
        const CountingVerifier& verifier;
    } cases[] = { { "expansion.throws", throws }, { "expansion.changes", changes } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto result = resolve (request (c.id), c.verifier.verifier());
        // The failing check runs once; neither a retry nor the fallback to the built-in skin calls
        // it again.
        EXPECT_EQ (c.verifier.runs->load(), 1);
        EXPECT_EQ (result.resolvedId, "silver-console");
        EXPECT_FALSE (result.isExpansion);
        EXPECT_FALSE (result.palette.isExpansion);
        EXPECT_EQ (result.palette.ink, ui::UiPalette().ink);
        // The fallback itself succeeded, so the reason for the expansion's failure does not appear
        // as an error. The empty text and null package below show that nothing of the refused skin
        // is kept.
        EXPECT_EQ (result.errorText, "");
        EXPECT_EQ (result.verificationText, "");
        EXPECT_EQ (result.preparedPackage, nullptr);
        EXPECT_EQ (result.manifest, builtInMainManifestFile (skinRootFolder, "silver-console"));
    }
    juce::ignoreUnused (throwing);
}

TEST_F (SkinReloadJob, AnExpansionsColoursArriveByName)
{
    writeAllBuiltInSkins (skinRootFolder);
    installExpansion ("expansion.colours", [] (juce::var& descriptor) {
        descriptor.getDynamicObject()->setProperty ("colours", parsedJson (R"({
            "ink": "#010101", "inkOnPanel": "#020202", "tabInk": "#030303", "buttonFill": "#040404",
            "buttonOnFill": "#050505", "accent": "#060606", "menuAccent": "#070707", "selection": "#080808",
            "navigationInk": "#090909", "macroCaption": "#0a0a0a", "visualizer": "#0b0b0b" })"));
    });
    const CountingVerifier counting;
    const auto palette = resolve (request ("expansion.colours"), counting.verifier()).palette;
    // Every name has a value of its own, so two swapped fields cannot pass. The descriptor gives
    // no alpha and the result is opaque: "#010101" becomes 0xff010101.
    const struct
    {
        const char* name;
        juce::Colour actual;
        juce::uint32 expected;
    } colours[] = {
        { "ink", palette.ink, 0xff010101 },           { "inkOnPanel", palette.inkOnPanel, 0xff020202 },
        { "tabInk", palette.tabInk, 0xff030303 },     { "buttonFill", palette.buttonFill, 0xff040404 },
        { "buttonOnFill", palette.buttonOnFill, 0xff050505 }, { "accent", palette.accent, 0xff060606 },
        { "menuAccent", palette.menuAccent, 0xff070707 }, { "selection", palette.selection, 0xff080808 },
        { "navigationInk", palette.navigationInk, 0xff090909 }, { "macroCaption", palette.macroCaption, 0xff0a0a0a },
        { "visualizer", palette.visualizerColour, 0xff0b0b0b },
    };
    for (const auto& colour : colours)
        EXPECT_EQ (colour.actual.getARGB(), colour.expected) << colour.name;
    EXPECT_TRUE (palette.hasVisualizerColour);
    EXPECT_TRUE (palette.isExpansion);
}
} // namespace
} // namespace tarvelo::test
