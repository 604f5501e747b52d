/*
 * Checks the generated skin from its bytes on disk up to the pixels its packages hold. The first
 * tests compare a second generator run and each recorded digest with the files; later ones load
 * the main and effects packages and send the skin through the editor's lookup, manifest check and
 * reload job. The last ones compare frames, backgrounds and archived images pixel by pixel. The
 * tests only read the shared skin and baseline folders, writing to temporary ones, so they can run
 * in any order.
 */
#include "content/ExpansionSkinFolders.h"
#include "content/integrity/Sha256Digests.h"
#include "editor/skins/BuiltInSkins.h"
#include "editor/skins/SkinManifestChecks.h"
#include "editor/skins/SkinReloadJob.h"
#include "skin/art/StrictJsonReader.h"
#include "skin/effects/EffectsSkinLoad.h"
#include "skin/package/Package.h"
#include "skin/session/ControlParameters.h"
#include "support/ScopedTempFolder.h"
#include "support/ToolRun.h"
#include "support/VerifiedPlacements.h"

#include <gtest/gtest.h>

#include <iostream>

// The built-in skin the build generated into the skin root beside the test binaries.
namespace tarvelo::skin
{
namespace
{
constexpr const char* kId = "silver-console";

juce::File skinFolder() { return skinRoot().getChildFile (kId); }
juce::File mainManifest() { return skinFolder().getChildFile ("skin.json"); }
juce::File effectsDescriptor() { return skinFolder().getChildFile ("effects/effects.json"); }
// The baselines live outside the skin folder, at a path the build passes in as a macro.
juce::File baselineFolder() { return juce::File (QUORVANE_BUILTIN_SKIN_BASELINES); }

// A file that fails to parse gives a void value, whose members read as void too, so the callers'
// comparisons fail instead of crashing.
juce::var jsonOf (const juce::File& file) { return juce::JSON::parse (file); }

// Every file under the folder by its relative path.
std::map<juce::String, juce::File> filesUnder (const juce::File& folder)
{
    std::map<juce::String, juce::File> files;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
        files.emplace (file.getRelativePathFrom (folder), file);
    return files;
}

// Equal counts plus every left path found on the right prove that both trees hold the same paths.
// A failed ASSERT leaves only this function, and the calling test carries on.
void expectSameTree (const juce::File& left, const juce::File& right)
{
    const auto a = filesUnder (left), b = filesUnder (right);
    ASSERT_EQ (a.size(), b.size());
    for (const auto& [path, file] : a)
    {
        const auto other = b.find (path);
        ASSERT_NE (other, b.end()) << path;
        juce::MemoryBlock x, y;
        file.loadFileAsData (x);
        other->second.loadFileAsData (y);
        EXPECT_TRUE (x == y) << path;
    }
}

// Each {"path" or "manifest", "sha256"} object under the value, checked against the file it names
// in the folder (order baselines: in the build's baseline folder); the count checked.
int checkDigests (const juce::var& value, const juce::File& folder)
{
    int checked = 0;
    if (auto* array = value.getArray())
        for (const auto& item : *array)
            checked += checkDigests (item, folder);
    if (auto* object = value.getDynamicObject())
    {
        // "path" wins when an object has both names. An object without a digest adds nothing
        // itself, but its properties are still searched below.
        const auto path = object->hasProperty ("path") ? value["path"] : value["manifest"];
        if (path.isString() && value["sha256"].isString())
        {
            // Paths are relative to the folder of the JSON file that holds them. The baseline
            // folder is tried only when no such file exists there.
            auto file = folder.getChildFile (path.toString());
            if (! file.existsAsFile())
                file = baselineFolder().getChildFile (path.toString());
            EXPECT_EQ (state::sha256HexOfFile (file), value["sha256"].toString()) << file.getFullPathName();
            ++checked;
        }
        // Digests can sit at any depth: an object holding one digest entry and an array of two
        // more gives 3. Plain values end the recursion with 0.
        for (const auto& property : object->getProperties())
            checked += checkDigests (property.value, folder);
    }
    return checked;
}

SkinReloadResult resolveBuiltIn (SkinPageKind page)
{
    // The library is a temporary folder, so skins installed on the machine play no part. It must
    // outlive the call that resolves the request.
    test::ScopedTempFolder library;
    SkinReloadRequest request;
    request.generation = 1;
    // The shared counter holds the same number as the request's generation, so the request counts
    // as current.
    request.sharedGeneration = std::make_shared<std::atomic<juce::int64>> (1);
    request.skinRoot = skinRoot();
    request.libraryBase = library.root;
    request.requestedId = kId;
    request.pageKind = page;
    // A missing result becomes a default one, so callers can compare its fields without touching
    // an empty optional.
    return resolveSkinArtwork (request).value_or (SkinReloadResult {});
}
} // namespace

TEST (SilverConsoleSkin, AnotherRunOfTheGeneratorWritesTheSameBytes)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "one generation takes minutes under the sanitizers; the Release build checks it";
#endif
    test::ScopedTempFolder folder;
    const auto run = test::runCommand ({ QUORVANE_SKIN_GENERATOR, folder.file ("skins").getFullPathName(),
                                         folder.file ("baselines").getFullPathName() });
    // Stopping here reports a failed run with its own output, not as a long list of missing files.
    ASSERT_EQ (run.exitCode, 0u) << run.output;
    expectSameTree (folder.file ("skins").getChildFile (kId), skinFolder());
    expectSameTree (folder.file ("baselines"), baselineFolder());
}

