/*
 * Builds the destination menu and compares it, level by level, with the rows listed in the
 * fixture. The top level holds a header and one submenu per section, and each submenu repeats its
 * title as a header above its items. The second test checks that the current destination is ticked
 * together with the section that contains it, and nothing else.
 */
#include "editor/controls/ModulationDestinationMenu.h"

#include "support/ListedDestinationMenu.h"

#include "ControlTestRig.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvelo::ui
{
namespace
{
TEST (ModulationDestinationMenu, ListsTheHundredAndTenDestinationsInTheirSections)
{
    juce::PopupMenu menu;
    buildModulationDestinationMenu (menu, -1, nullptr);
    const auto top = test::listItems (menu);
    // One header and 23 sections.
    ASSERT_EQ (top.size(), 24u);
    EXPECT_TRUE (top.front().isSectionHeader);
    EXPECT_EQ (top.front().text, "DESTINATION");

    // The fixture's rows, section by section in order.
    std::vector<std::pair<juce::String, std::vector<test::ListedItem>>> expected;
    for (const auto& row : test::kListedMenu)
    {
        // A new section opens whenever the name differs from the row before, so the fixture has to
        // keep the rows of a section together. A split section would count twice and fail the size
        // check below.
        if (expected.empty() || expected.back().first != row.section)
            expected.push_back ({ row.section, {} });
        // Item ids are the destination plus one, because a PopupMenu returns 0 when nothing is
        // chosen. Destination 0 therefore has id 1.
        expected.back().second.push_back ({ row.destination + 1, row.shown, true, false, false, false, nullptr });
    }
    ASSERT_EQ (expected.size(), 23u);

    int total = 0;
    for (size_t s = 0; s < expected.size(); ++s)
    {
        // The offset of one skips the "DESTINATION" header; the items inside each submenu are
        // shifted by their own header in the same way.
        const auto& section = top[s + 1];
        EXPECT_EQ (section.text, expected[s].first);
        EXPECT_EQ (section.id, 0);
        EXPECT_FALSE (section.ticked);
        ASSERT_NE (section.subMenu, nullptr);
        const auto items = test::listItems (*section.subMenu);
        ASSERT_EQ (items.size(), expected[s].second.size() + 1) << section.text;
        EXPECT_TRUE (items.front().isSectionHeader);
        EXPECT_EQ (items.front().text, expected[s].first);
        for (size_t i = 0; i + 1 < items.size(); ++i)
        {
            EXPECT_EQ (items[i + 1].id, expected[s].second[i].id);
            EXPECT_EQ (items[i + 1].text, expected[s].second[i].text);
            EXPECT_TRUE (items[i + 1].enabled);
            EXPECT_FALSE (items[i + 1].ticked);
        }
        // The submenu's header is left out, so the total counts destinations only.
        total += (int) items.size() - 1;
    }
    EXPECT_EQ (total, 110);
}

TEST (ModulationDestinationMenu, TicksTheCurrentItemAndItsSubmenuOnly)
{
    // These include both ends of the 110 destinations, 0 and 109, where a mix-up between id and
    // index would show.
    for (const int current : { 0, 53, 101, 109 })
    {
        juce::PopupMenu menu;
        buildModulationDestinationMenu (menu, current, nullptr);
        int tickedSections = 0, tickedItems = 0;
        for (const auto& section : test::listItems (menu))
        {
            // The top header has no submenu to walk through.
            if (section.subMenu == nullptr)
                continue;
            tickedSections += section.ticked ? 1 : 0;
            for (const auto& item : test::listItems (*section.subMenu))
                if (item.ticked)
                {
                    ++tickedItems;
                    EXPECT_EQ (item.id, current + 1);
                    EXPECT_TRUE (section.ticked);
                }
        }
        EXPECT_EQ (tickedSections, 1) << current;
        EXPECT_EQ (tickedItems, 1) << current;
    }
}
} // namespace
} // namespace tarvelo::ui
