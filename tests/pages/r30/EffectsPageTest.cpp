/*
 * Drives a complete effects page through EffectsPageRig and checks what the user and the owner of
 * the page would notice: bounds, visibility, drags, reported orders and navigation targets. An
 * order lists the effect in each slot from left to right; slots start at x 24 and are 298 apart. A
 * drag runs from press through moves to release, and a new order is reported only on the release.
 * Values planted with rig.set reach the controls once refresh is called.
 */
#include "editor/controls/ChoiceSelector.h"
#include "pages/r30/EffectsPageIdentity.h"
#include "pages/r30/EffectsPageRig.h"
#include "pages/r30/EffectsPageTables.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace tarvelo::ui::r30
{
namespace
{
using test::EffectsPageRig;
using test::leftsFor;
using test::moduleLefts;
using test::Order;

// Effect numbers by slot: slot 0 holds effect 2 (kSat) at x 24, slot 1 effect 3 (kLofi) at 322,
// slot 2 effect 4 (kMod) at 620, then effect 0 at 918 and effect 1 at 1216.
constexpr Order kDesignOrder { 2, 3, 4, 0, 1 };
constexpr int kSat = 2;
constexpr int kLofi = 3;
constexpr int kMod = 4;

// Counts the invalidations a repaint of its component makes, without painting anything.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}
    // Returning true lets JUCE carry the repaint on to the parent, so a repaint inside a module is
    // also seen by a counter on the page.
    bool invalidateAll() override { return ++count, true; }
    bool invalidate (const juce::Rectangle<int>&) override { return ++count, true; }
    void releaseResources() override {}

    int count = 0;
};

// The controls that the page shows only while the modulation type is FLUX.
const char* const kFluxOnlyIds[] { "mod.flux.time",   "mod.flux.drive", "mod.flux.range",   "mod.flux.shape",
                                   "mod.flux.stereo", "mod.flux.sync",  "mod.flux.division" };
} // namespace

TEST (R30EffectsPage, BuildsItsModulesControlsGripsAndButtons)
{
    EffectsPageRig rig;
    EXPECT_EQ (rig.page->getComponentID(), "r30.effects.page");
    EXPECT_EQ (rig.page->getBounds(), juce::Rectangle<int> (0, 0, 1536, 1000));
    EXPECT_EQ (moduleLefts (*rig.page), leftsFor (kDesignOrder));
    for (int effect = 0; effect < 5; ++effect)
    {
        // x depends on the slot and has been checked above, so it is set to 0 to compare the
        // modules with one rectangle.
        EXPECT_EQ (rig.module (effect).getBounds().withX (0), juce::Rectangle<int> (0, 114, 284, 560));
        // Bounds inside the module: the grip rows have y 636 on the page, and the module starts at
        // 114, which leaves 522.
        EXPECT_EQ (rig.grip (effect).getBounds(), juce::Rectangle<int> (112, 522, 60, 18));
        EXPECT_EQ (rig.grip (effect).getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
        EXPECT_FALSE (rig.grip (effect).getProperties().contains (kSourceIdProperty));
    }

    EXPECT_EQ (rig.registered.size(), geometry::kControls.size());
    for (const auto& row : geometry::kControls)
    {
        auto* control = rig.control (row.parameterId);
        ASSERT_NE (control, nullptr) << row.parameterId;
        auto& expectedParent = row.module == geometry::kOnPage ? static_cast<juce::Component&> (*rig.page)
                                                                : rig.module (row.module);
        EXPECT_EQ (control->getParentComponent(), &expectedParent) << row.parameterId;
        // The table holds page coordinates while a component's bounds are relative to its parent,
        // so the module's origin is taken off before comparing.
        const auto origin = geometry::moduleOrigin (row.module);
        EXPECT_EQ (control->getBounds(), juce::Rectangle<int> (row.x - origin.x, row.y - origin.y, row.w, row.h))
            << row.parameterId;
        EXPECT_EQ (control->getProperties()[kSourceIdProperty].toString(), row.sourceId);
        EXPECT_EQ (control->getProperties()[kSourceRefProperty].toString(), row.sourceRef);
        EXPECT_TRUE (control->isVisible()) << row.parameterId;
    }
    EXPECT_EQ (dynamic_cast<ChoiceSelector*> (rig.control ("mod.type"))->getComponentID(), "mod.type");

    for (const auto& row : geometry::kNavigation)
    {
        auto* button = dynamic_cast<juce::TextButton*> (test::childWithId (*rig.page, "r30.effects.nav." + juce::String (row.target)));
        ASSERT_NE (button, nullptr) << row.target;
        EXPECT_EQ (button->getButtonText(), row.text);
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (row.x, row.y, row.w, row.h));
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId).getARGB(), 0xff202728u);
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId).getARGB(), 0xffeae5d6u);
    }
}

