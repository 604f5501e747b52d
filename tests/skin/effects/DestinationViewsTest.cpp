/*
 * Loads a skin package at chosen pedal placements and checks the snapshot that comes back: views,
 * shadows, background, corrected images, byte count, refusals and cancellation points. One fixture
 * per suite writes the files, and each test takes a package from catalogue(), changes that package
 * where needed and loads it. A snapshot can be passed to load again, which is how the tests
 * observe reuse when pedals move. Failures are compared by their sentence, and an empty sentence
 * means the load succeeded. The production test builds its own fixture because its frame count
 * differs.
 */
#include "skin/effects/DestinationViews.h"
#include "support/DestinationViewsFixture.h"
#include "support/PackageHookRecord.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/KitDocument.h"
#include "tools/skinkit/KitPng.h"
#include "tools/skinkit/PedalProjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tarvelo::skin::native
{
namespace
{
using test::DestinationViewsFixture;
using Backgrounds = DestinationViewsFixture::Backgrounds;
using Writer = kit::DestinationViewWriter;

// Placements are indexed by engine and hold native x positions: entry 0 puts engine 0 at 1168,
// slot 4, and entry 2 puts engine 2 at 128, slot 0.
constexpr PedalPlacement kTwoMoved { 1168, 908, 128, 388, 648 }; // delay and reverb change places
// Orders run the other way from placements: the index is the slot and the value the engine, so
// reverb, engine 1, is the last entry because it stands at slot 4.
constexpr kit::EngineOrder kDefaultOrder { 2, 3, 4, 0, 1 };
// Offsets per channel in the order red, green, blue. The correction test expects exactly these
// differences, so a changed value here must be changed there too.
constexpr kit::Tint kDelayTint { 40, 0, 0 }, kSaturationTint { 0, -20, 10 }, kRailTint { 5, 5, 5 };

// Both factors are widened before the product, so a large canvas is not multiplied as int.
std::uint64_t argbBytes (int w, int h) { return std::uint64_t (w) * std::uint64_t (h) * 4; }

// Each new RGB image of a rotary: its rows padded to 4 bytes, as the kit counts them.
std::uint64_t correctedBytes (const std::vector<juce::Rectangle<int>>& rotaries, int frames)
{
    std::uint64_t bytes = 0;
    // Every frame of a rotary counts, including the one that ends up equal to the background.
    for (const auto& r : rotaries)
        bytes += std::uint64_t (frames) * std::uint64_t (r.getHeight()) * std::uint64_t (kit::rgbRowStride (r.getWidth()));
    return bytes;
}

// Inverse of x = 128 + 260 * slot: 1168 gives 1040 / 260 = 4. The division drops any remainder, so
// 130 would also give 0; callers pass only positions that stand on a slot.
int slotOf (int nativeX) { return (nativeX - 128) / 260; }

// The projection controls of a view whose ref begins with "KN-".
std::vector<juce::var> projectedKnobs (const juce::var& projection)
{
    // A var that holds an object shares it when copied. Setting a property on a returned knob
    // therefore changes the projection it came from, which the edits below depend on.
    std::vector<juce::var> knobs;
    for (const auto& control : *projection["controls"].getArray())
        if (control["ref"].toString().startsWith ("KN-"))
            knobs.push_back (control);
    return knobs;
}

// Builds a check that answers false n - 1 times and true from call n on. The count stays readable
// through polls, which the check holds by reference and which must outlive it. Each new check
// resets the count to 0.
state::CancelCheck cancelAt (int n, int& polls)
{
    polls = 0;
    return [n, &polls] { return ++polls >= n; };
}

// Every view, the backgrounds of all orders as PNG files and in an archive, and their descriptor,
// written once per suite; delay, saturation and the rail are lit differently in the backgrounds
// than at frame 32.
class DestinationViews : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The tints are set before write(), by engine index for the pedals (0 delay, 2 saturation)
        // and by kRail for the rail. Reverb and modulation get none, so they serve as the
        // uncorrected comparison in later tests.
        fixture = new DestinationViewsFixture();
        fixture->writer.addAllBaselines();
        fixture->writer.useOrderArchive();
        fixture->writer.tint (0, kDelayTint);
        fixture->writer.tint (2, kSaturationTint);
        fixture->writer.tint (Writer::kRail, kRailTint);
        fixture->write();
    }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }

    // Writes one view again under a variant suffix with its manifest edited, and returns the
    // catalogue entry for it. Only the package that the caller puts the entry into refers to the
    // altered view, so the other tests keep the plain one.
    static EffectsSkinPackage::DestinationView rewritten (int engine, int slot, const juce::String& variant,
                                                          const std::function<void (kit::SkinManifestWriter&)>& edit)
    {
        return DestinationViewsFixture::catalogueView (fixture->writer.writeView (engine, slot, variant, edit));
    }

    // Valid only between SetUpTestSuite and TearDownTestSuite; being inline, it needs no
    // definition outside the class.
    static inline DestinationViewsFixture* fixture = nullptr;
};
} // namespace

