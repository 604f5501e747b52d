/*
 * Tests the live main page through a MainPageRig, which holds the page and a model that logs the
 * calls it receives. A test sets parameter values, view or bank, calls refresh(), then asks which
 * component is now shown for a source id or ref. Alternatives at one position share a source id,
 * while the component ID is the parameter id that tells them apart. Other tests send mouse events
 * or file drops straight to a component and count what reaches the model, including the cases
 * where the page is hidden, disabled or destroyed halfway.
 */
#include "editor/artboard/PianoKey.h"
#include "editor/controls/ChoiceSelector.h"
#include "editor/controls/MacroSourceCaption.h"
#include "editor/controls/ParameterRotary.h"
#include "pages/oneshot/OneShotSelector.h"
#include "pages/r73/MainPageRig.h"
#include "pages/r73/MainPageTables.h"
#include "pages/r73/SourceIdentity.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

namespace tarvelo::ui::r73
{
namespace
{
using test::MainPageRig;
using ui::test::Operation;

constexpr const char* kAttackId = "r34-6e6e03a5e1ae80d7e86e4fa8"; // KN-087, the envelope attack position
// Shared by the three selectors at the first oscillator's source position: type, wavetable table
// and one-shot file. The rig returns the one that is active.
constexpr const char* kOsc1SourceId = "r34-c64b6d7d51182529276faaf6";

std::string parameterOf (const juce::Component* component)
{
    return component != nullptr ? component->getComponentID().toStdString() : "<none>";
}

// Copies the pointers in child order. The copy stays as it was when the page changes later, which
// lets a test compare before and after.
std::vector<juce::Component*> childrenOf (const juce::Component& page)
{
    std::vector<juce::Component*> children;
    for (auto* child : page.getChildren())
        children.push_back (child);
    return children;
}

// Searches direct children by component ID and finds hidden ones too, so it reaches alternatives
// that are not the active one. Returns null if none matches.
juce::Component* childWithId (const juce::Component& page, const juce::String& id)
{
    for (auto* child : page.getChildren())
        if (child->getComponentID() == id)
            return child;
    return nullptr;
}

const geometry::ControlSpec& controlRow (std::size_t index) { return geometry::kControls[index]; }
} // namespace

TEST (R73MainPage, GroupedPositionsResolveToTheirActiveAlternative)
{
    MainPageRig rig;
    EXPECT_EQ (rig.page->getComponentID(), "r73.main.page");
    EXPECT_EQ (rig.page->getBounds(), juce::Rectangle<int> (0, 0, 1536, 872));
    EXPECT_EQ (parameterOf (rig.byId (kAttackId)), "amp.attack");
    auto* visible = rig.visibleByRef ("KN-087");
    // The lookups by id and by ref must agree on the same component, not merely on two that carry
    // the same properties.
    EXPECT_EQ (visible, rig.byId (kAttackId));
    ASSERT_NE (visible, nullptr);
    EXPECT_EQ (visible->getProperties()[kSourceRefProperty].toString(), "KN-087");
    EXPECT_EQ (visible->getProperties()[kSourceIdProperty].toString(), kAttackId);
    EXPECT_EQ (rig.byId ("unknown"), nullptr);
    EXPECT_EQ (rig.visibleByRef ("KN-999"), nullptr);
}

// Goes through the tables instead of a fixed list, so a new row is covered as soon as it is added.
// The ref lookup also demands that each position shows something in the default state.
TEST (R73MainPage, EveryTableIdentityResolves)
{
    MainPageRig rig;
    for (const auto& spec : geometry::kControls)
    {
        EXPECT_NE (rig.byId (spec.sourceId), nullptr) << spec.sourceId;
        EXPECT_NE (rig.visibleByRef (spec.sourceRef), nullptr) << spec.sourceRef;
    }
    EXPECT_NE (rig.visibleByRef (geometry::kLfoDestination.sourceRef), nullptr);
    for (const auto& key : geometry::kKeys)
        EXPECT_NE (rig.visibleByRef (key.sourceRef), nullptr) << key.sourceRef;
    for (const auto* ref : { "TXT-126", "TXT-127", "TXT-128", "TXT-129" })
        EXPECT_NE (rig.visibleByRef (ref), nullptr) << ref;
}

TEST (R73MainPage, OneShotSelectorsCompleteTheirRows)
{
    MainPageRig rig;
    struct Case { std::size_t row; const char* selectorId; };
    // Rows 0, 6 and 12 are the source menus and rows 53, 59 and 65 the wavetable position boxes,
    // each six apart from one oscillator to the next. The one-shot ids are not among the table's
    // parameters, so they are given here.
    for (const auto& c : { Case { 0, "osc1.oneshot.file" }, Case { 6, "osc2.oneshot.file" }, Case { 12, "osc3.oneshot.file" },
                           Case { 53, "osc1.oneshot.root" }, Case { 59, "osc2.oneshot.root" }, Case { 65, "osc3.oneshot.root" } })
    {
        const auto& spec = controlRow (c.row);
        auto* found = childWithId (*rig.page, c.selectorId);
        ASSERT_NE (dynamic_cast<OneShotSelector*> (found), nullptr) << c.selectorId;
        EXPECT_EQ (found->getProperties()[kSourceIdProperty].toString(), spec.sourceId);
        // The selector takes over the exact bounds of its row, so switching to one-shot does not
        // shift the position. It exists from the start but stays hidden while the one-shot switch
        // is off.
        EXPECT_EQ (found->getBounds(), juce::Rectangle<int> (spec.bounds.x, spec.bounds.y, spec.bounds.width, spec.bounds.height));
        EXPECT_FALSE (found->isVisible());
    }
}

TEST (R73MainPage, ModelStatesPickTheShownAlternative)
{
    struct Case
    {
        const char* name;
        // Parameter values set before refresh(). An empty list leaves the model's defaults, which
        // select the analog type and the common glide.
        std::vector<std::pair<const char*, float>> values;
        int envelopeView, lfoBank;
        const char* sourceId;
        const char* shown;
    };
    // The glide pair marks the threshold: 0.49 still shows the common glide and 0.5 already shows
    // the one for oscillator 1. Envelope views 0 to 5 and LFO banks 0 to 2 pick the parameter at
    // that index in the table row, so view 3 gives "aux.env.attack".
    const std::vector<Case> cases {
        { "osc1 analog", {}, 0, 0, kOsc1SourceId, "osc1.type" },
        { "osc1 wavetable", { { "osc1.mode", 1.0f } }, 0, 0, kOsc1SourceId, "osc1.wavetable.table" },
        { "osc1 one-shot", { { "osc1.oneshot.enabled", 1.0f } }, 0, 0, kOsc1SourceId, "osc1.oneshot.file" },
        { "position, switch off", {}, 0, 0, "r38-040d94d71a609a5856ea3dfb", "osc1.wavetable.position" },
        { "position, switch on", { { "osc1.oneshot.enabled", 1.0f } }, 0, 0, "r38-040d94d71a609a5856ea3dfb", "osc1.oneshot.root" },
        { "glide mode 0.49", { { "voice.glide.mode", 0.49f } }, 0, 0, "r34-ee935e54ec3cf356bb61d7d7", "voice.glide" },
        { "glide mode 0.5", { { "voice.glide.mode", 0.5f } }, 0, 0, "r34-ee935e54ec3cf356bb61d7d7", "osc1.glide" },
        { "envelope view 0", {}, 0, 0, kAttackId, "amp.attack" },
        { "envelope view 1", {}, 1, 0, kAttackId, "filter.env.attack" },
        { "envelope view 2", {}, 2, 0, kAttackId, "filter2.env.attack" },
        { "envelope view 3", {}, 3, 0, kAttackId, "aux.env.attack" },
        { "envelope view 4", {}, 4, 0, kAttackId, "filter3.env.attack" },
        { "envelope view 5", {}, 5, 0, kAttackId, "aux2.env.attack" },
        { "LFO bank 0", {}, 0, 0, "r74-lfo-destination", "lfo1.dest" },
        { "LFO bank 1", {}, 0, 1, "r74-lfo-destination", "lfo2.dest" },
        { "LFO bank 2", {}, 0, 2, "r74-lfo-destination", "lfo3.dest" },
    };
    for (const auto& c : cases)
    {
        // A new rig for each case, so no value, view or bank carries over from the one before.
        MainPageRig rig;
        for (const auto& [id, value] : c.values)
            rig.set (id, value);
        rig.page->setEnvelopeView (c.envelopeView);
        rig.page->setLfoBank (c.lfoBank);
        rig.page->refresh();
        auto* shown = rig.byId (c.sourceId);
        // Comes before the null check on purpose: parameterOf copes with null, so the name of the
        // failing case and the expected parameter are printed before ASSERT ends the test.
        EXPECT_EQ (parameterOf (shown), c.shown) << c.name;
        ASSERT_NE (shown, nullptr) << c.name;
        EXPECT_TRUE (shown->isVisible()) << c.name;
        // Closes the circle: the ref stored on the shown component must lead back to that same
        // component.
        EXPECT_EQ (rig.visibleByRef (shown->getProperties()[kSourceRefProperty].toString().toRawUTF8()), shown) << c.name;
    }
}

TEST (R73MainPage, UnchangedRefreshKeepsEveryComponent)
{
    MainPageRig rig;
    const auto before = childrenOf (*rig.page);
    rig.page->refresh();
    rig.page->refresh();
    // Compares pointers and order, so a refresh that replaced or reordered children without need
    // would fail. Such a replacement could also cut off a running mouse gesture.
    EXPECT_EQ (childrenOf (*rig.page), before);
}

TEST (R73MainPage, SwitchingTheSourceRebuildsTheHiddenSelector)
{
    MainPageRig rig;
    // A SafePointer becomes null when the component is deleted. The test depends on this, because
    // a plain pointer could not show whether the old selector is gone.
    juce::Component::SafePointer<juce::Component> type (rig.byId (kOsc1SourceId));
    ASSERT_EQ (parameterOf (type), "osc1.type");
    auto* table = childWithId (*rig.page, "osc1.wavetable.table");
    ASSERT_NE (table, nullptr);
    EXPECT_FALSE (table->isVisible());

    rig.set ("osc1.mode", 1.0f);
    rig.page->refresh();
    // The hidden selector is reused: the component found before the switch is now the active one.
    // The one that was shown is deleted, and a new hidden one takes its place below.
    EXPECT_EQ (rig.byId (kOsc1SourceId), table);
    EXPECT_TRUE (table->isVisible());
    EXPECT_EQ (type.getComponent(), nullptr);
    EXPECT_EQ (rig.visibleByRef ("MENU-012"), table);

    // Looked up by component ID, since the shared source id now leads to the wavetable selector.
    auto* rebuilt = childWithId (*rig.page, "osc1.type");
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_FALSE (rebuilt->isVisible());
    EXPECT_EQ (rebuilt->getProperties()[kSourceIdProperty].toString(), kOsc1SourceId);
}

// A menu can deliver its result after the page has replaced the selector that opened it. Holding
// the selector through a SafePointer makes such a late result find null.
TEST (R73MainPage, MenuResultForADestroyedSelectorChangesNothing)
{
    MainPageRig rig;
    juce::Component::SafePointer<ChoiceSelector> type (dynamic_cast<ChoiceSelector*> (rig.byId (kOsc1SourceId)));
    ASSERT_NE (type.getComponent(), nullptr);
    rig.set ("osc1.mode", 1.0f);
    rig.page->refresh();
    ASSERT_EQ (type.getComponent(), nullptr);
    // Drops what the parameter change and refresh may have logged, so an empty log at the end
    // speaks for the menu result alone.
    rig.model.log.clear();
    if (auto* selector = type.getComponent())
        selector->applyMenuResult (2);
    EXPECT_TRUE (rig.model.log.calls().empty());
}

TEST (R73MainPage, EnvelopeViewGuardsAndGestures)
{
    MainPageRig rig;
    int reports = 0;
    rig.page->onEnvelopeViewChanged = [&] (int) { ++reports; };
    // 6 and -1 lie outside the views 0 to 5, and 0 is already shown, so none of the three may
    // change the view or call the listener.
    for (const auto view : { 6, -1, 0 })
        rig.page->setEnvelopeView (view);
    EXPECT_EQ (reports, 0);
    EXPECT_EQ (rig.page->getEnvelopeView(), 0);

    auto* attack = dynamic_cast<ParameterRotary*> (rig.byId (kAttackId));
    ASSERT_NE (attack, nullptr);
    rig.page->setVisible (true);
    const auto centre = attack->getLocalBounds().getCentre().toFloat();
    // The event is built by hand and passed straight to the handler, so no window or real mouse is
    // needed. It starts at the centre, and the drag goes 20 pixels up, as y grows downwards.
    const juce::MouseEvent down (juce::Desktop::getInstance().getMainMouseSource(), centre, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 attack, attack, juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false);
    attack->mouseDown (down);
    attack->mouseDrag (down.withNewPosition (centre.translated (0.0f, -20.0f)));
    // Setting the view that is already shown must leave the drag alone. Only the change to view 3
    // ends the gesture, because the attack knob then gives way to another one.
    rig.page->setEnvelopeView (0);
    EXPECT_TRUE (attack->isGestureOpen());
    rig.page->setEnvelopeView (3);
    EXPECT_FALSE (attack->isGestureOpen());
    // Each edit that was begun must also be ended, or the model would be left with an open edit on
    // a knob that is no longer shown.
    EXPECT_EQ (rig.model.log.count (Operation::endEdit), rig.model.log.count (Operation::beginEdit));
    EXPECT_TRUE (rig.model.log.faults().empty());
    EXPECT_EQ (reports, 1);
    EXPECT_EQ (rig.page->getEnvelopeView(), 3);

    int banks = 0;
    rig.page->onLfoBankChanged = [&] (int) { ++banks; };
    // Only the first 2 counts: 3 and -1 are out of range, 0 is the current bank, and the second 2
    // repeats the first. That gives one report.
    for (const auto bank : { 3, -1, 0, 2, 2 })
        rig.page->setLfoBank (bank);
    EXPECT_EQ (banks, 1);
    EXPECT_EQ (rig.page->getLfoBank(), 2);
}

TEST (R73MainPage, LfoDivisionFollowsTheShownLfoSync)
{
    MainPageRig rig;
    auto* division = rig.byId ("r34-e17c810f18e1cb3f365e443b");
    ASSERT_EQ (parameterOf (division), "lfo1.division");
    EXPECT_FALSE (division->isEnabled());
    rig.set ("lfo1.sync", 1.0f);
    rig.page->refresh();
    // Looked up again after refresh() instead of reusing the pointer, because a refresh can
    // replace components.
    EXPECT_TRUE (rig.byId ("r34-e17c810f18e1cb3f365e443b")->isEnabled());
}

TEST (R73MainPage, KeysReleaseOnTheModelThatTookThePress)
{
    MainPageRig rig;
    std::vector<PianoKey*> keys;
    for (auto* child : childrenOf (*rig.page))
        if (auto* key = dynamic_cast<PianoKey*> (child))
            keys.push_back (key);
    ASSERT_EQ (keys.size(), 49u);
    // Only the key for note 84, the top of the keyboard, may be marked as the last one.
    for (auto* key : keys)
        EXPECT_EQ (key->isLastKey(), key->note() == 84) << (int) key->note();

    auto* key = keys.front();
    EXPECT_EQ (key->getComponentID(), "r73.key." + juce::String ((int) key->note()));
    const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  key, key, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false);
    key->mouseDown (event);
    ASSERT_EQ (rig.model.log.count (Operation::pressKey), 1);
    EXPECT_FLOAT_EQ (rig.model.log.calls().back().value, 0.82f);

