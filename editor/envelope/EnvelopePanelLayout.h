#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// Where the compact and the expanded envelope panel place their children, in panel units.
namespace tarvelo::ui044
{
struct EnvelopePanelLayout
{
    juce::Rectangle<int> familyTabs, targetTabs, sourceAction, upperGraph, utilityTabs, lowerGraph, expandAction;
    int tabHeight;
    std::array<int, 2> familyTabX;
    int familyTabWidth;
    // The controls of a slot: x of each, y of the upper and lower slot, one size.
    std::array<int, 7> controlX;
    int numControls;
    std::array<int, 2> controlY;
    juce::Point<int> controlSize;
    int handleX;
    std::array<int, 2> handleY;
};

inline constexpr std::array<int, 3> kTargetTabX { 0, 64, 128 };
inline constexpr int kTargetTabWidth = 56;
inline constexpr juce::Point<int> kHandleSize { 16, 18 };

inline const EnvelopePanelLayout& envelopePanelLayout (bool expanded)
{
    static const EnvelopePanelLayout compact {
        { 16, 39, 244, 26 },  { 16, 74, 184, 26 }, { 208, 74, 52, 26 }, { 16, 108, 244, 94 },
        { 16, 255, 244, 26 }, { 16, 290, 244, 128 }, { 196, 8, 64, 22 }, 26, { 0, 128 }, 116,
        { 16, 78, 140, 202, 0, 0, 0 }, 4, { 210, 426 }, { 58, 24 }, 0, { 42, 258 },
    };
    static const EnvelopePanelLayout wide {
        { 24, 24, 240, 28 },  { 24, 64, 184, 28 }, { 240, 64, 520, 28 }, { 24, 108, 736, 140 },
        { 24, 354, 240, 28 }, { 24, 400, 736, 156 }, { 736, 24, 24, 24 }, 28, { 0, 124 }, 116,
        { 50, 154, 258, 362, 482, 586, 690 }, 7, { 264, 572 }, { 44, 44 }, 6, { 26, 356 },
    };
    return expanded ? wide : compact;
}
} // namespace tarvelo::ui044
