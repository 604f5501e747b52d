#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tarvelo::ui::r73::test
{
struct MenuItem
{
    int id;
    juce::String text;
    bool enabled;
    bool ticked;
    bool separator;
};

// A menu's items and separators, sub-menus flattened, without section headers and sub-menu entries.
inline std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu, bool withSeparators = true)
{
    std::vector<MenuItem> items;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu == nullptr && ! item.isSectionHeader && (withSeparators || ! item.isSeparator))
            items.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.isSeparator });
    }
    return items;
}
} // namespace tarvelo::ui::r73::test
