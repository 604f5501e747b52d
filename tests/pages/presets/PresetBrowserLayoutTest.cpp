/*
 * Checks where the preset browser places its children, how the card holding them scales, and which
 * status and empty-list texts it shows. Tests that need a browser open one through a rig over a
 * small library, set its bounds to run the layout, then find children by id. Child bounds are
 * compared in card units, a fixed space of 1056 by 510 that a transform maps into the browser,
 * while mouse presses and snapshots use the browser's own coordinates. The functions for panel
 * height, button position and texts are called directly with plain values.
 */
#include "pages/presets/PresetBrowserDrawing.h"
#include "pages/presets/PresetBrowserLayout.h"

#include "support/ImageSnapshots.h"
#include "support/PresetBrowserRig.h"

#include <gtest/gtest.h>

namespace tarvelo::ui
{
namespace
{
using namespace browser;
using test::child;
using test::preset;

// Adds two banks to the built-in ones, five in all. The bank panel test's height of 426 and its
// scroll bar depend on that count, so a new bank name here changes both.
const std::vector<test::LibraryPreset> kTwoBanks { preset ("Amber Pad", "PAD", "Night"), preset ("Cold Pad", "PAD", "Day") };

struct Placement
{
    const char* id;
    Box box;
};

// Expected bounds in card units, so one table serves every scale. The numbers interlock: search
// ends at 204 + 518 = 722, shuffle starts 8 further on at 730 and ends at 770, the right edge of
// the results list.
const Placement kPlacements[] = {
    { "preset.browser.close", { 1004, 16, 28, 28 } },          { "preset.browser.one-note", { 786, 16, 198, 28 } },
    { "preset.browser.search", { 204, 56, 518, 36 } },         { "preset.browser.shuffle", { 730, 56, 40, 36 } },
    { "preset.browser.type", { 786, 56, 246, 36 } },           { "preset.browser.banks", { 24, 54, 156, 410 } },
    { "preset.browser.column.0", { 204, 106, 190, 28 } },      { "preset.browser.column.1", { 394, 106, 120, 28 } },
    { "preset.browser.column.2", { 514, 106, 110, 28 } },      { "preset.browser.column.3", { 624, 106, 90, 28 } },
    { "preset.browser.favorite-heading", { 714, 106, 56, 28 } }, { "preset.browser.edit-metadata", { 994, 111, 30, 28 } },
    { "preset.browser.results", { 204, 142, 566, 310 } },      { "preset.browser.favorite", { 804, 156, 220, 34 } },
    { "preset.browser.library-actions", { 804, 424, 220, 28 } }, { "preset.browser.open-user-folder", { 804, 462, 220, 28 } },
};

// Relies on the card being the browser's first child; a component added behind it would be
// returned instead.
juce::Component& cardOf (PresetBrowser& browser)
{
    return *browser.getChildComponent (0);
}

TEST (PresetBrowserLayout, TheCardScalesAsAWholeAndItsChildrenKeepTheirCardUnits)
{
    // The left edge centres the card and the top takes 0.42 of the spare height. At 1130 x 600
    // that is (1130 - 1056) / 2 = 37 and (600 - 510) * 0.42 = 37.8. At half the width the card is
    // 528 wide, so left is (565 - 528) / 2 = 18.5.
    const struct
    {
        int width, height;
        float scale, left, top;
    } cases[] = {
        { 1130, 600, 1.0f, 37.0f, 37.8f },
        { 565, 600, 0.5f, 18.5f, (600.0f - 255.0f) * 0.42f },
        { 2260, 600, 1.0f, 602.0f, 37.8f }, // height-bound
    };
    test::BrowserRig rig (kTwoBanks);
    auto browser = rig.open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        browser->setBounds (0, 0, c.width, c.height);
        auto& card = cardOf (*browser);
        EXPECT_EQ (card.getBounds(), juce::Rectangle<int> (0, 0, 1056, 510));
        // getBounds() leaves out the component's own transform, so the card reports 1056 x 510 at
        // any scale. Applying the transform to its local bounds gives the area it covers in the
        // browser.
        const auto area = card.getLocalBounds().toFloat().transformedBy (card.getTransform());
        EXPECT_NEAR (area.getX(), c.left, 1.0e-3f);
        EXPECT_NEAR (area.getY(), c.top, 1.0e-3f);
        EXPECT_NEAR (area.getWidth(), 1056.0f * c.scale, 1.0e-3f);
        EXPECT_NEAR (area.getHeight(), 510.0f * c.scale, 1.0e-3f);
        for (const auto& p : kPlacements)
            EXPECT_EQ (child<juce::Component> (*browser, p.id).getBounds(), p.box.bounds()) << p.id;
    }
}

TEST (PresetBrowserLayout, TheColumnHeadersAbutOverTheListAndTheStarSitsUnderTheFavoriteHeading)
{
    test::BrowserRig rig (kTwoBanks);
    auto browser = rig.open();
    browser->setBounds (0, 0, 1130, 600);
    const auto& list = child<juce::Component> (*browser, "preset.browser.results");
    const auto& search = child<juce::Component> (*browser, "preset.browser.search");
    // Carries the right edge from one header to the next, starting at the list's left: 204, 394,
    // 514, 624, 714, and finally 770. A gap or overlap fails at the header where it begins.
    int right = list.getX();
    for (const auto* id : { "preset.browser.column.0", "preset.browser.column.1", "preset.browser.column.2",
                            "preset.browser.column.3", "preset.browser.favorite-heading" })
    {
        const auto header = child<juce::Component> (*browser, id).getBounds();
        EXPECT_EQ (header.getX(), right) << id;
        right = header.getRight();
    }
    EXPECT_EQ (right, list.getRight());
    EXPECT_EQ (right, 770);
    EXPECT_EQ (search.getX(), list.getX());
    // The heading's centre is 714 + 28 = 742; taking off the list's x of 204 and a further 8
    // leaves 530.
    EXPECT_EQ (child<juce::Component> (*browser, "preset.browser.favorite-heading").getBounds().getCentreX() - list.getX() - 8, 530);
}

TEST (PresetBrowserLayout, TheBankPanelGrowsWithMoreThanThreeBanksFromItsMinimum)
{
    // Each bank past the fifth adds 32, from 426 to 458. Four banks would need 426 - 32 = 394,
    // which is below the minimum, so the height stays at 410.
    const struct
    {
        int banks, height;
    } heights[] = { { 0, 410 }, { 3, 410 }, { 4, 410 }, { 5, 426 }, { 6, 458 } };
    for (const auto& h : heights)
        EXPECT_EQ (bankPanelHeight (h.banks), h.height) << h.banks << " banks";
    // Buttons step by 32, but the third and fourth are 64 apart, 298 and 362. The filter button
    // checked below at 330 fills that slot.
    EXPECT_EQ (bankButtonY (1), 234);
    EXPECT_EQ (bankButtonY (3), 298);
    EXPECT_EQ (bankButtonY (4), 362);
    EXPECT_EQ (bankButtonY (6), 426);

    test::BrowserRig rig (kTwoBanks); // the three built-in banks, then Day and Night
    auto browser = rig.open();
    browser->setBounds (0, 0, 1130, 600);
    auto& banks = child<juce::Viewport> (*browser, "preset.browser.banks");
    // The content is 426 high in a 410 high viewport, which is why the vertical bar must show.
    EXPECT_EQ (banks.getViewedComponent()->getBounds(), juce::Rectangle<int> (0, 0, 146, 426));
    EXPECT_EQ (child<juce::Component> (*browser, "preset.browser.bank.Day").getBounds(), juce::Rectangle<int> (0, 362, 146, 30));
    EXPECT_EQ (child<juce::Component> (*browser, "preset.browser.bank.Contemporary").getY(), 298);
    EXPECT_EQ (child<juce::Component> (*browser, "preset.browser.filter.6").getY(), 202);
    EXPECT_EQ (child<juce::Component> (*browser, "preset.browser.filter.4").getY(), 330);
    EXPECT_TRUE (banks.isVerticalScrollBarShown());
    EXPECT_FALSE (banks.isHorizontalScrollBarShown());
    EXPECT_EQ (banks.getScrollBarThickness(), 5);
}

TEST (PresetBrowserLayout, APressOutsideTheScaledCardClosesAndOneInsideDoesNot)
{
    test::BrowserRig rig (kTwoBanks);
    auto browser = rig.open();
    int closes = 0;
    browser->onClose = [&] { ++closes; };
    browser->setBounds (0, 0, 565, 600); // card from x 18.5 to 546.5, y 144.9 to 399.9
    // Presses lie in pairs just outside and just inside each edge, in browser coordinates. They
    // tell the scaled card from its unscaled bounds: x 547 is outside here, yet would be inside a
    // card 1056 wide.
    const struct
    {
        juce::Point<float> at;
        int closes;
    } presses[] = { { { 18.0f, 300.0f }, 1 }, { { 19.0f, 300.0f }, 0 },   { { 547.0f, 300.0f }, 1 },
                    { { 546.0f, 300.0f }, 0 }, { { 300.0f, 144.5f }, 1 }, { { 300.0f, 145.5f }, 0 },
                    { { 300.0f, 400.5f }, 1 }, { { 300.0f, 399.5f }, 0 } };
    for (const auto& p : presses)
    {
        closes = 0;
        browser->mouseDown (test::pressOn (*browser, juce::ModifierKeys::leftButtonModifier, p.at));
        EXPECT_EQ (closes, p.closes) << p.at.toString();
    }
}

TEST (PresetBrowserLayout, KeptScrollPositionsApplyAtTheFirstSizedLayoutOnly)
{
    // Four banks on top of the built-in ones make the panel tall enough to scroll by 40. With five
    // banks the limit would be 426 - 410 = 16, and the viewport would clamp the kept position.
    std::vector<test::LibraryPreset> many;
    for (int i = 0; i < 20; ++i)
        many.push_back (preset ("Pad " + juce::String (i).paddedLeft ('0', 2), "PAD", "Bank " + juce::String (i % 4)));
    test::BrowserRig rig (many);
    PresetBrowserState kept;
    kept.listScroll = { 0, 64 };
    kept.bankScroll = { 0, 40 };
    auto browser = rig.open (kept);
    auto& list = *test::resultsOf (*browser).getViewport();
    auto& banks = child<juce::Viewport> (*browser, "preset.browser.banks");

    // A layout without width must not use up the kept positions, and the state must still report
    // them, or closing the browser at this point would lose the scroll.
    browser->setBounds (0, 0, 0, 600);
    EXPECT_EQ (browser->getState().listScroll, kept.listScroll) << "no positive size yet";
    browser->setBounds (0, 0, 1130, 600);
    EXPECT_EQ (list.getViewPosition(), kept.listScroll);
    EXPECT_EQ (banks.getViewPosition(), kept.bankScroll);

    // Positions set after the first sized layout stand for the user's own scrolling. A later
    // resize must leave them alone instead of applying the kept 64 and 40 again.
    list.setViewPosition (0, 96);
    banks.setViewPosition (0, 8);
    browser->setBounds (0, 0, 565, 300);
    EXPECT_EQ (list.getViewPosition(), juce::Point<int> (0, 96));
    EXPECT_EQ (banks.getViewPosition(), juce::Point<int> (0, 8));
}

TEST (PresetBrowserLayout, TheStatusLineCountsTheRowsUnlessAStatusTextStands)
{
    // The scanning note goes in front of the count, while a status text replaces the whole line,
    // even during a scan. The count does not alter the noun, so one row reads "1 presets".
    const struct
    {
        ListView view;
        int rows;
        bool scanning;
        const char* status;
        const char* line;
    } lines[] = {
        { ListView::presets, 12, true, "", "Scanning...  |  12 presets  |  Up/Down to browse  |  Enter to load" },
        { ListView::presets, 1, false, "", "1 presets  |  Up/Down to browse  |  Enter to load" },
        { ListView::bankFolders, 3, false, "", "3 banks  |  Enter to open" },
        { ListView::typeFolders, 0, false, "", "0 types  |  Enter to open" },
        { ListView::typeFolders, 4, true, "", "Scanning...  |  4 types  |  Enter to open" },
        { ListView::presets, 12, true, "Favorite could not be saved.", "Favorite could not be saved." },
    };
    for (const auto& l : lines)
        EXPECT_EQ (statusLineText (l.view, l.rows, l.scanning, l.status), l.line);

    EXPECT_STREQ (emptyListText (ListView::typeFolders), "No matching types");
    EXPECT_STREQ (emptyListText (ListView::bankFolders), "No matching folders");
    EXPECT_STREQ (emptyListText (ListView::presets), "No matching presets");
}

TEST (PresetBrowserLayout, AFolderViewShowsOnlyTheFirstHeaderAndHidesTheStarButton)
{
    test::BrowserRig rig (kTwoBanks);
    auto browser = rig.open();
    browser->setBounds (0, 0, 1130, 600);
    child (*browser, "preset.browser.filter.7").onClick();
    EXPECT_EQ (child (*browser, "preset.browser.column.0").getButtonText(), "TYPE");
    EXPECT_TRUE (child (*browser, "preset.browser.column.0").isVisible());
    for (const auto* id : { "preset.browser.column.1", "preset.browser.column.2", "preset.browser.column.3",
                            "preset.browser.favorite-heading", "preset.browser.favorite" })
        EXPECT_FALSE (child<juce::Component> (*browser, id).isVisible()) << id;
    // With a row selected, an empty pane can only come from the row being a folder, not from a
    // missing selection.
    test::resultsOf (*browser).selectRow (0);
    const auto folders = browser->createComponentSnapshot (browser->getLocalBounds());
    // Snapshot pixels are browser coordinates, so the card's origin of 37 and 37.8, rounded to 38,
    // is added. The two areas avoid the buttons: the first ends at 804 + 182 = 986, before the
    // edit button at 994, and the second spans 196 to 410, between the favorite button and the
    // library actions.
    const auto detailsIn = [&] (const juce::Image& image) {
        return test::inkPixels (image, { 37 + 804, 38 + 108, 182, 34 }) + test::inkPixels (image, { 37 + 804, 38 + 196, 220, 214 });
    };
    EXPECT_EQ (detailsIn (folders), 0) << "no details pane for a folder row";

    child (*browser, "preset.browser.filter.0").onClick();
    test::resultsOf (*browser).selectRow (0);
    EXPECT_GT (detailsIn (browser->createComponentSnapshot (browser->getLocalBounds())), 50) << "a preset row's details";
    EXPECT_EQ (child (*browser, "preset.browser.column.0").getButtonText(), "NAME");
    EXPECT_TRUE (child<juce::Component> (*browser, "preset.browser.favorite").isVisible());
}
} // namespace
} // namespace tarvelo::ui