TEST_F (DestinationViews, TheDefaultPlacementSelectsItsBaseline)
{
    // Both ways of storing the backgrounds must give the same snapshot, so the whole check runs
    // once for each.
    for (const auto backgrounds : { Backgrounds::pngFiles, Backgrounds::archive })
    {
        const auto package = fixture->catalogue (backgrounds);
        const auto snapshot = DestinationViewsFixture::load (package);
        ASSERT_TRUE (snapshot->orderBackground.isValid());
        const auto expected = fixture->writer.background (kDefaultOrder);
        ASSERT_EQ (snapshot->orderBackground.getWidth(), expected.width);
        // Three points far apart would show a background of another order or a shifted one without
        // comparing the whole canvas.
        for (const auto& [x, y] : { std::pair { 0, 0 }, { 100, 60 }, { 383, 217 } })
        {
            const auto* p = expected.pixel (x, y);
            EXPECT_EQ (snapshot->orderBackground.getPixelAt (x, y), juce::Colour (p[0], p[1], p[2])) << x << ", " << y;
        }
        EXPECT_EQ (snapshot->placement(), kDefaultPedalPlacement);
        EXPECT_TRUE (snapshot->matchesPlacement (kDefaultPedalPlacement));
        // The snapshot keeps its pedals in engine order, not slot order. Engine 1 at 1168 must
        // hold the package named silver-console-view-1-4.
        for (std::size_t e = 0; e < 5; ++e)
        {
            const auto& slot = snapshot->pedals[e];
            EXPECT_EQ (slot.engineIndex, int (e));
            EXPECT_EQ (slot.package->id, "silver-console-view-" + juce::String (e) + "-" + juce::String (slotOf (kDefaultPedalPlacement[e])));
            // Asserted, not just expected, since the next line reads element 0.
            ASSERT_EQ (slot.receiverShadows.size(), 1u);
            EXPECT_EQ (slot.receiverShadows[0].nativeX, kDefaultPedalPlacement[e]);
            // With a background each pedal has a corrected package, even one lit as at frame 32,
            // whose images then stay the same.
            EXPECT_NE (slot.correctedPackage, nullptr);
        }
        EXPECT_EQ (snapshot->correctedChassis, nullptr); // rail correction not asked for
        EXPECT_TRUE (snapshot->proofOnly);
    }
}

TEST_F (DestinationViews, RefusesAnInvalidPlacementUnlessThePackageIsVersion1)
{
    const auto package = fixture->catalogue();
    // Two kinds of invalid placement: 130 lies 2 past the first slot, and 388 twice puts two
    // pedals on one slot and leaves another empty.
    for (const PedalPlacement placement : { PedalPlacement { 130, 388, 648, 908, 1168 }, PedalPlacement { 388, 388, 648, 908, 1168 } })
    {
        EXPECT_EQ (DestinationViewsFixture::loadFailure (package, placement), "FX destination order is invalid");
        auto version1 = package;
        // With the flag off the same bad placement is not refused. The load returns the package
        // under its own id, with no destination view in its pedals and no background.
        version1.usesDestinationViews = false;
        const auto plain = DestinationViewsFixture::load (version1, placement);
        ASSERT_NE (plain, nullptr);
        EXPECT_EQ (plain->id, version1.id);
        EXPECT_EQ (plain->pedals[0].package, nullptr);
        EXPECT_FALSE (plain->orderBackground.isValid());
    }
    // A valid placement whose order has no baseline.
    constexpr kit::EngineOrder kInOrder { 0, 1, 2, 3, 4 };
    auto lacking = package;
    auto& baselines = lacking.orderBaselines;
    // Only the one order is taken out, so the other baselines still exist and the failure must
    // come from looking up the selected order.
    baselines.erase (std::remove_if (baselines.begin(), baselines.end(), [&] (const auto& b) { return b.engineOrder == kInOrder; }),
                     baselines.end());
    // Each x stands on its own slot, so this passes the placement check. Engine e stands at slot
    // e, which makes the order 0, 1, 2, 3, 4, the one just removed.
    EXPECT_EQ (DestinationViewsFixture::loadFailure (lacking, { 128, 388, 648, 908, 1168 }), "Selected FX order baseline missing");
}