TEST (SilverConsoleSkin, EveryDigestWrittenIsTheDigestOfTheFileWritten)
{
    // The total is checked as well because a walk that found no digests would otherwise pass. The
    // floor is 120 + 25 + 64 = 209, so at least 210 must be found.
    int checked = 0;
    for (const auto& file : skinFolder().findChildFiles (juce::File::findFiles, true, "*.json"))
        checked += checkDigests (jsonOf (file), file.getParentDirectory());
    // The main manifest's art, keyboard and optics; the descriptor's chassis, 25 views, composite
    // source, archive and 120 baselines; each keyboard's 32 frames.
    EXPECT_GT (checked, 120 + 25 + 2 * 32);
}

TEST (SilverConsoleSkin, TheMainSkinLoadsAsAProductionPackageWithEveryControl)
{
    const auto manifest = mainManifest();
    const auto package = native::Package::load (manifest, state::sha256HexOfFile (manifest), {});
    EXPECT_EQ (package->id, kId);
    EXPECT_FALSE (package->proofOnly);
    EXPECT_EQ (package->canvasWidth, 1536);
    EXPECT_EQ (package->canvasHeight, 872);
    EXPECT_TRUE (package->missingControlIds.isEmpty()) << package->missingControlIds.joinIntoString (" ");
    EXPECT_GT (package->controls.size(), 30u);
    for (const auto& control : package->controls)
        EXPECT_EQ (control.frames.size(), 129u) << control.id;
    EXPECT_EQ (package->glassPlanes.size(), 1u);
    ASSERT_TRUE (package->keyboard != nullptr);
    EXPECT_EQ (package->keyboard->frames.size(), 32u);
    std::cout << "main decoded artwork bytes " << package->decodedArtworkBytes << "\n";
}

TEST (SilverConsoleSkin, TheChassisSharesTheMainSkinsKeyboardArt)
{
    expectSameTree (skinFolder().getChildFile ("effects/chassis/keyboard"), skinFolder().getChildFile ("keyboard"));
    // This package stays in scope while the effects skin loads, so its keyboard art is still held
    // then. The last check compares pointers, so an equal copy would not do.
    const auto main = native::Package::load (mainManifest(), state::sha256HexOfFile (mainManifest()), {});
    const auto effects = native::loadEffectsSkinPackage (effectsDescriptor(), state::sha256HexOfFile (effectsDescriptor()),
                                                         native::kDefaultPedalPlacement, {}, false);
    ASSERT_NE (main->keyboard, nullptr);
    EXPECT_EQ (effects->chassis->keyboard, main->keyboard); // one decoded art through the keyboard cache
}

