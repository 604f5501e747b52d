/*
 * Each test writes an expansion skin to a temporary folder, reads it back and runs the artwork
 * verification on it, comparing the failure text with the sentence of the rule that was broken.
 * Verification holds the manifests, the built-in skins and the loaders for one run, so a test
 * changes them first and calls failure() afterwards. The loaders are either doubles, which record
 * calls and can be given broken packages, or the real readers. Further tests cover the order of
 * the checks, the number of decodes and loads, cancelling, and when the verified package is handed
 * back.
 */
#include "content/integrity/ContentTexts.h"
#include "content/ExpansionSkinFolders.h"
#include "content/ExpansionArtworkVerification.h"
#include "support/ArtworkContract.h"
#include "support/ExpansionSkinFixture.h"
#include "support/FailureText.h"
#include "support/OrderArchiveBuilder.h"
#include "support/ScopedTempFolder.h"
#include "support/SkinLayoutContract.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
using namespace tarvelo;
namespace text = skin::artworkText;
namespace native = skin::native;

constexpr int kFxWidth = test::kFxCanvasWidth, kFxHeight = test::kFxCanvasHeight;

juce::MemoryBlock pngOf (int width, int height)
{
    return test::blankPng (width, height);
}

// The loaders a verification runs on: the doubles, or the real readers over the kit's packages.
enum class Loaders
{
    doubles,
    real,
};

// The setup for one verification. Members are initialised in the order they are declared, and
// contract is built from root and temp, so those two have to stay above it.
struct Verification
{
    explicit Verification (Loaders kind = Loaders::doubles, test::Presentation presentation = test::Presentation::translated)
        : kind (kind), contract (root, temp.file ("orders"), presentation)
    {
    }

    Loaders kind;
    test::ScopedTempFolder temp;
    juce::File root = temp.file ("skins");
    juce::File folder = temp.file ("expansion");
    test::ArtworkContract contract;
    // These references reach into contract, so a change made through them is in the expansion when
    // it is next written. They also tie the object to its own contract, which is why it should not
    // be copied.
    juce::var& main = contract.main;
    juce::var& keyboard = contract.keyboard;
    juce::var& view = contract.view;
    juce::var& effects = contract.effects;
    juce::var& chassisManifest = contract.chassis;
    test::ArtworkLoaderDoubles& loaders = contract.loaders;
    bool allowProof = false;
    bool checkOrders = true;
    state::CancelCheck cancel;

    [[nodiscard]] const native::NativeSkinLoaders& used() const
    {
        // With the real readers the doubles are bypassed, so changes made to loaders have no
        // effect in that mode.
        return kind == Loaders::real ? native::NativeSkinLoaders::installed() : loaders;
    }

    skin::ExpansionSkin writeExpansion()
    {
        // The folder is emptied first, so that no file of an earlier write is left beside the new
        // ones.
        folder.deleteRecursively();
        contract.expansion ("expansion.test", "Test Skin", kind == Loaders::real).write (folder);
        return skin::readExpansionSkin (folder);
    }

    // Writes the expansion anew, verifies it and returns the failure text, empty on success.
    // Changes made to the files in the folder before the call are lost; tests that need them call
    // the verification directly.
    std::string failure (std::shared_ptr<const native::Package>* kept = nullptr)
    {
        const auto skin = writeExpansion();
        return test::failureOf ([&] { skin::verifyExpansionArtwork (skin, root, allowProof, cancel, kept, checkOrders, used()); });
    }
};

// The var is const but the object behind it is shared, so the property changes for everyone who
// holds it. The var must hold an object, as the pointer is not checked.
void set (const juce::var& object, const char* key, const juce::var& value)
{
    object.getDynamicObject()->setProperty (key, value);
}

// One change to an otherwise passing setup and the text it should lead to, empty when it should
// still pass.
struct Case
{
    const char* name;
    std::function<void (Verification&)> change;
    std::string expected;
    bool onDoubles = false; // the row sets the doubles' packages, so it runs on them only
    test::Presentation presentation = test::Presentation::translated;
};

