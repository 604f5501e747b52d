/*
 * Writes composite source manifests into a temporary package root, reads them through
 * readCompositeSource and compares the text of the error thrown, with an empty text standing for a
 * pass. The fixture's writers return a reference that holds a manifest's path and SHA-256, and
 * readWith turns the read of such a reference into an Outcome. A table covers the checks on
 * reference, path, size, digest and content; the other tests cover the order of the parts,
 * symbolic links and a replaced canonicaliser. Tests share no files, since gtest builds a new
 * fixture object, and with it a new temporary path, for each.
 */
#include "skin/effects/CompositeSource.h"

#include "tools/skinkit/FxSourceWriter.h"
#include "tools/skinkit/KitDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <unistd.h>

namespace
{
using namespace tarvelo::skin::native;
namespace kit = tarvelo::skin::kit;

// Relative to the package root. writeEdited puts its manifest here and writeText does so by
// default, so a row can change only the reference and still have a good file on disk.
constexpr const char* kManifestPath = "source/composite.json";

struct Outcome
{
    std::string error; // empty when the read passed
    CompositeParts parts;
    // Handed to the reader by reference, so it keeps what was stored before a throw, while parts
    // stays empty because its assignment is never reached.
    juce::String identity;
};

// Only std::runtime_error becomes text; an exception of another type leaves this function and
// fails the test.
Outcome readWith (const juce::File& root, const juce::var& reference, const Canonicaliser& canonicalise = {})
{
    Outcome outcome;
    try
    {
        // An empty canonicaliser takes the call without that argument, so the reader's own default
        // applies instead of an empty function.
        outcome.parts = canonicalise ? readCompositeSource (root, reference, outcome.identity, canonicalise)
                                     : readCompositeSource (root, reference, outcome.identity);
    }
    catch (const std::runtime_error& error)
    {
        outcome.error = error.what();
    }
    return outcome;
}

// Taking the var by value does not by itself copy the object, because copies of a juce::var refer
// to the same DynamicObject. Do not count on the argument staying as it was; callers that reuse a
// reference set the key again each time.
juce::var withReference (juce::var reference, const char* key, const juce::var& value)
{
    kit::setAtPath (reference, key, value);
    return reference;
}

class CompositeSourceTest : public ::testing::Test
{
public:
    // Supplies a unique path only; SetUp makes a directory of it, not a file.
    juce::TemporaryFile temporary;
    juce::File root;

    void SetUp() override
    {
        // One level below the temporary directory, so that a test can create siblings which lie
        // outside the package and still go away in TearDown.
        root = temporary.getFile().getChildFile ("effects");
        ASSERT_TRUE (root.createDirectory());
    }
    void TearDown() override { temporary.getFile().deleteRecursively(); }

    // Starts from a fresh manifest on each call and changes one value before writing. The digest
    // in the returned reference is that of the edited manifest, so a bad value gets past the hash
    // check and is refused by the check it is meant for.
    juce::var writeEdited (const juce::String& path, const juce::var& value)
    {
        auto manifest = kit::compositeSourceManifest();
        kit::setAtPath (manifest, path, value);
        return kit::writeCompositeSource (root, kManifestPath, manifest);
    }

    // Writes any text, well formed or not, with its true digest. The path goes into the reference
    // exactly as given, which lets a row name one with a backslash or a doubled slash.
    juce::var writeText (const juce::String& text, const char* path = kManifestPath)
    {
        const auto sha256 = kit::writeFixtureText (root.getChildFile (path), text);
        return kit::objectOf ({ { "manifest", path }, { "sha256", sha256 } });
    }

    static juce::var constituent (const char* id, const char* kind, const juce::String& sha256)
    {
        return kit::objectOf ({ { "id", id }, { "kind", kind }, { "sha256", sha256 } });
    }