TEST_F (DestinationViews, LoadsAndChecksEachViewOfThePlacement)
{
    const auto& root = fixture->written.root;
    // Reverb stands at slot 4 in the default placement.
    constexpr int kReverb = 1, kSlot = 4;
    const auto shadowBounds = kit::valueAtPath (fixture->written.views[kReverb][kSlot].shadow, "bounds");
    // Writes a PNG into the package root and returns a shadow entry for it. The digest is taken
    // from the written bytes, so an entry passes the hash check and reaches the checks on size or
    // alpha. Width and height are separate arguments so that the bounds can disagree with the
    // image.
    const auto shadowAt = [&] (const juce::String& name, const juce::MemoryBlock& png, int w, int h) {
        root.getChildFile (name).replaceWithData (png.getData(), png.getSize());
        return kit::objectOf ({ { "bounds", kit::integerArray ({ int (shadowBounds[0]), int (shadowBounds[1]), w, h }) },
                                { "path", name },
                                { "sha256", kit::sha256Of (png) } });
    };
    const auto w = int (shadowBounds[2]), h = int (shadowBounds[3]);
    // Bounds of 5 x 4 over an image of 4 x 4: the width alone is wrong.
    const auto small = shadowAt ("small.png", kit::writePng (kit::drawPattern (4, 4, 5, false)), 5, 4);
    // Size and digest are right here, and only the alpha channel is missing.
    const auto opaque = shadowAt ("opaque.png", kit::writePng (kit::drawPattern (w, h, 5), { kit::PngColour::rgb8 }), w, h);

    using Edit = std::function<void (EffectsSkinPackage&)>;
    // Returns a reference into the package given, so an assignment through it replaces that
    // package's view.
    const auto view = [] (EffectsSkinPackage& p) -> EffectsSkinPackage::DestinationView& { return p.destinationViews[kReverb][kSlot]; };
    const auto knob = [view] (EffectsSkinPackage& p, std::size_t k) { return projectedKnobs (view (p).projection)[k]; };
    // The first knob's package control bound to two parameters, projected with these.
    const auto twoParameters = [view] (juce::Array<juce::var> projected) -> Edit {
        return [view, projected] (EffectsSkinPackage& p) {
            // The view is replaced before the projection is edited. The other way round, the
            // assignment would drop the edited projection together with the old view.
            view (p) = rewritten (kReverb, kSlot, "-two", [] (kit::SkinManifestWriter& w) {
                w.set ("controls/0/parameterIds", juce::Array<juce::var> { "reverb.knob1", "reverb.mix" });
            });
            projectedKnobs (view (p).projection)[0].getDynamicObject()->setProperty ("parameterIds", projected);
        };
    };
    struct Case
    {
        const char* name;
        // Left empty when the package is loaded as catalogued.
        Edit edit;
        const char* failure;
    };
    // Each case disturbs the reverb view that the default placement selects, since a change to a
    // view at another slot would not be loaded. Where one change would break two rules, the case
    // also adjusts the related data or shows by its sentence which rule is checked first.
    const std::vector<Case> cases {
        { "as written", {}, "" },
        { "an ember-walnut view", [] (EffectsSkinPackage& p) {
             // The views that load have ids beginning with silver-console-view, so another id
             // makes the view's identity differ.
             p.destinationViews[kReverb][kSlot] = rewritten (kReverb, kSlot, "-ember", [] (kit::SkinManifestWriter& w) {
                 w.set ("id", "ember-walnut-view");
             });
         },
          "FX view source identity mismatch" },
        { "a source scene one digit off", [view] (EffectsSkinPackage& p) {
             auto& scene = view (p).sourceSceneSha256;
             scene = scene.dropLastCharacters (1) + "f";
         },
          "FX view source identity mismatch" },
        { "a crop past the canvas", [view] (EffectsSkinPackage& p) { view (p).rasterOriginX = 1; }, "FX pedal crop escapes canvas" },
        { "a crop above the canvas", [view] (EffectsSkinPackage& p) { view (p).rasterOriginY = -1; }, "FX pedal crop escapes canvas" },
        { "a reverb view with five rotaries", [] (EffectsSkinPackage& p) {
             // The sixth control goes together with its entry among the required ids. Otherwise
             // the manifest would still require a control it no longer has, and the count of
             // rotaries would not be the only difference.
             p.destinationViews[kReverb][kSlot] = rewritten (kReverb, kSlot, "-five", [] (kit::SkinManifestWriter& w) {
                 w.remove ("controls/5");
                 w.remove ("requiredControlIds/5");
             });
         },
          "FX view rotary coverage differs" },
        { "two projected knobs of one identity and none of another", [knob] (EffectsSkinPackage& p) {
             // The number of projected knobs stays the same, so a count could not find this.
             // Copying parameterIds along with sourceId keeps the knob's binding right for its new
             // identity, which leaves coverage as the only rule broken.
             auto second = knob (p, 1);
             second.getDynamicObject()->setProperty ("sourceId", knob (p, 0)["sourceId"]);
             second.getDynamicObject()->setProperty ("parameterIds", knob (p, 0)["parameterIds"]);
         },
          "FX view projection rotary coverage differs" },
        { "two parameterIds in the package's order", twoParameters ({ "reverb.knob1", "reverb.mix" }), "" },
        { "parameterIds in another order", twoParameters ({ "reverb.mix", "reverb.knob1" }),
          "FX rotary parameter binding differs from projection" },
        { "a parameter id as a number", [knob] (EffectsSkinPackage& p) {
             // A value of the wrong type is reported as a different binding, not as a missing
             // contract.
             knob (p, 2).getDynamicObject()->setProperty ("parameterIds", juce::Array<juce::var> { 7 });
         },
          "FX rotary parameter binding differs from projection" },
        { "a projected rotary the package lacks", [knob] (EffectsSkinPackage& p) {
             // The knob's old identity is now uncovered as well, yet the expected sentence is
             // about the contract: the lookup in the package comes before the coverage result.
             knob (p, 3).getDynamicObject()->setProperty ("sourceId", "r40-synthetic-reverb-knob-9");
         },
          "FX rotary parameter contract missing" },
        { "a projected rotary without parameterIds", [knob] (EffectsSkinPackage& p) {
             knob (p, 3).getDynamicObject()->removeProperty ("parameterIds");
         },
          "FX rotary parameter contract missing" },
        { "a grounded package whose named shadow is missing", [view] (EffectsSkinPackage& p) {
             // This presentation uses no receiver shadows, so the file is not looked for. The next
             // case names the same missing path without it and fails.
             p.presentation = ReorderPresentation::groundedMarker;
             view (p).shadow.getDynamicObject()->setProperty ("path", "shadows/none.png");
         },
          "" },
        { "a missing shadow", [view] (EffectsSkinPackage& p) { view (p).shadow.getDynamicObject()->setProperty ("path", "shadows/none.png"); },
          "Missing or oversized FX shadow" },
        { "a shadow outside the package", [view] (EffectsSkinPackage& p) { view (p).shadow.getDynamicObject()->setProperty ("path", "../x.png"); },
          "FX package path escapes its root" },
        { "a shadow without bounds", [view] (EffectsSkinPackage& p) { view (p).shadow.getDynamicObject()->removeProperty ("bounds"); },
          "Missing FX shadow bounds" },
        { "a 4 x 4 shadow for bounds 5 wide", [view, small] (EffectsSkinPackage& p) { view (p).shadow = small; }, "FX PNG canvas header differs" },
        { "an RGB shadow", [view, opaque] (EffectsSkinPackage& p) { view (p).shadow = opaque; }, "Invalid FX shadow alpha image" },
        { "a shadow digest in upper case", [view] (EffectsSkinPackage& p) {
             // Digests are compared without regard to case.
             auto& shadow = view (p).shadow;
             shadow.getDynamicObject()->setProperty ("sha256", shadow["sha256"].toString().toUpperCase());
         },
          "" },
        { "a shadow of another digest", [view, opaque] (EffectsSkinPackage& p) {
             // A well-formed digest that belongs to another file, so the image must be hashed to
             // find the difference.
             view (p).shadow.getDynamicObject()->setProperty ("sha256", opaque["sha256"]);
         },
          "FX PNG hash mismatch" },
    };
    for (const auto& c : cases)
    {
        // Taken anew for each case. Copies of one package would share the objects inside their
        // vars, and an edit to a projection or shadow would carry over into the next case.
        auto package = fixture->catalogue();
        // Calling an empty std::function throws, so the untouched case must skip the call.
        if (c.edit)
            c.edit (package);
        EXPECT_EQ (DestinationViewsFixture::loadFailure (package), c.failure) << c.name;
    }
}

