#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor window's two layouts: the wireframe canvas fitted whole, and the production page of
// which the region (96, 68, 1344 x 754) fills the window; and the chrome row above that region.
namespace tarvelo::ui
{
struct WindowLayout
{
    int minWidth, minHeight, maxWidth, maxHeight;
    double aspect;
    int artboardWidth, artboardHeight;
};

inline constexpr WindowLayout kWireframeLayout { 1008, 603, 2016, 1206, 2016.0 / 1206.0, 2016, 1206 };
inline constexpr WindowLayout kProductionLayout { 768, 431, 2304, 1293, 1344.0 / 754.0, 1536, 872 };
inline constexpr int kWireframeWidth = 1210;
inline constexpr int kWireframeHeight = 724;
inline constexpr int kDefaultEditorWidth = 1210;
// The heights an interface scale multiplies: the production layout's, the tall wireframe's.
inline constexpr int kProductionBaseHeight = 679;
inline constexpr int kTallWireframeHeight = 781;
inline const juce::Rectangle<int> kProductionMenuArea { 97, 111, 1342, 710 };

// The production height of a width, rounded half to even.
[[nodiscard]] int productionHeightFor (int width);
// The default width and the base height times the scale, each product taken in single precision
// and rounded half to even.
[[nodiscard]] juce::Point<int> scaledEditorSize (float scale, int baseHeight);
// True for a width the view state can hold.
[[nodiscard]] bool isStorableEditorWidth (int width);

// The whole 2016 x 1206 canvas centred in the window.
[[nodiscard]] juce::AffineTransform wireframeTransform (float width, float height);
// The page region (96, 68, 1344 x 754) centred in the window.
[[nodiscard]] juce::AffineTransform productionTransform (float width, float height);

// Where the production chrome sits in a window of the given size.
struct ChromeMetrics
{
    int buttonSize;   // square chrome buttons and the row's height
    int rowTop;
    int bandHeight;   // the navigation panel
    int tabWidth;
    int tabsLeft;

    [[nodiscard]] juce::Rectangle<int> tab (int index) const;
    [[nodiscard]] juce::Rectangle<int> settingsButton (int width) const;
    [[nodiscard]] juce::Rectangle<int> redoButton (int width) const;
    [[nodiscard]] juce::Rectangle<int> undoButton (int width) const;
    // The Light CPU button after the tabs, as wide as its label when room allows.
    [[nodiscard]] juce::Rectangle<int> lightCpuButton (int width, int fullLabelWidth) const;
};

[[nodiscard]] ChromeMetrics chromeMetricsFor (int width, int height);
} // namespace tarvelo::ui