// Runs a test once on the doubles and once on the real readers, so both have to give the same
// failure text.
class OverLoaders : public ::testing::TestWithParam<Loaders>
{
};

TEST_P (OverLoaders, OneRowPerRule)
{
    constexpr auto grounded = test::Presentation::grounded;
    // Makes the effects manifest take its pedal views from the built-in skin. The rows below
    // combine it with one further change each.
    const auto shareViews = [] (Verification& v) {
        set (v.effects, "pedalAssetSource", test::parsedJson (R"({ "location": "builtin", "skin": "silver-console" })"));
    };
    // Most rows break a single rule, so the expected sentence can only come from that rule. The
    // proof rows come in pairs: the same package fails by default and passes with allowProof. For
    // shared views a missing proofOnly flag is refused with the same sentence as a proof, so
    // absence does not count as false.
    const std::vector<Case> cases {
        { "passes", [] (Verification&) {}, "" },
        { "control bounds", [] (Verification& v) { v.main["controls"][0]["bounds"].getArray()->set (1, 201); }, skin::layoutText::kControlIdentityDiffers },
        { "built-in root under a digest name without its inventory", [] (Verification& v) {
              const auto moved = v.temp.file (juce::String::repeatedString ("0", 64)).getChildFile ("skins");
              moved.getParentDirectory().createDirectory();
              ASSERT_TRUE (v.root.moveFileTo (moved));
              // The verification gets its skin root from this member, so it has to follow the
              // folder that was just moved.
              v.root = moved;
          }, text::kLayoutReferenceFailed },
        { "built-in projection reference unsafe", [] (Verification& v) {
              // The built-in skin is written again with a reference that climbs out of its own
              // folder.
              v.contract.writeBuiltIn ([] (auto& skin) { skin.set ("projectionFile", "../projection.json"); });
          }, text::kInvalidProjectionReference },
        { "keyboard path unsafe", [] (Verification& v) { set (v.main["keyboard"], "path", "../keyboard.json"); }, text::kKeyboardPackageRequired },
        { "keyboard geometry", [] (Verification& v) { set (v.keyboard, "lastNote", 97); }, text::kKeyboardGeometryDiffers },
        { "keyboard frames", [] (Verification& v) { v.keyboard["frames"].getArray()->remove (1); }, text::kKeyboardCoverageDiffers },
        { "keyboard mask", [] (Verification& v) { set (v.keyboard["frames"][1], "mask", 4); }, text::kKeyboardIdentityDiffers },
        { "projection", [] (Verification& v) { set (v.view["framing"], "zoom", 2); }, text::kProjectionDiffers },
        { "fx storage", [] (Verification& v) { set (v.effects["orderBaselines"]["archive"], "storage", "builtin"); }, skin::layoutText::kFxOwnOrderBackgrounds },
        { "main proof", [] (Verification& v) { v.loaders.main.proofOnly = true; }, text::kMainProof, true },
        { "main proof allowed", [] (Verification& v) { v.loaders.main.proofOnly = true; v.allowProof = true; }, "", true },
        { "fx proof", [] (Verification& v) { v.loaders.effects.proofOnly = true; }, text::kFxProof, true },
        { "fx proof allowed", [] (Verification& v) { v.loaders.effects.proofOnly = true; v.allowProof = true; }, "", true },
        { "view proof", [] (Verification& v) { v.loaders.viewsProof = true; }, text::kFxViewProof, true },
        { "view proof allowed", [] (Verification& v) { v.loaders.viewsProof = true; v.allowProof = true; }, "", true },
        // Built-in views are shared only by a grounded package.
        { "shared views", shareViews, "", false, grounded },
        { "shared views, chassis proof", [&] (Verification& v) { shareViews (v); set (v.chassisManifest, "proofOnly", true); }, text::kFxProof, false, grounded },
        { "shared views, chassis proof allowed", [&] (Verification& v) { shareViews (v); set (v.chassisManifest, "proofOnly", true); v.allowProof = true; }, "", false, grounded },
        { "shared views, effects flag missing", [&] (Verification& v) { shareViews (v); v.effects.getDynamicObject()->removeProperty ("proofOnly"); }, text::kFxProof, false, grounded },
        { "shared views, chassis path", [&] (Verification& v) { shareViews (v); set (v.effects["chassis"], "manifest", "/chassis.json"); }, text::kInvalidChassisPath, false, grounded },
        { "png digest", [] (Verification& v) { v.loaders.effects.orderBaselines[2].pngSha256 = juce::String::repeatedString ("0", 64); }, text::kOrderImageInvalid, true },
        { "png missing", [] (Verification& v) { v.loaders.effects.orderBaselines[4].png.deleteFile(); }, text::kOrderImageInvalid, true },
        { "png not decodable", [] (Verification& v) {
              auto& baseline = v.loaders.effects.orderBaselines[1];
              auto data = pngOf (kFxWidth, kFxHeight);
              data.setSize (40); // signature and IHDR intact, image data gone
              baseline.png.replaceWithData (data.getData(), data.getSize());
              // The digest is taken from the shortened data, so the digest check passes and the
              // failure has to come from decoding. The signature and IHDR take 8 + 25 = 33 bytes,
              // which leaves 7 bytes of the next chunk.
              baseline.pngSha256 = state::sha256HexOfMemoryBlock (data);
          }, text::kOrderCanvasDiffers, true },
        { "cancel at start", [] (Verification& v) { v.cancel = [] { return true; }; }, skin::skinText::kOperationCancelled },
    };
    for (const auto& c : cases)
    {
        // These rows change the doubles' packages, which the real readers never look at.
        if (c.onDoubles && GetParam() == Loaders::real)
            continue;
        // Each row starts from a new setup, because the changes stay in the manifests and on disk.
        Verification v (GetParam(), c.presentation);
        c.change (v);
        EXPECT_EQ (v.failure(), c.expected) << c.name;
    }
}

