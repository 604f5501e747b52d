/*
 * Works out the positions that depend on the number of banks or the size of the browser, and hands
 * out the accent colour. Further banks go below the User Presets button, which splits the bank
 * list in two.
 */
#include "pages/presets/PresetBrowserLayout.h"

#include "editor/looks/UiPalette.h"

#include <algorithm>

namespace tarvelo::ui::browser
{
namespace
{
constexpr int kBuiltInBanks = 3;
constexpr int kBankStep = 32;
constexpr int kFirstBuiltInBankY = 234;
constexpr int kFirstFurtherBankY = 362;
constexpr int kMinimumPanelHeight = 410;
constexpr float kDesignWidth = 1130.0f;
constexpr float kDesignHeight = 600.0f;
constexpr float kFreeHeightAbove = 0.42f;
} // namespace

juce::Colour accentColour()
{
    return uiPalette().menuAccent;
}

// Banks 1 to 3 sit at 234, 266 and 298; bank 4 jumps past User Presets at 330 to 362, and bank 5
// follows at 394.
int bankButtonY (int n) noexcept
{
    return n <= kBuiltInBanks ? kFirstBuiltInBankY + kBankStep * (n - 1)
                              : kFirstFurtherBankY + kBankStep * (n - kBuiltInBanks - 1);
}

int bankPanelHeight (int banks) noexcept
{
    // With five banks the last button ends at 394 + 30 = 424 and the panel is 426 high. Four banks
    // give 394, which the minimum raises to 410, the height of the viewport.
    const int height = banks > kBuiltInBanks ? kBankStep * banks + 266 : kFirstFurtherBankY;
    return std::max (height, kMinimumPanelHeight);
}

juce::AffineTransform cardTransform (int width, int height) noexcept
{
    const auto w = float (width), h = float (height);
    const auto s = std::min (h / kDesignHeight, w / kDesignWidth);
    // At 1130 x 600 the scale is 1 and the card lands at x = 37, y = 37.8.
    return juce::AffineTransform::scale (s).translated ((w - float (kCard.width) * s) * 0.5f,
                                                        (h - float (kCard.height) * s) * kFreeHeightAbove);
}
} // namespace tarvelo::ui::browser
