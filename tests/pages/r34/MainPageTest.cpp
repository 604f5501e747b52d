/*
 * Builds a real MainPage on a test model through MainPageRig and drives it with parameter values,
 * mouse events and button clicks. Components are looked up by the ref or id the page stored on
 * them, and their effects are read from the model's call log. A node with several variants has one
 * child for each, with one visible at a time. Model changes made after construction are followed
 * by refresh() before the page is examined.
 */
#include "editor/artboard/PianoKey.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/SegmentedTab.h"
#include "pages/r34/MainPageRig.h"
#include "pages/r34/MainPageTables.h"
#include "pages/r34/SourceIdentity.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace tarvelo::ui::r34
{
namespace
{
using test::MainPageRig;
using ui::test::Operation;
namespace geometry = r35::geometry;

// Builds an event for direct calls to the mouse handlers, so no window or real pointer is needed.
// It carries no modifiers, one click, and the same point as current and mouse-down position.
juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> position)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), position, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &target, &target, juce::Time::getCurrentTime(), position, juce::Time::getCurrentTime(), 1, false };
}

// The page's children made from the node with this ref, in child order.
std::vector<juce::Component*> componentsOf (const MainPage& page, const juce::String& ref)
{
    std::vector<juce::Component*> found;
    for (auto* child : page.getChildren())
        if (child->getProperties()[kSourceRefProperty].toString() == ref)
            found.push_back (child);
    return found;
}

// Reads the component's own visible flag, which does not depend on its parents or on a window.
// Returns null if no variant of the node is shown.
juce::Component* visibleOf (const MainPage& page, const juce::String& ref)
{
    for (auto* c : componentsOf (page, ref))
        if (c->isVisible())
            return c;
    return nullptr;
}

std::string shownParameter (const MainPage& page, const juce::String& ref)
{
    auto* c = visibleOf (page, ref);
    return c != nullptr ? c->getComponentID().toStdString() : "<none>";
}

std::string parameterOfRotary (juce::Component* c)
{
    auto* rotary = dynamic_cast<ParameterRotary*> (c);
    return rotary != nullptr ? std::string (state::kParameterIds[rotary->parameterIndex()]) : "<none>";
}

// Keys are found by note, for example "r34.key.36", and the result is null if there is no such
// child or it is not a PianoKey.
PianoKey* keyFor (const MainPageRig& rig, int note)
{
    return dynamic_cast<PianoKey*> (rig.child ("r34.key." + juce::String (note)));
}
} // namespace