TEST_F (DestinationViews, WithoutBaselinesLoadsViewsAndShadowsButNoBackground)
{
    const auto package = fixture->catalogue (Backgrounds::none);
    const auto snapshot = DestinationViewsFixture::load (package);
    EXPECT_FALSE (snapshot->orderBackground.isValid());
    EXPECT_EQ (snapshot->correctedChassis, nullptr);
    // The expected count starts with the chassis and gains, for each pedal, the artwork of its
    // view and a shadow of four bytes a pixel. Nothing is added for a background or for corrected
    // images, because this package has none.
    auto expected = package.chassis->decodedArtworkBytes;
    for (const auto& slot : snapshot->pedals)
    {
        ASSERT_NE (slot.package, nullptr);
        EXPECT_EQ (slot.correctedPackage, nullptr);
        ASSERT_EQ (slot.receiverShadows.size(), 1u);
        const auto& shadow = slot.receiverShadows[0];
        EXPECT_EQ (shadow.alpha.getFormat(), juce::Image::ARGB);
        // The shadow covers the housing of the pedal at its own native origin, so its bounds move
        // with the slot. The module is found by engineIndex, the same index that the placement
        // uses.
        EXPECT_EQ (juce::Rectangle<int> (shadow.x, shadow.y, shadow.w, shadow.h),
                   kit::housingBounds (fixture->writer.measurement().modules[std::size_t (slot.engineIndex)], slot.nativeOriginX,
                                       fixture->writer.profile()));
        expected += slot.package->decodedArtworkBytes + argbBytes (shadow.w, shadow.h);
    }
    EXPECT_EQ (snapshot->decodedBytes, expected);

    auto grounded = package;
    // The same views load under this presentation, but no slot receives a shadow.
    grounded.presentation = ReorderPresentation::groundedMarker;
    const auto unshadowed = DestinationViewsFixture::load (grounded);
    for (const auto& slot : unshadowed->pedals)
        EXPECT_TRUE (slot.receiverShadows.empty());
}

