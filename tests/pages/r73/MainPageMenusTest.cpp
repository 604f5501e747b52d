/*
 * Checks the main page's popup menus without opening them: menuFor returns the items and an
 * onResult callback for a widget ref, and the tests read the items and feed ids to the callback.
 * An id turns into an envelope view, a parameter write or a glide bank choice, which is read back
 * from the page or from the call log of the rig's model. Some tests hold a menu while the page is
 * disabled or destroyed, because a result may arrive after the page has changed.
 */
#include "editor/controls/SyntheticMouse.h"
#include "pages/r73/ArpRateButton.h"
#include "pages/r73/MainPageRig.h"
#include "pages/r73/MenuItems.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvelo::ui::r73
{
namespace
{
using test::MainPageRig;
using ui::test::Operation;

std::vector<test::MenuItem> itemsOf (const juce::PopupMenu& menu) { return test::itemsOf (menu, false); }

// An item that opens a submenu counts as a header beside the section headers. The iterator does
// not descend, so entries inside a submenu are left out.
juce::StringArray headersOf (const juce::PopupMenu& menu)
{
    juce::StringArray headers;
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        if (it.getItem().isSectionHeader || it.getItem().subMenu != nullptr)
            headers.add (it.getItem().text);
    return headers;
}

std::uint16_t parameter (const char* id) { return (std::uint16_t) state::parameterIndexOf (juce::String (id)); }

// The glide bank the page shows: the toggled glide bank button, -1 for none.
int glideBank (const MainPageRig& rig)
{
    // The ids count from 1 and the banks from 0, so a toggled r73-glide-bank-2 gives 1.
    for (int n = 1; n <= 3; ++n)
        if (auto* button = dynamic_cast<juce::Button*> (rig.byId (("r73-glide-bank-" + juce::String (n)).toRawUTF8()));
            button != nullptr && button->getToggleState())
            return n - 1;
    return -1;
}

// Runs onClick directly instead of sending a mouse click, so a bank can be chosen while linked
// mode hides the buttons. The bank runs from 0 to 2.
void chooseGlideBank (MainPageRig& rig, int bank)
{
    auto* button = dynamic_cast<juce::Button*> (rig.byId (("r73-glide-bank-" + juce::String (bank + 1)).toRawUTF8()));
    button->onClick();
}
} // namespace

TEST (R73MainPageMenus, EnvelopeMenusListTheirViews)
{
    struct Case
    {
        const char* ref;
        int view;
        std::vector<int> ids;
        std::vector<const char*> texts;
        int ticked;
    };
    // An item id is the view plus one, because a popup menu returns 0 when it is dismissed: view 4
    // ticks id 5. A ticked value of -1 matches no id, so all items must be unticked when the view
    // belongs to the other menu.
    const Case cases[] = {
        { "BU-035", 0, { 2, 3, 5 }, { "FILTER ENV 1", "FILTER ENV 2", "FILTER ENV 3" }, -1 },
        { "BU-035", 4, { 2, 3, 5 }, { "FILTER ENV 1", "FILTER ENV 2", "FILTER ENV 3" }, 5 },
        { "BU-036", 5, { 4, 6 }, { "ENV 1", "ENV 2" }, 6 },
        { "BU-036", 1, { 4, 6 }, { "ENV 1", "ENV 2" }, -1 },
    };
    for (const auto& c : cases)
    {
        MainPageRig rig;
        rig.page->setEnvelopeView (c.view);
        const auto items = itemsOf (rig.page->menuFor (c.ref).items);
        ASSERT_EQ (items.size(), c.ids.size()) << c.ref;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            EXPECT_EQ (items[i].id, c.ids[i]);
            EXPECT_EQ (items[i].text, c.texts[i]);
            EXPECT_EQ (items[i].ticked, items[i].id == c.ticked) << c.ref << " " << items[i].id;
        }
    }
}

