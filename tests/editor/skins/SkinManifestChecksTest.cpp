/*
 * Writes skin folders to disk and checks which of them the manifest check accepts, and with which
 * exact error it refuses the rest. Helpers derive each manifest from the built-in ones by changing
 * a single key, so a row fails for that key alone. Each row prepares a fresh folder, runs the
 * check and compares the exception's text, where an empty text means acceptance. A separate test
 * covers expansions, which are held to fewer demands.
 */
#include "editor/skins/SkinManifestChecks.h"

#include "content/integrity/Sha256Digests.h"

#include "support/BuiltInSkinRoot.h"
#include "support/ScopedTempFolder.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace tarvelo::test
{
namespace
{
// Largest accepted manifest; the table tests this size and one byte more, so the limit is
// inclusive.
constexpr juce::int64 kFourMiB = 4 * 1024 * 1024;
// Largest accepted projection, tested at the same two points.
constexpr juce::int64 kEightMiB = 8 * 1024 * 1024;

using skin::SkinPageKind;

// The text padded with spaces inside its top-level object to exactly the bytes.
juce::String paddedTo (const juce::String& text, juce::int64 bytes)
{
    // Counted in UTF-8 bytes, as the file is written. The closing brace is removed and put back,
    // so the sizes add up: "{}" padded to 8 MiB gets 8,388,606 spaces between its two braces. The
    // text must end with its closing brace and be no longer than the target.
    const auto missing = bytes - juce::int64 (text.getNumBytesAsUTF8());
    return text.upToLastOccurrenceOf ("}", false, false) + juce::String::repeatedString (" ", int (missing)) + "}";
}

// The object's text with one more key whose value is nested `depth` arrays deep.
juce::String withDeepKey (const juce::var& document, int depth)
{
    // Written on one line. A depth of 3 would add the value [[[]]], with as many closing brackets
    // as opening ones.
    const auto text = juce::JSON::toString (document, true);
    return text.upToLastOccurrenceOf ("}", false, false) + ", \"deep\": " + juce::String::repeatedString ("[", depth)
           + juce::String::repeatedString ("]", depth) + "}";
}

void write (const juce::File& file, const juce::String& text)
{
    // Some rows write into a subfolder, such as measured/source.json, which does not exist yet.
    file.getParentDirectory().createDirectory();
    // No byte order mark is written and line endings are left alone, so a padded text keeps its
    // exact size on disk. A failed ASSERT returns from this function only, not from its caller.
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
}

// One row of the table: a folder to prepare and the outcome of checking it as the given page.
struct Case
{
    const char* name;
    SkinPageKind page;
    // Writes the manifest (and what lies beside it) into the skin folder.
    std::function<void (const juce::File& folder)> prepare;
    // Compared with the whole exception text, so a change of wording in the checker must be made
    // here too.
    const char* error; // empty: accepted
    // Comes last with a default, so that only the rows about proofs have to name it.
    bool allowProof = false;
};

// Without a key, the built-in manifest is returned unchanged as text; with one, that key is set or
// replaced.
juce::String mainText (const juce::Identifier& key = {}, const juce::var& value = {})
{
    // A juce::var shares its object when copied, so the edit needs a deep copy to stay out of the
    // manifest that other rows start from.
    auto document = deepCopy (builtInMainManifest());
    if (key.isValid())
        document.getDynamicObject()->setProperty (key, value);
    return juce::JSON::toString (document, true);
}

// Does the same for the effects page's manifest.
juce::String effectsText (const juce::Identifier& key = {}, const juce::var& value = {})
{
    auto document = deepCopy (builtInEffectsManifest());
    if (key.isValid())
        document.getDynamicObject()->setProperty (key, value);
    return juce::JSON::toString (document, true);
}

// A main manifest with the projection text beside it under "projection.json".
std::function<void (const juce::File&)> mainWith (const juce::String& manifest, const juce::String& projection = "{}")
{
    // Captured by value, because the row runs this long after the arguments are gone.
    return [manifest, projection] (const juce::File& folder) {
        write (folder.getChildFile ("skin.json"), manifest);
        // An empty projection text means no file at all, which is how the "projection missing" row
        // is made.
        if (projection.isNotEmpty())
            write (folder.getChildFile ("projection.json"), projection);
    };
}

std::function<void (const juce::File&)> effectsWith (const juce::String& manifest)
{
    return [manifest] (const juce::File& folder) { write (folder.getChildFile ("skin.json"), manifest); };
}

// A main manifest naming no projection, with only "projection-proof.json" beside it.
void proofProjectionOnly (const juce::File& folder)
{
    auto document = deepCopy (builtInMainManifest());
    // With the key gone the manifest names no projection, so the proof file beside it is the only
    // candidate. The table expects it to be used with allowProof and ignored without.
    document.getDynamicObject()->removeProperty ("projectionFile");
    write (folder.getChildFile ("skin.json"), juce::JSON::toString (document));
    write (folder.getChildFile ("projection-proof.json"), "{}");
}

TEST (SkinManifestChecks, RefusesWhatCannotBeShown)
{
    // Opening a FIFO for reading blocks until a writer appears, and none does here. A check that
    // opened one in the ordinary way would hang, and the watchdog ends that.
    const ScopedWatchdog watchdog ("manifest checks over FIFOs", 60000);
    // Ids are matched by prefix: "silver-console-x" passes for "silver-console", while the shorter
    // "silver-consol" does not. Size rows come in pairs, one at the limit and one a byte above it.
    const std::vector<Case> cases {
        { "valid main", SkinPageKind::main, mainWith (mainText()), "" },
        { "valid effects", SkinPageKind::effects, effectsWith (effectsText()), "" },
        { "suffixed id", SkinPageKind::main, mainWith (mainText ("id", "silver-console-x")), "" },
        { "shorter id", SkinPageKind::main, mainWith (mainText ("id", "silver-consol")), "Artwork package identity mismatch" },
        { "no id", SkinPageKind::main, mainWith (mainText ("id", 3)), "Artwork package identity mismatch" },
        { "proof", SkinPageKind::main, mainWith (mainText ("proofOnly", true)), "Artwork is still a proof" },
        { "proof allowed", SkinPageKind::main, mainWith (mainText ("proofOnly", true)), "", true },
        { "manifest of 4 MiB", SkinPageKind::main, mainWith (paddedTo (mainText(), kFourMiB)), "" },
        { "manifest of 4 MiB + 1", SkinPageKind::main, mainWith (paddedTo (mainText(), kFourMiB + 1)),
          "Artwork manifest exceeds limit" },
        { "no manifest", SkinPageKind::effects, [] (const juce::File&) {}, "FX artwork package is not installed" },
        { "a folder as manifest", SkinPageKind::effects,
          [] (const juce::File& folder) { folder.getChildFile ("skin.json").createDirectory(); },
          "FX artwork package is not installed" },
        { "effects schema v4", SkinPageKind::effects, effectsWith (effectsText ("schema", "quorvane-native-effects-skin/v4")),
          "Invalid FX artwork descriptor" },
        { "effects without schema", SkinPageKind::effects, effectsWith (effectsText ("schema", 1)), "Invalid FX artwork descriptor" },
        { "effects id mismatch", SkinPageKind::effects, effectsWith (effectsText ("id", "black-console")),
          "Artwork package identity mismatch" },
        { "projection above the folder", SkinPageKind::main, mainWith (mainText ("projectionFile", "../p.json")),
          "Invalid projection path" },
        { "absolute projection", SkinPageKind::main, mainWith (mainText ("projectionFile", "/tmp/p.json")), "Invalid projection path" },
        { "source projection used", SkinPageKind::main,
          [] (const juce::File& folder) {
              auto document = deepCopy (builtInMainManifest());
              // The source projection is only reached when projectionFile is absent, so that key
              // is removed first.
              document.getDynamicObject()->removeProperty ("projectionFile");
              document.getDynamicObject()->setProperty ("sourceProjection", "measured/source.json");
              write (folder.getChildFile ("skin.json"), juce::JSON::toString (document));
              write (folder.getChildFile ("measured/source.json"), "{}");
          },
          "" },
        { "projection missing", SkinPageKind::main, mainWith (mainText(), {}), "Measured projection missing or oversized" },
        { "projection of 8 MiB", SkinPageKind::main, mainWith (mainText(), paddedTo ("{}", kEightMiB)), "" },
        { "projection of 8 MiB + 1", SkinPageKind::main, mainWith (mainText(), paddedTo ("{}", kEightMiB + 1)),
          "Measured projection missing or oversized" },
        { "a FIFO as projection", SkinPageKind::main,
          [] (const juce::File& folder) {
              write (folder.getChildFile ("skin.json"), mainText());
              // The path exists but is not a regular file, and must be reported just like a
              // missing projection.
              ASSERT_EQ (mkfifo (folder.getChildFile ("projection.json").getFullPathName().toRawUTF8(), 0600), 0);
          },
          "Measured projection missing or oversized" },
        { "a FIFO as manifest", SkinPageKind::main,
          [] (const juce::File& folder) {
              // A FIFO counts as no manifest, and the message speaks of FX artwork even though
              // this row checks the main page.
              ASSERT_EQ (mkfifo (folder.getChildFile ("skin.json").getFullPathName().toRawUTF8(), 0600), 0);
          },
          "FX artwork package is not installed" },
        { "projection array", SkinPageKind::main, mainWith (mainText(), "[ 1, 2 ]"), "Invalid measured projection" },
        { "projection not JSON", SkinPageKind::main, mainWith (mainText(), "{ nope"), "Invalid measured projection" },
        { "projection nested 300 deep", SkinPageKind::main, mainWith (mainText(), withDeepKey (parsedJson ("{}"), 300)),
          "Invalid measured projection" },
        { "main nested 300 deep", SkinPageKind::main, mainWith (withDeepKey (builtInMainManifest(), 300)),
          "Artwork package identity mismatch" },
        { "effects nested 300 deep", SkinPageKind::effects, effectsWith (withDeepKey (builtInEffectsManifest(), 300)),
          "Invalid FX artwork descriptor" },
        { "proof projection without the switch", SkinPageKind::main,
          proofProjectionOnly,
          "Measured projection missing or oversized" },
        { "proof projection with the switch", SkinPageKind::main,
          proofProjectionOnly,
          "", true },
    };
    for (const auto& c : cases)
    {
        // Names the row in each failure below, including those raised inside the prepare helpers.
        SCOPED_TRACE (c.name);
        // A new folder for each row, so that no file of an earlier row can satisfy a later one.
        const ScopedTempFolder temp;
        const auto folder = temp.file ("silver-console");
        folder.createDirectory();
        c.prepare (folder);
        const auto manifest = folder.getChildFile ("skin.json");
        juce::String error;
        // Declared outside the try block because the accepted rows inspect it afterwards.
        skin::CheckedManifest checked;
        try
        {
            // The true demands a matching identity and, for a main page, a measured projection;
            // the expansion test below passes false.
            checked = skin::checkSkinManifest (manifest, c.page, "silver-console", true, c.allowProof);
        }
        catch (const std::exception& failure)
        {
            error = failure.what();
        }
        // An EXPECT, so one wrong row does not stop the rows after it.
        EXPECT_EQ (error, c.error);
        if (error.isEmpty())
        {
            // The digest must be that of the manifest file's bytes on disk, and in lower case, so
            // that it can be compared as plain text.
            EXPECT_EQ (checked.sha256, state::sha256HexOfFile (manifest));
            EXPECT_EQ (checked.sha256, checked.sha256.toLowerCase());
            // Only a main page brings a projection object; for an effects page it must be absent.
            EXPECT_EQ (checked.projection.getDynamicObject() != nullptr, c.page == SkinPageKind::main);
        }
    }
}

// An expansion's manifest needs no identity and brings no measured projection.
TEST (SkinManifestChecks, AnExpansionManifestIsCheckedWithoutIdentityOrProjection)
{
    const ScopedTempFolder temp;
    const auto manifest = temp.file ("skin.json");
    // There is no id and no projection here, either of which would get a main page refused in the
    // table above.
    write (manifest, R"({ "proofOnly": false })");
    const auto checked = skin::checkSkinManifest (manifest, SkinPageKind::main, "expansion.any", false, false);
    EXPECT_TRUE (checked.projection.isVoid());
    // A SHA-256 digest is 32 bytes, written as 64 hex digits, so the hash is still delivered for
    // an expansion.
    EXPECT_EQ (checked.sha256.length(), 64);
}
} // namespace
} // namespace tarvelo::test