TEST (R34MainPage, BuildsEveryNodeWithItsIdentity)
{
    MainPageRig rig;
    EXPECT_EQ (rig.page->getComponentID(), "r34.main.page");
    EXPECT_EQ (rig.page->getBounds(), juce::Rectangle<int> (0, 0, 1536, 773));
    for (const auto& node : geometry::kControlNodes)
    {
        const auto made = componentsOf (*rig.page, node.sourceRef);
        // Hidden variants are children too, so a node with count 6 must have made six components.
        ASSERT_EQ ((int) made.size(), node.count) << node.sourceRef;
        int visible = 0;
        for (std::size_t i = 0; i < made.size(); ++i)
        {
            // Variants lie exactly on top of one another with the same id property. That is why
            // exactly one may be visible, as checked after the loop.
            EXPECT_EQ (made[i]->getBounds(), juce::Rectangle<int> (node.x, node.y, node.w, node.h)) << node.sourceRef;
            EXPECT_EQ (made[i]->getProperties()[kSourceIdProperty].toString(), node.sourceId);
            visible += made[i]->isVisible() ? 1 : 0;
            // Any kind other than rotary or choice is expected to be a SegmentedTab.
            const bool kindMatches = node.kind == geometry::ControlKind::rotary ? dynamic_cast<ParameterRotary*> (made[i]) != nullptr
                                     : node.kind == geometry::ControlKind::choice
                                         ? dynamic_cast<ChoiceSelector*> (made[i]) != nullptr
                                         : dynamic_cast<SegmentedTab*> (made[i]) != nullptr;
            EXPECT_TRUE (kindMatches) << node.sourceRef;
        }
        EXPECT_EQ (visible, 1) << node.sourceRef;
    }
    for (const auto& node : geometry::kNavigationNodes)
    {
        auto* button = dynamic_cast<juce::TextButton*> (rig.child ("r34.main." + juce::String (node.sourceRef)));
        ASSERT_NE (button, nullptr) << node.sourceRef;
        EXPECT_TRUE (button->isVisible());
        EXPECT_EQ (button->getButtonText(), juce::String::fromUTF8 (node.text));
        // When a button has no colour of its own, findColour answers with the look and feel's, so
        // a colour the page failed to set would appear here as a different value.
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId).getARGB(), 0xff242b2bu);
        EXPECT_EQ (button->findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xff737e74u);
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId).getARGB(), 0xffeee9dbu);
        EXPECT_EQ (button->getProperties()[kSourceIdProperty].toString(), node.sourceId);
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (node.x, node.y, node.w, node.h));
    }
    for (const auto& node : geometry::kKeyNodes)
    {
        auto* key = keyFor (rig, node.note);
        ASSERT_NE (key, nullptr) << node.note;
        EXPECT_EQ (key->isBlack(), node.black != 0);
        // Only the top note, 84, may be marked as the last key.
        EXPECT_EQ (key->isLastKey(), node.note == 84);
        EXPECT_EQ (key->getProperties()[kSourceRefProperty].toString(), node.sourceRef);
        EXPECT_TRUE (key->isVisible());
    }
    // No r73 identity is written.
    for (auto* child : rig.page->getChildren())
        EXPECT_FALSE (child->getProperties().contains ("r73.sourceId"));
}

TEST (R34MainPage, SyncTabsSayFreeAndSync)
{
    MainPageRig rig;
    auto* sync = dynamic_cast<SegmentedTab*> (visibleOf (*rig.page, "MENU-016"));
    ASSERT_NE (sync, nullptr);
    EXPECT_EQ (sync->getLabels(), (juce::StringArray { "FREE", "SYNC" }));
    // A second tab serves as a counterexample: the FREE and SYNC labels must not spread to tabs in
    // general, and this one still needs at least two labels of its own.
    auto* mode = dynamic_cast<SegmentedTab*> (visibleOf (*rig.page, "TAB-008"));
    ASSERT_NE (mode, nullptr);
    EXPECT_NE (mode->getLabels(), (juce::StringArray { "FREE", "SYNC" }));
    EXPECT_GT (mode->getLabels().size(), 1);
}

TEST (R34MainPage, VariantsFollowTheModelAndThePage)
{
    MainPageRig rig;
    // On a fresh rig every node shows variant 0, the first entry in its controls.
    for (const auto& node : geometry::kControlNodes)
        EXPECT_EQ (visibleOf (*rig.page, node.sourceRef)->getComponentID(),
                   state::parameterIdText (node.controls[0]))
            << node.sourceRef;

    MainPageRig wavetable;
    // The mode is set before a new page is built and refresh() is not called, so the constructor
    // itself has to read the model. Only oscillator 2 is switched, and the oscillator 1 menu must
    // stay on its type.
    wavetable.set ("osc2.mode", 1.0f);
    wavetable.page = std::make_unique<MainPage> (wavetable.environment);
    EXPECT_EQ (shownParameter (*wavetable.page, "MENU-013"), "osc2.wavetable.table");
    EXPECT_EQ (shownParameter (*wavetable.page, "MENU-012"), "osc1.type");

    // Without a model there is no mode to read, and the node falls back to variant 0.
    ControlEnvironment noModel;
    MainPage bare (noModel);
    EXPECT_EQ (shownParameter (bare, "MENU-013"), "osc2.type");
}