TEST (SilverConsoleSkin, TheEditorsLookupFindsBothManifests)
{
    EXPECT_EQ (builtInMainManifest (skinRoot(), 0, false), mainManifest());
    EXPECT_EQ (builtInEffectsManifest (skinRoot(), 0, false), effectsDescriptor());
    EXPECT_LE (mainManifest().getSize(), kMaxBuiltInManifestBytes);
    const auto main = jsonOf (mainManifest());
    EXPECT_EQ (main["schema"].toString(), kMainManifestSchema);
    // A missing "proofOnly" also reads as false here.
    EXPECT_FALSE (bool (main["proofOnly"]));
    EXPECT_EQ (main["projectionFile"].toString(), "projection.json");
}

TEST (SilverConsoleSkin, TheReloadJobsProjectionRulesAcceptTheProjection)
{
    const auto checked = checkSkinManifest (mainManifest(), SkinPageKind::main, kId, true, false);
    EXPECT_EQ (checked.sha256, state::sha256HexOfFile (mainManifest()));
    ASSERT_NE (checked.projection["controls"].getArray(), nullptr);
    // The count comes from the projection file itself, so it follows the skin when controls are
    // added or removed.
    EXPECT_EQ (checked.projection["controls"].size(), jsonOf (skinFolder().getChildFile ("projection.json"))["controls"].size());
}

TEST (SilverConsoleSkin, TheEffectsSkinLoadsAtTheDefaultPlacementAndEveryRotation)
{
    const auto sha = state::sha256HexOfFile (effectsDescriptor());
    // Descriptor and digest stay the same through the loop; only the placement changes, and the
    // package must report the one it was given.
    for (const auto& placement : test::defaultAndVerifiedRotations())
    {
        const auto package = native::loadEffectsSkinPackage (effectsDescriptor(), sha, placement, {}, false);
        EXPECT_EQ (package->id, kId);
        EXPECT_FALSE (package->proofOnly);
        EXPECT_EQ (package->placement(), placement);
        EXPECT_NE (package->orderArchive, nullptr);
        EXPECT_TRUE (package->correctRailControls);
        // 120 is 5 x 4 x 3 x 2 x 1, the number of orders of the five entries in a placement.
        EXPECT_EQ (package->orderBaselines.size(), 120u);
        std::cout << "effects decoded bytes at " << placement[0] << " " << placement[1] << " " << placement[2] << " " << placement[3]
                  << " " << placement[4] << ": " << package->decodedBytes << "\n";
    }
}

// Whether the image shows the frame at the control's rectangle, pixel for pixel.
bool showsFrame (const juce::Image& image, const native::Package::Control& control, const juce::Image& frame)
{
    // The control's position is an offset into the image: for a control at (100, 40), frame pixel
    // (3, 2) is compared with image pixel (103, 42). Both alphas are set to 255, so only colour
    // counts.
    for (int y = 0; y < control.height; ++y)
        for (int x = 0; x < control.width; ++x)
            if (image.getPixelAt (control.x + x, control.y + y).withAlpha (juce::uint8 (255))
                != frame.getPixelAt (x, y).withAlpha (juce::uint8 (255)))
                return false;
    return true;
}

// Whether both packages hold the same frame images, pixel for pixel.
bool sameFrames (const native::Package& left, const native::Package& right)
{
    if (left.controls.size() != right.controls.size())
        return false;
    for (std::size_t c = 0; c < left.controls.size(); ++c)
        for (std::size_t f = 0; f < left.controls[c].frames.size(); ++f)
        {
            const auto& a = left.controls[c].frames[f].image;
            // The left package sets the frame count, and at() throws if the right control has
            // fewer. Unlike showsFrame, this comparison includes alpha.
            const auto& b = right.controls[c].frames.at (f).image;
            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                    if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                        return false;
        }
    return true;
}

