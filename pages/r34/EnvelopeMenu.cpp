/*
 * Builds a popup menu for one envelope family and a handler that takes the chosen item back to the
 * page.
 */
#include "pages/r34/EnvelopeMenu.h"

#include "pages/r34/MainPage.h"

#include <array>
#include <utility>

namespace tarvelo::ui::r34
{
namespace
{
using Item = std::pair<int, const char*>; // view, text
constexpr std::array<Item, 3> kFilterFamily { { { 1, "FILTER A" }, { 2, "FILTER B" }, { 4, "FILTER C" } } };
constexpr std::array<Item, 2> kModulationFamily { { { 3, "ENV 1" }, { 5, "ENV 2" } } };

template <std::size_t N>
void addItems (juce::PopupMenu& menu, const std::array<Item, N>& items, int currentView)
{
    // The shift by one leaves 0 free, which PopupMenu reports when it is dismissed: FILTER A, view
    // 1, has id 2.
    for (const auto& [view, text] : items)
        menu.addItem (view + 1, text, true, view == currentView);
}
} // namespace

juce::PopupMenu makeEnvelopeMenu (bool modulationFamily, int currentView)
{
    juce::PopupMenu menu;
    if (modulationFamily)
        addItems (menu, kModulationFamily, currentView);
    else
        addItems (menu, kFilterFamily, currentView);
    return menu;
}

std::function<void (int)> envelopeMenuHandler (MainPage& page)
{
    // The handler can outlive the page, and the SafePointer turns null when the page is deleted.
    return [weak = juce::Component::SafePointer<MainPage> (&page)] (int result) {
        if (weak != nullptr && result > 0)
            weak->setEnvelopeView (result - 1);
    };
}
} // namespace tarvelo::ui::r34
