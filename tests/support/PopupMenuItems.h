#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelo::test
{
// The submenu of the item with that text, null for none.
inline const juce::PopupMenu* submenuNamed (const juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == name)
            return it.getItem().subMenu.get();
    return nullptr;
}
} // namespace tarvelo::test
