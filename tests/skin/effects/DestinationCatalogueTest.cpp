/*
 * Loads an effects package from edited descriptors and checks the message with which each is
 * refused, or an empty text when it loads. The package is written once for the suite and held in a
 * static fixture; an Edit records changes on its writer, rewrite puts them into the descriptor,
 * and loadFailure then reads it for a given placement. TearDown drops the edits and rewrites
 * again, so the tests do not depend on their order. The last two tests count load events to show
 * how much of the package a refused and a full load read.
 */
#include "skin/effects/EffectsSkinLoad.h"
#include "support/DestinationDescriptorFixture.h"
#include "support/PackageHookRecord.h"
#include "tools/skinkit/KitDocument.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::skin::native
{
namespace
{
using test::DestinationDescriptorFixture;
using Writer = kit::DestinationDescriptorWriter;
using Edit = std::function<void (Writer&)>;

// The five places lie 260 apart, from 128 to 1168. Here 128 occurs twice and 1168 is left out, so
// each value is a real place and only the repeat is wrong.
constexpr PedalPlacement kTwoOnOne { 128, 128, 388, 648, 908 };
// Enough frames per rotary for a proof package; the same chassis is refused once proofOnly is
// false.
constexpr int kViewRotaryFrames = 17;

// The closure keeps the path as a bare pointer, so pass a string literal or something else that
// outlives the edit. The value is held as a juce::var of its own.
Edit setting (const char* path, juce::var value)
{
    return [path, value] (Writer& w) { w.set (path, value); };
}

// Takes the value as JSON text, so that its spelling decides its type: "2.0" gives a double where
// a C++ 2 would give an int. JUCE's parser wants an object or array at the top level, hence the
// brackets around the text and the [0] that takes the value out again.
Edit settingJson (const char* path, const char* json)
{
    return setting (path, juce::JSON::parse ("[" + juce::String (json) + "]")[0]);
}

Edit removing (const char* path)
{
    return [path] (Writer& w) { w.remove (path); };
}

// Applies first before second, which matters when both touch the same path. Calls can be nested
// for three edits.
Edit both (Edit first, Edit second)
{
    return [first, second] (Writer& w) {
        first (w);
        second (w);
    };
}

// A version 3 translated package with all 120 backgrounds in PNG files and an archive, written
// once per suite; each case rewrites only the descriptor, or adds one chassis package.
class DestinationCatalogue : public ::testing::Test
{
protected:
    // Runs once before the first test, as writing all the backgrounds for each row would repeat
    // the same work. The baselines and the archive are set up before write, so that the files
    // include them.
    static void SetUpTestSuite()
    {
        fixture = new DestinationDescriptorFixture (3);
        fixture->writer.artwork().addAllBaselines();
        fixture->writer.artwork().useOrderArchive();
        fixture->write();
    }
    static void TearDownTestSuite()
    {
        delete fixture;
        // Cleared so that no stale pointer remains if the suite is set up again in the same
        // process, as with a repeated run.
        fixture = nullptr;
    }
    // Without this the edit of a test's last table row would stay in the descriptor on disk and
    // break the next test, whichever that is.
    void TearDown() override
    {
        fixture->writer.clearEdits();
        fixture->rewrite();
    }

    // The tests take their values from here while no edits are in force, before the table's loop
    // starts.
    static const juce::var& document() { return fixture->written.document; }

    // The descriptor names another chassis package of the frames, the edit made on its writer.
    static Edit chassisOf (const char* variant, int frames, std::function<void (kit::SkinManifestWriter&)> edit = {})
    {
        // The chassis is written when the edit is applied, not when the table is built. Manifest
        // path and digest are set together so that the descriptor agrees with the new files; the
        // variant "-five", for example, gives chassis-five/skin.json.
        return [variant, frames, edit] (Writer& w) {
            const auto chassis = w.artwork().writeChassis (variant, frames, edit);
            w.set ("chassis/manifest", juce::String ("chassis") + variant + "/skin.json");
            w.set ("chassis/sha256", chassis.sha256);
        };
    }

    // The path of the first rotary of the reverb's view 3.
    static juce::String reverbKnob()
    {
        // Searches for a ref that starts with KN- instead of fixing an index, so the rows keep
        // working if the controls before it change. The result is a path such as
        // pedals/1/views/3/projection/controls/4.
        const auto& controls = *kit::valueAtPath (document(), "pedals/1/views/3/projection/controls").getArray();
        for (int i = 0; i < controls.size(); ++i)
            if (controls[i]["ref"].toString().startsWith ("KN-"))
                return "pedals/1/views/3/projection/controls/" + juce::String (i);
        // An empty path means that the view has no such control.
        return {};
    }

    // Owned by the suite: valid from SetUpTestSuite until TearDownTestSuite, and shared by the
    // tests between.
    static inline DestinationDescriptorFixture* fixture = nullptr;
};
} // namespace

TEST_F (DestinationCatalogue, ChecksTheCatalogueFromTheDescriptor)
{
    const auto knob = reverbKnob();
    const auto knobX = int (kit::valueAtPath (document(), knob + "/frameNativeDocument/x"));
    const auto knobFrame = kit::valueAtPath (document(), knob + "/frameNativeDocument");
    // The same four values with y before x. Its row expects a refusal, so the frames of a control
    // must agree in key order too, not only in their numbers.
    const auto reordered = kit::objectOf ({ { "y", knobFrame["y"] }, { "x", knobFrame["x"] }, { "width", knobFrame["width"] },
                                            { "height", knobFrame["height"] } });
    // Given to a pedal's control in one row, to show that an id may not be used by both the
    // chassis and a pedal.
    const auto chassisId = kit::valueAtPath (document(), "chassis/projection/controls/0/sourceId");
    // Rows of the canvas count from 0, so an origin with y equal to the height is the first one
    // outside.
    const auto height = fixture->writer.artwork().profile().canvasHeight();
    // Both orders are copied before any edit, so the row that swaps the first two entries does not
    // read a value it has just overwritten. The same holds for the two views below.
    const auto firstOrder = kit::valueAtPath (document(), "orderBaselines/entries/0");
    const auto secondOrder = kit::valueAtPath (document(), "orderBaselines/entries/1");
    const auto view2 = kit::valueAtPath (document(), "pedals/0/views/2");
    const auto view3 = kit::valueAtPath (document(), "pedals/0/views/3");
    // Grounded presentation also needs all the order backgrounds and the rail correction below, so
    // most rows that use it combine it with a second edit.
    const auto grounded = setting ("reorderPresentation", "grounded-marker-v1");
    const auto railCorrected = setting ("orderBaselines/correctRailControls", true);

    struct Case
    {
        const char* name;
        Edit edit;
        const char* failure;
        // Left at the default by all rows but the one with two pedals on one place.
        PedalPlacement placement = kDefaultPedalPlacement;
    };
    // The expected text also fixes which check comes first. The production chassis of 129 frames,
    // for instance, passes its own check and is then refused for the views, while the one of 17
    // frames is refused for the chassis before any view is judged.
    const std::vector<Case> cases {
        { "as written", {}, "" },
        { "version 2", setting ("schema", "quorvane-native-effects-skin/v2"), "" },
        { "an id of neither family", setting ("id", "kit-effects"), "FX source identity missing" },
        { "version 2 without a source scene", both (setting ("schema", "quorvane-native-effects-skin/v2"), removing ("sourceSceneSha256")),
          "FX source identity missing" },
        { "a source scene that is no digest", setting ("sourceSceneSha256", "5c0e"), "Invalid optional FX source scene hash" },
        { "a Silver package with an Ember chassis", chassisOf ("-ember", kViewRotaryFrames, [] (kit::SkinManifestWriter& c) {
             // Only the chassis id changes family here while the package id stays as written; the
             // next row does the reverse and gets the same message.
             c.set ("id", "ember-walnut-chassis");
         }),
          "FX chassis source scene mismatch" },
        { "an Ember package with the Silver chassis", setting ("id", "ember-walnut-kit"), "FX chassis source scene mismatch" },
        { "a chassis of no composite part", setting ("chassis/sourcePartId", "chassis-2"), "Unknown FX composite source part" },
        { "two pedals on one place", {}, "FX destination order is invalid", kTwoOnOne },
        { "five chassis controls in a proof", chassisOf ("-five", kViewRotaryFrames, [] (kit::SkinManifestWriter& c) {
             // The extra rotary has the same 17 frames as the others, so that the number of
             // controls is the only fault.
             c.addControl ("r49-extra", { 40, 700, 40, 40 }, kViewRotaryFrames);
         }),
          "FX chassis needs four lower-rail rotaries" },
        { "a proof chassis of 17 frames", chassisOf ("-17", kViewRotaryFrames), "" },
        { "0.5001 at a production chassis frame 64", both (setting ("proofOnly", false), chassisOf ("-off", kit::Profile::kContractFrames, [] (kit::SkinManifestWriter& c) {
             // Frame 64 is the middle of 129 frames, numbered 0 to 128, and 64 / 128 is 0.5. A
             // value off by 0.0001 is already refused.
             c.set ("controls/0/frames/64/value", 0.5001);
         })),
          "FX chassis rotary state contract differs" },
        { "a production chassis", both (setting ("proofOnly", false), chassisOf ("-129", kit::Profile::kContractFrames)),
          "Production FX view needs 129 states per rotary" },
        { "a production chassis of 17 frames", both (setting ("proofOnly", false), chassisOf ("-17", kViewRotaryFrames)),
          "Production FX chassis needs 129 states per rotary" },
        { "views in slot order 0, 1, 3, 2, 4", both (setting ("pedals/0/views/2", view3), setting ("pedals/0/views/3", view2)),
          "FX destination views must be unique and sorted" },
        { "four views", removing ("pedals/2/views/4"), "FX requires five destination views per identity" },
        { "engine slot 2 twice", setting ("pedals/0/engineSlot", 2), "Invalid/duplicate FX engine slot" },
        { "engine slot 2.0", settingJson ("pedals/2/engineSlot", "2.0"), "Invalid/duplicate FX engine slot" },
        { "nativeOriginX 647 in view 2", setting ("pedals/3/views/2/nativeOriginX", 647), "FX view logical origin mismatch" },
        { "rasterOrigin [0, 600] on a canvas 600 high", setting ("pedals/3/views/1/rasterOrigin", kit::integerArray ({ 0, height })),
          "FX view origin outside canvas" },
        { "rasterOrigin [10.0, 20]", settingJson ("pedals/3/views/1/rasterOrigin", "[10.0, 20]"), "FX pedal raster origin missing" },
        { "a view digest that is no digest", setting ("pedals/4/views/0/sha256", "00"), "FX view hash missing" },
        { "a pedal whose views name two composite parts", setting ("pedals/1/views/3/sourcePartId", "pedal-2"),
          "FX destination changes composite source identity" },
        { "a view of no composite part", setting ("pedals/1/views/0/sourcePartId", "pedal-9"), "Unknown FX composite source part" },
        { "a knob one pixel further right in view 3", [knob, knobX] (Writer& w) { w.set (knob + "/frameNativeDocument/x", knobX + 1); },
          "FX destination view changes control identity or logical bounds" },
        { "a frame whose keys come in another order", [knob, reordered] (Writer& w) { w.set (knob + "/frameNativeDocument", reordered); },
          "FX destination view changes control identity or logical bounds" },
        { "a line without a frame", [knob] (Writer& w) { w.set (knob, kit::objectOf ({ { "sourceId", "line" }, { "ref", "LN-001" } })); },
          "FX logical control frame missing" },
        { "a pedal control with a chassis control's id", setting ("pedals/2/views/0/projection/controls/3/sourceId", chassisId),
          "FX source identity belongs to multiple modules" },
        { "an unused composite part", setting ("chassis/sourcePartId", "pedal-0"), "Unused FX composite source part" },
        { "119 baselines", removing ("orderBaselines/entries/119"), "FX order baselines require all 120 permutations" },
        { "one order twice", setting ("orderBaselines/entries/119/engineOrder", firstOrder["engineOrder"]), "Duplicate FX order baseline" },
        { "an order of four", settingJson ("orderBaselines/entries/7/engineOrder", "[0, 1, 2, 3]"), "FX baseline engine order missing" },
        { "an order with a repeat", settingJson ("orderBaselines/entries/7/engineOrder", "[0, 1, 2, 3, 3]"), "Invalid FX baseline engine order" },
        { "a baseline digest that is no digest", setting ("orderBaselines/entries/7/sha256", "x"), "FX order baseline hash missing" },
        { "baselineFrame 31", setting ("orderBaselines/baselineFrame", 31), "Unsupported FX order baseline correction" },
        { "another correction text", setting ("orderBaselines/correction", "display-rgb-additive-v2"),
          "Unsupported FX order baseline correction" },
        { "correctRailControls 1", setting ("orderBaselines/correctRailControls", 1), "FX rail correction status must be boolean" },
        { "shared-pedals storage with the package's own pedals", setting ("orderBaselines/archive/storage", "shared-pedals"),
          "Invalid shared order archive storage" },
        { "skin ember-walnut in a Silver package", setting ("orderBaselines/archive/skin", "ember-walnut"), "Order archive skin differs" },
        { "skin silver-console selecting no entry of the archive", setting ("orderBaselines/archive/skin", "silver-console"),
          "FX order archive coverage differs" },
        { "an archive reference of no digest", setting ("orderBaselines/archive/sha256", 7), "Invalid FX order archive reference" },
        { "an archive listing the baselines in another order",
          both (setting ("orderBaselines/entries/0", secondOrder), setting ("orderBaselines/entries/1", firstOrder)),
          "FX order archive source identity differs" },
        { "a grounded package without rail correction", grounded,
          "Grounded FX presentation requires all 120 order backgrounds and rail correction" },
        { "a grounded package without baselines", both (grounded, removing ("orderBaselines")),
          "Grounded FX presentation requires all 120 order backgrounds and rail correction" },
        { "a grounded package with rail correction", both (grounded, railCorrected), "" },
        { "a translated package without baselines", removing ("orderBaselines"), "" },
        { "a translated view without a shadow", removing ("pedals/3/views/2/shadow"), "Translated FX view shadow missing" },
        { "a grounded view without a shadow", both (both (grounded, railCorrected), removing ("pedals/3/views/2/shadow")), "" },
        { "a view shadow of no digest", setting ("pedals/3/views/2/shadow/sha256", ""), "FX view shadow hash missing" },
        { "a view shadow escaping the canvas", settingJson ("pedals/3/views/2/shadow/bounds", "[0, 0, 100000, 1]"),
          "FX shadow bounds escape canvas" },
        { "a view manifest climbing out of its root", setting ("pedals/1/views/2/manifest", "../views/1-2/skin.json"),
          "FX package path escapes its root" },
        { "a view shadow climbing out of its root", setting ("pedals/1/views/2/shadow/path", "../x.png"),
          "FX package path escapes its root" },
        { "a baseline PNG climbing out of its root", setting ("orderBaselines/entries/3/path", "orders/../../x.png"),
          "FX package path escapes its root" },
        { "the order archive climbing out of its root", setting ("orderBaselines/archive/path", "../orders.qrvtile"),
          "FX package path escapes its root" },
        { "text after the object", [] (Writer& w) { w.replaceText ("}", "} 1"); }, "Unsupported FX skin descriptor" },
    };
    for (const auto& c : cases)
    {
        // Edits gather on the shared writer, so without this each row would also carry the faults
        // of the rows before it.
        fixture->writer.clearEdits();
        // Two rows have no edit, and calling an empty std::function would throw.
        if (c.edit)
            c.edit (fixture->writer);
        // Must follow the edit, since the load reads the descriptor from disk.
        fixture->rewrite();
        EXPECT_EQ (fixture->loadFailure (c.placement), c.failure) << c.name;
    }
}

// The single load event is the chassis: the placement is refused after the chassis has been read
// and before any of the five views is.
TEST_F (DestinationCatalogue, ReadsOnlyTheChassisBeforeRefusingAPlacement)
{
    test::PackageHookRecord loads (Package::HookEvent::load);
    EXPECT_EQ (fixture->loadFailure (kTwoOnOne), "FX destination order is invalid");
    EXPECT_EQ (loads.count(), 1u);
}

TEST_F (DestinationCatalogue, AFullReadDecodesTheFiveViewsAndOneBackgroundOfItsPlacement)
{
    // Declared outside the block so that the package outlives the record of load events, which
    // should count this load alone.
    std::shared_ptr<const EffectsSkinPackage> package;
    {
        test::PackageHookRecord loads (Package::HookEvent::load);
        package = fixture->load();
        EXPECT_EQ (loads.count(), 6u); // the chassis and the five placed views
    }
    ASSERT_NE (package, nullptr);
    // Five pedals can stand in 5 x 4 x 3 x 2 x 1 = 120 orders, with one background each.
    EXPECT_EQ (package->orderBaselines.size(), 120u);
    ASSERT_NE (package->orderArchive, nullptr);
    // Adds up what should be held in memory: the chassis artwork, the archive's index and one
    // background at 4 bytes a pixel, then in the loop each placed view and its shadow. The other
    // 119 backgrounds and the 20 views not placed add nothing. The casts make the products 64 bits
    // wide before they are multiplied.
    auto expected = package->chassis->decodedArtworkBytes + package->orderArchive->indexLength
                  + std::uint64_t (package->canvasWidth) * std::uint64_t (package->canvasHeight) * 4;
    for (std::size_t e = 0; e < kPedalCount; ++e)
    {
        const auto& slot = package->pedals[e];
        ASSERT_NE (slot.package, nullptr);
        EXPECT_EQ (slot.nativeOriginX, kDefaultPedalPlacement[e]);
        // Turns an origin into the index of its view: 648 gives (648 - 128) / 260 = 2, so pedal 1
        // placed there would use silver-console-view-1-2.
        EXPECT_EQ (slot.package->id, "silver-console-view-" + juce::String (e) + "-" + juce::String ((kDefaultPedalPlacement[e] - 128) / 260));
        // Has to stop the test on failure, because the next statement reads element 0.
        ASSERT_EQ (slot.receiverShadows.size(), 1u);
        expected += slot.package->decodedArtworkBytes + std::uint64_t (slot.receiverShadows[0].w) * std::uint64_t (slot.receiverShadows[0].h) * 4;
        // All five views of a pedal stay listed, although only the placed one has been loaded.
        EXPECT_EQ (package->destinationViews[e].size(), 5u);
    }
    EXPECT_EQ (package->decodedBytes, expected);
    EXPECT_TRUE (package->orderBackground.isValid());
    EXPECT_EQ (package->compositeSourceSha256, kit::valueAtPath (document(), "compositeSource/sha256").toString());
    EXPECT_EQ (package->sourceSceneSha256, kit::SkinManifestWriter::kSourceScene);
    // Each baseline's image is the archive's entry of its order.
    for (std::size_t i = 0; i < package->orderBaselines.size(); ++i)
        EXPECT_EQ (package->orderArchive->entries[package->orderBaselines[i].archiveImage].engineOrder, package->orderBaselines[i].engineOrder);
}
} // namespace tarvelo::skin::native
