/*
 * Checks how buildEffectsProjection merges a package's chassis and pedal projections into one
 * document for a given placement. The chassis controls come first and the pedals follow by engine
 * index, shifted by the distance from their authored native x to the placed one. The merge must
 * leave the package alone, so the tests read its own projections again afterwards. Packages are
 * written and loaded through the fixture or put together by hand from makeSnapshot.
 */
#include "skin/effects/EffectsProjection.h"
#include "skin/effects/package/EffectsSnapshot.h"
#include "support/EffectsV1Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvelo::skin::native
{
namespace
{
juce::var parsed (const char* json) { return juce::JSON::parse (json); }

std::vector<PedalPlacement> everyPlacement()
{
    // next_permutation stops once it wraps round to ascending order, so starting from the sorted
    // values is what makes the loop reach all 5! = 120 placements.
    PedalPlacement order { 128, 388, 648, 908, 1168 };
    std::vector<PedalPlacement> all;
    do
        all.push_back (order);
    while (std::next_permutation (order.begin(), order.end()));
    return all;
}

int frameX (const juce::var& control) { return int (control["frameNativeDocument"]["x"]); }
double corner (const juce::var& control, int i, int axis) { return double (control["sourcePlaneQuadFullPixels"][i][axis]); }
} // namespace

TEST (EffectsProjection, MovesEachPedalFromWhereItWasAuthoredToItsPlacement)
{
    test::EffectsV1Fixture fixture;
    fixture.writer.authorAt (0, 128); // the delay pedal, placed at 908 by default
    fixture.write();
    const auto package = fixture.load();
    const auto document = buildEffectsProjection (*package, kDefaultPedalPlacement);
    const auto* controls = document["controls"].getArray();
    ASSERT_NE (controls, nullptr);

    const auto& chassis = *package->chassisProjection["controls"].getArray();
    // One index runs over the chassis and then the pedals, so a missing control shifts the
    // comparisons and an additional one fails the size check at the end.
    int at = 0;
    for (const auto& control : chassis)
        EXPECT_EQ ((*controls)[at++]["sourceId"], control["sourceId"]) << "chassis first";
    const auto tx = package->translationPerNativeX.tx, ty = package->translationPerNativeX.ty;
    for (std::size_t e = 0; e < kPedalCount; ++e)
    {
        // Pedal 0 was authored at 128 and goes to 908, so d is 780; the others were authored where
        // they are placed and must not move.
        const auto d = kDefaultPedalPlacement[e] - package->pedals[e].nativeOriginX;
        EXPECT_EQ (d, e == 0 ? 780 : 0);
        for (const auto& authored : *package->pedals[e].projection["controls"].getArray())
        {
            const auto& moved = (*controls)[at++];
            EXPECT_EQ (moved["sourceId"], authored["sourceId"]) << "engine order";
            EXPECT_EQ (frameX (moved), frameX (authored) + d);
            EXPECT_EQ (moved["frameNativeDocument"]["y"], authored["frameNativeDocument"]["y"]);
            for (int i = 0; i < 4; ++i)
            {
                // Frames move in native units, while corners move by d times the per-native
                // translation, which can have a y part as well.
                EXPECT_DOUBLE_EQ (corner (moved, i, 0), corner (authored, i, 0) + d * tx);
                EXPECT_DOUBLE_EQ (corner (moved, i, 1), corner (authored, i, 1) + d * ty);
            }
        }
    }
    EXPECT_EQ (at, controls->size());
    const auto w = package->canvasWidth, h = package->canvasHeight;
    // Compared as text because juce::var compares objects by identity, not by content; the key
    // order therefore counts too.
    EXPECT_EQ (juce::JSON::toString (document["framing"], true),
               juce::JSON::toString (parsed (("{\"fullRenderSize\": [" + juce::String (w) + ", " + juce::String (h) + "], \"crop\": [0, 0, "
                                              + juce::String (w) + ", " + juce::String (h) + "]}").toRawUTF8()),
                                     true));
    // The package's own projections are left as they were.
    EXPECT_EQ (frameX ((*package->pedals[0].projection["controls"].getArray())[0]), 128);
    for (const auto& placement : everyPlacement())
        EXPECT_TRUE (package->matchesPlacement (placement));
}

TEST (EffectsProjection, ALineElementWithoutAFrameKeepsNoneAndHasItsCornersMoved)
{
    auto package = makeSnapshot (nullptr);
    package->canvasWidth = 400;
    package->canvasHeight = 300;
    package->translationPerNativeX = { 0.5, -0.25 };
    package->chassisProjection = parsed (R"({ "framing": { "crop": [1, 1, 2, 2] }, "controls": [ { "sourceId": "rail" } ], "extra": 1 })");
    for (std::size_t e = 0; e < kPedalCount; ++e)
        package->pedals[e].nativeOriginX = kDefaultPedalPlacement[e];
    package->pedals[3].nativeOriginX = 128;
    package->pedals[3].projection = parsed (R"({ "controls": [
        { "sourceId": "line", "ref": "LN-001", "sourcePlaneQuadFullPixels": [[10, 20], [30, 20], [30, 20], [10, 20]] } ] })");

    // Pedal 3 goes from 128 to 388, a displacement of 260: its first corner [10, 20] lands at [10
    // + 130, 20 - 65] = [140, -45]. The other pedals add no controls, which leaves the rail and
    // the line.
    const PedalPlacement placement { 908, 1168, 648, 388, 128 };
    const auto document = buildEffectsProjection (*package, placement);
    const auto& controls = *document["controls"].getArray();
    ASSERT_EQ (controls.size(), 2);
    EXPECT_EQ (controls[0]["sourceId"], juce::var ("rail"));
    const auto& line = controls[1];
    EXPECT_FALSE (line.hasProperty ("frameNativeDocument"));
    EXPECT_DOUBLE_EQ (corner (line, 0, 0), 10 + 260 * 0.5);
    EXPECT_DOUBLE_EQ (corner (line, 0, 1), 20 - 260 * 0.25);
    EXPECT_EQ (document["extra"], juce::var (1));
    EXPECT_EQ (document["framing"]["crop"][2], juce::var (400));
    EXPECT_EQ (package->chassisProjection["framing"]["crop"][2], juce::var (2));
    // placement() reports the authored origins, not the placement the document was built for, so
    // pedals 2 and 3 both read 128.
    EXPECT_EQ (package->placement(), (PedalPlacement { 908, 1168, 128, 128, 648 }));
}

