/*
 * Checks how a built route is turned into a live target: component, area, parameter ids, owner,
 * projection and visibility. The tests measure the fixture's tree, build the routes, then change
 * the tree or the parameters and resolve again, because the answer must follow the present state
 * and not the state at build time. What is done before measure(), between measure() and build(),
 * and after build() therefore matters, and moving a step changes what is tested. The last tests
 * cover the lifetime of root and routes and the interaction built on them.
 */
#include "ComponentRoutesFixture.h"

#include "parameters/ParameterLookup.h"
#include "skin/projection/ProjectedInteraction.h"
#include "skin/projection/ProjectionTexts.h"

#include <stdexcept>

namespace tarvelo::skin::r25::test
{
namespace
{
// The cast relies on the Control values having the same order as the parameter indices.
preview::Control controlOf (const char* id) { return static_cast<preview::Control> (state::parameterIndexOf (juce::String (id))); }

// The caller owns the knob; the parent only refers to it, and a component leaves its parent when
// it is destroyed. Knobs added earlier come first in tree order.
std::unique_ptr<ui::ParameterRotary> knobAt (ui::ControlEnvironment& environment, juce::Component& parent, const char* id,
                                             juce::Rectangle<int> bounds)
{
    auto knob = std::make_unique<ui::ParameterRotary> (environment, controlOf (id));
    parent.addAndMakeVisible (*knob);
    knob->setBounds (bounds);
    return knob;
}
} // namespace

TEST_F (ComponentRoutesFixture, OfTwinsTheVisibleOneWinsElseTheFirstInTreeOrder)
{
    const juce::Rectangle<int> at { 40, 300, 48, 48 };
    auto first = knobAt (environment, *fascia, "osc1.pan", at);
    auto second = knobAt (environment, *fascia, "osc1.pan", at);
    // Hidden while it is measured, yet the route below has two bindings: invisible twins at the
    // same place are bound as well.
    first->setVisible (false);
    const auto routes = build (measure());
    ASSERT_EQ (route (*routes, "osc1.pan").bindings.size(), 2u);

    struct Row
    {
        bool firstVisible, secondVisible;
        juce::Component* expected;
        bool showing;
    };
    // With both visible the second wins, being added later and so in front. With both hidden the
    // first is returned, but showing is false, so a component alone doesn't mean that it can be
    // seen.
    const Row rows[] {
        { false, true, second.get(), true },
        { true, false, first.get(), true },
        { true, true, second.get(), true },
        { false, false, first.get(), false },
    };
    for (const auto& row : rows)
    {
        first->setVisible (row.firstVisible);
        second->setVisible (row.secondVisible);
        const auto target = resolveRoute (*routes, "osc1.pan");
        EXPECT_EQ (target.component.getComponent(), row.expected) << row.firstVisible << row.secondVisible;
        EXPECT_EQ (target.showing, row.showing);
        EXPECT_EQ (target.parameterIds, juce::StringArray ("osc1.pan"));
        // The area is in the component's own coordinates, so it starts at 0, 0 and not at 40, 300.
        EXPECT_EQ (target.area, juce::Rectangle<int> (0, 0, 48, 48));
        EXPECT_TRUE (target.enabled);
        EXPECT_FALSE (target.painted);
    }
}

TEST_F (ComponentRoutesFixture, OfTwinsUnderDifferentParentsOnlyTheMeasuredOneResolves)
{
    juce::Component panel;
    panel.setComponentID ("other.panel");
    // addChildComponent leaves the panel invisible, so its knob is hidden while measuring. That
    // knob lies at 110, 310 on the fascia, away from the measured one at 40, 300.
    fascia->addChildComponent (panel);
    panel.setBounds (100, 300, 200, 100);
    auto measuredKnob = knobAt (environment, *fascia, "osc2.pan", { 40, 300, 48, 48 });
    auto otherKnob = knobAt (environment, panel, "osc2.pan", { 10, 10, 48, 48 });
    const auto routes = build (measure());
    ASSERT_EQ (route (*routes, "osc2.pan").bindings.size(), 1u);

    // Now only the other knob is visible. If visibility decided without regard to the measured
    // place, it would be picked.
    measuredKnob->setVisible (false);
    panel.setVisible (true);
    const auto target = resolveRoute (*routes, "osc2.pan");
    EXPECT_EQ (target.component.getComponent(), measuredKnob.get());
    EXPECT_FALSE (target.showing);

    // Moved off its bounds, the measured knob is no longer the surface's.
    measuredKnob->setTopLeftPosition (41, 300);
    // One pixel is enough, so the match on bounds is exact, and it is made at each resolve and not
    // just when the routes are built.
    EXPECT_TRUE (resolveRoute (*routes, "osc2.pan").component == nullptr);
}

TEST_F (ComponentRoutesFixture, StripsReorderedStillResolveTheirKnobsAndHandles)
{
    const auto measured = measure();
    const auto before = build (measured);
    auto& sat = fascia->strip ("SAT");
    auto& delay = fascia->strip ("DELAY");
    // Saved before SAT moves, or both strips would end up at DELAY's place.
    const auto satAt = sat.getPosition();
    sat.setTopLeftPosition (delay.getPosition());
    delay.setTopLeftPosition (satAt);
    // Uses the old measurement on the swapped tree, so build() has to find the strips although
    // they are no longer where they were measured.
    const auto after = build (measured);

    for (const auto* routes : { before.get(), after.get() })
    {
        const auto knob = resolveRoute (*routes, "delay.time");
        ASSERT_TRUE (knob.component != nullptr);
        // The parent shows that the knob was found in the moved strip, not at the place where it
        // was measured.
        EXPECT_EQ (knob.component->getParentComponent(), &delay);
        EXPECT_EQ (knob.parameterIds, juce::StringArray ("delay.time"));

        const auto handle = resolveRoute (*routes, "rack.strip.delay grip");
        EXPECT_EQ (handle.component.getComponent(), &delay);
        EXPECT_EQ (handle.area, delay.getDragHandleBounds());
        EXPECT_EQ (handle.owner, owners::kRackReorder);
    }
}

TEST_F (ComponentRoutesFixture, AShrunkPreviewResolvesWithTheProjectionOfTheVariantThatHolds)
{
    auto* type = tree().getParameter ("osc1.type");
    type->setValueNotifyingHost (type->convertTo0to1 (1.0f));
    // Read back from the parameter, so that the rows compare with exactly the stored value and
    // test the boundary of each operator.
    const auto atValue = type->getValue();
    const auto narrow = kit::objectOf (
        { { "frameNativeDocument", kit::objectOf ({ { "x", 40 }, { "y", 60 }, { "width", 128 }, { "height", 96 } }) } });
    struct Row
    {
        const char* op;
        double value;
        bool holds;
    };
    // At equality only >= holds; a step of 0.01 to the right side makes < and > hold. The "==" row
    // fails even with equal values, so that operator is not accepted.
    const Row rows[] {
        { ">=", atValue, true },  { ">", atValue, false }, { "<", atValue, false },
        { "<", atValue + 0.01, true }, { ">", atValue - 0.01, true }, { "==", atValue, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.op) + " " + juce::String (row.value));
        // Measured at 208 wide and shrunk to 128 before build(), so the component no longer has
        // its measured size. Each row sets the width back, since the row before left it shrunk.
        fascia->previews[0].setSize (208, 96);
        auto measured = measure();
        const auto when = kit::objectOf ({ { "parameterId", "osc1.type" }, { "normalizedValue", row.value }, { "operator", row.op } });
        const juce::Array<juce::var> variants { kit::objectOf ({ { "when", when }, { "projection", narrow } }) };
        kit::setAtPath (measured.projection, measured.controlPath ("DSP-003", "stateVariants"), variants);
        fascia->previews[0].setSize (128, 96);
        const auto routes = build (measured);

        const auto target = resolveRoute (*routes, "DSP-003");
        EXPECT_EQ (target.component.getComponent(), &fascia->previews[0]);
        EXPECT_EQ (target.area, juce::Rectangle<int> (0, 0, 128, 96));
        EXPECT_EQ (target.owner, owners::kOscillatorPreview);
        // Comparing the object pointers shows that the target shares the variant's own projection.
        // Otherwise the base projection is used, known by its sourceId, which the variant lacks.
        // Component and area are the same either way.
        if (row.holds)
            EXPECT_EQ (target.projection.getDynamicObject(), narrow.getDynamicObject());
        else
            EXPECT_EQ (target.projection["sourceId"].toString(), route (*routes, "DSP-003").id);
    }