TEST (R34MainPage, LeavingTheWavetableMenuRebuildsIt)
{
    MainPageRig rig;
    const auto table = state::parameterIndexOf (juce::String ("osc2.wavetable.table"));
    const auto type = state::parameterIndexOf (juce::String ("osc2.type"));
    constexpr const char* kSourceId = "r34-ada6f62c2e2dc33736ab3166"; // MENU-013
    // A SafePointer becomes null when its component is deleted, so these entries show which
    // instances are gone without touching freed memory.
    std::vector<juce::Component::SafePointer<juce::Component>> tables;
    // Run after each step, this checks that every way of finding the menu agrees: by source id it
    // is the visible variant, and by parameter index each variant is the current child, even if
    // that child was just rebuilt. It also records the wavetable menu of that moment.
    auto expectBound = [&] (const char* shown)
    {
        auto* active = visibleOf (*rig.page, "MENU-013");
        ASSERT_NE (active, nullptr);
        EXPECT_EQ (active->getComponentID(), shown);
        EXPECT_EQ (rig.page->findComponentBySourceId (kSourceId), active);
        EXPECT_EQ (componentsOf (*rig.page, "MENU-013").size(), 2u);
        EXPECT_EQ (rig.page->findControl (table), rig.child ("osc2.wavetable.table"));
        EXPECT_EQ (rig.page->findControl (type), rig.child ("osc2.type"));
        tables.emplace_back (rig.child ("osc2.wavetable.table"));
    };
    expectBound ("osc2.type");
    // Together with the call before the loop this gives five recorded menus. Entries 0 and 1 are
    // the first instance, 2 and 3 the second, and 4 the third, because a new one is made each time
    // the mode returns to 0.
    for (const auto mode : { 1.0f, 0.0f, 1.0f, 0.0f })
    {
        rig.set ("osc2.mode", mode);
        rig.page->refresh();
        expectBound (mode > 0.5f ? "osc2.wavetable.table" : "osc2.type");
    }
    // Made at construction, shown, replaced on leaving, shown again, replaced again: each
    // replaced instance is gone by the step that replaced it.
    ASSERT_EQ (tables.size(), 5u);
    EXPECT_EQ (tables[1].getComponent(), nullptr);
    EXPECT_EQ (tables[3].getComponent(), nullptr);
    EXPECT_NE (tables[4].getComponent(), nullptr);
    auto* selector = dynamic_cast<ChoiceSelector*> (tables[4].getComponent());
    ASSERT_NE (selector, nullptr);
    // The replacement must carry the same id and bounds as the one it replaces, since lookups and
    // layout depend on them.
    EXPECT_EQ (selector->getProperties()[kSourceIdProperty].toString(), kSourceId);
    EXPECT_EQ (selector->getBounds(), juce::Rectangle<int> (242, 163, 106, 21));
}

TEST (R34MainPage, UnchangedRefreshKeepsEveryComponent)
{
    MainPageRig rig;
    // Compares addresses in child order, so both a rebuilt component and a changed stacking order
    // would fail.
    std::vector<juce::Component*> before (rig.page->getChildren().begin(), rig.page->getChildren().end());
    rig.page->refresh();
    rig.page->refresh();
    EXPECT_EQ (std::vector<juce::Component*> (rig.page->getChildren().begin(), rig.page->getChildren().end()), before);
}

TEST (R34MainPage, MenuResultForADestroyedSelectorChangesNothing)
{
    MainPageRig rig;
    juce::Component::SafePointer<ChoiceSelector> type (dynamic_cast<ChoiceSelector*> (rig.child ("osc1.type")));
    ASSERT_NE (type.getComponent(), nullptr);
    // The context is taken while the selector is still alive, as it would be when a menu opens.
    const auto context = type->menuContext();
    // Captures copies of the SafePointer and the context, so it can run after the selector has
    // been deleted, and then does nothing.
    auto deliver = [type, context] (int result)
    {
        if (auto* selector = type.getComponent())
            selector->applyMenuResult (result, context);
    };
    // Switching oscillator 1 to its wavetable variant takes the type selector off the page, and
    // the refresh deletes it.
    rig.set ("osc1.mode", 1.0f);
    rig.page->refresh();
    ASSERT_EQ (type.getComponent(), nullptr);
    // Empties the log so that any call found afterwards can only come from the late result.
    rig.model.log.clear();
    deliver (2);
    EXPECT_TRUE (rig.model.log.calls().empty());
}