TEST (R73MainPageMenus, EnvelopeResultSelectsTheViewThroughTheSetter)
{
    MainPageRig rig;
    std::vector<int> views;
    rig.page->onEnvelopeViewChanged = [&views] (int view) { views.push_back (view); };
    auto menu = rig.page->menuFor ("BU-035");
    // A dismissal must neither change the view nor report one. Id 5 then selects view 4, so views
    // ends up with a single entry.
    menu.onResult (0);
    EXPECT_EQ (rig.page->getEnvelopeView(), 0);
    menu.onResult (5);
    EXPECT_EQ (rig.page->getEnvelopeView(), 4);
    EXPECT_EQ (views, std::vector<int> { 4 });
    EXPECT_EQ (dynamic_cast<juce::Button*> (rig.visibleByRef ("BU-035"))->getButtonText(),
               juce::String::fromUTF8 ("FILTER ENV 3 ▾"));

    auto mod = rig.page->menuFor ("BU-036");
    // The callback outlives the page it came from and has to drop its result, so views still holds
    // just the 4 from before.
    rig.page.reset();
    mod.onResult (6);
    EXPECT_EQ (views, std::vector<int> { 4 });
}

TEST (R73MainPageMenus, GlideMenusListModeAndTheirOwnItem)
{
    MainPageRig rig;
    auto voice = rig.page->menuFor ("BU-032");
    EXPECT_EQ (headersOf (voice.items), (juce::StringArray { "VOICE", "Glide mode", "Poly glide" }));
    auto items = itemsOf (voice.items);
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].id, 1);
    EXPECT_EQ (items[0].text, "Linked");
    EXPECT_TRUE (items[0].ticked);
    EXPECT_EQ (items[1].id, 2);
    EXPECT_EQ (items[1].text, "Per oscillator");
    EXPECT_FALSE (items[1].ticked);
    EXPECT_EQ (items[2].id, 10);
    EXPECT_TRUE (items[2].ticked);
    EXPECT_EQ (items[3].id, 11);
    EXPECT_EQ (items[3].text, "On");

    // An oscillator menu adds id 3, which picks that oscillator's own glide bank. While glide is
    // linked the item is listed but disabled.
    auto linked = itemsOf (rig.page->menuFor ("BU-030").items);
    EXPECT_EQ (headersOf (rig.page->menuFor ("BU-030").items), (juce::StringArray { "OSCILLATOR 2", "Glide mode" }));
    ASSERT_EQ (linked.size(), 3u);
    EXPECT_EQ (linked[2].id, 3);
    EXPECT_EQ (linked[2].text, "Select OSC 2 glide");
    EXPECT_FALSE (linked[2].enabled);

    rig.set ("voice.glide.mode", 1.0f);
    rig.set ("voice.poly.glide", 1.0f);
    // Bank 1 belongs to oscillator 2, so the select item is ticked in BU-030 and unticked in
    // BU-029.
    chooseGlideBank (rig, 1);
    auto perOscillator = itemsOf (rig.page->menuFor ("BU-030").items);
    EXPECT_TRUE (perOscillator[1].ticked);
    EXPECT_TRUE (perOscillator[2].enabled);
    EXPECT_TRUE (perOscillator[2].ticked);
    EXPECT_FALSE (itemsOf (rig.page->menuFor ("BU-029").items)[2].ticked);
    EXPECT_TRUE (itemsOf (rig.page->menuFor ("BU-032").items)[3].ticked);
}

TEST (R73MainPageMenus, GlideResultsWriteParametersAndTheBank)
{
    struct Case
    {
        const char* name;
        const char* ref;
        float mode;
        int id;
        float expectedMode;
        int expectedBank;
    };
    // Switching to per oscillator from an oscillator's menu also selects its bank, so BU-031 moves
    // from bank 1 to 2, while the voice menu has no bank of its own and leaves 1 in place. Id 3
    // does nothing while glide is linked, nor from the voice menu, which does not list it.
    const Case cases[] = {
        { "voice, per oscillator", "BU-032", 0.0f, 2, 1.0f, 1 },
        { "osc 3, per oscillator", "BU-031", 0.0f, 2, 1.0f, 2 },
        { "osc 1, linked", "BU-029", 1.0f, 1, 0.0f, 1 },
        { "osc 1, select", "BU-029", 1.0f, 3, 1.0f, 0 },
        { "stale select while linked", "BU-030", 0.0f, 3, 0.0f, 1 },
        { "voice, stale select", "BU-032", 1.0f, 3, 1.0f, 1 },
    };
    for (const auto& c : cases)
    {
        MainPageRig rig;
        rig.set ("voice.glide.mode", c.mode);
        chooseGlideBank (rig, 1);
        auto menu = rig.page->menuFor (c.ref);
        // Setting up the mode may log calls of its own, so the log is emptied to count just what
        // the result causes.
        rig.model.log.clear();
        menu.onResult (c.id);
        EXPECT_FLOAT_EQ (rig.model.values[parameter ("voice.glide.mode")], c.expectedMode) << c.name;
        EXPECT_EQ (glideBank (rig), c.expectedBank) << c.name;
        EXPECT_TRUE (rig.model.log.faults().empty()) << c.name;
        // The mode is written once when it changes and not at all when it stays: the first row
        // goes from 0 to 1 and logs one write, the fourth stays at 1 and logs none.
        EXPECT_EQ (rig.model.log.count (Operation::setValue), c.expectedMode == c.mode ? 0 : 1) << c.name;
        EXPECT_EQ (rig.byId ("r73-glide-bank-1")->isVisible(), c.expectedMode >= 0.5f) << c.name;
    }
}

