#include "support/EffectsV1Fixture.h"
#include "tools/skinkit/EffectsPageMeasurement.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvelo::skin::kit
{
TEST (SyntheticEffectsMeasurement, HasThePagesShape)
{
    const auto page = syntheticEffectsMeasurement();
    const int knobs[] { 6, 6, 4, 5, 6 };
    const int defaultSlot[] { 3, 4, 0, 1, 2 };
    for (int e = 0; e < 5; ++e)
    {
        const auto& module = page.modules[std::size_t (e)];
        EXPECT_EQ (module.bounds, juce::Rectangle<int> (pedalNativeX (defaultSlot[e]), 129, 240, 333)) << e;
        EXPECT_TRUE (module.housing.ref.startsWith ("PN-"));
        EXPECT_EQ (module.housing.pageBounds.getWidth(), 240);
        EXPECT_EQ (module.housing.pageBounds.getHeight(), 319);
        int knobCount = 0;
        for (const auto& control : module.controls)
        {
            knobCount += control.ref.startsWith ("KN-") ? 1 : 0;
            EXPECT_TRUE (module.bounds.contains (control.pageBounds)) << control.sourceId;
        }
        EXPECT_EQ (knobCount, knobs[e]) << e;
        const auto moved = movedTo (module.controls[0].pageBounds, module, 128);
        EXPECT_EQ (moved.getX() - module.controls[0].pageBounds.getX(), 128 - module.bounds.getX());
    }
    EXPECT_EQ (page.chassis.size(), 4u);
    for (const auto& rail : page.chassis)
        EXPECT_TRUE (rail.mainPageNodeId.startsWith ("r34-"));
    const auto& rail = page.chassis[0];
    EXPECT_EQ (chassisSourceId (rail, ChassisNaming::effectsPage), rail.control.sourceId);
    EXPECT_EQ (chassisSourceId (rail, ChassisNaming::mainPage), rail.mainPageNodeId);
    EXPECT_EQ (chassisSourceId (rail, ChassisNaming::iconAlias), "r54-icon-" + rail.mainPageNodeId);
    EXPECT_EQ (chassisSourceId (rail, ChassisNaming::glyphAlias), "r62-glyph-" + rail.mainPageNodeId);
}

TEST (EffectsV1Writer, NamesTheChassisControlsEitherWay)
{
    test::EffectsV1Fixture fixture;
    fixture.writer.nameChassisBy (ChassisNaming::glyphAlias);
    fixture.write();
    const auto package = fixture.load();
    const auto& first = fixture.writer.measurement().chassis[0];
    EXPECT_EQ (package->chassisProjection["controls"][0]["sourceId"], juce::var ("r62-glyph-" + first.mainPageNodeId));
    EXPECT_NE (package->chassis->findControl ("r62-glyph-" + first.mainPageNodeId), nullptr);
}

TEST (EffectsV1Writer, PedalPackagesCarryTheProjectionsKnobsOneToOne)
{
    test::EffectsV1Fixture fixture;
    fixture.writer.authorAt (2, 1168);
    fixture.write();
    const auto package = fixture.load();
    for (std::size_t e = 0; e < 5; ++e)
    {
        std::map<juce::String, juce::StringArray> knobs;
        for (const auto& control : *package->pedals[e].projection["controls"].getArray())
            if (control["ref"].toString().startsWith ("KN-"))
                for (const auto& id : *control["parameterIds"].getArray())
                    knobs[control["sourceId"].toString()].add (id.toString());
        const auto& controls = package->pedals[e].package->controls;
        ASSERT_EQ (controls.size(), knobs.size()) << e;
        for (const auto& control : controls)
            EXPECT_EQ (control.parameterIds, knobs[control.id]) << control.id;
    }
    EXPECT_EQ (package->pedals[2].nativeOriginX, 1168);
    const auto& first = (*package->pedals[2].projection["controls"].getArray())[0];
    EXPECT_EQ (int (first["frameNativeDocument"]["x"]), 1168);
    EXPECT_EQ (first["visibleBoundsPixels"][0], juce::var (fixture.writer.profile().toCanvas ({ 1168, 143, 240, 319 }).getX()));
}
} // namespace tarvelo::skin::kit