TEST (R34MainPage, EnvelopeViewSwitchesKnobsAndEndsTheirDrag)
{
    MainPageRig rig;
    rig.page->setVisible (true);
    auto* attack = dynamic_cast<ParameterRotary*> (visibleOf (*rig.page, "KN-087"));
    ASSERT_NE (attack, nullptr);
    const auto centre = attack->getLocalBounds().getCentre().toFloat();
    // A press and a drag of 20 pixels upwards leave an edit gesture open, which the view change
    // then has to deal with.
    attack->mouseDown (mouseAt (*attack, centre));
    attack->mouseDrag (mouseAt (*attack, centre.translated (0.0f, -20.0f)));
    ASSERT_TRUE (attack->isGestureOpen());

    // Valid views are 0 to 5. The values 6 and -1 lie outside that range and 0 is already shown,
    // so none of the three may interrupt the drag.
    for (const auto view : { 6, -1, 0 })
        rig.page->setEnvelopeView (view);
    EXPECT_TRUE (attack->isGestureOpen()) << "an ignored view changes nothing";
    EXPECT_EQ (rig.page->getEnvelopeView(), 0);

    rig.page->setEnvelopeView (3);
    // The old knob is still used here through a plain pointer, so changing the view has to hide it
    // and keep it alive.
    EXPECT_FALSE (attack->isGestureOpen());
    // The open edit must be ended exactly once, and the log must have noted no faults.
    EXPECT_EQ (rig.model.log.count (Operation::endEdit), 1);
    EXPECT_TRUE (rig.model.log.faults().empty());
    EXPECT_EQ (rig.page->getEnvelopeView(), 3);
    const std::array<const char*, 4> refs { "KN-087", "KN-088", "KN-089", "KN-090" };
    const std::array<const char*, 4> amp { "amp.attack", "amp.decay", "amp.sustain", "amp.release" };
    const std::array<const char*, 4> aux { "aux.env.attack", "aux.env.decay", "aux.env.sustain", "aux.env.release" };
    for (std::size_t i = 0; i < refs.size(); ++i)
    {
        EXPECT_EQ (parameterOfRotary (visibleOf (*rig.page, refs[i])), aux[i]);
        // Rows 22 to 25 of the control table are KN-087 to KN-090, in the order of refs. Lookup by
        // source id has to move to the newly shown knob.
        EXPECT_EQ (rig.page->findComponentBySourceId (geometry::kControlNodes[22 + i].sourceId), visibleOf (*rig.page, refs[i]));
        for (auto* c : componentsOf (*rig.page, refs[i]))
            if (parameterOfRotary (c) == amp[i])
                EXPECT_FALSE (c->isVisible());
    }
}

TEST (R34MainPage, DivisionIsDisabledWhileTheShownLfoIsFree)
{
    MainPageRig rig;
    auto* division = visibleOf (*rig.page, "MENU-017");
    ASSERT_EQ (division->getComponentID(), "lfo1.division");
    EXPECT_FALSE (division->isEnabled());
    // The enabled state follows the model at refresh(). The same pointer is read again afterwards,
    // so the refresh must keep this component.
    rig.set ("lfo1.sync", 1.0f);
    rig.page->refresh();
    EXPECT_TRUE (division->isEnabled());
}

TEST (R34MainPage, KeysReleaseOnTheModelThatTookThePress)
{
    MainPageRig rig;
    auto* key = keyFor (rig, 36);
    ASSERT_NE (key, nullptr);
    key->mouseDown (mouseAt (*key, {}));
    ASSERT_EQ (rig.model.log.count (Operation::pressKey), 1);
    // A press at the component's origin is logged with the value 0.82 and the note as its key.
    EXPECT_FLOAT_EQ (rig.model.log.calls().back().value, 0.82f);
    EXPECT_EQ (rig.model.log.calls().back().key, 36);

    ui::test::CountingOneShotModel other;
    // The environment is pointed at another model while the key is down. The release must still
    // reach the first one, otherwise its note would never be ended.
    rig.environment.model = &other;
    key->mouseUp (mouseAt (*key, {}));
    EXPECT_EQ (rig.model.log.count (Operation::releaseKey), 1);
    EXPECT_EQ (other.log.count (Operation::releaseKey), 0);
}