TEST (R30EffectsPage, ADraggedModuleTakesTheNearestSlotWithHalvesToEven)
{
    EffectsPageRig rig;
    auto drag = rig.dragBy (kSat, 149.0f); // x 173: (173 - 24) / 298 = 0.5 stays in the even slot 0
    EXPECT_EQ (rig.module (kSat).getX(), 173);
    EXPECT_EQ (rig.module (kLofi).getX(), 322);
    EXPECT_NEAR (rig.module (kSat).getAlpha(), 0.72f, 1.0f / 255.0f); // kept as a byte
    EXPECT_EQ (rig.page->getChildren().getLast(), &rig.module (kSat)) << "the dragged module is in front";

    // The distance counts from the press, not from the previous move: 24 + 150 = 174. Now (174 -
    // 24) / 298 is about 0.503, which rounds to slot 1, so the two modules change places.
    drag.moveBy (150.0f);
    EXPECT_EQ (rig.module (kSat).getX(), 174);
    EXPECT_EQ (rig.module (kLofi).getX(), 24) << "LOFI jumps to slot 0";
    EXPECT_TRUE (rig.reported.empty()) << "nothing is reported before the release";

    drag.release();
    ASSERT_EQ (rig.reported.size(), 1u);
    // Slot 0 now holds effect 3 and slot 1 effect 2; the other slots keep their effects.
    EXPECT_EQ (rig.reported.front(), (Order { 3, 2, 4, 0, 1 }));
    EXPECT_EQ (moduleLefts (*rig.page), leftsFor ({ 3, 2, 4, 0, 1 }));
    EXPECT_FLOAT_EQ (rig.module (kSat).getAlpha(), 1.0f);
}

TEST (R30EffectsPage, DragsStopAtThePageEdges)
{
    struct Case
    {
        int effect;
        float dx;
        int left;
        Order order;
    };
    // The left edge stops between 24, slot 0, and 24 + 4 * 298 = 1216, slot 4. The first case ends
    // where it began and still reports once. In the other two the module crosses the whole rack,
    // and the modules it passes each move over by one slot without changing their own sequence.
    for (const auto& c : { Case { kSat, -500.0f, 24, kDesignOrder }, Case { kSat, 5000.0f, 1216, { 3, 4, 0, 1, 2 } },
                           Case { 1, -5000.0f, 24, { 1, 2, 3, 4, 0 } } })
    {
        EffectsPageRig rig;
        auto drag = rig.dragBy (c.effect, c.dx);
        EXPECT_EQ (rig.module (c.effect).getX(), c.left) << c.dx;
        drag.release();
        ASSERT_EQ (rig.reported.size(), 1u);
        EXPECT_EQ (rig.reported.front(), c.order) << c.dx;
    }
}

TEST (R30EffectsPage, HidingThePageMidDragRestoresTheOrderAndReportsNothing)
{
    EffectsPageRig rig;
    // 620 / 298 is about 2.08, so the module hovers over slot 2 and the others have already moved.
    // The assertion below makes sure there is something to restore.
    auto drag = rig.dragBy (kSat, 620.0f);
    ASSERT_NE (moduleLefts (*rig.page), leftsFor (kDesignOrder));
    rig.page->setVisible (false);
    EXPECT_EQ (moduleLefts (*rig.page), leftsFor (kDesignOrder));
    EXPECT_FLOAT_EQ (rig.module (kSat).getAlpha(), 1.0f);
    // The release arrives after the drag was cancelled and must not be taken for the end of a
    // drag.
    drag.release();
    EXPECT_TRUE (rig.reported.empty());

    // An order set during a drag leaves the modules where they are, so the fact that this one is
    // laid out shows that hiding the page really ended the drag.
    rig.page->setRackOrder ({ 0, 1, 2, 3, 4 });
    EXPECT_EQ (moduleLefts (*rig.page), leftsFor ({ 0, 1, 2, 3, 4 })) << "the drag has ended";
}