// The image is intact and its digest matches, but it is one pixel too wide. The size must be
// refused from the header alone, so the decode count stays at 0.
TEST (ExpansionArtworkVerification, PngHeaderOneOffFailsBeforeAnyDecode)
{
    Verification v;
    auto& baseline = v.loaders.effects.orderBaselines[0];
    const auto data = pngOf (kFxWidth + 1, kFxHeight);
    baseline.png.replaceWithData (data.getData(), data.getSize());
    baseline.pngSha256 = state::sha256HexOfMemoryBlock (data);
    EXPECT_EQ (v.failure(), text::kPngHeaderDiffers);
    EXPECT_EQ (v.loaders.pngDecodes, 0);
}

// The default placement, which starts at 908, is loaded first. The rotations then follow in order,
// starting at 128, 388, 648 and 1168; the one starting at 908 is left out because it is the
// default again. That makes five placements and five decoded backgrounds.
TEST (ExpansionArtworkVerification, RotationsSkipTheDefaultOrderAndEveryBackgroundIsDecoded)
{
    Verification v;
    EXPECT_EQ (v.failure(), "");
    const std::vector<native::PedalPlacement> expected { { 908, 1168, 128, 388, 648 }, { 128, 388, 648, 908, 1168 }, { 388, 648, 908, 1168, 128 },
                                                      { 648, 908, 1168, 128, 388 }, { 1168, 128, 388, 648, 908 } };
    EXPECT_EQ (v.loaders.orders, expected);
    EXPECT_EQ (v.loaders.pngDecodes, 5);
    // The digest has to match the manifest text exactly as juce::JSON::toString lays it out,
    // spaces and line breaks included.
    EXPECT_EQ (v.loaders.mainDigest, state::sha256HexOfText (juce::JSON::toString (v.main)));
}

