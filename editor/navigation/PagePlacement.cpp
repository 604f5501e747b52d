/*
 * Answers where a page goes from one table indexed by the page's enum value. The slot's placement
 * picks the rule, and pageBounds and pageTransform must be used together: the bounds give the size
 * in the page's own units, the transform moves and scales it onto the artboard. The functions are
 * pure, so the same artboard and layout flag give the same result.
 */
#include "editor/navigation/PagePlacement.h"

#include <algorithm>
#include <array>

namespace tarvelo::ui
{
namespace
{
constexpr int kMainPageMargin = 12;
// The matrix page fills the visible page region below the navigation band: 1344 / 1888.
constexpr float kProductionMatrixScale = 0.7118644f;
const juce::Point<float> kProductionMatrixOrigin { 96.0f, 122.0f };
const juce::Rectangle<int> kWireframeMatrixBounds { 64, 16, 1888, 796 };
const juce::Rectangle<int> kProductionRoutingBounds { 96, 122, 1344, 700 };

// In the order of ArtboardPage.
constexpr std::array<PageSlot, kNumArtboardPages> kPageSlots { {
    { ArtboardPage::productionMain, 1536, 872, "production.overlay", PagePlacement::centred },
    { ArtboardPage::productionEffects, 1536, 872, "production.effects.overlay", PagePlacement::centred },
    { ArtboardPage::modMatrix, 1888, 983, "production.matrix.page", PagePlacement::matrix },
    { ArtboardPage::routing, 0, 0, "", PagePlacement::routing },
    { ArtboardPage::classicMain, 1536, 773, "main.overlay", PagePlacement::centredInMargin },
    { ArtboardPage::classicEffects, 1536, 1000, "effects.overlay", PagePlacement::centred },
} };

// Checked at compile time because pageSlot indexes without a search; a row out of order would
// silently give one page another's size and overlay.
constexpr bool slotsInEnumOrder()
{
    for (std::size_t i = 0; i < kPageSlots.size(); ++i)
        if (static_cast<std::size_t> (kPageSlots[i].page) != i)
            return false;
    return true;
}
static_assert (slotsInEnumOrder());
} // namespace

// There is no range check, so the value must be one of the table's pages.
const PageSlot& pageSlot (ArtboardPage page) noexcept { return kPageSlots[static_cast<std::size_t> (page)]; }

// Page sizes must be above zero, as both are divisors; the routing slot's 0 x 0 never gets here.
// Example: a 1560 x 1024 artboard less its 12-unit margin leaves 1536 x 1000 at (12, 12). For the
// 1536 x 773 page the scale is min(1.29, 1) = 1, x is 12 and y is 12 + 227 / 2 = 125.5.
juce::AffineTransform centredPageTransform (juce::Rectangle<int> area, int pageWidth, int pageHeight)
{
    const auto scale = std::min ((float) area.getHeight() / (float) pageHeight, (float) area.getWidth() / (float) pageWidth);
    const auto x = (float) area.getX() + ((float) area.getWidth() - (float) pageWidth * scale) * 0.5f;
    const auto y = (float) area.getY() + ((float) area.getHeight() - (float) pageHeight * scale) * 0.5f;
    // Scaling comes first, so that the offset stays in area units.
    return juce::AffineTransform::scale (scale).translated (x, y);
}

bool hasOverlay (ArtboardPage page, bool productionLayout) noexcept
{
    switch (pageSlot (page).placement)
    {
        case PagePlacement::centred:
        case PagePlacement::centredInMargin: return true;
        case PagePlacement::matrix: return productionLayout;
        case PagePlacement::routing: break;
    }
    return false;
}

juce::Rectangle<int> pageBounds (ArtboardPage page, juce::Rectangle<int> artboard, bool productionLayout)
{
    const auto& slot = pageSlot (page);
    switch (slot.placement)
    {
        case PagePlacement::centred:
        // Placed at the origin, since the transform supplies the position.
        case PagePlacement::centredInMargin: return { slot.width, slot.height };
        case PagePlacement::matrix: return productionLayout ? juce::Rectangle<int> { slot.width, slot.height } : kWireframeMatrixBounds;
        case PagePlacement::routing: return productionLayout ? kProductionRoutingBounds : artboard;
    }
    return artboard;
}

juce::AffineTransform pageTransform (ArtboardPage page, juce::Rectangle<int> artboard, bool productionLayout)
{
    const auto& slot = pageSlot (page);
    switch (slot.placement)
    {
        case PagePlacement::centred: return centredPageTransform (artboard, slot.width, slot.height);
        case PagePlacement::centredInMargin: // reduced() keeps the inset's size at 0 or above
            return centredPageTransform (artboard.reduced (kMainPageMargin), slot.width, slot.height);
        case PagePlacement::matrix:
            return productionLayout ? juce::AffineTransform::scale (kProductionMatrixScale)
                                          .translated (kProductionMatrixOrigin.x, kProductionMatrixOrigin.y)
                                    : juce::AffineTransform();
        case PagePlacement::routing: break;
    }
    return {};
}
} // namespace tarvelo::ui
