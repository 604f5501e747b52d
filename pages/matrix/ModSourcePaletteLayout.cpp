/*
 * Computes the palette's geometry from design rectangles in page units. place() shifts a rectangle
 * into the palette and stretches it vertically; widths and horizontal positions stay fixed. In the
 * production layout the macro knobs and captions leave their design rectangles and follow a
 * separate grid built on k and r. item() and itemAt() go through the same functions, so painting
 * and hit-testing match.
 */
#include "pages/matrix/ModSourcePaletteLayout.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui::palette
{
namespace
{
constexpr int kShiftX = 80;
constexpr int kShiftY = 32;
constexpr double kDesignHeight = 764.0;
constexpr double kMacroTop = 460.0;
constexpr double kMacroPitch = 88.0;
// A production macro row runs from 40 above its line to 64 below it (caption drop 44 plus height
// 20), 104 in all, so a pitch of 112 keeps at least 8 pixels between the two rows.
constexpr int kMinimumMacroPitch = 112;
constexpr int kProductionKnobSize = 80;
constexpr int kKnobX = 42;
constexpr int kKnobLift = 40;
constexpr int kCaptionX = 44;
constexpr int kCaptionDrop = 44;
constexpr int kMacroColumnPitch = 84;
constexpr int kCaptionWidth = 76;
constexpr int kCaptionHeight = 20;

// Each knob is centred over its caption: 140 + 22 and 124 + 38 both give 162.
const std::array<juce::Rectangle<int>, kMacros> kKnobDesigns { { { 140, 470, 44, 44 },
                                                                  { 224, 470, 44, 44 },
                                                                  { 140, 558, 44, 44 },
                                                                  { 224, 558, 44, 44 } } };

int rounded (double v) { return (int) std::lround (v); }
} // namespace

// Entries 11 to 14 have to stay the macros in order, because kFirstMacroItem finds them by index.
// Source numbers don't follow the index: "ENV1" is entry 3 but source 5.
const std::array<PaletteItem, 17> kItems { {
    { "LFO 1", 1, { 96, 76, 104, 32 } },
    { "LFO 2", 2, { 208, 76, 104, 32 } },
    { "AMP ENV", 3, { 96, 120, 104, 32 } },
    { "ENV1", 5, { 208, 120, 104, 32 } },
    { "FILTER ENV 1", 4, { 96, 164, 104, 32 } },
    { "FILTER ENV 2", 15, { 208, 164, 104, 32 } },
    { "VELOCITY", 6, { 96, 240, 104, 32 } },
    { "KEYTRACK", 7, { 208, 240, 104, 32 } },
    { "MOD WHEEL", 8, { 96, 284, 104, 32 } },
    { "AFTERTOUCH", 9, { 208, 284, 104, 32 } },
    { "RANDOM", 10, { 96, 328, 104, 32 } },
    { "MACRO 1", 11, { 124, 520, 76, 20 } },
    { "MACRO 2", 12, { 208, 520, 76, 20 } },
    { "MACRO 3", 13, { 124, 608, 76, 20 } },
    { "MACRO 4", 14, { 208, 608, 76, 20 } },
    { "ENV2", 16, { 96, 734, 104, 32 } },
    { "LFO 3", 17, { 208, 734, 104, 32 } },
} };

const Heading kSourcesHeading { "MOD SOURCES", { 96, 42, 216, 20 } };
const Heading kPerformanceHeading { "PERFORMANCE", { 96, 212, 216, 20 } };
const Heading kMacrosHeading { "MACROS", { 96, 434, 216, 20 } };
const juce::Rectangle<int> kKeytrackCentreDesign { 96, 376, 216, 28 };
const juce::Rectangle<int> kUtilityActionDesign { 96, 686, 216, 32 };

Placement::Placement (bool productionLayout, int paletteHeight)
    : production (productionLayout),
      s (production ? std::max ((double) paletteHeight, kDesignHeight) / kDesignHeight : 1.0),
      k (rounded (kMacroTop * s)),
      r (std::max (rounded (kMacroPitch * s), kMinimumMacroPitch))
{
}

juce::Rectangle<int> Placement::place (juce::Rectangle<int> design) const
{
    // At scale 1.25 the macros heading at y 434 lands on (434 - 32) * 1.25 = 502.5, rounded to
    // 503, with a height of 25.
    return { design.getX() - kShiftX, rounded ((design.getY() - kShiftY) * s), design.getWidth(),
             rounded (design.getHeight() * s) };
}

juce::Rectangle<int> Placement::knob (int macro) const
{
    if (! production)
        return place (kKnobDesigns[(size_t) macro]);
    // Macros fill the grid row by row: macro 3 is in column 1, row 1. With k = 575 and r = 112 its
    // knob is at x 126, y 647.
    return { kKnobX + kMacroColumnPitch * (macro % 2), k - kKnobLift + (macro / 2) * r, kProductionKnobSize,
             kProductionKnobSize };
}

juce::Rectangle<int> Placement::caption (int macro) const
{
    if (! production)
        return place (kItems[(size_t) (kFirstMacroItem + macro)].design);
    return { kCaptionX + kMacroColumnPitch * (macro % 2), k + kCaptionDrop + (macro / 2) * r, kCaptionWidth,
             kCaptionHeight };
}

juce::Rectangle<int> Placement::item (int index) const
{
    const auto macro = index - kFirstMacroItem;
    if (macro >= 0 && macro < kMacros)
        return caption (macro);
    return place (kItems[(size_t) index].design);
}

int Placement::itemAt (juce::Point<int> point) const
{
    for (int i = 0; i < (int) kItems.size(); ++i)
        if (item (i).contains (point))
            return i;
    return -1;
}
} // namespace tarvelo::ui::palette