// The archive is well formed but one column narrower than the effects canvas, so only the
// comparison of the two sizes can refuse it.
TEST (ExpansionArtworkVerification, OrderArchiveCanvasMustMatchTheEffectsCanvas)
{
    Verification v;
    test::OrderArchiveBuilder builder (kFxWidth - 1, kFxHeight, 256);
    builder.addImage (test::RgbaImage::pattern (kFxWidth - 1, kFxHeight, 1));
    v.loaders.effects.orderArchive = std::make_shared<native::LosslessOrderArchive> (builder.write (v.temp.file ("orders.qrvtile")));
    EXPECT_EQ (v.failure(), text::kOrderCanvasDiffers);
}

TEST (ExpansionArtworkVerification, WithoutOrdersNothingIsDecodedAndTheAuditRunsOnce)
{
    Verification v;
    v.checkOrders = false;
    // The skin is read once and used for both calls. Going through failure() would write the
    // folder again and undo the change made while views load.
    const auto skin = v.writeExpansion();
    // A resource changed after the first audit only fails the second one.
    v.loaders.duringViews = [&] { v.folder.getChildFile ("silver-console/projection.json").appendText (" "); };
    EXPECT_EQ (test::failureOf ([&] { skin::verifyExpansionArtwork (skin, v.root, false, {}, nullptr, false, v.loaders); }), "");
    EXPECT_EQ (v.loaders.pngDecodes, 0);
    // No view was loaded, so the hook set above has not run and the folder is still unchanged for
    // the second call.
    EXPECT_EQ (v.loaders.viewLoads, 0);

    // With the order checks on, loading views runs the hook, which appends one space to a
    // resource. The first audit has passed by then, so only the later one can notice the new size.
    EXPECT_EQ (test::failureOf ([&] { skin::verifyExpansionArtwork (skin, v.root, false, {}, nullptr, true, v.loaders); }),
               skin::skinText::kResourceSizeOrPathChanged)
        << "the second audit catches the resource changed during the order checks";
}

// The limit is inclusive: 256 MiB, or 268435456 bytes, is kept, and one byte more is not. Going
// over it is no failure; the verification passes and hands back null.
TEST (ExpansionArtworkVerification, PackageIsKeptUpTo256MiBOfDecodedArtwork)
{
    for (const auto& [bytes, kept] : std::vector<std::pair<std::uint64_t, bool>> { { 256u << 20, true }, { (256u << 20) + 1, false } })
    {
        Verification v;
        v.loaders.main.decodedArtworkBytes = bytes;
        auto pointer = std::make_shared<const native::Package>();
        // It starts out non-null, so a null afterwards shows that the verification cleared it.
        std::shared_ptr<const native::Package> out = pointer;
        EXPECT_EQ (v.failure (&out), "");
        EXPECT_EQ (out != nullptr, kept) << bytes;
    }
    Verification failing;
    failing.loaders.effects.proofOnly = true;
    auto untouched = std::make_shared<const native::Package>();
    std::shared_ptr<const native::Package> out = untouched;
    EXPECT_NE (failing.failure (&out), "");
    // A failed verification leaves the caller's pointer as it was, which is why the same object is
    // expected and not null.
    EXPECT_EQ (out, untouched);
}

// A first run that never cancels counts the polls. Each later run then answers true at one of
// them, so every poll is shown to end the verification with the cancelled text.
TEST (ExpansionArtworkVerification, CancelAtEachPoint)
{
    Verification clean;
    int polls = 0;
    clean.cancel = [&] { ++polls; return false; };
    ASSERT_EQ (clean.failure(), "");
    // The points named come to 1 + 1 + 5 + 1 = 8, and the audits add at least one more.
    ASSERT_GE (polls, 9) << "start, after the main load, five backgrounds, before the second audit, and the audits' own";
    for (int cancelAt = 1; cancelAt <= polls; ++cancelAt)
    {
        Verification v;
        int calls = 0;
        // The count is raised before it is compared, so the first poll is number 1, as in the
        // loop.
        v.cancel = [&] { return ++calls == cancelAt; };
        EXPECT_EQ (v.failure(), skin::skinText::kOperationCancelled) << cancelAt;
    }
}