TEST (R30EffectsPage, TheEnginesOrderDuringADragDoesNotMoveTheModules)
{
    EffectsPageRig rig;
    // 300 / 298 is about 1.007, so the dragged module is over slot 1.
    auto drag = rig.dragBy (kSat, 300.0f);
    const auto during = moduleLefts (*rig.page);
    // One call passes the order from before the drag and one a different order. Neither may
    // disturb the layout, and the release still reports the order made by the drag.
    rig.page->setRackOrder (kDesignOrder);
    rig.page->setRackOrder ({ 0, 1, 2, 3, 4 });
    EXPECT_EQ (moduleLefts (*rig.page), during);
    drag.release();
    ASSERT_EQ (rig.reported.size(), 1u);
    EXPECT_EQ (rig.reported.front(), (Order { 3, 2, 4, 0, 1 }));
}

TEST (R30EffectsPage, OnlyALeftPressOnAnEnabledGripStartsADrag)
{
    {
        EffectsPageRig rig;
        test::GripDrag drag (*rig.page, rig.grip (kSat));
        // A left drag this long would reach slot 1, as 400 / 298 is about 1.34, so unchanged
        // positions show that the press was refused and not merely that the move was too short.
        drag.moveTo (drag.press (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)) + 400.0f);
        drag.release();
        EXPECT_EQ (moduleLefts (*rig.page), leftsFor (kDesignOrder)) << "right button";
        EXPECT_TRUE (rig.reported.empty());
    }
    {
        EffectsPageRig rig;
        rig.grip (kSat).setEnabled (false);
        test::GripDrag drag (*rig.page, rig.grip (kSat));
        drag.moveTo (drag.press() + 400.0f);
        drag.release();
        EXPECT_EQ (moduleLefts (*rig.page), leftsFor (kDesignOrder)) << "disabled grip";
        EXPECT_TRUE (rig.reported.empty());
    }
}

TEST (R30EffectsPage, ASecondGripAndAnotherGripsReleaseAreIgnored)
{
    EffectsPageRig rig;
    auto drag = rig.dragBy (kSat, 300.0f);
    // The first drag is still held. A page that let the second grip take over would move kMod away
    // from 620 and lose the first drag's state.
    auto second = rig.dragBy (kMod, 300.0f);
    EXPECT_EQ (rig.module (kMod).getX(), 620) << "the second grip moves nothing";
    second.release();
    EXPECT_TRUE (rig.reported.empty()) << "another grip's release ends nothing";
    EXPECT_EQ (rig.module (kSat).getX(), 324);
    drag.release();
    ASSERT_EQ (rig.reported.size(), 1u);
    EXPECT_EQ (rig.reported.front(), (Order { 3, 2, 4, 0, 1 }));
}

TEST (R30EffectsPage, SetRackOrderTakesOnlyANewPermutation)
{
    EffectsPageRig rig;
    // In turn: effect 0 appears twice, 5 is not an effect number, and the last is the order
    // already shown.
    for (const auto& ignored : { Order { 0, 0, 1, 2, 3 }, Order { 5, 0, 1, 2, 3 }, kDesignOrder })
    {
        rig.module (kSat).setTopLeftPosition (100, 114); // moved by hand, so a layout would show
        rig.page->setRackOrder (ignored);
        EXPECT_EQ (rig.module (kSat).getX(), 100);
        rig.module (kSat).setTopLeftPosition (24, 114);
    }
    rig.page->setRackOrder ({ 4, 3, 2, 1, 0 });
    EXPECT_EQ (moduleLefts (*rig.page), leftsFor ({ 4, 3, 2, 1, 0 }));
}

