/*
 * Draws the browser's star and words its status line and empty-list message. Nothing here keeps
 * state: callers pass in the view, row count and status text, and set the colour before asking for
 * a star.
 */
#include "pages/presets/PresetBrowserDrawing.h"

namespace tarvelo::ui::browser
{
namespace
{
constexpr float kStarInnerRadius = 0.23f;
constexpr float kStarOuterRadius = 0.47f;
constexpr float kStarStroke = 1.3f;

const char* viewHint (ListView view) noexcept
{
    switch (view)
    {
        case ListView::typeFolders: return " types  |  Enter to open";
        case ListView::bankFolders: return " banks  |  Enter to open";
        case ListView::presets: break;
    }
    return " presets  |  Up/Down to browse  |  Enter to load";
}
} // namespace

void drawStar (juce::Graphics& g, juce::Rectangle<float> area, bool filled)
{
    const auto centre = area.getCentre();
    juce::Path star;
    star.addStar (centre, 5, kStarInnerRadius * area.getWidth(), kStarOuterRadius * area.getWidth(), 0.0f);
    // A star with one point up reaches further above its centre than below it. In a 16-wide area
    // it reaches 7.52 up but about 6.08 down, so the shift is about 0.72 downwards.
    const auto offset = centre - star.getBounds().getCentre();
    star.applyTransform (juce::AffineTransform::translation (offset.x, offset.y));
    if (filled)
        g.fillPath (star);
    else
        g.strokePath (star, juce::PathStrokeType (kStarStroke));
}

juce::String statusLineText (ListView view, int rows, bool scanning, const juce::String& statusText)
{
    if (statusText.isNotEmpty())
        return statusText;
    // The hints begin with a space because they follow the number directly, as in "12 types  |
    // Enter to open".
    return juce::String (scanning ? "Scanning...  |  " : "") + juce::String (rows) + viewHint (view);
}

const char* emptyListText (ListView view) noexcept
{
    switch (view)
    {
        case ListView::typeFolders: return "No matching types";
        case ListView::bankFolders: return "No matching folders";
        case ListView::presets: break;
    }
    return "No matching presets";
}
} // namespace tarvelo::ui::browser