    // A variant naming no parameter is skipped.
    fascia->previews[0].setSize (208, 96);
    auto measured = measure();
    // A normalized value is at least 0, so this condition would hold for any real parameter; only
    // the unknown name can make it be skipped.
    const auto when = kit::objectOf ({ { "parameterId", "osc9.type" }, { "normalizedValue", 0.0 }, { "operator", ">=" } });
    kit::setAtPath (measured.projection, measured.controlPath ("DSP-003", "stateVariants"),
                    juce::Array<juce::var> { kit::objectOf ({ { "when", when }, { "projection", narrow } }) });
    EXPECT_EQ (resolveRoute (*build (measured), "DSP-003").projection["sourceId"].toString(), measured.sourceIdOf ("DSP-003"));
}

TEST_F (ComponentRoutesFixture, AKeyResolvesByItsNoteAlone)
{
    const auto routes = build (measure());
    auto& key = *fascia->keys[2];
    // The key gets a new parent and new bounds, so neither place nor tree can identify it any more
    // and only its note is left.
    fascia->keyboard.removeChildComponent (&key);
    fascia->addAndMakeVisible (key);
    key.setBounds (900, 1000, 20, 80);
    const auto target = resolveRoute (*routes, "PAD-3");
    EXPECT_EQ (target.component.getComponent(), &key);
    EXPECT_EQ (target.area, juce::Rectangle<int> (0, 0, 20, 80));
}