TEST (R34MainPage, HeldKeysAreReleasedOnceWhenThePageStops)
{
    enum class Ending { destroy, hide, disable };
    // Every ending starts from a new rig, so the counts in the log belong to one press.
    for (const auto ending : { Ending::destroy, Ending::hide, Ending::disable })
    {
        MainPageRig rig;
        // The page must be visible first, because setVisible(false) on a component that is already
        // hidden has no effect in JUCE.
        rig.page->setVisible (true);
        auto* key = keyFor (rig, 61);
        ASSERT_NE (key, nullptr);
        key->mouseDown (mouseAt (*key, {}));
        if (ending == Ending::hide)
            rig.page->setVisible (false);
        else if (ending == Ending::disable)
            rig.page->setEnabled (false);
        // Hiding and disabling must release the key at once, not later when the page is destroyed.
        if (ending != Ending::destroy)
            EXPECT_EQ (rig.model.log.count (Operation::releaseKey), 1) << (int) ending;
        // Destroys the page while the model in the rig lives on to log the release. After hiding
        // or disabling, the count must stay at 1, so the key may not be released a second time.
        rig.page.reset();
        EXPECT_EQ (rig.model.log.count (Operation::releaseKey), 1) << (int) ending;
    }
}

TEST (R34MainPage, SoundingNotesHoldTheirKeys)
{
    MainPageRig rig;
    rig.model.heldKeys.insert (84);
    rig.model.heldKeys.insert (37);
    rig.page->refresh();
    // Goes through all 49 keys, so a key wrongly marked as held fails as well as one of the two
    // that is not marked.
    for (const auto& node : geometry::kKeyNodes)
        EXPECT_EQ (keyFor (rig, node.note)->isHeldBySound(), node.note == 84 || node.note == 37) << node.note;
    rig.model.heldKeys.clear();
    // Emptying the set reaches the keys only through the next refresh.
    rig.page->refresh();
    EXPECT_FALSE (keyFor (rig, 84)->isHeldBySound());
}

TEST (R34MainPage, NavigationButtonsReportTheirTargets)
{
    MainPageRig rig;
    for (const auto& node : geometry::kNavigationNodes)
    {
        auto* button = dynamic_cast<juce::TextButton*> (rig.child ("r34.main." + juce::String (node.sourceRef)));
        ASSERT_NE (button, nullptr);
        // triggerClick only posts a message, so no click has been handled yet when the callback is
        // cleared below.
        button->triggerClick();
    }
    rig.page->onNavigate = nullptr;
    // Handles the nine waiting clicks with no callback set, which must be harmless. It also
    // empties the queue, as leftover clicks would otherwise add to the targets collected next.
    tarvelo::test::pumpPendingMessages();

    std::vector<juce::String> targets;
    rig.page->onNavigate = [&] (const juce::String& target) { targets.push_back (target); };
    for (const auto& node : geometry::kNavigationNodes)
    {
        // Pumping after each click keeps the targets in table order.
        dynamic_cast<juce::TextButton*> (rig.child ("r34.main." + juce::String (node.sourceRef)))->triggerClick();
        tarvelo::test::pumpPendingMessages();
    }
    // One target for each navigation row, in order. ART-004 appears five times, so comparing the
    // whole sequence is what ties each button to its target.
    const std::vector<juce::String> expected { "ART-003", "ART-005", "ART-004", "ART-007", "ART-004",
                                               "ART-004", "ART-004", "ART-004", "ART-006" };
    EXPECT_EQ (targets, expected);
}
} // namespace tarvelo::ui::r34