TEST_F (DestinationViews, CorrectsTheViewsThatTheBackgroundLightsDifferently)
{
    // Asks for the rail correction as well; it is off unless set, as the default placement test
    // shows.
    auto package = fixture->catalogue();
    package.correctRailControls = true;
    const auto snapshot = DestinationViewsFixture::load (package);
    const auto& profile = fixture->writer.profile();
    const auto& delay = snapshot->pedals[0];
    ASSERT_NE (delay.correctedPackage, nullptr);
    const auto& corrected = delay.correctedPackage->controls[2];
    const auto& source = delay.package->controls[2];
    EXPECT_EQ (corrected.id, source.id);
    // A correction keeps the number of frames, so frames of the source and corrected control can
    // be compared by index.
    ASSERT_EQ (corrected.frames.size(), std::size_t (profile.proofFrames));
    // Frame 0's red rises by the delay's 40; frame 32 (0.25) becomes the background.
    EXPECT_EQ (corrected.frames[0].image.getPixelAt (3, 4).getRed(), source.frames[0].image.getPixelAt (3, 4).getRed() + 40);
    EXPECT_EQ (corrected.frames[0].image.getPixelAt (3, 4).getGreen(), source.frames[0].image.getPixelAt (3, 4).getGreen());
    // A proof holds only some of the frames, and index 1 is the one for frame 32, the state that
    // the background shows. Adding the pedal's raster origin and the control's x and y turns a
    // pixel of the control into a pixel of the canvas. Any other sum would compare with a
    // neighbouring spot.
    for (int y = 0; y < corrected.height; ++y)
        for (int x = 0; x < corrected.width; ++x)
            ASSERT_EQ (corrected.frames[1].image.getPixelAt (x, y),
                       snapshot->orderBackground.getPixelAt (delay.rasterOriginX + corrected.x + x, delay.rasterOriginY + corrected.y + y));
    // Saturation's green falls by 20 and its blue rises by 10; reverb keeps its images.
    const auto& saturation = snapshot->pedals[2];
    // Another control and a later frame than for the delay: the offset is not tied to one image.
    // Red is not tinted for saturation and is not checked.
    const auto before = saturation.package->controls[1].frames[4].image.getPixelAt (1, 1);
    const auto after = saturation.correctedPackage->controls[1].frames[4].image.getPixelAt (1, 1);
    EXPECT_EQ (after.getGreen(), before.getGreen() - 20);
    EXPECT_EQ (after.getBlue(), before.getBlue() + 10);
    const auto& reverb = snapshot->pedals[1];
    // Comparing two juce images with == asks whether they share their pixel data. Reverb's
    // corrected package therefore reuses the source images, and the byte count below adds nothing
    // for it.
    for (std::size_t c = 0; c < reverb.package->controls.size(); ++c)
        for (std::size_t f = 0; f < reverb.package->controls[c].frames.size(); ++f)
            EXPECT_TRUE (reverb.correctedPackage->controls[c].frames[f].image == reverb.package->controls[c].frames[f].image);
    // The rail, corrected at origin 0, 0.
    ASSERT_NE (snapshot->correctedChassis, nullptr);
    // The chassis is drawn at the canvas origin, so its controls need no raster offset.
    const auto& rail = snapshot->correctedChassis->controls[0];
    EXPECT_EQ (rail.frames[2].image.getPixelAt (0, 0).getRed(), package.chassis->controls[0].frames[2].image.getPixelAt (0, 0).getRed() + 5);
}