TEST (R73MainPageMenus, PolyGlideIsOneGesture)
{
    MainPageRig rig;
    auto menu = rig.page->menuFor ("BU-032");
    rig.model.log.clear();
    menu.onResult (11);
    const auto poly = (int) parameter ("voice.poly.glide");
    // Begin, set and end must all carry the poly glide key and come in this order, so that one
    // menu choice forms one complete edit.
    const auto& calls = rig.model.log.calls();
    ASSERT_EQ (calls.size(), 3u);
    EXPECT_EQ (calls[0].operation, Operation::beginEdit);
    EXPECT_EQ (calls[1].operation, Operation::setValue);
    EXPECT_FLOAT_EQ (calls[1].value, 1.0f);
    EXPECT_EQ (calls[2].operation, Operation::endEdit);
    for (const auto& call : calls)
        EXPECT_EQ (call.key, poly);
    menu.onResult (10);
    EXPECT_FLOAT_EQ (rig.model.values[(std::size_t) poly], 0.0f);
    EXPECT_TRUE (rig.model.log.faults().empty());
}

TEST (R73MainPageMenus, GlideResultsAreDroppedForADisabledOrGonePage)
{
    MainPageRig rig;
    auto menu = rig.page->menuFor ("BU-031");
    // The menu was fetched while the page was enabled. The state that counts is the one when the
    // result arrives, so id 2 is dropped now and again after the page is gone.
    rig.page->setEnabled (false);
    menu.onResult (2);
    menu.onResult (0);
    rig.page->setEnabled (true);
    menu.onResult (0);
    rig.page.reset();
    menu.onResult (2);
    EXPECT_EQ (rig.model.log.count (Operation::setValue), 0);
}

TEST (R73MainPageMenus, AnAppliedGlideResultEndsGesturesBeforeWriting)
{
    MainPageRig rig;
    std::vector<int> writesAtGestureEnd;
    rig.page->onArpeggiatorChange = [] (const juce::String&, int) {};
    // Notes how many parameter writes had been logged when the rate gesture ended. The single 0
    // expected below means it ended once, before the menu's own write.
    rig.page->onArpeggiatorRateGesture = [&] (bool begin) {
        if (! begin)
            writesAtGestureEnd.push_back (rig.model.log.count (Operation::setValue));
    };
    ArpeggiatorDisplayState free;
    free.sync = false;
    rig.page->setArpeggiatorState (free);
    auto& rate = dynamic_cast<ArpRateButton&> (*rig.visibleByRef (kArpRateRef));
    ui::test::SyntheticMouse mouse (rate);
    mouse.press ({}, { 20.0f, 12.0f });
    // The mouse is not released, so the rate gesture is still open when the menu result comes in.
    mouse.dragBy (-40.0f);

    rig.page->menuFor ("BU-032").onResult (11);
    EXPECT_EQ (writesAtGestureEnd, std::vector<int> { 0 });
    EXPECT_FALSE (rate.isArmed());
    EXPECT_EQ (rig.model.log.count (Operation::setValue), 1);
}

TEST (R73MainPageMenus, OtherRefsHaveNoMenu)
{
    MainPageRig rig;
    for (const auto* ref : { "BU-034", "BU-323", "BU-324", "MENU-015", "nothing" })
        EXPECT_EQ (rig.page->menuFor (ref).items.getNumItems(), 0) << ref;
}
} // namespace tarvelo::ui::r73