TEST (R30EffectsPage, FluxControlsFollowTheModulationType)
{
    EffectsPageRig rig;
    // Counts over the page's current state, so it can be called again after each refresh.
    const auto visibleFluxControls = [&rig] {
        int shown = 0;
        for (const auto* id : kFluxOnlyIds)
            shown += rig.control (id)->isVisible() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ (visibleFluxControls(), 7);

    rig.set ("mod.type", 1.0f); // PHASER
    rig.page->refresh();
    EXPECT_EQ (visibleFluxControls(), 0);
    for (const auto& row : geometry::kControls)
        if (row.fluxOnly == 0)
            EXPECT_TRUE (rig.control (row.parameterId)->isVisible()) << row.parameterId;

    rig.set ("mod.type", 0.5f); // a half rounds to the even choice, FLUX
    rig.page->refresh();
    EXPECT_EQ (visibleFluxControls(), 7);
}

TEST (R30EffectsPage, FluxDivisionNeedsFluxAndSync)
{
    struct Case
    {
        float type;
        float sync;
        bool enabled;
    };
    EffectsPageRig rig;
    // Sync counts as on from 0.5 upwards, so 0.49 is off and 1.7 is on. With type 1 the division
    // stays disabled even though sync is on.
    for (const auto& c : { Case { 0.0f, 0.0f, false }, Case { 0.0f, 1.0f, true }, Case { 0.0f, 0.5f, true },
                           Case { 0.0f, 0.49f, false }, Case { 1.0f, 1.0f, false }, Case { 0.0f, 1.7f, true } })
    {
        rig.set ("mod.type", c.type);
        rig.set ("mod.flux.sync", c.sync);
        rig.page->refresh();
        EXPECT_EQ (rig.control ("mod.flux.division")->isEnabled(), c.enabled) << c.type << " " << c.sync;
    }

    // Built without a model: the page then falls back to FLUX with sync off, so the division is
    // visible but disabled.
    EffectsPageRig detached (false);
    EXPECT_TRUE (detached.control ("mod.flux.time")->isVisible()) << "no model shows FLUX";
    EXPECT_FALSE (detached.control ("mod.flux.division")->isEnabled());
}

TEST (R30EffectsPage, OnlyAFluxChangeRepaints)
{
    EffectsPageRig rig;
    // The component takes ownership of the image it is given and deletes it, so the raw pointers
    // are only for reading the counts while the rig lives.
    auto* pageCounter = new RepaintCounter();
    auto* modCounter = new RepaintCounter();
    rig.page->setCachedComponentImage (pageCounter);
    rig.module (kMod).setCachedComponentImage (modCounter);
    // Installing a cached image itself causes a repaint, so counting starts after both are in
    // place.
    pageCounter->count = modCounter->count = 0;

    rig.page->refresh();
    EXPECT_EQ (pageCounter->count, 0);
    EXPECT_EQ (modCounter->count, 0);

    rig.set ("mod.type", 1.0f);
    rig.page->refresh();
    EXPECT_GT (pageCounter->count, 0);
    EXPECT_GT (modCounter->count, 0);

    // The type is still 1 but has already been applied. A refresh has to compare with the state it
    // last showed, or each call would repaint.
    pageCounter->count = modCounter->count = 0;
    rig.page->refresh();
    EXPECT_EQ (pageCounter->count, 0);
    EXPECT_EQ (modCounter->count, 0);
}

TEST (R30EffectsPage, NavigationButtonsReportTheirTargets)
{
    EffectsPageRig rig;
    juce::StringArray expected;
    for (const auto& row : geometry::kNavigation)
    {
        expected.add (row.target);
        dynamic_cast<juce::Button*> (test::childWithId (*rig.page, "r30.effects.nav." + juce::String (row.target)))
            ->triggerClick();
    }
    // triggerClick only posts a message; the click happens when the message loop runs, so the
    // targets are empty until the pump.
    tarvelo::test::pumpPendingMessages();
    EXPECT_EQ (rig.targets, expected);
    EXPECT_EQ (expected[0], "ART-018");
    EXPECT_EQ (expected[5], "ART-023");

    // Calling an empty std::function throws, so the page has to check the callback before it
    // reports a click.
    rig.page->onNavigate = nullptr;
    dynamic_cast<juce::Button*> (test::childWithId (*rig.page, "r30.effects.nav.ART-021"))->triggerClick();
    tarvelo::test::pumpPendingMessages();
    EXPECT_EQ (rig.targets, expected);
}
} // namespace tarvelo::ui::r30