    ui::test::CountingOneShotModel other;
    // The model is exchanged while the key is down. The release has to go to the model that logged
    // the press, otherwise that note would have no matching release.
    rig.environment.model = &other;
    key->mouseUp (event);
    EXPECT_EQ (rig.model.log.count (Operation::releaseKey), 1);
    EXPECT_EQ (other.log.count (Operation::releaseKey), 0);
}

TEST (R73MainPage, HeldKeysAreReleasedOnceWhenThePageGoes)
{
    enum class Ending { destroy, hide, disable };
    for (const auto ending : { Ending::destroy, Ending::hide, Ending::disable })
    {
        MainPageRig rig;
        // Made visible first because JUCE ignores setVisible when the state does not change, and
        // hiding the page has to be a real change here.
        rig.page->setVisible (true);
        auto* key = dynamic_cast<PianoKey*> (childWithId (*rig.page, "r73.key.60"));
        ASSERT_NE (key, nullptr);
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      key, key, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false);
        key->mouseDown (event);
        if (ending == Ending::destroy)
            rig.page.reset();
        else if (ending == Ending::hide)
            rig.page->setVisible (false);
        else
            rig.page->setEnabled (false);
        // After hiding or disabling, the page is destroyed as well, so a second release from the
        // destructor would raise the count to 2. In the destroy case the pointer is already empty
        // and this does nothing.
        rig.page.reset();
        EXPECT_EQ (rig.model.log.count (Operation::releaseKey), 1) << (int) ending;
    }
}