TEST_F (ComponentRoutesFixture, ParameterIdsFollowThePanelsAndTheSyncedKnob)
{
    const auto routes = build (measure());

    // The index counts from 0, so 2 selects lfo3. The routes aren't rebuilt between the checks:
    // the ids are worked out at each resolve from what the panel shows.
    fascia->lfo->selectLfo (2);
    EXPECT_EQ (resolveRoute (*routes, "DSP-011").parameterIds, juce::StringArray ({ "lfo3.shape", "lfo3.shape.editable" }));
    EXPECT_EQ (resolveRoute (*routes, "BU-012").parameterIds, juce::StringArray ({ "lfo3.shape", "lfo3.shape.editable" }));
    fascia->lfo->selectLfo (0);
    EXPECT_EQ (resolveRoute (*routes, "MENU-038").parameterIds, juce::StringArray ({ "lfo1.shape", "lfo1.shape.editable" }));

    // Only the second filter has a link parameter, so its list is longer than the other two.
    const std::pair<int, juce::StringArray> filters[] { { 0, { "filter.env.source" } },
                                                       { 1, { "filter2.env.source", "filter2.env.link" } },
                                                       { 2, { "filter3.env.source" } } };
    for (const auto& [filter, ids] : filters)
    {
        fascia->envelope->setFilter (filter);
        EXPECT_EQ (resolveRoute (*routes, "MENU-159").parameterIds, ids) << filter;
    }

    auto& delayTime = *r25::findComponentById (fascia->strip ("DELAY"), "delay.time");
    EXPECT_EQ (resolveRoute (*routes, "delay.time").parameterIds, juce::StringArray ("delay.time"));
    setParameter ("delay.sync", 1.0f);
    // The knob turns to the other parameter when it is refreshed, so this follows the parameter
    // change. The cast to a reference throws if the component is of another type.
    dynamic_cast<ui::ParameterRotary&> (delayTime).refreshSyncDetents (false);
    EXPECT_EQ (resolveRoute (*routes, "delay.time").parameterIds, juce::StringArray ("delay.division"));

    // The filter-route button edits its switch and the third-filter switch; a graph its seven.
    EXPECT_EQ (resolveRoute (*routes, "osc1.filter").parameterIds, juce::StringArray ({ "osc1.filter", "osc1.filterC" }));
    // Family 0 is the amp envelope; the graph's ids are those of the family selected at the time.
    fascia->envelope->setFamily (0);
    EXPECT_EQ (resolveRoute (*routes, "DSP-016").parameterIds,
               juce::StringArray ({ "amp.attack", "amp.decay", "amp.sustain", "amp.release", "amp.curve.attack",
                                    "amp.curve.decay", "amp.curve.release" }));
    // A component that edits no parameters gives an empty list.
    EXPECT_TRUE (parameterIdsFor (fascia->modMatrix, tree()).isEmpty());
}

