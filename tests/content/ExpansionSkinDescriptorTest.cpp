/*
 * Breaks a valid descriptor one edit at a time and compares the message the parser throws with the
 * one expected. An Edit changes a juce::var in place; edited() applies it to a new fixture
 * descriptor, and failureFor() parses the result and gives the message, or an empty string when
 * parsing succeeds. The later tests parse accepted descriptors and compare the fields, then call
 * the id, version text and colour helpers directly. No skin folder is read here, so digests and
 * sizes in the resource table need only be well formed.
 */
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinDescriptor.h"
#include "support/ExpansionSkinFixture.h"
#include "support/FailureText.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::skin
{
namespace
{
using Edit = std::function<void (juce::var&)>;

// A well-formed lower-case digest for entries whose own digest is not under test. No file is
// compared with it.
const juce::String kDigest = state::sha256HexOfText ("resource");

// The edit copies the key's pointer, not its characters, so the key has to outlive the edit;
// string literals do.
Edit set (const char* key, const juce::var& value)
{
    return [=] (juce::var& d) { d.getDynamicObject()->setProperty (key, value); };
}

Edit remove (const char* key)
{
    return [=] (juce::var& d) { d.getDynamicObject()->removeProperty (key); };
}

Edit addFile (const juce::String& path, juce::int64 bytes, const juce::String& sha256 = kDigest)
{
    // getArray() points at the array the descriptor itself holds, so the entry is added in place.
    // "files" must still be an array when this runs, otherwise the pointer is null.
    return [=] (juce::var& d) { d["files"].getArray()->add (test::ExpansionSkinFixture::resourceEntry (path, bytes, sha256)); };
}

Edit all (std::vector<Edit> edits)
{
    // Edits run in the order given, so a later one sees the result of those before it.
    return [=] (juce::var& d) {
        for (const auto& e : edits)
            e (d);
    };
}

juce::var colours (const juce::String& json)
{
    return juce::JSON::parse (json);
}

// A path of n parts below "silver-console/".
juce::String pathOfParts (int n)
{
    // The first folder counts as one of the n parts: n = 3 gives "silver-console/p1/p2.png".
    juce::String path ("silver-console");
    for (int i = 1; i < n; ++i)
        path << "/p" << i;
    return path + ".png";
}

// Each call starts from a new fixture, so an edit can't leak into the next case.
juce::var edited (const Edit& edit)
{
    auto d = test::ExpansionSkinFixture().descriptor();
    edit (d);
    return d;
}

std::string failureFor (const juce::var& d)
{
    return test::failureOf ([&] { (void) parseExpansionSkinPackage (d); });
}

// One row of the rule table. The name is there to tell the rows apart in a failure report, as they
// all share one EXPECT line.
struct DescriptorCase
{
    const char* name;
    Edit edit;
    juce::String message; // empty: parses
};

// The message matters as much as the refusal. An empty "files" array also lacks both entry points,
// yet it must give the table message, so the table check has to come first. In the same way
// "other/projection.json" is unlisted as well as outside the folder, and the location is what gets
// reported.
TEST (ExpansionSkinDescriptor, EachRuleRefusesWithItsMessageInOrder)
{
    // Limits are tested from both sides where a passing row exists: version 999999 and 1000000, 24
    // and 25 path parts, a preview of 524288 and 524289 bytes. The long path has 15 + 750 + 4 =
    // 769 characters. Types count too: 3.0 and 36.0 are doubles and are refused where an integer
    // is needed. COM1 and nul are reserved device names on Windows, whatever the extension, while
    // com0 passes. A listed "SKIN.json" satisfies the main entry point, but a preview must match
    // its listed path in case.
    const DescriptorCase cases[] = {
        { "valid", [] (juce::var&) {}, {} },
        { "unknown schema", set ("schema", "quorvane-expansion-skin/v3"), skinText::kUnsupportedSchema },
        { "id upper case", set ("id", "expansion.A"), skinText::kInvalidId },
        { "id without prefix", set ("id", "skin.abcdefgh"), skinText::kInvalidId },
        { "id with ..", set ("id", "expansion..a"), skinText::kInvalidId },
        { "name missing", remove ("name"), skinText::kNeedsName },
        { "name untrimmed", set ("name", " Skin"), skinText::kInvalidName },
        { "name with tab", set ("name", "Sk\tin"), skinText::kInvalidName },
        { "name of 65", set ("name", juce::String::repeatedString ("n", 65)), skinText::kInvalidName },
        { "layout", set ("layout", "silver-console-v2"), skinText::kUnsupportedLayout },
        { "v2 without version", remove ("version"), skinText::kInvalidVersion },
        { "version 3.0", set ("version", 3.0), skinText::kInvalidVersion },
        { "version text", set ("version", "3"), skinText::kInvalidVersion },
        { "version 1000000", set ("version", 1000000), skinText::kInvalidVersion },
        { "version 0", set ("version", 0), skinText::kInvalidVersion },
        { "version 999999", set ("version", 999999), {} },
        { "minimum 1.2", set ("minimumProductVersion", "1.2"), skinText::kInvalidMinimumVersion },
        { "minimum 1.2.0.0", set ("minimumProductVersion", "1.2.0.0"), skinText::kInvalidMinimumVersion },
        { "minimum 12345.0.0", set ("minimumProductVersion", "12345.0.0"), skinText::kInvalidMinimumVersion },
        { "minimum 1..2", set ("minimumProductVersion", "1..2"), skinText::kInvalidMinimumVersion },
        { "minimum number", set ("minimumProductVersion", 1), skinText::kInvalidMinimumVersion },
        { "author with LF", set ("author", "Cor\nvo"), skinText::kInvalidAuthor },
        { "author of 65", set ("author", juce::String::repeatedString ("a", 65)), skinText::kInvalidAuthor },
        { "author empty", set ("author", ""), {} },
        { "colours a string", set ("colours", "#FFFFFF"), skinText::kColoursNotObject },
        { "colours an array", set ("colours", colours ("[1]")), skinText::kColoursNotObject },
        { "colour #abc", set ("colours", colours (R"({"tabInk": "#abc"})")), skinText::badColour ("tabInk") },
        { "colour not hex", set ("colours", colours (R"({"accent": "#12345G"})")), skinText::badColour ("accent") },
        { "visualizer bad", set ("colours", colours (R"({"visualizer": 5})")), skinText::badColour ("visualizer") },
        { "main elsewhere", set ("main", "silver-console/Skin.json"), skinText::kInvalidEntryPoints },
        { "projection outside", set ("projection", "other/projection.json"), skinText::kInvalidEntryPoints },
        { "files empty", set ("files", juce::Array<juce::var>()), skinText::kInvalidResourceTable },
        { "files not an array", set ("files", "x"), skinText::kInvalidResourceTable },
        { "a.png beside A.png", all ({ addFile ("silver-console/a.png", 1), addFile ("silver-console/A.png", 1) }),
          skinText::kInvalidResourcePath },
        { "prefix case", addFile ("Silver-console/a.png", 1), skinText::kInvalidResourcePath },
        { "double slash", addFile ("silver-console/x//y.png", 1), skinText::kInvalidResourcePath },
        { "hidden part", addFile ("silver-console/.hidden", 1), skinText::kInvalidResourcePath },
        { "part ending in point", addFile ("silver-console/a./b", 1), skinText::kInvalidResourcePath },
        { "nul.png", addFile ("silver-console/nul.png", 1), skinText::kInvalidResourcePath },
        { "COM1.txt", addFile ("silver-console/COM1.txt", 1), skinText::kInvalidResourcePath },
        { "preset extension", addFile ("silver-console/a.QuorvanePreset", 1), skinText::kInvalidResourcePath },
        { "backslash", addFile ("silver-console/a\\b.png", 1), skinText::kInvalidResourcePath },
        { "25 parts", addFile (pathOfParts (25), 1), skinText::kInvalidResourcePath },
        { "769 characters", addFile ("silver-console/" + juce::String::repeatedString ("a", 750) + ".png", 1),
          skinText::kInvalidResourcePath },
        { "com0.png", addFile ("silver-console/com0.png", 1), {} },
        { "24 parts", addFile (pathOfParts (24), 1), {} },
        { "536870913 bytes", addFile ("silver-console/big.png", 536870913), skinText::kInvalidResourceSizeOrHash },
        { "0 bytes", addFile ("silver-console/empty.png", 0), skinText::kInvalidResourceSizeOrHash },
        { "bytes as double", [] (juce::var& d) { d["files"][0].getDynamicObject()->setProperty ("bytes", 36.0); },
          skinText::kInvalidResourceSizeOrHash },
        { "upper-case digest", addFile ("silver-console/u.png", 1, kDigest.toUpperCase()), skinText::kInvalidResourceSizeOrHash },
        { "projection unlisted", set ("projection", "silver-console/other.json"), skinText::kMissingEntryPoint },
        { "SKIN.json lists main", [] (juce::var& d) { d["files"][2].getDynamicObject()->setProperty ("path", "silver-console/SKIN.json"); },
          {} },
        { "preview .jpg", all ({ addFile ("silver-console/p.jpg", 10), set ("preview", "silver-console/p.jpg") }),
          skinText::kPreviewNotPng },
        { "preview unlisted", set ("preview", "silver-console/p.png"), skinText::kPreviewTooLarge },
        { "preview 524289", all ({ addFile ("silver-console/p.png", 524289), set ("preview", "silver-console/p.png") }),
          skinText::kPreviewTooLarge },
        { "preview case", all ({ addFile ("silver-console/p.png", 10), set ("preview", "silver-console/P.png") }),
          skinText::kPreviewTooLarge },
        { "preview 524288", all ({ addFile ("silver-console/p.PNG", 524288), set ("preview", "silver-console/p.PNG") }), {} },
    };
    // The row's name goes into the failure text, since the line number is the same for every row.
    for (const auto& c : cases)
        EXPECT_EQ (failureFor (edited (c.edit)), c.message.toStdString()) << c.name;

    // These two values are not objects, so the edit helpers could not work on them. Both must fail
    // at the schema check instead of crashing the parser.
    EXPECT_EQ (failureFor (juce::var (5)), skinText::kUnsupportedSchema);
    EXPECT_EQ (failureFor (juce::JSON::parse ("[1]")), skinText::kUnsupportedSchema);
}

// The total is tested apart from the size of a single file: both added files must stay within the
// limit for one resource, or the size message would come instead.
TEST (ExpansionSkinDescriptor, TotalArtworkSizeStopsAtOneGibibyte)
{
    // Builds a descriptor whose sizes add up to the artwork limit plus "last". With a limit of
    // 100, a.png at 50 and fixture files of 10 in all, b.png gets 40 for last = 0 and 41 for last
    // = 1, which makes 101.
    auto exactly = [] (juce::int64 last) {
        auto d = edited (all ({ addFile ("silver-console/a.png", kMaxSkinResourceBytes), addFile ("silver-console/b.png", 1) }));
        // Taken from an unedited descriptor, so the sum leaves out a.png and b.png. The copied var
        // shares ownership of the array and keeps it alive after the temporary descriptor is gone.
        const auto listed = test::ExpansionSkinFixture().descriptor()["files"];
        juce::int64 sum = 0;
        for (const auto& f : *listed.getArray())
            sum += juce::int64 (f["bytes"]);
        // Index 4 is b.png: the fixture lists three files and a.png comes fourth. A fixture with
        // another number of files needs another index here.
        d["files"][4].getDynamicObject()->setProperty ("bytes", kMaxSkinArtworkBytes - kMaxSkinResourceBytes - sum + last);
        return d;
    };
    EXPECT_EQ (failureFor (exactly (0)), "");
    EXPECT_EQ (failureFor (exactly (1)), skinText::kArtworkTooLarge);
}

TEST (ExpansionSkinDescriptor, FieldsTakeTheirValuesOrDefaults)
{
    // A v1 descriptor may leave the version out and then counts as version 1. If it gives one, the
    // integer rule still holds, so 3.0 is refused there too.
    auto v1 = edited (all ({ set ("schema", "quorvane-expansion-skin/v1"), remove ("version") }));
    EXPECT_EQ (parseExpansionSkinPackage (v1).version, 1);
    EXPECT_EQ (failureFor (edited (all ({ set ("schema", "quorvane-expansion-skin/v1"), set ("version", 3.0) }))),
               skinText::kInvalidVersion);

    // Leading zeros are accepted and dropped: "01" is read as 1.
    const auto minimum = parseExpansionSkinPackage (edited (set ("minimumProductVersion", "01.2.30")));
    EXPECT_EQ (minimum.minimumProductVersion, (state::VersionTriple { 1, 2, 30 }));

    const ExpansionSkin defaults;
    // Six digits give an opaque colour: "#102030" becomes 0xFF102030. Keys left out keep their
    // defaults.
    const auto accent = parseExpansionSkinPackage (edited (set ("colours", colours (R"({"accent": "#102030"})"))));
    EXPECT_EQ (accent.accent, 0xFF102030u);
    EXPECT_EQ (accent.ink, defaults.ink);
    // These two are compared with literals instead of the defaults object, so a change in what
    // absent keys give fails here.
    EXPECT_EQ (accent.selection, 0xFFEEE9DBu);
    EXPECT_EQ (accent.navigationInk, 0xFFF1EADBu);
    EXPECT_FALSE (accent.hasVisualizer);

    // With eight digits the last two are the alpha and move to the front: "#aBcDeF80" becomes
    // 0x80ABCDEF. Digits may mix upper and lower case.
    const auto alpha = parseExpansionSkinPackage (
        edited (set ("colours", colours (R"({"menuAccent": "#aBcDeF80", "visualizer": "#010203"})"))));
    EXPECT_EQ (alpha.menuAccent, 0x80ABCDEFu);
    // The flag tells a visualizer colour that was given from one that was not; it was false above,
    // where the key was absent.
    EXPECT_TRUE (alpha.hasVisualizer);
    EXPECT_EQ (alpha.visualizer, 0xFF010203u);

    // A JSON null for "colours" counts as absent, while a string or an array there is refused.
    const auto nullColours = parseExpansionSkinPackage (edited (set ("colours", juce::JSON::parse (R"({"c": null})")["c"])));
    EXPECT_EQ (nullColours.accent, defaults.accent);

    const auto skin = parseExpansionSkinPackage (edited (set ("author", "Corvo")));
    EXPECT_EQ (skin.id, "expansion.test");
    EXPECT_EQ (skin.author, "Corvo");
    // The parser sees only the document, so the package digest and the folder stay empty;
    // readExpansionSkin fills them in.
    EXPECT_TRUE (skin.packageSha256.isEmpty());
    EXPECT_EQ (skin.folder, juce::File());
    ASSERT_EQ (skin.resources.size(), 3u);
    // This lookup is exact in case and gives an empty string for a path that is not listed.
    EXPECT_EQ (skin.ledgerSha256 ("silver-console/skin.json"), skin.resources[2].sha256);
    EXPECT_EQ (skin.ledgerSha256 ("silver-console/SKIN.json"), "");
    EXPECT_EQ (skin.package["author"].toString(), "Corvo");
}

// The limit is 96 characters with the prefix: "expansion." has 10, so 86 more pass and 87 do not.
// The prefix alone is not an id.
TEST (ExpansionSkinDescriptor, IdentifierRule)
{
    EXPECT_TRUE (isValidExpansionSkinId ("expansion.a"));
    EXPECT_FALSE (isValidExpansionSkinId ("expansion."));
    EXPECT_TRUE (isValidExpansionSkinId ("expansion." + juce::String::repeatedString ("a", 86)));
    EXPECT_FALSE (isValidExpansionSkinId ("expansion." + juce::String::repeatedString ("a", 87)));
    EXPECT_TRUE (isValidExpansionSkinId ("expansion.my_skin-2.b"));
    EXPECT_FALSE (isValidExpansionSkinId ("expansion.a b"));
    EXPECT_EQ (formatVersionTriple (1, 2, 0), "1.2.0");
    EXPECT_EQ (formatVersionTriple (12, 0, 345), "12.0.345");
}

TEST (ExpansionSkinDescriptor, ReadSkinColourLeavesAbsentKeys)
{
    // A value that neither colour below could produce, so an untouched variable can be told from a
    // written one.
    std::uint32_t argb = 0x12345678;
    readSkinColour (colours (R"({"ink": "#000000"})"), "accent", argb);
    EXPECT_EQ (argb, 0x12345678u);
    // Fully transparent black is a real value: it must overwrite the marker with 0 and not be
    // taken for a missing key.
    readSkinColour (colours (R"({"ink": "#00000000"})"), "ink", argb);
    EXPECT_EQ (argb, 0u);
    // The leading # is required even when the six digits are valid.
    EXPECT_EQ (test::failureOf ([&] { readSkinColour (colours (R"({"ink": "000000"})"), "ink", argb); }),
               skinText::badColour ("ink").toStdString());
}
} // namespace
} // namespace tarvelo::skin