TEST_F (DestinationViews, CountsEveryDecodedByteAgainstTheBudget)
{
    auto package = fixture->catalogue (Backgrounds::archive);
    package.correctRailControls = true;
    const auto snapshot = DestinationViewsFixture::load (package);
    const auto& writer = fixture->writer;
    const auto frames = writer.profile().proofFrames;

    std::vector<juce::Rectangle<int>> rail;
    // Measured in page units, so each rectangle is converted to canvas pixels before its bytes are
    // counted.
    for (const auto& row : writer.measurement().chassis)
        rail.push_back (writer.profile().toCanvas (row.control.pageBounds));
    const auto railBytes = correctedBytes (rail, frames);
    // Only delay and saturation add new images among the pedals; the other three share theirs with
    // the source package.
    const auto delayBytes = correctedBytes (writer.rotaryBounds (0, slotOf (kDefaultPedalPlacement[0])), frames);
    const auto saturationBytes = correctedBytes (writer.rotaryBounds (2, slotOf (kDefaultPedalPlacement[2])), frames);
    // The knobs are 15 pixels wide: 45 bytes a row, padded to 48.
    EXPECT_EQ (writer.rotaryBounds (0, 0)[0].getWidth(), 15);

    // Counted apart from the pedals: chassis artwork, the index of the order archive, one
    // background of the full canvas at four bytes a pixel, and the new images of the rail, delay
    // and saturation.
    auto expected = package.chassis->decodedArtworkBytes + package.orderArchive->indexLength
                  + argbBytes (package.canvasWidth, package.canvasHeight) + railBytes + delayBytes + saturationBytes;
    // Kept per engine so that the last two pedals can be subtracted again below.
    std::array<std::uint64_t, 5> slotBytes {};
    for (std::size_t e = 0; e < 5; ++e)
    {
        const auto& slot = snapshot->pedals[e];
        slotBytes[e] = slot.package->decodedArtworkBytes + argbBytes (slot.receiverShadows[0].w, slot.receiverShadows[0].h);
        expected += slotBytes[e];
    }
    EXPECT_EQ (snapshot->decodedBytes, expected);

    // Modulation, last and lit as at frame 32, adds its view and shadow last.
    EXPECT_EQ (DestinationViewsFixture::loadFailure (package, kDefaultPedalPlacement, {}, expected), "");
    // The bound is inclusive: a budget equal to the count loads, and one byte less is refused.
    EXPECT_EQ (DestinationViewsFixture::loadFailure (package, kDefaultPedalPlacement, {}, expected - 1),
               "Selected FX destination views exceed memory budget");
    // Saturation's last corrected image no longer fits.
    const auto afterSaturation = expected - slotBytes[3] - slotBytes[4];
    // Pedals are counted in engine order, so without engines 3 and 4 this is the count right after
    // saturation. At this budget its correction just fits and the next pedal's view is refused.
    EXPECT_EQ (DestinationViewsFixture::loadFailure (package, kDefaultPedalPlacement, {}, afterSaturation),
               "Selected FX destination views exceed memory budget");
    // One byte less is refused inside the correction itself, which has its own sentence.
    EXPECT_EQ (DestinationViewsFixture::loadFailure (package, kDefaultPedalPlacement, {}, afterSaturation - 1),
               "FX corrected views exceed memory budget");
}