// The expansion itself is complete here; only the root of the built-in skins is an empty path, so
// the documents to compare with can't be found.
TEST_P (OverLoaders, EmptySkinRootMissesTheBuiltInDocuments)
{
    Verification v (GetParam());
    const auto skin = v.writeExpansion();
    EXPECT_EQ (test::failureOf ([&] { skin::verifyExpansionArtwork (skin, juce::File(), false, {}, nullptr, true, v.used()); }),
               skin::skinText::kMetadataMissing);
}

// The hook is a plain function pointer and can't capture anything, so its counter lives outside
// the test. It is atomic so that loads on several threads are counted correctly.
std::atomic<int> packageLoads { 0 };

void countLoads (native::Package::HookEvent event, std::thread::id)
{
    // Other hook events are ignored, so the totals are loads only.
    if (event == native::Package::HookEvent::load)
        ++packageLoads;
}

// The real readers, counting the package loads inside each effects load.
struct CountingLoaders final : native::NativeSkinLoaders
{
    const NativeSkinLoaders& real = installed();
    // The overrides are const, so the counters they raise have to be mutable.
    mutable int effectsLoads = 0, viewChanges = 0;

    std::shared_ptr<const native::Package> loadPackage (const juce::File& file, const juce::String& sha, const state::CancelCheck& cancel) const override
    {
        return real.loadPackage (file, sha, cancel);
    }
    std::shared_ptr<const native::EffectsSkinPackage> loadEffectsPackage (const juce::File& file, const juce::String& sha,
                                                                          const native::PedalPlacement& order, const state::CancelCheck& cancel) const override
    {
        // The difference before and after the real call credits it with its own loads only,
        // leaving out those counted earlier. This holds as long as nothing else loads packages
        // meanwhile.
        const auto before = packageLoads.load();
        auto package = real.loadEffectsPackage (file, sha, order, cancel);
        effectsLoads += packageLoads.load() - before;
        return package;
    }
    std::shared_ptr<const native::EffectsSkinPackage> loadDestinationViews (const std::shared_ptr<const native::EffectsSkinPackage>& package,
                                                                            const native::PedalPlacement& order, const state::CancelCheck& cancel) const override
    {
        const auto before = packageLoads.load();
        auto next = real.loadDestinationViews (package, order, cancel);
        viewChanges += packageLoads.load() - before;
        return next;
    }
};

TEST (ExpansionArtworkVerification, FullCheckOfAKitExpansionLoadsEachViewOnce)
{
    Verification v (Loaders::real);
    const auto skin = v.writeExpansion();
    CountingLoaders counting;
    // The counter is cleared before the hook goes in, so loads from the setup above are not
    // counted.
    packageLoads = 0;
    native::Package::hook.store (&countLoads);
    const auto failure = test::failureOf ([&] { skin::verifyExpansionArtwork (skin, v.root, false, {}, nullptr, true, counting); });
    // The hook is global, so it is taken out before the checks; otherwise later tests would go on
    // counting.
    native::Package::hook.store (nullptr);
    EXPECT_EQ (failure, "");
    EXPECT_EQ (counting.effectsLoads, 1 + 5) << "the chassis and the default placement's five views";
    // In the placements listed further up, the first pedal stands at 908, 128, 388, 648 and 1168,
    // so no rotation can reuse a view of another. Five pedals at five places make 25 views: 5 with
    // the default and 20 here.
    EXPECT_EQ (counting.viewChanges, 4 * 5) << "each rotation moves every pedal, so each loads five views no other loaded";
}

// The names replace the index that gtest would otherwise put after each test, so a failure shows
// which loaders it ran on.
INSTANTIATE_TEST_SUITE_P (ExpansionArtworkVerification, OverLoaders, ::testing::Values (Loaders::doubles, Loaders::real),
                          [] (const auto& info) { return info.param == Loaders::real ? std::string ("RealLoaders") : std::string ("Doubles"); });
} // namespace
