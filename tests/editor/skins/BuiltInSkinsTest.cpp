/*
 * Checks how a built-in skin's index leads to its id, its folder and the manifest files accepted
 * there. The tests write manifests derived from the contract documents into a temporary root,
 * changing one property at a time, and compare the lookup's answer with the expected path. An
 * empty File stands for "nothing acceptable", whatever the reason. The helpers build the JSON
 * text, the fixture names the paths, and both lookups take the root, the index and whether proof
 * manifests are allowed.
 */
#include "editor/skins/BuiltInSkins.h"

#include "content/ExpansionSkinFolders.h"
#include "editor/settings/SkinPreference.h"

#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"
#include "support/ScopedWatchdog.h"
#include "support/SkinLayoutContract.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace tarvelo::test
{
namespace
{
constexpr juce::int64 kFourMiB = 4 * 1024 * 1024;

// Writes everything on one line, with a space after each colon. The replace calls in the cases
// below search for exactly that form, such as "proofOnly": false, and would change nothing if the
// format differed.
juce::String manifestText (const juce::var& document)
{
    return juce::JSON::toString (document, true);
}

// A manifest document of the skin: the contract's, with the fields a case sets.
juce::var mainDocument (const juce::String& id, const juce::var& proofOnly = false)
{
    auto document = builtInMainManifest();
    document.getDynamicObject()->setProperty ("id", id);
    document.getDynamicObject()->setProperty ("proofOnly", proofOnly);
    return document;
}

// The default id belongs to index 0, the folder that effects() names when no index is given.
juce::var effectsDocument (const juce::String& schema, const juce::String& id = "silver-console")
{
    auto document = builtInEffectsManifest();
    document.getDynamicObject()->setProperty ("schema", schema);
    document.getDynamicObject()->setProperty ("id", id);
    return document;
}

// The text padded with spaces inside its top-level object to exactly the bytes.
juce::String paddedTo (const juce::String& text, juce::int64 bytes)
{
    // Spaces before the closing brace leave the JSON's meaning alone, so size is the only thing
    // that changes. A text of 1,000 bytes padded to 4,194,304 gets 4,193,304 spaces. The text must
    // end with its closing brace and be no longer than the target, or the count comes out wrong.
    const auto missing = bytes - juce::int64 (text.getNumBytesAsUTF8());
    return text.upToLastOccurrenceOf ("}", false, false) + juce::String::repeatedString (" ", int (missing)) + "}";
}

void write (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    // Plain UTF-8 without a byte order mark, and line endings left as they are, so the file has
    // exactly the text's byte count, which the 4 MiB cases depend on. A failed assertion leaves
    // only this helper; the calling test carries on.
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
}

class BuiltInSkins : public ::testing::Test
{
protected:
    [[nodiscard]] juce::File folder (int index) const { return skins.file (skin::builtInSkinId (index)); }
    // Paths are built from the same id table as the code under test, so a test about the wrong
    // folder has to pass the index explicitly.
    [[nodiscard]] juce::File main (const char* name = skin::kMainManifestName, int index = 0) const
    {
        return folder (index).getChildFile (name);
    }
    [[nodiscard]] juce::File effects (int index = 0) const { return folder (index).getChildFile (skin::kEffectsManifestPath); }

    ScopedTempFolder skins;
};

TEST_F (BuiltInSkins, TheTableAndAnyOtherIndex)
{
    // Index 3 is the first past the table and -1 the last before it; both fall back to the first
    // skin rather than failing.
    const struct
    {
        int index;
        const char* id;
        const char* name;
    } cases[] = {
        { 0, "silver-console", "Silver Console" }, { 1, "ember-walnut", "Ember Walnut" },
        { 2, "black-console", "Black Console" },   { 3, "silver-console", "Silver Console" },
        { 5, "silver-console", "Silver Console" }, { -1, "silver-console", "Silver Console" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (skin::builtInSkinId (c.index), c.id) << c.index;
        EXPECT_EQ (skin::builtInSkinName (c.index), c.name) << c.index;
    }
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE (skin::isKnownSkinId (skin::builtInSkinId (index)));
    // The expansion rule's shortest id is 11 characters.
    EXPECT_FALSE (skin::isKnownSkinId ("expansion."));
    EXPECT_TRUE (skin::isKnownSkinId ("expansion.a"));
    // A suffixed id is not a known skin, although a manifest carrying it is accepted in Silver
    // Console's folder, as the candidate cases below show.
    EXPECT_FALSE (skin::isKnownSkinId ("silver-console-2"));
}

TEST_F (BuiltInSkins, OnlyTheThreeEffectsSchemasAreNative)
{
    for (const auto* schema : { "quorvane-native-effects-skin/v1", "quorvane-native-effects-skin/v2", "quorvane-native-effects-skin/v3" })
        EXPECT_TRUE (skin::isNativeEffectsSchema (schema)) << schema;
    // Versions on either side of the accepted range, the main manifest's schema, a change of case
    // and an empty text: the match is exact, not by prefix.
    for (const auto* schema : { "quorvane-native-effects-skin/v4", "quorvane-native-effects-skin/v0", "quorvane-native-skin-package/v1",
                                "QUORVANE-NATIVE-EFFECTS-SKIN/V1", "" })
        EXPECT_FALSE (skin::isNativeEffectsSchema (schema)) << schema;
}

TEST_F (BuiltInSkins, TheMainManifestCandidates)
{
    // The two documents differ only in proofOnly, so a case that swaps one for the other tests
    // that flag alone.
    const auto proofDocument = [] { return manifestText (mainDocument ("silver-console", true)); };
    const auto plainDocument = [] { return manifestText (mainDocument ("silver-console")); };
    // An id may continue the skin's own only after a hyphen: silver-console-2 passes, while
    // silver-consolex and silver-consol do not. The flag must be present and a real boolean, so
    // the string "false" is refused even though it reads as harmless. Size is inclusive: 4,194,304
    // bytes pass and one more does not.
    const struct
    {
        const char* what;
        std::optional<juce::String> skinJson, proofJson;
        bool allowProof;
        const char* found; // file name, or nullptr for none
    } cases[] = {
        { "a plain skin.json", plainDocument(), std::nullopt, false, skin::kMainManifestName },
        { "proof off ignores skin-proof.json without skin.json", std::nullopt, proofDocument(), false, nullptr },
        { "proof off ignores a valid plain skin-proof.json too", std::nullopt, plainDocument(), false, nullptr },
        { "proof on takes skin-proof.json", std::nullopt, proofDocument(), true, skin::kProofMainManifestName },
        { "proof on accepts a proof skin.json", proofDocument(), std::nullopt, true, skin::kMainManifestName },
        { "proof off refuses a proof skin.json", proofDocument(), std::nullopt, false, nullptr },
        { "skin.json comes first", plainDocument(), proofDocument(), true, skin::kMainManifestName },
        { "a bad skin.json falls through to the proof", juce::String ("{"), proofDocument(), true, skin::kProofMainManifestName },
        { "an id that is a suffix", manifestText (mainDocument ("silver-console-2")), std::nullopt, false, skin::kMainManifestName },
        { "a longer id", manifestText (mainDocument ("silver-consolex")), std::nullopt, false, nullptr },
        { "a shorter id", manifestText (mainDocument ("silver-consol")), std::nullopt, false, nullptr },
        { "proofOnly a string", manifestText (mainDocument ("silver-console", "false")), std::nullopt, false, nullptr },
        { "proofOnly missing", plainDocument().replace ("\"proofOnly\"", "\"proof\""), std::nullopt, false, nullptr },
        { "another schema", plainDocument().replace ("skin-package/v1", "skin-package/v2"), std::nullopt, false, nullptr },
        { "an id that is a number", plainDocument().replace ("\"silver-console\"", "7"), std::nullopt, false, nullptr },
        { "an array", juce::String ("[") + plainDocument() + "]", std::nullopt, false, nullptr },
        { "4 MiB", paddedTo (plainDocument(), kFourMiB), std::nullopt, false, skin::kMainManifestName },
        { "4 MiB + 1", paddedTo (plainDocument(), kFourMiB + 1), std::nullopt, false, nullptr },
    };
    for (const auto& c : cases)
    {
        // Both names are cleared because a case writes only the files it sets. Otherwise the
        // second case would still find the first one's skin.json and return it.
        main().deleteFile();
        main (skin::kProofMainManifestName).deleteFile();
        if (c.skinJson)
            write (main(), *c.skinJson);
        if (c.proofJson)
            write (main (skin::kProofMainManifestName), *c.proofJson);
        // With skin.json and skin-proof.json in the same folder, comparing whole paths also shows
        // which of the two was chosen.
        const auto expected = c.found != nullptr ? main (c.found) : juce::File();
        EXPECT_EQ (skin::builtInMainManifest (skins.root, 0, c.allowProof), expected) << c.what;
    }
}

TEST_F (BuiltInSkins, TheEffectsManifest)
{
    // The proof cases are made from this text by replacing the flag, so they differ from an
    // accepted manifest in nothing else.
    const auto plain = manifestText (effectsDocument ("quorvane-native-effects-skin/v3"));
    // There is a single candidate file here, so allowProof decides only whether its content is
    // acceptable, not which name is tried.
    const struct
    {
        const char* what;
        juce::String text;
        bool allowProof;
        bool found;
    } cases[] = {
        { "v1", manifestText (effectsDocument ("quorvane-native-effects-skin/v1")), false, true },
        { "v2", manifestText (effectsDocument ("quorvane-native-effects-skin/v2")), false, true },
        { "v3", plain, false, true },
        { "v4", manifestText (effectsDocument ("quorvane-native-effects-skin/v4")), false, false },
        { "the main schema", manifestText (effectsDocument ("quorvane-native-skin-package/v1")), false, false },
        { "an id with a suffix", manifestText (effectsDocument ("quorvane-native-effects-skin/v3", "silver-console-fx")), false, true },
        { "another skin's id", manifestText (effectsDocument ("quorvane-native-effects-skin/v3", "black-console")), false, false },
        { "0 bytes", {}, false, false },
        { "4 MiB", paddedTo (plain, kFourMiB), false, true },
        { "4 MiB + 1", paddedTo (plain, kFourMiB + 1), false, false },
        { "proof off refuses a proof", plain.replace ("\"proofOnly\": false", "\"proofOnly\": true"), false, false },
        { "proof on takes a proof", plain.replace ("\"proofOnly\": false", "\"proofOnly\": true"), true, true },
        { "proofOnly a string", plain.replace ("\"proofOnly\": false", "\"proofOnly\": \"false\""), false, false },
    };
    for (const auto& c : cases)
    {
        // Each case overwrites the same file, including the empty one, so nothing has to be
        // deleted between cases.
        write (effects(), c.text);
        // Confirms the size on disk before the lookup is judged; the two cases around 4 MiB would
        // prove nothing if writing had added or changed bytes.
        EXPECT_EQ (effects().getSize(), juce::int64 (c.text.getNumBytesAsUTF8())) << c.what;
        EXPECT_EQ (skin::builtInEffectsManifest (skins.root, 0, c.allowProof), c.found ? effects() : juce::File()) << c.what;
    }
}

// The bounded reader refuses a document deeper than its limit, which the framework's parser takes.
TEST_F (BuiltInSkins, ADeeplyNestedExtraKeyIsRefused)
{
    // 300 opening and 300 closing brackets make valid JSON nested 300 arrays deep, one level more
    // with the object around it.
    const auto nested = juce::String::repeatedString ("[", 300) + juce::String::repeatedString ("]", 300);
    const auto plainMain = manifestText (mainDocument ("silver-console"));
    const auto plainEffects = manifestText (effectsDocument ("quorvane-native-effects-skin/v1"));
    // Cuts the last closing brace, appends the extra key and closes the object again, leaving
    // every original field in place.
    const auto withExtra = [&nested] (const juce::String& text)
    { return text.upToLastOccurrenceOf ("}", false, false) + ", \"extra\": " + nested + " }"; };

    ASSERT_TRUE (juce::JSON::parse (withExtra (plainMain)).isObject()) << "the framework's parser accepts it";
    write (main(), withExtra (plainMain));
    write (effects(), withExtra (plainEffects));
    EXPECT_EQ (skin::builtInMainManifest (skins.root, 0, false), juce::File());
    EXPECT_EQ (skin::builtInEffectsManifest (skins.root, 0, false), juce::File());

    // The same documents without the extra key are accepted, so the refusal above can only come
    // from the nesting.
    write (main(), plainMain);
    write (effects(), plainEffects);
    EXPECT_EQ (skin::builtInMainManifest (skins.root, 0, false), main());
    EXPECT_EQ (skin::builtInEffectsManifest (skins.root, 0, false), effects());
}

// All three skins on a generated root named through the environment, as the reload job finds it;
// an unknown index looks in Silver Console's folder.
TEST_F (BuiltInSkins, AllThreeSkinsOnAGeneratedRoot)
{
    for (int index = 0; index < 3; ++index)
    {
        write (main (skin::kMainManifestName, index), manifestText (mainDocument (skin::builtInSkinId (index))));
        // The third skin gets the oldest effects schema and the others the newest, so one root
        // holds both.
        write (effects (index), manifestText (effectsDocument (index == 2 ? "quorvane-native-effects-skin/v1"
                                                                          : "quorvane-native-effects-skin/v3",
                                                               skin::builtInSkinId (index))));
    }
    // Must be set before skinRoot() is asked. The assertion after it stops the test if the root
    // came from elsewhere, since the loop would then look in a folder that this test did not fill.
    const ScopedEnvironment root (skin::kSkinRootVariable, skins.root.getFullPathName().toStdString());
    ASSERT_EQ (skin::skinRoot(), skins.root);
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_EQ (skin::builtInMainManifest (skin::skinRoot(), index, false), main (skin::kMainManifestName, index)) << index;
        EXPECT_EQ (skin::builtInEffectsManifest (skin::skinRoot(), index, false), effects (index)) << index;
    }
    // 9 and -4 lie outside the table, so both resolve to the same files as index 0.
    EXPECT_EQ (skin::builtInMainManifest (skins.root, 9, false), main());
    EXPECT_EQ (skin::builtInEffectsManifest (skins.root, -4, false), effects());

    // Another skin's manifest in a folder does not qualify there.
    write (main (skin::kMainManifestName, 1), manifestText (mainDocument ("silver-console")));
    // The file is valid and would be accepted in folder 0; only its id, which does not fit folder
    // 1, makes the lookup refuse it.
    EXPECT_EQ (skin::builtInMainManifest (skins.root, 1, false), juce::File());
}

// An empty File's children are paths under "/": an empty root must not name them.
TEST_F (BuiltInSkins, AnEmptyRootNamesNoFolder)
{
    // Proofs are allowed here so that neither of the two main names is ruled out by the flag
    // instead of by the root.
    EXPECT_EQ (skin::builtInMainManifest ({}, 0, true), juce::File());
    EXPECT_EQ (skin::builtInEffectsManifest ({}, 0, true), juce::File());
}

TEST_F (BuiltInSkins, AFolderOrAFifoInPlaceOfAManifest)
{
    const ScopedWatchdog watchdog ("a manifest lookup over a FIFO", 20000);
    // Creates a directory at the path of skin.json itself, so the name exists but is no regular
    // file.
    main().createDirectory();
    EXPECT_EQ (skin::builtInMainManifest (skins.root, 0, false), juce::File());
    // mkfifo does not create missing folders, so the parent has to be there first.
    effects().getParentDirectory().createDirectory();
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. A lookup that opened the path before checking what it is would hang, hence the
    // watchdog.
    ASSERT_EQ (mkfifo (effects().getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (skin::builtInEffectsManifest (skins.root, 0, false), juce::File()) << "returns without blocking";
}
} // namespace
} // namespace tarvelo::test