TEST_F (DestinationViews, MovingTwoPedalsReloadsOnlyTheirViews)
{
    const auto package = fixture->catalogue();
    const auto first = DestinationViewsFixture::load (package);
    // A copy of the snapshot's fields, made before the second load so that any change to the first
    // snapshot would show against it.
    const auto kept = *first;
    std::shared_ptr<const EffectsSkinPackage> moved;
    {
        // Lives in its own block, so it records this one load and ends before the second record
        // below begins.
        test::PackageHookRecord loads (Package::HookEvent::load);
        // Passing the snapshot, not the catalogue package, gives the loader the views already in
        // place to reuse.
        moved = DestinationViewsFixture::load (*first, kTwoMoved);
        EXPECT_EQ (loads.count(), 2u);
    }
    EXPECT_EQ (moved->placement(), kTwoMoved);
    for (std::size_t e = 0; e < 5; ++e)
    {
        const auto& slot = moved->pedals[e];
        // Compares pointers: engines 0 and 1 must have new packages, engines 2 to 4 the very same
        // ones.
        EXPECT_EQ (slot.package == first->pedals[e].package, e >= 2) << e;
        EXPECT_EQ (slot.receiverShadows[0].nativeX, kTwoMoved[e]);
        ASSERT_NE (slot.correctedPackage, nullptr);
        // Corrected packages are rebuilt even for pedals that stayed, since the new order brings
        // another background to correct against.
        EXPECT_NE (slot.correctedPackage, first->pedals[e].correctedPackage) << e;
    }
    // The package passed in is unchanged.
    EXPECT_EQ (first->placement(), kDefaultPedalPlacement);
    EXPECT_EQ (first->decodedBytes, kept.decodedBytes);
    EXPECT_TRUE (first->orderBackground == kept.orderBackground);
    for (std::size_t e = 0; e < 5; ++e)
    {
        EXPECT_EQ (first->pedals[e].package, kept.pedals[e].package);
        EXPECT_EQ (first->pedals[e].correctedPackage, kept.pedals[e].correctedPackage);
        // Equal only if both hold the same pixel data, so a shadow decoded again would fail here.
        EXPECT_TRUE (first->pedals[e].receiverShadows[0].alpha == kept.pedals[e].receiverShadows[0].alpha);
    }
    // Moving them back loads them again; the others stay.
    test::PackageHookRecord loads (Package::HookEvent::load);
    EXPECT_EQ (DestinationViewsFixture::load (*moved)->placement(), kDefaultPedalPlacement);
    // The views at the places left behind are not kept by the moved snapshot, hence two loads
    // again and not none.
    EXPECT_EQ (loads.count(), 2u);
}

TEST_F (DestinationViews, TheVerifiersRotationsLoadEveryOtherViewOnce)
{
    auto package = DestinationViewsFixture::load (fixture->catalogue (Backgrounds::none));
    // Begins after the first load, so the five views of the default placement are not counted.
    test::PackageHookRecord loads (Package::HookEvent::load);
    for (int r = 0; r < 5; ++r)
    {
        PedalPlacement rotation {};
        for (int e = 0; e < 5; ++e)
            rotation[std::size_t (e)] = 128 + 260 * ((r + e) % 5);
        if (rotation != kDefaultPedalPlacement)
            package = DestinationViewsFixture::load (*package, rotation);
    }
    // Four rotations remain and each moves all five pedals: 4 * 5 = 20, the 25 views less the five
    // loaded at the start.
    EXPECT_EQ (loads.count(), 20u);
}

