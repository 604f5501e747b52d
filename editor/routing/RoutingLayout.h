#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the routing page puts its canvas and, in canvas units, every control on it. Any thread.
namespace tarvelo::ui
{
inline constexpr int kRoutingCanvasWidth = 1000;
inline constexpr int kRoutingCanvasHeight = 470;

// The canvas scale on a page of that size: the largest that fits inside margins of 24 and 20,
// never below 0.1.
[[nodiscard]] float routingCanvasScale (int pageWidth, int pageHeight) noexcept;
// That scale, then the translation that centres the scaled canvas on the page.
[[nodiscard]] juce::AffineTransform routingCanvasTransform (int pageWidth, int pageHeight) noexcept;

[[nodiscard]] juce::Rectangle<int> routeButtonArea (int oscillator, int column) noexcept;
[[nodiscard]] juce::Rectangle<int> keyRangeArea (int oscillator) noexcept;
// The oscillator's lowest-key box (high false) or highest-key box (high true).
[[nodiscard]] juce::Rectangle<int> keyBoxArea (int oscillator, bool high) noexcept;
[[nodiscard]] juce::Rectangle<int> allNotesArea() noexcept;
[[nodiscard]] juce::Rectangle<int> oneNoteSplitArea() noexcept;
} // namespace tarvelo::ui
