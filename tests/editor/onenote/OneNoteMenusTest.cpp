/*
 * Builds the mood and key menus and reads them back item by item to check ids, texts, ticks and
 * order. A helper turns one menu level into plain entries, and the key test applies it to the two
 * submenus. In both menus an id is the engine's value plus one, which leaves 0 free for a
 * dismissed menu.
 */
#include "editor/onenote/OneNoteMenus.h"

#include "phrases/OneNoteEngine.h"

#include "support/PopupMenuItems.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using tarvelo::onenote::Engine;

struct Entry
{
    int id;
    juce::String text;
    bool ticked;
};

std::vector<Entry> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Entry> items;
    // The iterator stays on this level and does not enter submenus. Separators are dropped so that
    // positions in the result count real items only.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (! item.isSeparator)
            items.push_back ({ item.itemID, item.text, item.isTicked });
    }
    return items;
}

using tarvelo::test::submenuNamed;

TEST (OneNoteMenus, TheMoodMenuOffersFiveMoodsWithTheCurrentOneTicked)
{
    const auto items = itemsOf (tarvelo::onenote::buildMoodMenu (3));
    const std::vector<std::pair<int, const char*>> expected {
        { 1, "Dark" }, { 3, "Emotional" }, { 4, "Wavy" }, { 5, "Smooth" }, { 7, "Cinematic" }
    };
    ASSERT_EQ (items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].id, expected[i].first);
        EXPECT_EQ (items[i].text, expected[i].second);
        // Mood 3 was passed in, so the ticked id is 4, "Wavy".
        EXPECT_EQ (items[i].ticked, items[i].id == 4);
        EXPECT_NE (items[i].text, "Anthemic");
        EXPECT_NE (items[i].text, "Experimental");
    }
    // Runs past both ends and through the gaps at 2 and 6, so the check must know the exact set
    // and not just a range.
    for (int id = -1; id <= 8; ++id)
        EXPECT_EQ (tarvelo::onenote::isOfferedMoodId (id), id == 1 || id == 3 || id == 4 || id == 5 || id == 7) << id;
}

TEST (OneNoteMenus, TheKeyMenuHoldsRandomThenMajorAndMinorKeys)
{
    // 0 is Random, 1 and 2 are the first Major and Minor keys, and 23 and 24 are the last ones.
    for (const int current : { 0, 1, 2, 23, 24 })
    {
        SCOPED_TRACE (current);
        const auto menu = tarvelo::onenote::buildKeyMenu (current);
        juce::PopupMenu::MenuItemIterator top (menu);
        ASSERT_TRUE (top.next());
        EXPECT_EQ (top.getItem().itemID, 1);
        EXPECT_EQ (top.getItem().text, "Random");
        EXPECT_EQ (top.getItem().isTicked, current == 0);
        ASSERT_TRUE (top.next());
        EXPECT_TRUE (top.getItem().isSeparator);

        for (const auto& [name, first] : { std::pair { "Major", 2 }, std::pair { "Minor", 3 } })
        {
            const auto* sub = submenuNamed (menu, name);
            ASSERT_NE (sub, nullptr) << name;
            const auto items = itemsOf (*sub);
            ASSERT_EQ (items.size(), 12u);
            for (size_t i = 0; i < items.size(); ++i)
            {
                // Ids alternate between the submenus: Major has 2, 4 up to 24 and Minor has 3, 5
                // up to 25. For current 23 the tick belongs to id 24, the last Major key.
                const int id = first + 2 * int (i);
                EXPECT_EQ (items[i].id, id);
                EXPECT_EQ (items[i].text, Engine::keyName (id - 1));
                EXPECT_EQ (items[i].ticked, id - 1 == current);
            }
        }
    }
}
} // namespace