TEST (R73MainPage, SoundingNotesHoldTheirKeys)
{
    MainPageRig rig;
    // The note sounds in the model without a mouse press, and the keys take that state over at the
    // next refresh(). The other 48 keys must stay unheld.
    rig.model.heldKeys.insert (84);
    rig.page->refresh();
    for (auto* child : childrenOf (*rig.page))
        if (auto* key = dynamic_cast<PianoKey*> (child))
            EXPECT_EQ (key->isHeldBySound(), key->note() == 84) << (int) key->note();
}

TEST (R73MainPage, AudioFilesDroppedOnASourceSelectorLoadOneShots)
{
    tarvelo::test::ScopedTempFolder folder;
    // Writes the same text into each file, so a different answer for the text file and the audio
    // file can only come from the name.
    auto file = [&] (const char* name) {
        auto f = folder.file (name);
        f.replaceWithText ("x");
        return f.getFullPathName();
    };
    const auto first = file ("a.wav"), second = file ("b.flac"), text = file ("notes.txt");

    MainPageRig rig;
    // Row 6 is the source menu of the second oscillator. The model counts from zero, so the
    // requests below carry oscillator 1.
    auto* selector = dynamic_cast<ChoiceSelector*> (rig.byId (controlRow (6).sourceId));
    ASSERT_NE (selector, nullptr);
    EXPECT_FALSE (selector->isInterestedInFileDrag ({ text }));
    EXPECT_TRUE (selector->isInterestedInFileDrag ({ first }));
    selector->filesDropped ({ first }, 0, 0);
    // Dropped in reverse name order, b.flac before a.wav, so the check on the paths would notice
    // any sorting. One file leads to loadFile, several to loadFiles.
    selector->filesDropped ({ second, first }, 0, 0);
    ASSERT_EQ (rig.model.calls.size(), 2u);
    EXPECT_EQ (rig.model.calls[0].request, ui::test::OneShotRequest::loadFile);
    EXPECT_EQ (rig.model.calls[0].oscillator, 1u);
    EXPECT_EQ (rig.model.calls[0].settings, dsp::oneshot::PlaybackSettings {});
    EXPECT_EQ (rig.model.calls[1].request, ui::test::OneShotRequest::loadFiles);
    EXPECT_EQ (rig.model.calls[1].paths, (std::vector<std::string> { second.toStdString(), first.toStdString() }));
}
} // namespace tarvelo::ui::r73

namespace tarvelo::ui::r73
{
TEST (R73MainPage, MacroCaptionsSitUnderTheirKnobs)
{
    MainPageRig rig;
    for (int macro = 0; macro < 4; ++macro)
    {
        const auto ref = "TXT-" + juce::String (126 + macro);
        auto* caption = dynamic_cast<ui044::MacroSourceCaption*> (rig.visibleByRef (ref.toRawUTF8()));
        ASSERT_NE (caption, nullptr) << ref;
        auto* knob = childWithId (*rig.page, "macro" + juce::String (macro + 1) + ".value");
        ASSERT_NE (knob, nullptr);
        const auto k = knob->getBounds();
        // The caption is 74 wide, so its left edge is 37 left of the knob's centre, and it starts
        // 2 below the knob. A knob centred at x = 100 with its bottom at 50 gives 63, 52, 74, 15.
        EXPECT_EQ (caption->getBounds(), juce::Rectangle<int> (k.getCentreX() - 37, k.getBottom() + 2, 74, 15)) << ref;
        EXPECT_EQ (caption->getText(), "MACRO " + juce::String (macro + 1));
    }
}
} // namespace tarvelo::ui::r73
