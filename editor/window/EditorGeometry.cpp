/*
 * Turns window sizes into the transforms and rectangles the editor is laid out with. Both
 * transforms scale by the smaller of the two axis ratios and split the leftover space evenly, so
 * the fitted area is never cut off. chromeMetricsFor runs the production transform to find where
 * the navigation band ends, and the ChromeMetrics rectangles are then plain pixel arithmetic on
 * its result.
 */
#include "editor/window/EditorGeometry.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr float kRegionX = 96.0f, kRegionY = 68.0f, kRegionWidth = 1344.0f, kRegionHeight = 754.0f;
constexpr float kNavigationBandPageY = 122.0f;
constexpr int kTabGap = 6;
} // namespace

int productionHeightFor (int width)
{
    return static_cast<int> (std::nearbyint (width / kProductionLayout.aspect));
}

juce::Point<int> scaledEditorSize (float scale, int baseHeight)
{
    const auto scaled = [scale] (int length)
    {
        // At scale 1.25 the base size 1210 x 679 gives 1512.5 and 848.75, hence 1512 x 849.
        const float product = static_cast<float> (length) * scale;
        return static_cast<int> (std::nearbyint (product));
    };
    return { scaled (kDefaultEditorWidth), scaled (baseHeight) };
}

bool isStorableEditorWidth (int width)
{
    return width >= kProductionLayout.minWidth && width <= kProductionLayout.maxWidth;
}

juce::AffineTransform wireframeTransform (float width, float height)
{
    const auto w = static_cast<float> (kWireframeLayout.artboardWidth);
    const auto h = static_cast<float> (kWireframeLayout.artboardHeight);
    const auto k = std::min (height / h, width / w);
    return juce::AffineTransform::scale (k).translated ((width - w * k) / 2.0f, (height - h * k) / 2.0f);
}

juce::AffineTransform productionTransform (float width, float height)
{
    const auto k = std::min (height / kRegionHeight, width / kRegionWidth);
    // The last term of each offset moves the region's own corner to the origin, so page point (96,
    // 68) lands exactly on the leftover margin.
    return juce::AffineTransform::scale (k).translated ((width - kRegionWidth * k) / 2.0f - kRegionX * k,
                                                        (height - kRegionHeight * k) / 2.0f - kRegionY * k);
}

ChromeMetrics chromeMetricsFor (int width, int height)
{
    const auto w = static_cast<float> (width), h = static_cast<float> (height);
    const auto k = std::min (h / kRegionHeight, w / kRegionWidth);
    ChromeMetrics m {};
    m.buttonSize = std::max (juce::roundToInt (42.0f * k) - 8, 16);
    // 768 is the region's horizontal centre; only the transformed y is used.
    auto bandX = 768.0f, band = kNavigationBandPageY;
    productionTransform (w, h).transformPoint (bandX, band);
    const auto top = juce::roundToInt ((band - static_cast<float> (m.buttonSize)) / 2.0f);
    m.rowTop = top < 1 ? 0 : top;
    m.bandHeight = std::max (juce::roundToInt (band), 0);
    // At 1210 wide, 1210 / 8 = 151 is clamped to 150 and the row starts at (1210 - 600 - 18) / 2 =
    // 296, where 18 is the three gaps between four tabs.
    m.tabWidth = std::clamp (width / 8, 82, 150);
    m.tabsLeft = (width - 4 * m.tabWidth - 18) / 2;
    return m;
}

juce::Rectangle<int> ChromeMetrics::tab (int index) const
{
    return { tabsLeft + index * (tabWidth + kTabGap), rowTop, tabWidth, buttonSize };
}

juce::Rectangle<int> ChromeMetrics::settingsButton (int width) const
{
    return { width - buttonSize - 8, rowTop, buttonSize, buttonSize };
}

juce::Rectangle<int> ChromeMetrics::redoButton (int width) const
{
    return { width - 2 * buttonSize - 14, rowTop, buttonSize, buttonSize };
}

juce::Rectangle<int> ChromeMetrics::undoButton (int width) const
{
    return { width - 3 * buttonSize - 20, rowTop, buttonSize, buttonSize };
}

juce::Rectangle<int> ChromeMetrics::lightCpuButton (int width, int fullLabelWidth) const
{
    // This sum leaves out the tab gaps, so the last tab really ends at left + 18. The button
    // starts 8 pixels after that and its width is capped to end 8 before Undo: at 1210 x 679 it
    // runs from 922 to at most 1092.
    const auto left = tabsLeft + 4 * tabWidth;
    const auto room = std::max (undoButton (width).getX() - (left + 34), 0);
    return { left + 26, rowTop, std::min (fullLabelWidth, room), buttonSize };
}
} // namespace tarvelo::ui