TEST (SilverConsoleSkin, InsideEveryRotaryTheBackgroundIsFrame32AndTheCorrectionChangesNoFrame)
{
    // Frames count from 0, so with 129 of them index 32 lies a quarter of the way from first to
    // last.
    constexpr std::size_t kBaselineFrame = 32;
    const auto sha = state::sha256HexOfFile (effectsDescriptor());
    for (const auto& placement : test::defaultAndVerifiedRotations())
    {
        const auto package = native::loadEffectsSkinPackage (effectsDescriptor(), sha, placement, {}, false);
        ASSERT_TRUE (package->orderBackground.isValid());
        // The pairs borrow raw pointers from the package, so they are valid only within this pass
        // of the loop. The second may be null.
        std::vector<std::pair<const native::Package*, const native::Package*>> shown { { package->chassis.get(), package->correctedChassis.get() } };
        for (const auto& pedal : package->pedals)
            shown.emplace_back (pedal.package.get(), pedal.correctedPackage.get());
        for (const auto& [view, corrected] : shown)
        {
            ASSERT_NE (view, nullptr);
            for (const auto& control : view->controls)
                EXPECT_TRUE (showsFrame (package->orderBackground, control, control.frames.at (kBaselineFrame).image)) << control.id;
            // With no corrected package, or the same one in both places, there is nothing separate
            // to compare.
            if (corrected != nullptr && corrected != view)
                EXPECT_TRUE (sameFrames (*view, *corrected)) << view->id;
        }
    }
}

TEST (SilverConsoleSkin, TheReloadJobReportsSilverConsoleAvailable)
{
    for (const auto page : { SkinPageKind::main, SkinPageKind::effects })
    {
        const auto result = resolveBuiltIn (page);
        EXPECT_TRUE (result.silverAvailable);
        EXPECT_EQ (result.resolvedId, kId);
        EXPECT_EQ (result.errorText, "");
        // Each page kind must resolve to its own manifest, so the two passes expect different
        // files.
        EXPECT_EQ (result.manifest, page == SkinPageKind::main ? mainManifest() : effectsDescriptor());
    }
}

TEST (SilverConsoleSkin, EachOrdersBackgroundDecodesFromTheArchiveAsTheBaselineItWasMadeFrom)
{
    const auto package = native::loadEffectsSkinPackage (effectsDescriptor(), state::sha256HexOfFile (effectsDescriptor()),
                                                         native::kDefaultPedalPlacement, {}, false);
    ASSERT_NE (package->orderArchive, nullptr);
    // Stays invalid until the first pass fills it, so it holds the picture for the front entry of
    // orderBaselines.
    juce::Image first;
    for (const auto& baseline : package->orderBaselines)
    {
        const auto decoded = package->orderArchive->decodeImage (baseline.archiveImage, {});
        // Only the file name is taken from the package; the picture is read from the build's own
        // "orders" folder, so the archive is checked against its source.
        const auto png = juce::ImageFileFormat::loadFrom (baselineFolder().getChildFile ("orders").getChildFile (baseline.png.getFileName()));
        ASSERT_TRUE (png.isValid()) << baseline.png.getFileName();
        ASSERT_EQ (decoded.getBounds(), png.getBounds());
        bool same = true;
        // Rows 0, 3, 6 and so on are compared across their full width, a third of the pixels for
        // each order. The bounds were asserted equal first, so every position exists in both
        // images.
        for (int y = 0; y < png.getHeight() && same; y += 3)
            for (int x = 0; x < png.getWidth() && same; ++x)
                same = decoded.getPixelAt (x, y).withAlpha (juce::uint8 (255)) == png.getPixelAt (x, y).withAlpha (juce::uint8 (255));
        EXPECT_TRUE (same) << baseline.png.getFileName();
        if (! first.isValid())
            first = decoded;
        else if (baseline.engineOrder[0] != package->orderBaselines.front().engineOrder[0])
        {
            // Another pedal at the first position: the modules differ there.
            bool differs = false;
            // One differing pixel within this 240 x 300 area is enough. Orders that begin with the
            // same pedal as the front entry are skipped, since this area may look the same in
            // them.
            for (int y = 150; y < 450 && ! differs; ++y)
                for (int x = 128; x < 368 && ! differs; ++x)
                    differs = decoded.getPixelAt (x, y) != first.getPixelAt (x, y);
            EXPECT_TRUE (differs);
        }
    }
}
} // namespace tarvelo::skin