TEST_F (DestinationViews, PollsTheCancelCheckAtEachPoint)
{
    int polls = 0;
    // Every slot already stands at its place and there is no background: the start and each pedal.
    const auto settled = DestinationViewsFixture::load (fixture->catalogue (Backgrounds::none));
    // One poll at the start and one for each of five pedals make six, and a true answer at any of
    // them must end the load.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ (DestinationViewsFixture::loadFailure (*settled, kDefaultPedalPlacement, cancelAt (n, polls)), "Obsolete FX destination request")
            << n;
    // The check would first answer true at a seventh poll. The load succeeds and leaves the count
    // at six, which shows that there is no further point.
    EXPECT_EQ (DestinationViewsFixture::loadFailure (*settled, kDefaultPedalPlacement, cancelAt (7, polls)), "");
    EXPECT_EQ (polls, 6);

    // After the start: the archive decode's first poll.
    const auto archived = fixture->catalogue (Backgrounds::archive);
    // Poll 2 now falls into the archive decode, which is seen from its own sentence.
    EXPECT_EQ (DestinationViewsFixture::loadFailure (archived, kDefaultPedalPlacement, cancelAt (2, polls)), "Obsolete order archive request");

    // With a background: the start, the delay pedal, then its first control and its first frame.
    const auto lit = DestinationViewsFixture::load (fixture->catalogue());
    EXPECT_EQ (DestinationViewsFixture::loadFailure (*lit, kDefaultPedalPlacement, cancelAt (2, polls)), "Obsolete FX destination request");
    // No pedal moves here, yet the correction runs again, so its polls follow the delay pedal's
    // own.
    EXPECT_EQ (DestinationViewsFixture::loadFailure (*lit, kDefaultPedalPlacement, cancelAt (3, polls)), "Obsolete FX order correction");
    EXPECT_EQ (DestinationViewsFixture::loadFailure (*lit, kDefaultPedalPlacement, cancelAt (4, polls)), "Obsolete FX order correction");
    // A pedal that moves polls inside its package load.
    EXPECT_EQ (DestinationViewsFixture::loadFailure (*lit, kTwoMoved, cancelAt (3, polls)), "Obsolete skin load request");
}

// Views with the production contract of 129 frames, written for the default placement only.
TEST (DestinationViewsProduction, NeedsTheNormalisedStatesOfEveryRotary)
{
    // Local to this test, since the suite's shared fixture holds views with few frames.
    DestinationViewsFixture fixture;
    fixture.writer.setRotaryFrames (kit::Profile::kContractFrames);
    fixture.write ({ kDefaultPedalPlacement });
    constexpr int kReverb = 1, kSlot = 4;
    // Returns an edit that writes the variant only when the case runs. It holds the fixture by
    // reference, so it must not outlive the test.
    const auto rewrite = [&] (const char* variant, const std::function<void (kit::SkinManifestWriter&)>& edit) {
        return [&fixture, variant, edit] (EffectsSkinPackage& p) {
            p.destinationViews[kReverb][kSlot] = DestinationViewsFixture::catalogueView (fixture.writer.writeView (kReverb, kSlot, variant, edit));
        };
    };
    struct Case
    {
        const char* name;
        std::function<void (EffectsSkinPackage&)> edit;
        const char* failure;
    };
    // With 129 frames the states divide the range by 128, so frame 64 stands at 64 / 128 = 0.5. A
    // value of 0.5001 is 0.0001 off and is refused; 0.5000005 is 0.0000005 off, within the
    // tolerance. Removing one frame leaves 128, which fails the count. The last case only sets the
    // proof flag, and the full set of frames loads there too.
    const std::vector<Case> cases {
        { "as written", {}, "" },
        { "frame 64 at 0.5001", rewrite ("-off", [] (kit::SkinManifestWriter& w) { w.set ("controls/2/frames/64/value", 0.5001); }),
          "FX normalized rotary state contract differs" },
        { "frame 64 within 0.000001", rewrite ("-near", [] (kit::SkinManifestWriter& w) { w.set ("controls/2/frames/64/value", 0.5000005); }),
          "" },
        { "128 frames", rewrite ("-short", [] (kit::SkinManifestWriter& w) { w.remove ("controls/0/frames/1"); }),
          "Production FX view needs 129 states per rotary" },
        { "the same views in a proof", [] (EffectsSkinPackage& p) { p.proofOnly = true; }, "" },
    };
    for (const auto& c : cases)
    {
        auto package = fixture.catalogue (Backgrounds::none);
        // The rules tested here apply to production packages. If the fixture gave a proof, the
        // frame count would not be enforced.
        EXPECT_FALSE (package.proofOnly);
        if (c.edit)
            c.edit (package);
        EXPECT_EQ (DestinationViewsFixture::loadFailure (package), c.failure) << c.name;
    }
}
} // namespace tarvelo::skin::native
