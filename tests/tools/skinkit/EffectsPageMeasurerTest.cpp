#include "tools/skinkit/EffectsPageMeasurer.h"

#include "editor/controls/DetachedUiModel.h"
#include "pages/r73/EffectsPageTables.h"
#include "skin/effects/package/EffectsSkinPackage.h"
#include "support/DestinationDescriptorFixture.h"
#include "support/EffectsV1Fixture.h"
#include "support/FailureText.h"
#include "support/ParameterTreeHost.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace tarvelo::skin::kit
{
namespace
{
namespace geometry = ui::r73::geometry;

struct LiveEffectsPage
{
    LiveEffectsPage()
    {
        environment.model = &model;
        environment.parameters = &tree.tree;
        page = std::make_unique<ui::r73::EffectsPage> (environment);
    }

    [[nodiscard]] EffectsPageMeasurement measure() const { return measureEffectsPage (*page, tree.tree); }

    state::test::ParameterTreeHost tree;
    ui::DetachedUiModel model;
    ui::ControlEnvironment environment;
    std::unique_ptr<ui::r73::EffectsPage> page;
};

std::vector<const EffectsControl*> rotariesOf (const EffectsModule& module)
{
    std::vector<const EffectsControl*> knobs;
    for (const auto& control : module.controls)
        if (control.ref.startsWith ("KN-"))
            knobs.push_back (&control);
    return knobs;
}

constexpr std::array<const char*, 5> kHousingRefs { "PN-081", "PN-082", "PN-078", "PN-079", "PN-080" };
} // namespace

TEST (EffectsPageMeasurer, TheRealPageGivesEachPedalItsRotariesAndOneHousing)
{
    LiveEffectsPage live;
    const auto measurement = live.measure();
    constexpr std::array<std::size_t, 5> kRotaries { 6, 6, 4, 5, 6 };
    for (std::size_t engine = 0; engine < 5; ++engine)
    {
        SCOPED_TRACE (engine);
        const auto& module = measurement.modules[engine];
        EXPECT_EQ (module.housing.ref, kHousingRefs[engine]);
        EXPECT_EQ (module.housing.pageBounds.getX(), native::kDefaultPedalPlacement[engine]);
        EXPECT_EQ (module.bounds.getX(), native::kDefaultPedalPlacement[engine]);
        const auto led = std::find_if (module.controls.begin(), module.controls.end(),
                                       [] (const EffectsControl& c) { return c.ref.startsWith ("LED-"); });
        ASSERT_NE (led, module.controls.end());
        EXPECT_TRUE (led->parameterIds.size() == 1 && led->parameterIds[0].endsWith (".active")) << led->parameterIds.joinIntoString (" ");
        const auto knobs = rotariesOf (module);
        ASSERT_EQ (knobs.size(), kRotaries[engine]);
        for (const auto* knob : knobs)
        {
            EXPECT_EQ (knob->kind, MeasuredControl::Kind::rotary) << knob->ref;
            bool inTable = false;
            for (const auto& row : geometry::kEffectsPageControls)
                if (knob->sourceId == row.sourceId)
                {
                    inTable = true;
                    EXPECT_EQ (row.effect, int (engine)) << knob->ref;
                    EXPECT_EQ (knob->parameterIds, juce::StringArray (row.parameterId)) << knob->ref;
                    EXPECT_EQ (knob->pageBounds, juce::Rectangle<int> (row.bounds.x, row.bounds.y, row.bounds.width, row.bounds.height))
                        << knob->ref;
                }
            EXPECT_TRUE (inTable) << knob->sourceId;
        }
    }
}

TEST (EffectsPageMeasurer, ChassisControlsCarryTheMainPageNodeOfTheirAliasRow)
{
    LiveEffectsPage live;
    const auto measurement = live.measure();
    juce::StringArray refs;
    for (const auto& chassis : measurement.chassis)
        refs.add (chassis.control.ref);
    EXPECT_EQ (refs, juce::StringArray ({ "KN-291", "KN-292", "KN-293", "KN-294" })) << refs.joinIntoString (" ");
    for (const auto& chassis : measurement.chassis)
    {
        const geometry::StripRemapSpec* alias = nullptr;
        for (const auto& row : geometry::kEffectsPageStripRemap)
            if (chassis.control.sourceId == row.sourceId)
                alias = &row;
        ASSERT_NE (alias, nullptr) << chassis.control.sourceId;
        EXPECT_EQ (chassis.mainPageNodeId, alias->mainPageSourceId);
        EXPECT_EQ (chassis.control.ref, alias->sourceRef);
        EXPECT_EQ (chassis.control.pageBounds, juce::Rectangle<int> (alias->bounds.x, alias->bounds.y, alias->bounds.width, alias->bounds.height))
            << chassis.control.ref;
    }
    const auto macro = std::find_if (measurement.chassis.begin(), measurement.chassis.end(),
                                     [] (const ChassisControl& c) { return c.control.ref == "KN-291"; });
    ASSERT_NE (macro, measurement.chassis.end());
    EXPECT_EQ (macro->mainPageNodeId, "r34-77211c33999c38278c4d33ad");
    EXPECT_EQ (macro->control.kind, MeasuredControl::Kind::rotary);
    EXPECT_EQ (macro->control.parameterIds.size(), 1);
}

TEST (EffectsPageMeasurer, TheEmbeddedControlsAreWhatTheLowerSectionShowsAndTakesClicks)
{
    LiveEffectsPage live;
    const auto measurement = live.measure();
    std::set<juce::String> taken, refs;
    for (const auto& module : measurement.modules)
        for (const auto& control : module.controls)
            taken.insert (control.sourceId);
    for (const auto& chassis : measurement.chassis)
        taken.insert (chassis.control.sourceId);
    int keys = 0;
    for (const auto& control : measurement.embedded)
    {
        SCOPED_TRACE (control.ref);
        auto* component = live.page->findComponentBySourceId (control.sourceId);
        ASSERT_NE (component, nullptr);
        // Shown on the page, off the pedals and the rail, each id and ref once.
        for (auto* c = component; c != live.page.get(); c = c->getParentComponent())
            EXPECT_TRUE (c->isVisible());
        EXPECT_EQ (taken.count (control.sourceId), 0u);
        EXPECT_TRUE (refs.insert (control.ref).second);
        EXPECT_EQ (control.pageBounds, live.page->getLocalArea (component, component->getLocalBounds()));
        keys += control.kind == MeasuredControl::Kind::key ? 1 : 0;
    }
    EXPECT_EQ (keys, 49); // PAD-099 to PAD-147
    juce::StringArray named;
    for (const auto& control : measurement.embedded)
        named.add (control.ref);
    // The wheels, the preset strip and the One Note section.
    for (const auto* ref : { "SH-2417", "SH-2418", "MENU-163", "BU-307", "BU-308", "BU-309", "BU-310", "BU-311", "BU-437" })
        EXPECT_TRUE (named.contains (ref)) << ref;

    // A chassis projection places the rail rotaries and then every embedded control.
    test::DestinationDescriptorFixture fixture (measurement, 3);
    fixture.write();
    const auto* planes = fixture.written.document["chassis"]["projection"]["controls"].getArray();
    ASSERT_NE (planes, nullptr);
    ASSERT_EQ ((std::size_t) planes->size(), measurement.chassis.size() + measurement.embedded.size());
    for (std::size_t i = 0; i < measurement.embedded.size(); ++i)
        EXPECT_EQ ((*planes)[int (measurement.chassis.size() + i)]["sourceId"].toString(), measurement.embedded[i].sourceId);
}

TEST (EffectsPageMeasurer, AVersion1PackageWrittenFromTheMeasurementLoads)
{
    test::EffectsV1Fixture fixture (LiveEffectsPage().measure());
    fixture.write();
    const auto package = fixture.load();
    ASSERT_NE (package, nullptr);
    EXPECT_EQ (package->chassis->controls.size(), fixture.writer.measurement().chassis.size());
    for (std::size_t engine = 0; engine < 5; ++engine)
        EXPECT_EQ (package->pedals[engine].package->controls.size(), rotariesOf (fixture.writer.measurement().modules[engine]).size());
}

TEST (EffectsPageMeasurer, Version3PackagesWrittenFromTheMeasurementLoadEitherPresentation)
{
    const auto measurement = LiveEffectsPage().measure();
    constexpr native::PedalPlacement kReordered { 128, 388, 648, 908, 1168 };
    for (const bool grounded : { false, true })
    {
        SCOPED_TRACE (grounded);
        test::DestinationDescriptorFixture fixture (measurement, 3);
        if (grounded)
        {
            fixture.writer.ground();
            fixture.writer.artwork().addAllBaselines();
            fixture.writer.artwork().useOrderArchive();
        }
        fixture.write ({ native::kDefaultPedalPlacement, kReordered });
        for (const auto& placement : { native::kDefaultPedalPlacement, kReordered })
        {
            const auto package = fixture.load (placement);
            ASSERT_NE (package, nullptr);
            for (std::size_t engine = 0; engine < 5; ++engine)
            {
                EXPECT_EQ (package->pedals[engine].nativeOriginX, placement[engine]);
                EXPECT_EQ (package->pedals[engine].package->controls.size(), rotariesOf (measurement.modules[engine]).size());
            }
        }
    }
}

TEST (EffectsPageMeasurer, AReorderedPageMeasuresAtTheDefaultOrder)
{
    LiveEffectsPage reordered;
    reordered.page->setRackOrder ({ 0, 1, 2, 3, 4 });
    const auto moved = reordered.measure();
    const auto atRest = LiveEffectsPage().measure();
    for (std::size_t engine = 0; engine < 5; ++engine)
    {
        EXPECT_EQ (moved.modules[engine].housing.pageBounds, atRest.modules[engine].housing.pageBounds);
        ASSERT_EQ (moved.modules[engine].controls.size(), atRest.modules[engine].controls.size());
        for (std::size_t i = 0; i < moved.modules[engine].controls.size(); ++i)
            EXPECT_EQ (moved.modules[engine].controls[i].pageBounds, atRest.modules[engine].controls[i].pageBounds);
    }
}

TEST (EffectsPageMeasurer, AKnobInAnotherPedalsModuleFailsNamingBothPedals)
{
    LiveEffectsPage live;
    auto* knob = live.page->findComponentBySourceId ("r40-25c058f6964f4e380908f20a"); // delay.time
    ASSERT_NE (knob, nullptr);
    live.page->getModule (geometry::kReverb)->addAndMakeVisible (knob);
    const auto failure = test::failureOf ([&] { (void) live.measure(); });
    EXPECT_NE (failure.find ("DELAY: 5 \"KN-\" rotaries, 6 expected"), std::string::npos) << failure;
    EXPECT_NE (failure.find ("REVERB: 7 \"KN-\" rotaries, 6 expected"), std::string::npos) << failure;
    EXPECT_EQ (failure.find ("SATURATION"), std::string::npos) << failure;
}

TEST (EffectsPageMeasurer, AHousingTooNarrowForTheMarkerFailsNamingThePedal)
{
    LiveEffectsPage live;
    auto* housing = live.page->findComponentByRef ("PN-079");
    ASSERT_NE (housing, nullptr);
    housing->setSize (100, housing->getHeight()); // 25 canvas pixels at the tiny scale
    const auto failure = test::failureOf ([&] { (void) live.measure(); });
    EXPECT_NE (failure.find ("LOFI at 128: FX marker housing edge is too short"), std::string::npos) << failure;
}

TEST (EffectsPageMeasurer, AKnobWithoutAParameterFailsNamingThePedal)
{
    LiveEffectsPage live;
    auto* knob = live.page->findComponentByRef ("KN-264");
    ASSERT_NE (knob, nullptr);
    auto* module = live.page->getModule (geometry::kSaturation);
    auto stray = std::make_unique<juce::Component>();
    stray->getProperties().set ("r73.sourceId", "r40-stray");
    stray->getProperties().set ("r73.sourceRef", "KN-999");
    module->addAndMakeVisible (*stray);
    module->removeChildComponent (knob);
    const auto failure = test::failureOf ([&] { (void) live.measure(); });
    EXPECT_NE (failure.find ("SATURATION: KN-999 is bound to 0 parameters, 1 expected"), std::string::npos) << failure;
    module->removeChildComponent (stray.get());
}
} // namespace tarvelo::skin::kit
