#pragma once

#include "editor/artboard/StandInPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Where each page slot of the artboard puts its page: the page's size, the id of the overlay it
// sits on and its transform onto the artboard. One table for every opener and test. [any]
namespace tarvelo::ui
{
enum class PagePlacement
{
    centred,         // the largest scale that fits, centred
    centredInMargin, // as centred, inside a 12-unit margin
    matrix,          // fixed bounds; in the production layout scaled into the visible page region
    routing          // fixed bounds in the production layout, else the artboard's bounds
};

struct PageSlot
{
    ArtboardPage page;
    int width, height;
    // Empty for none; the matrix page's overlay exists only in the production layout.
    const char* overlayId;
    PagePlacement placement;
};

// The component id of the routing page, which sits on the artboard without an overlay.
inline constexpr const char* kRoutingPageId = "quorvane.routing.page";

// The slot of a page.
[[nodiscard]] const PageSlot& pageSlot (ArtboardPage page) noexcept;

// The page transform of a page of the given size on an area: the largest scale that fits, centred.
[[nodiscard]] juce::AffineTransform centredPageTransform (juce::Rectangle<int> area, int pageWidth, int pageHeight);

// The bounds a page gets in its parent (the overlay, or the artboard without one) and the
// transform set on it, for an artboard of the given bounds.
[[nodiscard]] juce::Rectangle<int> pageBounds (ArtboardPage page, juce::Rectangle<int> artboard, bool productionLayout);
[[nodiscard]] juce::AffineTransform pageTransform (ArtboardPage page, juce::Rectangle<int> artboard, bool productionLayout);
// Whether the page sits on an overlay.
[[nodiscard]] bool hasOverlay (ArtboardPage page, bool productionLayout) noexcept;
} // namespace tarvelo::ui
