/*
 * Drives a real EffectsPage over a test model with synthetic mouse events, menu results and
 * refreshes, then reads back module positions, rack order, component state and pixels.
 * EffectsPageRig collects what the page hands out: the rack orders it reports, the menus it wants
 * shown and the handler for a menu's result. A rack order lists effect numbers by slot; delay is
 * 0, reverb 1, saturation 2, lofi 3 and modulation 4, so the default { 2, 3, 4, 0, 1 } puts
 * saturation first and reverb last. Tests write values to the model and then call refresh() before
 * looking at the page. During a drag the page's order is live, but it is reported only on release.
 */
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/SyntheticMouse.h"
#include "editor/looks/UiPalette.h"
#include "pages/r73/EffectsPage.h"
#include "pages/r73/EffectsPageImpl.h"
#include "pages/r73/EffectsPageTables.h"
#include "pages/r73/SourceIdentity.h"
#include "parameters/ParameterLookup.h"
#include "support/CountingOneShotModel.h"
#include "support/ImageSnapshots.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace tarvelo::ui::r73
{
namespace
{
using geometry::kDelay;
using geometry::kLofi;
using geometry::kModulation;
using geometry::kReverb;
using geometry::kSaturation;

// Builds the page with its callbacks redirected into lists. The callbacks hold the rig's address,
// so a rig has to stay where it was built.
struct EffectsPageRig
{
    explicit EffectsPageRig (const EffectsPage::ControlTable& table = geometry::kEffectsPageControls)
    {
        environment.model = &model;
        environment.registeredControls = &registered;
        page = std::make_unique<EffectsPage> (environment, table);
        page->onRackOrderChanged = [this] (const RackOrder& order) { reports.push_back (order); };
        // Stands in for showing a popup, which would need a desktop and a user. The menu is kept
        // for inspection, and the test plays the user by calling the handler with an item id.
        page->menuShower = [this] (juce::PopupMenu menu, const juce::PopupMenu::Options&, std::function<void (int)> handler) {
            shownMenus.push_back (std::move (menu));
            menuHandler = std::move (handler);
        };
    }

    // Changes only the model. The id has to be a real parameter, because its index is used
    // directly as a position in the model's values.
    void set (const char* id, float value)
    {
        model.values[(std::size_t) state::parameterIndexOf (juce::String (id))] = value;
    }

    juce::Component& title (int effect) const { return *page->findComponentBySourceId (geometry::kEffectsPageTitles[titleRow (effect)].sourceId); }
    // Finds the face among the module's children by its component id, which ends in the effect
    // number. It throws when there is none, as a reference can't be null. The effect has to be 0
    // to 4, since getModule gives null for others.
    juce::Component& dragFace (int effect) const
    {
        auto* module = page->getModule (effect);
        for (auto* child : module->getChildren())
            if (child->getComponentID() == "r73.effects.drag-face." + juce::String (effect))
                return *child;
        throw std::logic_error ("no drag face");
    }

    // Title rows follow the drawn order, not the effect numbers: saturation is effect 2 but row 0.
    // An effect without a title falls back to row 0.
    static std::size_t titleRow (int effect)
    {
        for (std::size_t row = 0; row < geometry::kEffectsPageTitles.size(); ++row)
            if (geometry::kEffectsPageTitles[row].effect == effect)
                return row;
        return 0;
    }

    // Members are destroyed in reverse order, so the model, the control list and the environment
    // have to stay declared above page, which is built on them and goes first.
    ui::test::CountingOneShotModel model;
    std::vector<RegisteredControl*> registered;
    ControlEnvironment environment;
    std::unique_ptr<EffectsPage> page;
    std::vector<RackOrder> reports;
    std::vector<juce::PopupMenu> shownMenus;
    // Lives in the rig rather than the page, so a test can still call it after the page has been
    // destroyed.
    std::function<void (int)> menuHandler;
};

juce::Rectangle<int> rectOf (const geometry::Bounds& bounds) { return { bounds.x, bounds.y, bounds.width, bounds.height }; }

// A point on the drag face's free surface, in its own coordinates, below the knobs and above the tab.
constexpr juce::Point<float> kFreeSurface { 10.0f, 30.0f };

// Goes to the target in two moves, so the page sees a drag in progress and not just one jump. For
// dx = 20 the first move is already 10 pixels, past the 4 pixels a drag needs to start.
void dragFaceBy (EffectsPageRig& rig, int effect, float dx)
{
    ui::test::SyntheticMouse mouse (rig.dragFace (effect));
    mouse.press ({}, kFreeSurface);
    mouse.dragTo (kFreeSurface.translated (dx * 0.5f, 0.0f));
    mouse.dragTo (kFreeSurface.translated (dx, 0.0f));
    mouse.releaseAt (kFreeSurface.translated (dx, 0.0f));
}
} // namespace

TEST (R73EffectsPage, IdentityCheckRunsOnTheRealTableAndStopsACopyWithAnIndexOff)
{
    EXPECT_NO_THROW (EffectsPageRig {});

    auto copy = geometry::kEffectsPageControls;
    copy[5].parameterIndex = (std::uint16_t) (copy[5].parameterIndex + 1);
    // Set up by hand and outside the try block, so that the list of registered controls can still
    // be read after the constructor has thrown.
    ui::test::CountingOneShotModel model;
    std::vector<RegisteredControl*> registered;
    ControlEnvironment environment;
    environment.model = &model;
    environment.registeredControls = &registered;
    try
    {
        EffectsPage page (environment, copy);
        FAIL() << "built";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ (error.what(), "R73 FX parameter identity mismatch");
    }
    // The identity check has to come before the controls are built. A control registered earlier
    // would leave a pointer in the list to an object destroyed by the failed construction.
    EXPECT_TRUE (registered.empty()) << "controls were built before the check";
}

TEST (R73EffectsPage, RemapGivesTheStripItsIdentitiesAndPlaces)
{
    EffectsPageRig rig;
    // The eight painted rows of the strip, which have no main-page component behind them. The
    // other 68 of the 76 rows have to resolve.
    const std::set<std::string> unresolved { "PN-103", "PN-104", "PN-105", "PN-106", "PN-107",
                                             "TXT-479", "TXT-480", "TXT-481" };
    int resolved = 0;
    for (const auto& row : geometry::kEffectsPageStripRemap)
    {
        auto* component = rig.page->findComponentBySourceId (row.sourceId);
        if (unresolved.count (row.sourceRef) != 0)
        {
            EXPECT_EQ (component, nullptr) << row.sourceRef;
            continue;
        }
        ASSERT_NE (component, nullptr) << row.sourceRef;
        ++resolved;
        // The embedded main page's components have to carry the effects page's ids and refs after
        // the remap, not their own.
        EXPECT_EQ (component->getProperties()[kSourceIdProperty].toString(), juce::String (row.sourceId));
        EXPECT_EQ (component->getProperties()[kSourceRefProperty].toString(), juce::String (row.sourceRef));
        // The area is converted to page coordinates first, since the component's own bounds are
        // relative to its parent.
        EXPECT_EQ (rig.page->getLocalArea (component, component->getLocalBounds()), rectOf (row.bounds)) << row.sourceRef;
    }
    EXPECT_EQ (resolved, 68);
    EXPECT_NE (rig.page->findComponentBySourceId ("r73-one-note-header"), nullptr);
}

TEST (R73EffectsPage, RefreshHidesAndDisablesTheEmbeddedUpperRowsEachTime)
{
    EffectsPageRig rig;
    // A strip component's parent is the embedded main page, which gives access to all its children
    // without a getter on the page.
    auto* main = rig.page->findComponentBySourceId ("r49-ART-005-41")->getParentComponent();
    ASSERT_NE (main, nullptr);
    int upper = 0;
    // Children that start above y = 524 are the rows the effects page covers; the strip starts
    // below that line. They have to be disabled as well as hidden.
    for (auto* child : main->getChildren())
        if (child->getY() < 524)
        {
            ++upper;
            EXPECT_FALSE (child->isVisible());
            EXPECT_FALSE (child->isEnabled());
        }
    // Without this the loops would pass on a main page that had no upper rows at all.
    ASSERT_GT (upper, 0);

    // Flipping every choice shows the other alternatives of the main page's switched rows.
    for (auto& value : rig.model.values)
        value = 1.0f - value;
    // Returning both a component and null needs the return type spelled out, as the lambda's two
    // returns would otherwise deduce different types.
    auto* upperChild = [&]() -> juce::Component* {
        for (auto* child : main->getChildren())
            if (child->getY() < 524)
                return child;
        return nullptr;
    }();
    // Undoes the hiding by hand, so the loop after refresh() proves that the work is done again
    // and not left over from construction.
    upperChild->setVisible (true);
    upperChild->setEnabled (true);
    rig.page->refresh();
    for (auto* child : main->getChildren())
        if (child->getY() < 524)
            EXPECT_TRUE (! child->isVisible() && ! child->isEnabled()) << child->getComponentID();
}

TEST (R73EffectsPage, SlotRoundingSendsAnExactHalfToTheEvenSlot)
{
    struct Case { int x; int slot; };
    // The slot is (x - 128) / 260, rounded and kept within 0 to 4. 258 gives 0.5 and goes to slot
    // 0, 259 goes to 1, 518 gives 1.5 and goes to 2, 778 gives 2.5 and goes to 2, and 1038 gives
    // 3.5 and goes to 4. The positions 0 and 2000 lie beyond the ends and take the first and the
    // last slot.
    for (const auto& c : { Case { 128, 0 }, Case { 258, 0 }, Case { 259, 1 }, Case { 388, 1 }, Case { 518, 2 },
                           Case { 778, 2 }, Case { 779, 3 }, Case { 1038, 4 }, Case { 1168, 4 }, Case { 2000, 4 },
                           Case { 0, 0 } })
        EXPECT_EQ (pedalSlotAt (c.x), c.slot) << c.x;
}

TEST (R73EffectsPage, DragsFromTheDragFace)
{
    struct Case
    {
        int effect;
        float dx;
        // The module's starting x plus dx, kept between 128 and 1168. It is compared only when the
        // drag has started.
        int moduleXDuringDrag;
        // Expected twice: as the live order before the release and as the reported order after it.
        RackOrder order;
    };
    // The first two cases sit either side of the rounding edge: 128 + 130 = 258 stays in slot 0,
    // while 128 + 131 = 259 takes slot 1 and lofi moves to slot 0. The large distances show the
    // clamping at both ends. The last case moves delay by 2 pixels, too little to start a drag.
    for (const auto& c : { Case { kSaturation, 130.0f, 258, { 2, 3, 4, 0, 1 } },
                           Case { kSaturation, 131.0f, 259, { 3, 2, 4, 0, 1 } },
                           Case { kSaturation, -300.0f, 128, { 2, 3, 4, 0, 1 } },
                           Case { kSaturation, 5000.0f, 1168, { 3, 4, 0, 1, 2 } },
                           Case { kReverb, 400.0f, 1168, { 2, 3, 4, 0, 1 } },
                           Case { kReverb, -5000.0f, 128, { 1, 2, 3, 4, 0 } },
                           Case { kDelay, 2.0f, 908, { 2, 3, 4, 0, 1 } } })
    {
        EffectsPageRig rig;
        ui::test::SyntheticMouse mouse (rig.dragFace (c.effect));
        mouse.press ({}, kFreeSurface);
        mouse.dragTo (kFreeSurface.translated (c.dx, 0.0f));
        // A drag starts once the pointer has moved more than 4 pixels; below that the press has to
        // have no effect on position, order or reports.
        const bool started = std::abs (c.dx) > 4.0f;
        EXPECT_EQ (rig.page->isPedalDragActive(), started) << c.dx;
        if (started)
            EXPECT_EQ (rig.page->getModule (c.effect)->getX(), c.moduleXDuringDrag) << c.dx;
        EXPECT_EQ (rig.page->getRackOrder(), c.order) << "live order " << c.dx;
        mouse.releaseAt (kFreeSurface.translated (c.dx, 0.0f));
        EXPECT_FALSE (rig.page->isPedalDragActive());
        if (started)
        {
            ASSERT_EQ (rig.reports.size(), 1u) << c.dx;
            EXPECT_EQ (rig.reports[0], c.order);
        }
        else
            EXPECT_TRUE (rig.reports.empty());
        // The dragged module follows the pointer during the drag, so this proves that the release
        // puts it, and the pedals it pushed aside, exactly on their slots.
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_EQ (rig.page->getModule (c.order[(std::size_t) slot])->getBounds(),
                       juce::Rectangle<int> (128 + 260 * slot, 129, 240, 333));
        // However the drag ended, the module has to be fully opaque again.
        EXPECT_EQ (rig.page->getModule (c.effect)->getAlpha(), 1.0f);
    }
}

TEST (R73EffectsPage, ADragThatNeverLeftItsSlotIsReportedOnce)
{
    EffectsPageRig rig;
    // Lofi moves from 388 to 408, which still rounds to slot 1. The drag did start, so the release
    // sends one report although the order is unchanged; receivers have to accept a report equal to
    // the order they hold.
    dragFaceBy (rig, kLofi, 20.0f);
    ASSERT_EQ (rig.reports.size(), 1u);
    EXPECT_EQ (rig.reports[0], kDefaultRackOrder);
}

TEST (R73EffectsPage, ATitleClickOpensThePedalMenuAndATitleDragMovesThePedal)
{
    {
        EffectsPageRig rig;
        ui::test::SyntheticMouse mouse (rig.title (kSaturation));
        // A small move would ask the button about the real pointer, which a headless test lacks.
        mouse.press ({}, { 50.0f, 10.0f });
        mouse.releaseAt ({ 50.0f, 10.0f });
        EXPECT_FALSE (rig.page->isPedalDragActive());
        ASSERT_EQ (rig.shownMenus.size(), 1u);
        EXPECT_TRUE (rig.reports.empty());
    }
    {
        EffectsPageRig rig;
        ui::test::SyntheticMouse mouse (rig.title (kSaturation));
        mouse.press ({}, { 50.0f, 10.0f });
        // 181 - 50 = 131 pixels, the smallest whole distance that takes saturation from slot 0 to
        // slot 1.
        mouse.dragTo ({ 181.0f, 10.0f });
        EXPECT_TRUE (rig.page->isPedalDragActive());
        mouse.releaseAt ({ 181.0f, 10.0f });
        // The title is a button, and a release over it would normally count as a click. After a
        // drag no menu may open.
        EXPECT_TRUE (rig.shownMenus.empty());
        ASSERT_EQ (rig.reports.size(), 1u);
        EXPECT_EQ (rig.reports[0], (RackOrder { 3, 2, 4, 0, 1 }));
        // The button saw the press, so it has to be returned to its normal state or it would go on
        // being drawn as held down.
        EXPECT_EQ (dynamic_cast<juce::Button&> (rig.title (kSaturation)).getState(), juce::Button::buttonNormal);
    }
}

TEST (R73EffectsPage, AKnobKeepsItsClicks)
{
    EffectsPageRig rig;
    // getComponentAt passes over hidden components, and a JUCE component starts hidden, so the
    // page has to be shown first.
    rig.page->setVisible (true);
    auto* knob = rig.page->findComponentBySourceId (geometry::kEffectsPageControls[0].sourceId);
    ASSERT_NE (dynamic_cast<ParameterRotary*> (knob), nullptr);
    auto& face = rig.dragFace (kSaturation);
    const auto centre = face.getLocalPoint (knob, knob->getLocalBounds().getCentre());
    // The drag face has to refuse points over knobs and titles, because JUCE gives the mouse to
    // whichever component accepts the point. Accepting them would turn each knob move into a pedal
    // drag.
    EXPECT_FALSE (face.hitTest (centre.x, centre.y));
    const auto onTitle = face.getLocalPoint (&rig.title (kSaturation), juce::Point<int> (5, 5));
    EXPECT_FALSE (face.hitTest (onTitle.x, onTitle.y));
    EXPECT_TRUE (face.hitTest ((int) kFreeSurface.x, (int) kFreeSurface.y));
    EXPECT_EQ (rig.page->getComponentAt (rig.page->getLocalPoint (knob, knob->getLocalBounds().getCentre())), knob);

    ui::test::SyntheticMouse mouse (*knob);
    mouse.press ({}, { 20.0f, 20.0f });
    // 40 pixels is well past the 4 that start a drag on the face, so the test doesn't pass merely
    // because the move was short.
    mouse.dragTo ({ 60.0f, 20.0f });
    EXPECT_FALSE (rig.page->isPedalDragActive());
    mouse.releaseAt ({ 60.0f, 20.0f });
    EXPECT_TRUE (rig.reports.empty());
}

TEST (R73EffectsPage, HidingDisablingAndEndGesturesCancelADrag)
{
    const std::vector<std::function<void (EffectsPage&)>> cancels {
        [] (EffectsPage& page) { page.setVisible (false); },
        [] (EffectsPage& page) { page.setEnabled (false); },
        [] (EffectsPage& page) { page.endGestures(); },
        [] (EffectsPage& page) { page.cancelPedalDrag(); },
    };
    for (std::size_t i = 0; i < cancels.size(); ++i)
    {
        EffectsPageRig rig;
        // setVisible (false) on a component that is already hidden changes nothing and sends no
        // notice, so the first case needs a page that is showing.
        rig.page->setVisible (true);
        ui::test::SyntheticMouse mouse (rig.dragFace (kSaturation));
        mouse.press ({}, kFreeSurface);
        mouse.dragTo (kFreeSurface.translated (600.0f, 0.0f));
        ASSERT_TRUE (rig.page->isPedalDragActive());
        // Saturation has moved from 128 to 728, which rounds to slot 2, so the live order differs
        // from the default and there is something for the cancel to restore.
        ASSERT_NE (rig.page->getRackOrder(), kDefaultRackOrder);
        cancels[i] (*rig.page);
        EXPECT_FALSE (rig.page->isPedalDragActive()) << i;
        EXPECT_EQ (rig.page->getRackOrder(), kDefaultRackOrder) << i;
        EXPECT_EQ (rig.page->getModule (kSaturation)->getBounds(), juce::Rectangle<int> (128, 129, 240, 333)) << i;
        // The button is still down when the drag is cancelled. The late release must not finish
        // the cancelled drag or send a report.
        mouse.releaseAt (kFreeSurface.translated (600.0f, 0.0f));
        EXPECT_TRUE (rig.reports.empty()) << i;
    }
}

TEST (R73EffectsPage, PedalMenuMovesThePedalAndReports)
{
    EffectsPageRig rig;
    rig.page->showPedalMenu (kSaturation, &rig.title (kSaturation));
    ASSERT_EQ (rig.shownMenus.size(), 1u);
    juce::PopupMenu::MenuItemIterator top (rig.shownMenus[0]);
    ASSERT_TRUE (top.next());
    EXPECT_EQ (top.getItem().text, "Position");
    ASSERT_NE (top.getItem().subMenu, nullptr);
    juce::PopupMenu::MenuItemIterator slots (*top.getItem().subMenu);
    for (int slot = 1; slot <= 5; ++slot)
    {
        ASSERT_TRUE (slots.next());
        EXPECT_EQ (slots.getItem().text, "Slot " + juce::String (slot));
        EXPECT_EQ (slots.getItem().itemID, slot);
        // Item ids run from 1 because JUCE reserves 0 for a menu closed without a choice. The tick
        // marks the slot the pedal is in now.
        EXPECT_EQ (slots.getItem().isTicked, slot == 1);
    }
    EXPECT_FALSE (top.next());

    // Item 5 is the last slot. Saturation is taken out and put at the end, and the other four each
    // move one slot to the left.
    rig.menuHandler (5);
    ASSERT_EQ (rig.reports.size(), 1u);
    EXPECT_EQ (rig.reports[0], (RackOrder { 3, 4, 0, 1, 2 }));
    EXPECT_EQ (rig.page->getModule (kSaturation)->getX(), 128 + 260 * 4);

    // 0 is a dismissed menu; 6 and -1 lie outside the five slots. None of them may move a pedal or
    // send a report.
    for (const int result : { 0, 6, -1 })
        rig.menuHandler (result);
    EXPECT_EQ (rig.reports.size(), 1u);
    rig.page->setEnabled (false);
    rig.menuHandler (1);
    EXPECT_EQ (rig.reports.size(), 1u);
    // A menu can outlive its page, so the handler has to notice that the page is gone and do
    // nothing, rather than use a pointer to it.
    rig.page.reset();
    rig.menuHandler (1);
    EXPECT_EQ (rig.reports.size(), 1u);
}

TEST (R73EffectsPage, AMenuResultDuringADragCancelsItThenApplies)
{
    EffectsPageRig rig;
    // The menu is opened before the drag starts, so its result arrives while another pedal is
    // moving.
    rig.page->showPedalMenu (kDelay, nullptr);
    ui::test::SyntheticMouse mouse (rig.dragFace (kSaturation));
    mouse.press ({}, kFreeSurface);
    mouse.dragTo (kFreeSurface.translated (300.0f, 0.0f));
    ASSERT_TRUE (rig.page->isPedalDragActive());
    rig.menuHandler (1);
    EXPECT_FALSE (rig.page->isPedalDragActive());
    ASSERT_EQ (rig.reports.size(), 1u);
    // The cancel has to come first. From the default order, moving delay to the front gives { 0,
    // 2, 3, 4, 1 }; applied to the live order { 3, 2, 4, 0, 1 } it would give { 0, 3, 2, 4, 1 }
    // and keep half of an unfinished drag.
    EXPECT_EQ (rig.reports[0], (RackOrder { 0, 2, 3, 4, 1 }));
    mouse.releaseAt (kFreeSurface.translated (300.0f, 0.0f));
    EXPECT_EQ (rig.reports.size(), 1u);
    EXPECT_EQ (rig.page->getModule (kSaturation)->getBounds(), juce::Rectangle<int> (388, 129, 240, 333));
}

TEST (R73EffectsPage, SetRackOrderTakesOnlyPermutationsAndNotDuringADrag)
{
    EffectsPageRig rig;
    // The first order repeats effect 0 and leaves out 4; the second names an effect 5 that doesn't
    // exist. Either would leave a pedal without a slot, so the old order is kept.
    for (const auto& bad : { RackOrder { 0, 0, 1, 2, 3 }, RackOrder { 5, 0, 1, 2, 3 } })
    {
        rig.page->setRackOrder (bad);
        EXPECT_EQ (rig.page->getRackOrder(), kDefaultRackOrder);
    }
    rig.page->setRackOrder ({ 0, 1, 2, 3, 4 });
    EXPECT_EQ (rig.page->getRackOrder(), (RackOrder { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (rig.page->getModule (kModulation)->getX(), 128 + 260 * 4);
    // An order set from outside is not reported back, so a listener that stores reports and sets
    // orders gets no loop.
    EXPECT_TRUE (rig.reports.empty());

    ui::test::SyntheticMouse mouse (rig.dragFace (kDelay));
    mouse.press ({}, kFreeSurface);
    mouse.dragTo (kFreeSurface.translated (300.0f, 0.0f));
    const auto live = rig.page->getRackOrder();
    EXPECT_EQ (live, (RackOrder { 1, 0, 2, 3, 4 }));
    // Ignored while a pedal is held; otherwise the modules would be rearranged under the pointer.
    // Delay at 128 + 300 = 428 rounds to slot 1, which gives the live order that has to survive.
    rig.page->setRackOrder ({ 4, 3, 2, 1, 0 });
    EXPECT_EQ (rig.page->getRackOrder(), live);
    EXPECT_EQ (rig.page->getModule (5), nullptr);
}

TEST (R73EffectsPage, FindComponentByRefTakesTheFirstInIdOrder)
{
    EffectsPageRig rig;
    auto* light = rig.page->findComponentByRef ("LED-011");
    ASSERT_NE (light, nullptr);
    EXPECT_EQ (light->getProperties()[kSourceIdProperty].toString(), "r40-0058c8f9aecdf2f11d441cfb");
    EXPECT_EQ (rig.page->findComponentByRef ("NO-SUCH"), nullptr);

    auto* later = rig.page->findComponentBySourceId ("r40-8f0df27de477b4419f80ed8e"); // KN-264
    auto* earlier = rig.page->findComponentBySourceId ("r40-0058c8f9aecdf2f11d441cfb"); // LED-011
    // The component with the later id gets the shared ref first, so finding the other one shows
    // that the id order decides and not the order in which refs were given.
    applySourceIdentity (*later, "r40-8f0df27de477b4419f80ed8e", "SHARED");
    applySourceIdentity (*earlier, "r40-0058c8f9aecdf2f11d441cfb", "SHARED");
    EXPECT_EQ (rig.page->findComponentByRef ("SHARED"), earlier);
}

TEST (R73EffectsPage, FluxControlsFollowModType)
{
    struct Case { float modType; bool enabled; };
    // With two choices, 0.5 is an exact half and rounds to the even choice 0, FLUX, while 0.51
    // goes to choice 1.
    for (const auto& c : { Case { 1.0f, false }, Case { 0.0f, true }, Case { 0.5f, true }, Case { 0.51f, false } })
    {
        EffectsPageRig rig;
        rig.set ("mod.type", c.modType);
        rig.page->refresh();
        for (const auto* ref : { "r40-7acaa39999bb9959d736bfdd", "r40-ee4a16bce7587d7142f28642" })
            EXPECT_EQ (rig.page->findComponentBySourceId (ref)->isEnabled(), c.enabled) << c.modType;
        // This control doesn't depend on mod.type. It has to stay enabled in each case, so the
        // page can't simply disable the whole pedal.
        EXPECT_TRUE (rig.page->findComponentBySourceId ("r40-8d6322c7315fe7666587ba55")->isEnabled());
    }
}

TEST (R73EffectsPage, ALightFollowsItsActiveSwitch)
{
    EffectsPageRig rig;
    auto* light = dynamic_cast<EffectsPage::Impl::Light*> (rig.page->findComponentByRef ("LED-013"));
    ASSERT_NE (light, nullptr);
    rig.set ("mod.active", 0.0f);
    rig.page->refresh();
    EXPECT_FALSE (light->isLit());
    rig.set ("mod.active", 1.0f);
    rig.page->refresh();
    EXPECT_TRUE (light->isLit());
    // Just under the half, the switch still counts as off; the light shows the switch's two states
    // and no level in between.
    rig.set ("mod.active", 0.49f);
    rig.page->refresh();
    EXPECT_FALSE (light->isLit());
}

namespace
{
// Drawn at scale 1, so a pixel of the image has the same coordinates as a point of the page and
// table bounds can be used directly.
juce::Image snapshotOf (EffectsPage& page) { return page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f); }

juce::uint32 pixel (const juce::Image& image, juce::Point<int> at) { return image.getPixelAt (at.x, at.y).getARGB(); }

juce::Point<int> centreOf (EffectsPage& page, const char* sourceId)
{
    auto* component = page.findComponentBySourceId (sourceId);
    return page.getLocalArea (component, component->getLocalBounds()).getCentre();
}
} // namespace

TEST (R73EffectsPage, RendersLightsPageFillCaptionsAndTitles)
{
    EffectsPageRig rig;
    rig.set ("sat.active", 1.0f);
    rig.set ("lofi.active", 0.0f);
    rig.page->refresh();
    const auto image = snapshotOf (*rig.page);
    tarvelo::test::saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "r73-effects-page.png");

    EXPECT_EQ (pixel (image, centreOf (*rig.page, "r40-0058c8f9aecdf2f11d441cfb")), 0xffffa56bu);
    EXPECT_EQ (pixel (image, centreOf (*rig.page, "r40-19009fbf8d7f5f1bec90d6af")), 0xff4d4943u);
    // This point lies left of the first module, which starts at x = 128, and level with the
    // pedals, so it shows the page's own fill.
    EXPECT_EQ (pixel (image, { 20, 300 }), 0xffe5e1d7u);
    // The first macro caption's corner, clear of its text.
    const auto captionArea = rectOf (geometry::kEffectsPageStripRemap[63].bounds);
    // Row 63 is picked by number, so its ref is confirmed before the pixel is read; a reordered
    // table then fails here with a clear cause.
    ASSERT_STREQ (geometry::kEffectsPageStripRemap[63].sourceRef, "TXT-482");
    EXPECT_EQ (pixel (image, captionArea.getTopLeft().translated (1, 1)), 0xff0e0e0eu);
    // A title in the palette's colours; the wireframe look draws it as an outlined box.
    auto& titleButton = dynamic_cast<juce::TextButton&> (rig.title (kSaturation));
    EXPECT_EQ (titleButton.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff242b2bu);
    EXPECT_EQ (titleButton.findColour (juce::TextButton::textColourOffId).getARGB(), 0xffeee9dbu);
    const auto title = rectOf (geometry::kEffectsPageTitles[0].bounds);
    // The inner area is 194 by 21 pixels, 4074 in all. Fewer ink pixels than that means the title
    // isn't one solid block that would hide its text.
    EXPECT_LT (tarvelo::test::inkPixels (image, title.reduced (4), 0.5f), title.reduced (4).getWidth() * title.reduced (4).getHeight());
}

TEST (R73EffectsPage, TitlesTakeThePaletteAtConstruction)
{
    const auto saved = uiPalette();
    auto changed = saved;
    changed.buttonFill = juce::Colour (0xff204080);
    changed.ink = juce::Colour (0xffff0000);
    // The palette is shared by the whole program. It is put back as soon as the rig is built,
    // before the expectations run, so a failure can't leave other tests with changed colours.
    applyUiPalette (changed);
    EffectsPageRig rig;
    applyUiPalette (saved);
    auto& title = dynamic_cast<juce::TextButton&> (rig.title (kReverb));
    // The old palette is active again by now, so the changed colours can only come from what the
    // title took at construction. A later palette change needs a new page to show on the titles.
    EXPECT_EQ (title.findColour (juce::TextButton::buttonColourId), changed.buttonFill);
    EXPECT_EQ (title.findColour (juce::TextButton::textColourOffId), changed.ink);
}
} // namespace tarvelo::ui::r73
