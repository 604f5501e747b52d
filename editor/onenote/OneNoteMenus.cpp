/*
 * Builds the key and mood menus and checks mood results against the same table that fills the mood
 * menu, so the two cannot disagree.
 */
#include "editor/onenote/OneNoteMenus.h"

#include "phrases/OneNoteEngine.h"

#include <algorithm>
#include <array>

namespace tarvelo::onenote
{
namespace
{
constexpr std::array<std::int32_t, 5> kOfferedMoods { 0, 2, 3, 4, 6 };
constexpr std::int32_t kLastKey = 24;

juce::PopupMenu keySubmenu (std::int32_t firstKey, std::int32_t currentKey)
{
    juce::PopupMenu menu;
    // From 1 the last item is key 23, since 25 passes the limit; from 2 it is key 24.
    for (auto key = firstKey; key <= kLastKey; key += 2)
        menu.addItem (key + 1, Engine::keyName (key), true, key == currentKey);
    return menu;
}
} // namespace

juce::PopupMenu buildKeyMenu (std::int32_t currentKey)
{
    juce::PopupMenu menu;
    menu.addItem (1, Engine::keyName (0), true, currentKey == 0);
    menu.addSeparator();
    menu.addSubMenu ("Major", keySubmenu (1, currentKey));
    menu.addSubMenu ("Minor", keySubmenu (2, currentKey));
    return menu;
}

juce::PopupMenu buildMoodMenu (std::int32_t currentMood)
{
    juce::PopupMenu menu;
    for (const auto mood : kOfferedMoods)
        menu.addItem (mood + 1, Engine::moodName (mood), true, mood == currentMood);
    return menu;
}

bool isOfferedMoodId (int id) noexcept
{
    // Id 7 becomes mood 6 and is found. Id 0 becomes -1, which matches no entry, so a dismissed
    // menu is rejected too.
    return std::find (kOfferedMoods.begin(), kOfferedMoods.end(), id - 1) != kOfferedMoods.end();
}
} // namespace tarvelo::onenote