    // The default scene digest is the one that goes with the constituent scene-main, so a part
    // listing that constituent is valid unless a row changes something else.
    static juce::var part (const char* id, juce::Array<juce::var> constituents, const juce::String& scene = kit::kSceneSha256)
    {
        return kit::objectOf ({ { "id", id }, { "sourceSceneSha256", scene }, { "constituentIds", juce::var (constituents) } });
    }
};

// Each row breaks one thing and names the message of the check that must refuse it; rows with an
// empty text must pass and mark the accepted side of a limit.
TEST_F (CompositeSourceTest, ChecksInTheOrderGiven)
{
    const auto scene = juce::String (kit::kSceneSha256);
    // 32 repeats of two hex digits give a well-formed digest of 64, so its row fails because no
    // scene has that digest and not because of its form.
    const auto otherScene = juce::String::repeatedString ("c3", 32);
    // The size rows pad this text with spaces, which JSON ignores after the object. Only the byte
    // count differs between them: 262,144 passes and 262,145 is refused.
    const auto text = kit::jsonText (kit::compositeSourceManifest());
    // 27 parts with distinct ids p0 to p26, each valid alone, so that their number is the only
    // ground for refusal.
    const auto manyParts = [] {
        juce::Array<juce::var> parts;
        for (int i = 0; i < 27; ++i)
            parts.add (part (("p" + juce::String (i)).toRawUTF8(), { "scene-main" }));
        return juce::var (parts);
    };
    const struct
    {
        const char* name;
        // Called when its row is reached, not when the table is built, because it writes the row's
        // files into the root of the fixture it is given.
        std::function<juce::var (CompositeSourceTest&)> reference;
        const char* expected;
    } cases[] = {
        { "valid", [] (auto& t) { return t.writeEdited ("schema", kCompositeSourceSchema); }, "" },
        { "upper-case reference digest",
          [] (auto& t) {
              // The right digest in upper case: the row shows that the reference must be spelled
              // in lower case even where the value matches.
              auto reference = t.writeEdited ("schema", kCompositeSourceSchema);
              return withReference (reference, "sha256", reference["sha256"].toString().toUpperCase());
          },
          "Invalid FX composite source reference" },
        { "not an object", [] (auto&) { return juce::var ("source/composite.json"); }, "Invalid FX composite source reference" },
        { "manifest not a string",
          [] (auto& t) { return withReference (t.writeEdited ("schema", kCompositeSourceSchema), "manifest", 7); },
          "Invalid FX composite source reference" },
        { "doubled slash", [&] (auto& t) { return t.writeText (text, "source//composite.json"); }, "FX composite source path must be portable" },
        { "backslash", [&] (auto& t) { return t.writeText (text, "source\\composite.json"); }, "FX composite source path must be portable" },
        { "colon", [&] (auto& t) { return t.writeText (text, "source:composite.json"); }, "FX composite source path must be portable" },
        { "dot segment", [&] (auto& t) { return t.writeText (text, "./composite.json"); }, "FX composite source path contains traversal" },
        { "leading slash",
          [&] (auto& t) { return withReference (t.writeText (text), "manifest", "/source/composite.json"); },
          "FX composite source path contains traversal" },
        { "trailing slash", [&] (auto& t) { return withReference (t.writeText (text), "manifest", "source/"); },
          "FX composite source path contains traversal" },
        { "empty path", [&] (auto& t) { return withReference (t.writeText (text), "manifest", ""); },
          "FX package path must be relative" },
        { "missing", [&] (auto& t) { return withReference (t.writeText (text), "manifest", "source/other.json"); },
          "Missing or oversized FX composite source manifest" },
        { "0 bytes", [] (auto& t) { return t.writeText (""); }, "Missing or oversized FX composite source manifest" },
        { "262,145 bytes",
          [&] (auto& t) { return t.writeText (text + juce::String::repeatedString (" ", 262'145 - text.getNumBytesAsUTF8())); },
          "Missing or oversized FX composite source manifest" },
        { "262,144 bytes",
          [&] (auto& t) { return t.writeText (text + juce::String::repeatedString (" ", 262'144 - text.getNumBytesAsUTF8())); }, "" },
        { "wrong digest",
          [] (auto& t) { return withReference (t.writeEdited ("schema", kCompositeSourceSchema), "sha256", juce::String::repeatedString ("d4", 32)); },
          "FX composite source manifest hash mismatch" },
        { "another schema", [] (auto& t) { return t.writeEdited ("schema", "quorvane-native-effects-composite-source/v2"); },
          "Unsupported FX composite source schema" },
        { "nested 300 deep",
          [] (auto& t) {
              // The schema value is the supported one, so the 300 nested arrays cause the refusal.
              // It carries the same message as a wrong schema.
              return t.writeText (juce::String ("{\"schema\": \"") + kCompositeSourceSchema + "\", \"deep\": "
                                  + juce::String::repeatedString ("[", 300) + juce::String::repeatedString ("]", 300) + "}");
          },
          "Unsupported FX composite source schema" },
        { "text after the object", [&] (auto& t) { return t.writeText (text + " {}"); }, "Unsupported FX composite source schema" },
        { "kind Scene", [] (auto& t) { return t.writeEdited ("constituents/0/kind", "Scene"); }, "Invalid FX composite constituent" },
        { "id with a space", [] (auto& t) { return t.writeEdited ("constituents/1/id", "delay png"); }, "Invalid FX composite constituent" },
        { "id of 97", [] (auto& t) { return t.writeEdited ("constituents/1/id", juce::String::repeatedString ("x", 97)); },
          "Invalid FX composite constituent" },
        { "upper-case constituent digest",
          [] (auto& t) { return t.writeEdited ("constituents/1/sha256", juce::String::repeatedString ("B2", 32)); },
          "Invalid FX composite constituent" },
        { "no constituents", [] (auto& t) { return t.writeEdited ("constituents", juce::Array<juce::var>()); },
          "FX composite constituents missing or oversized" },
        { "duplicate constituent",
          [&] (auto& t) {
              // The two entries differ in kind, which shows that the id alone makes a duplicate.
              return t.writeEdited ("constituents", juce::Array<juce::var> { constituent ("scene-main", "scene", scene),
                                                                            constituent ("scene-main", "image", scene) });
          },
          "Duplicate FX composite constituent" },
        { "27 parts", [&] (auto& t) { return t.writeEdited ("parts", manyParts()); }, "FX composite parts missing or oversized" },
        { "part id of 97", [] (auto& t) { return t.writeEdited ("parts/0/id", juce::String::repeatedString ("x", 97)); },
          "Invalid FX composite part" },
        { "part without constituents", [] (auto& t) { return t.writeEdited ("parts/0/constituentIds", juce::Array<juce::var>()); },
          "FX composite part constituents missing" },
        { "constituent twice in a part",
          [] (auto& t) { return t.writeEdited ("parts/0/constituentIds", juce::Array<juce::var> { "scene-main", "scene-main" }); },
          "Unknown or duplicate FX part constituent" },
        { "unknown constituent",
          [] (auto& t) { return t.writeEdited ("parts/0/constituentIds", juce::Array<juce::var> { "scene-main", "reverb.png" }); },
          "Unknown or duplicate FX part constituent" },
        { "no scene with its digest", [&] (auto& t) { return t.writeEdited ("parts/0/sourceSceneSha256", otherScene); },
          "FX composite part does not name its actual source scene" },
        { "scene only as an image",
          [] (auto& t) { return t.writeEdited ("parts/0/constituentIds", juce::Array<juce::var> { "delay.png" }); },
          "FX composite part does not name its actual source scene" },
        { "two parts share a constituent",
          [] (auto& t) {
              // Sharing scene-main between two parts is allowed; only a repeat inside one part's
              // own list is refused.
              return t.writeEdited ("parts", juce::Array<juce::var> { part ("a", { "scene-main" }), part ("b", { "scene-main", "delay.png" }) });
          },
          "" },
        { "duplicate part",
          [] (auto& t) { return t.writeEdited ("parts", juce::Array<juce::var> { part ("a", { "scene-main" }), part ("a", { "scene-main" }) }); },
          "Duplicate FX composite part" },
    };
    for (const auto& row : cases)
    {
        // This call writes the files, so it has to come before the read.
        const auto reference = row.reference (*this);
        const auto outcome = readWith (root, reference);
        EXPECT_EQ (outcome.error, row.expected) << row.name;
        // The identity is stored before the first check, also when a later one fails.
        EXPECT_EQ (outcome.identity, reference["sha256"].toString()) << row.name;
        // Empties the root so that no file of an earlier row can satisfy a later one, such as the
        // row that needs its manifest to be missing.
        root.deleteRecursively();
        root.createDirectory();
    }
}

// The ids are written as zeta, alpha, mid and must come back as alpha, mid, zeta, so the order in
// the manifest has no effect on iteration.
TEST_F (CompositeSourceTest, PartMapIsOrderedById)
{
    const auto reference = writeEdited (
        "parts", juce::Array<juce::var> { part ("zeta", { "scene-main" }), part ("alpha", { "scene-main" }), part ("mid", { "scene-main" }) });
    const auto outcome = readWith (root, reference);
    ASSERT_EQ (outcome.error, "");
    std::vector<juce::String> ids;
    // The map leads from a part's id to the digest of its source scene.
    for (const auto& [id, scene] : outcome.parts)
    {
        ids.push_back (id);
        EXPECT_EQ (scene, kit::kSceneSha256);
    }
    EXPECT_EQ (ids, (std::vector<juce::String> { "alpha", "mid", "zeta" }));
}

TEST_F (CompositeSourceTest, LinksAreFollowedAndMustStayInside)
{
    // A sibling of root: outside the package, but inside the directory that TearDown removes.
    const auto outside = temporary.getFile().getChildFile ("elsewhere");
    auto reference = kit::writeCompositeSource (outside, "composite.json", kit::compositeSourceManifest());
    // The target has to exist, or the read below could fail for a missing manifest instead of the
    // escape.
    ASSERT_TRUE (outside.getChildFile ("composite.json").existsAsFile());
    ASSERT_EQ (symlink (outside.getFullPathName().toRawUTF8(), root.getChildFile ("away").getFullPathName().toRawUTF8()), 0);
    // The path away/composite.json looks as if it were inside root, but through the link it
    // resolves to elsewhere/composite.json. Only a check on the resolved path can notice this.
    EXPECT_EQ (readWith (root, withReference (reference, "manifest", "away/composite.json")).error, "FX composite source link escapes root");

    const auto inside = root.getChildFile ("real");
    const auto insideReference = kit::writeCompositeSource (inside, "composite.json", kit::compositeSourceManifest());
    ASSERT_EQ (symlink (inside.getFullPathName().toRawUTF8(), root.getChildFile ("alias").getFullPathName().toRawUTF8()), 0);
    // The link alias resolves to real, which is still below root, so a link as such is no reason
    // to refuse.
    EXPECT_EQ (readWith (root, withReference (insideReference, "manifest", "alias/composite.json")).error, "");

    // A package root that is itself a link is canonicalised as the manifest is.
    const auto linkedRoot = temporary.getFile().getChildFile ("linked-effects");
    ASSERT_EQ (symlink (root.getFullPathName().toRawUTF8(), linkedRoot.getFullPathName().toRawUTF8()), 0);
    // The manifest resolves to effects/real/composite.json. Compared with the unresolved name
    // linked-effects it would seem to lie outside, so both sides must be resolved before they are
    // compared.
    EXPECT_EQ (readWith (linkedRoot, withReference (insideReference, "manifest", "real/composite.json")).error, "");
}

// Replaces the canonicaliser to reach failures that are hard to produce with real files. The
// manifest itself is valid, so each error comes from the resolved paths.
TEST_F (CompositeSourceTest, CanonicalPathFailures)
{
    const auto reference = writeEdited ("schema", kCompositeSourceSchema);
    // Fails for the root alone and returns other paths unchanged.
    const auto noRoot = [this] (const juce::File& item) -> std::optional<juce::File> {
        return item == root ? std::nullopt : std::optional<juce::File> (item);
    };
    // Resolves the root, so that the read gets as far as the file before it fails.
    const auto noFile = [this] (const juce::File& item) -> std::optional<juce::File> {
        return item == root ? std::optional<juce::File> (item) : std::nullopt;
    };
    // Moves the file to other/composite.json beside root. That file is never created, yet the
    // escape is reported, so containment is decided before the resolved path is read.
    const auto outsideFile = [this] (const juce::File& item) -> std::optional<juce::File> {
        return item == root ? item : root.getSiblingFile ("other").getChildFile (item.getFileName());
    };
    EXPECT_EQ (readWith (root, reference, noRoot).error, "FX composite source root cannot be resolved");
    EXPECT_EQ (readWith (root, reference, noFile).error, "FX composite source file cannot be resolved");
    EXPECT_EQ (readWith (root, reference, outsideFile).error, "FX composite source link escapes root");
}
} // namespace