TEST_F (ComponentRoutesFixture, TabCellsAndPaintedRoutesAnswerWithTheirAreas)
{
    const auto routes = build (measure());
    for (const auto& r : routes->getRoutes())
    {
        if (r.kind != kinds::kBankCell)
            continue;
        const auto target = routes->resolve (r.id);
        auto* tabs = dynamic_cast<ui044::EditorTabs*> (target.component.getComponent());
        ASSERT_NE (tabs, nullptr) << r.name;
        // One strip component serves several routes, so the area has to be the single tab's
        // rectangle and not the whole strip.
        EXPECT_EQ (target.area, tabs->tabRectangle (r.cellIndex)) << r.name;
    }
    const auto glass = resolveRoute (*routes, "DSP-001");
    EXPECT_EQ (glass.component.getComponent(), &fascia->titleBar);
    EXPECT_TRUE (glass.painted);
    // For a painted route the component is only the painter, so the area comes from the route and
    // not from the component's bounds.
    EXPECT_EQ (glass.area, route (*routes, "DSP-001").paintArea);
    const auto meter = resolveRoute (*routes, "MTR-1");
    EXPECT_EQ (meter.component.getComponent(), fascia.get());
    EXPECT_TRUE (meter.showing);
    EXPECT_EQ (meter.area, juce::Rectangle<int> (1872, 206, 20, 220));
}

TEST_F (ComponentRoutesFixture, AfterTheRootIsDeletedEveryResolveIsEmpty)
{
    const auto routes = build (measure());
    EXPECT_TRUE (resolveRoute (*routes, "osc1.level").component != nullptr);
    EXPECT_TRUE (routes->resolve ("no such surface").component == nullptr);
    // The routes outlive the root here, so they may neither own components nor keep plain pointers
    // that they would still follow.
    fascia.reset();
    for (const auto& r : routes->getRoutes())
    {
        const auto target = routes->resolve (r.id);
        EXPECT_TRUE (target.component == nullptr) << r.name;
        EXPECT_TRUE (target.projection.isVoid());
    }
    // References are looked up in the routes' own data, which remains after the tree is gone.
    EXPECT_FALSE (routes->sourceIdForRef ("BU-005").isEmpty());
}

TEST_F (ComponentRoutesFixture, TheInteractionTakesItsControlsFromTheRoutes)
{
    const auto measured = measure();
    try
    {
        r27::ProjectedInteraction interaction (*fascia, std::shared_ptr<ComponentRoutes>(), measured.projection);
        // Reached only if the constructor accepts the null routes instead of throwing.
        ADD_FAILURE() << "built";
    }
    catch (const std::invalid_argument& failure)
    {
        EXPECT_STREQ (failure.what(), r27::texts::kRouteOwnerUnavailable);
    }

    std::shared_ptr<ComponentRoutes> routes = build (measured);
    r27::ProjectedInteraction interaction (*fascia, routes, measured.projection);
    EXPECT_EQ (interaction.controlProjections().size(), kCurrentSurfaceCount);

    auto shorter = measured;
    // Copying measured shares the underlying objects, so without the clone the removal would also
    // change the document used by the routes and the interaction.
    shorter.projection = measured.projection.clone();
    kit::removeAtPath (shorter.projection, "controls/202");
    // One control fewer is enough for the document to be refused; the return value says so and
    // lastError() gives the reason.
    EXPECT_FALSE (interaction.parseProjectionDocument (shorter.projection));
    EXPECT_EQ (interaction.lastError(), r27::texts::kIncompleteProjectionRoutes);

    // The interaction holds the routes.
    const std::weak_ptr<ComponentRoutes> held = routes;
    // Drops the test's own reference, so the weak pointer stays valid only if the interaction
    // holds one.
    routes.reset();
    EXPECT_FALSE (held.expired());
}
} // namespace tarvelo::skin::r25::test
