/*
 * Loads a written effects skin after a small change to its descriptor and compares the failure
 * text, where an empty text means the load succeeded. A Case pairs an Edit, which is a deferred
 * change to the fixture's writer, with the expected sentence; expectCases passes the edit to
 * failureAfter, which drops earlier edits, applies this one, rewrites the descriptor and loads it.
 * The tests of a suite share one static fixture, so TearDown puts the unedited descriptor back
 * after each test. The remaining tests load good packages and recompute their fields and byte
 * totals from the fixture's writer.
 */
#include "skin/effects/EffectsSkinLoad.h"
#include "support/EffectsV1Fixture.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitPng.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::skin::native
{
namespace
{
using test::EffectsV1Fixture;
using Writer = kit::EffectsV1Writer;
using Edit = std::function<void (Writer&)>;

// The closure keeps the path pointer, not a copy of the text, so the path must outlive the edit;
// string literals do. Nothing touches the writer until the edit is called.
Edit setting (const char* path, juce::var value)
{
    return [path, value] (Writer& w) { w.set (path, value); };
}

// Any JSON value: the framework parses only an object or an array at the top.
Edit settingJson (const char* path, const char* json)
{
    // The text "1e10" is parsed as "[1e10]" and entry 0 is the number. The json must be valid,
    // since the index needs a parsed array with an entry in it. Parsing happens while the case
    // table is built, not when the edit runs.
    return setting (path, juce::JSON::parse ("[" + juce::String (json) + "]")[0]);
}

// Removed first: setting a value that var's loose equality calls equal to the old one keeps the old.
Edit replacingJson (const char* path, const char* json)
{
    const auto value = juce::JSON::parse ("[" + juce::String (json) + "]")[0];
    return [path, value] (Writer& w) {
        w.remove (path);
        w.set (path, value);
    };
}

// The packages are written once per suite; each case rewrites only the descriptor.
class EffectsDescriptor : public ::testing::Test
{
protected:
    // Static, because googletest calls it once for the suite and not for each test. EffectsShadows
    // hides it with its own version, so just one of the two runs for a given suite.
    static void SetUpTestSuite()
    {
        fixture = new EffectsV1Fixture();
        fixture->write();
    }
    static void TearDownTestSuite()
    {
        // The pointer is shared with EffectsShadows, whose suite inherits this function; clearing
        // it leaves no dangling pointer between the suites.
        delete fixture;
        fixture = nullptr;
    }
    // A test may leave the descriptor edited, padded with spaces or deleted. The edits have to be
    // cleared before the rewrite, or the next test would start from the old ones.
    void TearDown() override
    {
        fixture->writer.clearEdits();
        fixture->rewrite();
    }

    // Clearing first keeps the cases independent: an edit is applied to the descriptor as first
    // written, not to what the case before it left. Being static, it can be passed to expectCases
    // as a plain function.
    static std::string failureAfter (const Edit& edit)
    {
        fixture->writer.clearEdits();
        // The "as written" cases carry an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (edit)
            edit (fixture->writer);
        fixture->rewrite();
        return fixture->loadFailure();
    }

    static inline EffectsV1Fixture* fixture = nullptr;
};

// The same checks on a descriptor that also lists receiver shadows. Only the suite's setup
// differs; the teardown, the restoring TearDown and the fixture pointer come from the base class.
class EffectsShadows : public EffectsDescriptor
{
protected:
    static void SetUpTestSuite()
    {
        fixture = new EffectsV1Fixture();
        // Must come before write(), so that the shadows are part of what is put on disk.
        fixture->writer.addShadows();
        fixture->write();
    }
};

struct Case
{
    // Printed when the comparison fails, to tell which row of the table it was.
    const char* name;
    Edit edit;
    const char* failure; // empty: accepted
};

// The function is a parameter because failureAfter is protected in the fixture class: a test body
// may name it, this free function may not. EXPECT_EQ lets the remaining rows run after a mismatch.
void expectCases (const std::vector<Case>& cases, const std::function<std::string (const Edit&)>& failureAfter)
{
    for (const auto& c : cases)
        EXPECT_EQ (failureAfter (c.edit), c.failure) << c.name;
}
} // namespace

TEST_F (EffectsDescriptor, RefusesEachBrokenKeyWithItsSentence)
{
    // This text takes the place of the quoted id in the descriptor's JSON: the id keeps its value
    // and a new key "deep" follows it, holding 300 nested arrays. The nesting is thus the fault,
    // not a missing id.
    const auto nested = "\"kit-effects\", \"deep\": " + kit::nestedArrays (300);
    // Reads the id out of the document the writer produces, so the cases follow the fixture's ids
    // instead of repeating them.
    const auto controlId = [] (int pedal, int control) {
        return kit::valueAtPath (fixture->writer.writeDescriptor().document,
                                 "pedals/" + juce::String (pedal) + "/projection/controls/" + juce::String (control) + "/sourceId");
    };
    // Control 1 of pedal 0. Put on control 2 of the same pedal it is a duplicate, put on control 1
    // of pedal 1 it is accepted: ids must be unique within one projection, not across pedals.
    const auto delayId = controlId (0, 1);
    // Limits are tried from both sides: origin 1535 loads and 1536 does not, translation 7.99
    // loads and 8 does not. Canvas 8192 passes the range check and fails later, against the
    // chassis, while 8193 is out of range. The origin 4294967424 is 2^32 + 128, so a cut to 32
    // bits would leave 128 and hide the error; it must be refused as a number and as text.
    // Fractions are dropped: canvas text "218.9" counts as 218, whereas a height of 219 mismatches
    // the chassis.
    const std::vector<Case> cases {
        { "as written", {}, "" },
        { "another schema", setting ("schema", "quorvane-native-effects-skin/v4"), "Unsupported FX skin descriptor" },
        { "nested 300 deep", [nested] (Writer& w) { w.replaceText ("\"kit-effects\"", nested); }, "Unsupported FX skin descriptor" },
        { "text after its object", [] (Writer& w) { w.replaceText ("}", "} {}"); }, "Unsupported FX skin descriptor" },
        { "translated presentation in version 1", setting ("reorderPresentation", "translated-pedals-v1"),
          "Unsupported FX reorder presentation" },
        { "grounded presentation in version 1", setting ("reorderPresentation", "grounded-marker-v1"),
          "Unsupported FX reorder presentation" },
        { "proofOnly as text", setting ("proofOnly", "false"), "FX identity/proof status missing" },
        { "proofOnly missing", [] (Writer& w) { w.remove ("proofOnly"); }, "FX identity/proof status missing" },
        { "an empty id", setting ("id", ""), "FX identity/proof status missing" },
        { "a numeric id", setting ("id", 7), "FX identity/proof status missing" },
        { "canvas of the largest size", settingJson ("canvas", "[8192, 8192]"), "FX chassis canvas mismatch" },
        { "canvas 0 wide", settingJson ("canvas", "[0, 600]"), "FX canvas out of range" },
        { "canvas 8193 wide", settingJson ("canvas", "[8193, 600]"), "FX canvas out of range" },
        { "canvas 1e10 wide", settingJson ("canvas", "[1e10, 218]"), "FX canvas out of range" },
        { "canvas of three entries", settingJson ("canvas", "[384, 218, 1]"), "FX canvas missing" },
        { "canvas as an object", settingJson ("canvas", "{}"), "FX canvas missing" },
        { "canvas given as text", replacingJson ("canvas", "[\"384\", \"218.9\"]"), "" },
        { "chassis of another canvas", settingJson ("canvas", "[384, 219]"), "FX chassis canvas mismatch" },
        { "chassis outside the package", setting ("chassis/manifest", "../chassis/skin.json"), "FX package path escapes its root" },
        { "chassis digest wrong", setting ("chassis/sha256", juce::String::repeatedString ("0", 64)), "Skin manifest SHA256 mismatch" },
        { "chassis projection missing", [] (Writer& w) { w.remove ("chassis/projection"); }, "FX projection controls missing" },
        { "translation 8 wide", settingJson ("translationPerNativeX", "[8, 0]"), "Invalid FX translation vector" },
        { "translation 0 wide", settingJson ("translationPerNativeX", "[0, 0.5]"), "Invalid FX translation vector" },
        { "translation 7.99 and up", settingJson ("translationPerNativeX", "[7.99, -3.5]"), "" },
        { "translation as text", replacingJson ("translationPerNativeX", "[\"0.25\", 0]"), "Measured FX translation vector missing" },
        { "translation of one entry", settingJson ("translationPerNativeX", "[0.25]"), "Measured FX translation vector missing" },
        { "four pedals", [] (Writer& w) { w.remove ("pedals/4"); }, "FX needs all five pedal modules" },
        { "origin 1536", setting ("pedals/1/nativeOriginX", 1536), "Invalid FX authored module origin" },
        { "origin 1535", setting ("pedals/1/nativeOriginX", 1535), "" },
        { "origin -1", setting ("pedals/1/nativeOriginX", -1), "Invalid FX authored module origin" },
        { "origin 1e10", settingJson ("pedals/1/nativeOriginX", "1e10"), "Invalid FX authored module origin" },
        { "origin 2^32 + 128", setting ("pedals/1/nativeOriginX", juce::int64 (4294967424LL)), "Invalid FX authored module origin" },
        { "origin 2^32 + 128 as text", setting ("pedals/1/nativeOriginX", "4294967424"), "Invalid FX authored module origin" },
        { "origin 388.9 cut to 388", setting ("pedals/1/nativeOriginX", 388.9), "" },
        { "engine slot 2 twice", setting ("pedals/0/engineSlot", 2), "Invalid/duplicate FX engine slot" },
        { "engine slot 5", setting ("pedals/4/engineSlot", 5), "Invalid/duplicate FX engine slot" },
        { "engine slot 1e10", settingJson ("pedals/4/engineSlot", "1e10"), "Invalid/duplicate FX engine slot" },
        { "raster origin of one entry", settingJson ("pedals/2/rasterOrigin", "[0]"), "FX pedal raster origin missing" },
        { "pedal crop past the canvas", settingJson ("pedals/2/rasterOrigin", "[1, 0]"), "FX pedal crop escapes canvas" },
        { "pedal crop above the canvas", settingJson ("pedals/2/rasterOrigin", "[0, -1]"), "FX pedal crop escapes canvas" },
        { "raster origin 1e10", settingJson ("pedals/2/rasterOrigin", "[1e10, 0]"), "FX pedal crop escapes canvas" },
        { "pedal digest wrong", setting ("pedals/3/sha256", juce::String::repeatedString ("0", 64)), "Skin manifest SHA256 mismatch" },
        { "a repeated id within a pedal", setting ("pedals/0/projection/controls/2/sourceId", delayId), "Duplicate FX projection identity" },
        { "one id in two pedal projections", setting ("pedals/1/projection/controls/1/sourceId", delayId), "" },
        { "a chassis id in a pedal projection", setting ("pedals/1/projection/controls/1/sourceId", "r49-synthetic-rail-0"), "" },
        { "a line element without a frame", settingJson ("pedals/0/projection/controls/1", R"({ "sourceId": "line", "ref": "LN-001" })"),
          "" },
        { "shadows of four positions", settingJson ("pedals/0/shadowBySlot", "[{}, {}, {}, {}]"),
          "FX receiver shadows require all five positions" },
        { "version 2 with an id of neither family", setting ("schema", "quorvane-native-effects-skin/v2"), "FX source identity missing" },
        { "version 2 grounded", [] (Writer& w) {
             // Version 1 refuses this presentation by name. Here it gets past that check, and the
             // load stops at the identity instead.
             w.set ("schema", "quorvane-native-effects-skin/v2");
             w.set ("reorderPresentation", "grounded-marker-v1");
         },
          "FX source identity missing" },
        { "version 2 with another presentation", [] (Writer& w) {
             // The id is still of neither family, yet the presentation is what gets reported, so
             // the presentation has to be checked before the identity.
             w.set ("schema", "quorvane-native-effects-skin/v2");
             w.set ("reorderPresentation", "stacked");
         },
          "Unsupported FX reorder presentation" },
        { "version 3 without a composite source", setting ("schema", "quorvane-native-effects-skin/v3"),
          "Invalid FX composite source reference" },
    };
    expectCases (cases, &EffectsDescriptor::failureAfter);
}

TEST_F (EffectsDescriptor, ProvesTheDescriptorByItsDigestIgnoringCase)
{
    const auto& written = fixture->rewrite();
    // Calls load directly so that the digest can differ from the file, which stays the same
    // throughout.
    const auto read = [&] (const juce::String& digest) {
        return test::failureOf ([&] { (void) EffectsSkinPackage::load (written.descriptor, digest, kDefaultPedalPlacement, {}); });
    };
    EXPECT_EQ (read (written.sha256), "");
    EXPECT_EQ (read (written.sha256.toUpperCase()), "");
    // One digit short and one digit long give the same sentence as a wrong digest of full length;
    // there is no separate message for malformed text.
    EXPECT_EQ (read (written.sha256.dropLastCharacters (1)), "FX descriptor hash mismatch");
    EXPECT_EQ (read (written.sha256 + "0"), "FX descriptor hash mismatch");
    EXPECT_EQ (read (juce::String::repeatedString ("0", 64)), "FX descriptor hash mismatch");
    EXPECT_EQ (fixture->load()->descriptorSha256, written.sha256);
}

TEST_F (EffectsDescriptor, RefusesAnEmptyOrOversizedDescriptor)
{
    const auto& written = fixture->rewrite();
    // The digest is taken from the very bytes written, so a refusal here comes from their size and
    // not from the hash.
    const auto readWith = [&] (const juce::MemoryBlock& bytes) {
        written.descriptor.replaceWithData (bytes.getData(), bytes.getSize());
        return test::failureOf (
            [&] { (void) EffectsSkinPackage::load (written.descriptor, kit::sha256Of (bytes), kDefaultPedalPlacement, {}); });
    };
    const auto text = written.descriptor.loadFileAsString();
    // The limit counts bytes, hence the UTF-8 length and not the number of characters.
    juce::MemoryBlock largest (text.toRawUTF8(), text.getNumBytesAsUTF8());
    // Spaces after the JSON object leave it valid, so the padded file reaches the limit exactly
    // and still loads. Both size expressions are evaluated before anything is appended and
    // therefore agree.
    largest.append (juce::String::repeatedString (" ", int (kMaxEffectsDescriptorBytes - largest.getSize())).toRawUTF8(),
                    kMaxEffectsDescriptorBytes - largest.getSize());
    EXPECT_EQ (readWith (largest), "");
    // One more space changes nothing but the size, which shows that the limit itself is allowed
    // and the next byte is not.
    largest.append (" ", 1);
    EXPECT_EQ (readWith (largest), "FX descriptor is missing or oversized");
    EXPECT_EQ (readWith ({}), "FX descriptor is missing or oversized");
    // A missing file shares the sentence of an empty or oversized one. TearDown writes the
    // descriptor again for the tests that follow.
    written.descriptor.deleteFile();
    EXPECT_EQ (fixture->loadFailure(), "FX descriptor is missing or oversized");
}

TEST_F (EffectsDescriptor, FillsThePackageFromTheDescriptorAndItsPackages)
{
    const auto package = fixture->load();
    ASSERT_NE (package, nullptr);
    EXPECT_EQ (package->id, "kit-effects");
    EXPECT_FALSE (package->proofOnly);
    EXPECT_FALSE (package->usesDestinationViews);
    EXPECT_FALSE (package->shared);
    EXPECT_EQ (package->canvasWidth, fixture->writer.profile().canvasWidth());
    EXPECT_EQ (package->packageRoot, fixture->written.descriptor.getParentDirectory());
    EXPECT_DOUBLE_EQ (package->translationPerNativeX.tx, fixture->writer.profile().scale);
    // The expected total starts with the chassis and gains the five pedals in the loop; without
    // shadows nothing else may count.
    auto expectedBytes = package->chassis->decodedArtworkBytes;
    for (int e = 0; e < 5; ++e)
    {
        // The index is the engine slot: entry e must report engineIndex e and the default origin
        // for that slot.
        const auto& slot = package->pedals[std::size_t (e)];
        ASSERT_NE (slot.package, nullptr) << e;
        EXPECT_EQ (slot.engineIndex, e);
        EXPECT_EQ (slot.nativeOriginX, kDefaultPedalPlacement[std::size_t (e)]);
        EXPECT_TRUE (slot.receiverShadows.empty());
        EXPECT_TRUE (slot.projection["controls"].isArray());
        expectedBytes += slot.package->decodedArtworkBytes;
    }
    EXPECT_EQ (package->decodedBytes, expectedBytes);
    EXPECT_EQ (package->placement(), kDefaultPedalPlacement);
}

// The descriptor's own proofOnly stays false, so a true result can only come from the marked
// package.
TEST (EffectsDescriptorProof, AProofChassisOrPedalMakesThePackageAProof)
{
    // -1 stands for the chassis; 0 and 3 are pedal indices.
    for (const int proofPackage : { -1, 0, 3 })
    {
        // A fresh fixture for each round, since the mark goes into a package and not into the
        // descriptor, and the shared fixture's packages must stay unmarked.
        EffectsV1Fixture fixture;
        auto& writer = proofPackage < 0 ? fixture.writer.chassis() : fixture.writer.pedal (proofPackage);
        writer.set ("proofOnly", true);
        fixture.write();
        const auto package = fixture.load();
        EXPECT_TRUE (package->proofOnly) << proofPackage;
    }
}

TEST_F (EffectsShadows, RefusesEachBrokenShadowWithItsSentence)
{
    const auto& folder = fixture->written.descriptor.getParentDirectory();
    // The 60 by 80 size matches the bounds given below and the digest is computed from these
    // bytes, which leaves the lack of alpha as the reason for refusal.
    const auto opaque = kit::writePng (kit::drawPattern (60, 80, 3), { kit::PngColour::rgb8 });
    folder.getChildFile ("opaque.png").replaceWithData (opaque.getData(), opaque.getSize());
    const auto bounds = fixture->writer.shadowBounds (0, 128);
    // Replaces the whole first entry, so position, bounds, path and digest change together. The
    // corner is the one the writer uses for position 128, which keeps the bounds inside the
    // canvas.
    const auto opaqueEntry = juce::JSON::parse ("{ \"nativeX\": 128, \"bounds\": [" + juce::String (bounds.getX()) + ", "
                                                + juce::String (bounds.getY()) + ", 60, 80], \"path\": \"opaque.png\", \"sha256\": \""
                                                + kit::sha256Of (opaque) + "\" }");
    // Shadow digests must be lower case, unlike the descriptor's digest, which is accepted in
    // either case.
    const auto upperDigest = kit::valueAtPath (fixture->written.document, "pedals/0/shadowBySlot/0/sha256").toString().toUpperCase();
    // The position is checked by type as well as value: 128.0 and "128" are refused though both
    // equal 128. Bounds starting at 380 and 10 wide end at 390, past the 384 wide canvas. Shadows
    // may be left out for the whole skin, as the other suite does, but not for a single pedal.
    const std::vector<Case> cases {
        { "five shadows on every pedal", {}, "" },
        { "nativeX 129", setting ("pedals/0/shadowBySlot/0/nativeX", 129), "Invalid FX shadow position" },
        { "nativeX written as 128.0", setting ("pedals/0/shadowBySlot/0/nativeX", 128.0), "Invalid FX shadow position" },
        { "nativeX as text", setting ("pedals/0/shadowBySlot/0/nativeX", "128"), "Invalid FX shadow position" },
        { "a repeated position", setting ("pedals/0/shadowBySlot/1/nativeX", 128), "Invalid FX shadow position" },
        { "bounds of three entries", settingJson ("pedals/0/shadowBySlot/0/bounds", "[0, 0, 10]"), "Missing FX shadow bounds" },
        { "bounds past the canvas", settingJson ("pedals/0/shadowBySlot/0/bounds", "[380, 0, 10, 10]"), "FX shadow bounds escape canvas" },
        { "bounds 0 wide", settingJson ("pedals/0/shadowBySlot/0/bounds", "[0, 0, 0, 10]"), "FX shadow bounds escape canvas" },
        { "bounds 1e10 high", settingJson ("pedals/0/shadowBySlot/0/bounds", "[0, 0, 10, 1e10]"), "FX shadow bounds escape canvas" },
        { "a shadow outside the package", setting ("pedals/0/shadowBySlot/0/path", "../x.png"), "FX package path escapes its root" },
        { "a missing shadow file", setting ("pedals/0/shadowBySlot/0/path", "shadows/none.png"), "Missing or oversized FX shadow" },
        { "a shadow that is a folder", setting ("pedals/0/shadowBySlot/0/path", "shadows"), "Missing or oversized FX shadow" },
        { "an upper-case digest", setting ("pedals/0/shadowBySlot/0/sha256", upperDigest), "FX shadow hash mismatch" },
        { "bounds of another size", settingJson ("pedals/0/shadowBySlot/0/bounds", "[0, 0, 10, 10]"), "Invalid FX shadow alpha image" },
        { "an opaque RGB PNG", setting ("pedals/0/shadowBySlot/0", opaqueEntry), "Invalid FX shadow alpha image" },
        { "four pedals with shadows and one without", [] (Writer& w) { w.remove ("pedals/4/shadowBySlot"); },
          "Incomplete per-pedal receiver shadow coverage" },
    };
    expectCases (cases, &EffectsShadows::failureAfter);
}

TEST_F (EffectsShadows, HoldsEveryShadowAndCountsItsBytes)
{
    const auto package = fixture->load();
    auto expectedBytes = package->chassis->decodedArtworkBytes;
    for (int e = 0; e < 5; ++e)
    {
        const auto& slot = package->pedals[std::size_t (e)];
        expectedBytes += slot.package->decodedArtworkBytes;
        ASSERT_EQ (slot.receiverShadows.size(), 5u) << e;
        for (int s = 0; s < 5; ++s)
        {
            const auto& shadow = slot.receiverShadows[std::size_t (s)];
            // The five positions are 128, 388, 648, 908 and 1168, and the shadows must be held in
            // that order.
            const auto bounds = fixture->writer.shadowBounds (e, 128 + 260 * s);
            EXPECT_EQ (shadow.nativeX, 128 + 260 * s);
            EXPECT_EQ (juce::Rectangle<int> (shadow.x, shadow.y, shadow.w, shadow.h), bounds);
            EXPECT_EQ (shadow.alpha.getFormat(), juce::Image::ARGB);
            EXPECT_EQ (shadow.alpha.getBounds().getWidth(), bounds.getWidth());
            // Four bytes per ARGB pixel, so 60 by 80 would add 19200. Widening before the product
            // keeps it out of int arithmetic.
            expectedBytes += std::uint64_t (bounds.getWidth()) * std::uint64_t (bounds.getHeight()) * 4;
        }
    }
    EXPECT_EQ (package->decodedBytes, expectedBytes);
}
} // namespace tarvelo::skin::native
