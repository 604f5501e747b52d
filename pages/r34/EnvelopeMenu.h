#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The envelope family menus of the r34 main page: item id = envelope view + 1. [message]
namespace tarvelo::ui::r34
{
class MainPage;

// The filter family (FILTER A, B, C) or the modulation family (ENV 1, 2), the current view ticked.
[[nodiscard]] juce::PopupMenu makeEnvelopeMenu (bool modulationFamily, int currentView);
// The result handler: a result above 0 shows view result - 1 on the page while it exists.
[[nodiscard]] std::function<void (int)> envelopeMenuHandler (MainPage& page);
} // namespace tarvelo::ui::r34