TEST (EffectsProjection, NeedsAChassisProjection)
{
    auto package = makeSnapshot (nullptr);
    // An absent projection and, below, one that is an array instead of an object must fail alike.
    EXPECT_EQ (test::failureOf ([&] { (void) buildEffectsProjection (*package, kDefaultPedalPlacement); }), "FX chassis projection absent");
    package->chassisProjection = parsed ("[1, 2]");
    EXPECT_EQ (test::failureOf ([&] { (void) buildEffectsProjection (*package, kDefaultPedalPlacement); }), "FX chassis projection absent");
}

TEST (EffectsProjection, APackageWithViewsMatchesOnlyItsLoadedPlacement)
{
    test::EffectsV1Fixture fixture;
    fixture.write();
    auto package = makeSnapshot (fixture.load().get());
    package->usesDestinationViews = true;
    EXPECT_TRUE (package->matchesPlacement (kDefaultPedalPlacement));
    // Another order of the same five positions no longer matches once the package has views.
    EXPECT_FALSE (package->matchesPlacement ({ 128, 388, 648, 908, 1168 }));
    package->pedals[2].package.reset();
    // One pedal without its package is enough to refuse even the loaded placement.
    EXPECT_FALSE (package->matchesPlacement (kDefaultPedalPlacement));
}
} // namespace tarvelo::skin::native
