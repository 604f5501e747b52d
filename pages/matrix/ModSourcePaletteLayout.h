#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the source palette puts its tiles, headings and controls: design rectangles in page units
// shifted into the palette, stretched with its height in the production layout, where the macro
// block is laid out apart with larger knobs. [any]
namespace tarvelo::ui::palette
{
struct PaletteItem
{
    const char* label;
    int source;
    juce::Rectangle<int> design;
};

inline constexpr int kMacros = 4;
inline constexpr int kFirstMacroItem = 11;
inline constexpr int kFirstMacroSource = 11;

// In hit-test order; the macro items share their rectangles with the macro captions.
extern const std::array<PaletteItem, 17> kItems;

struct Heading
{
    const char* text;
    juce::Rectangle<int> design;
};

extern const Heading kSourcesHeading;
extern const Heading kPerformanceHeading;
extern const Heading kMacrosHeading;
extern const juce::Rectangle<int> kKeytrackCentreDesign;
extern const juce::Rectangle<int> kUtilityActionDesign;

class Placement
{
public:
    Placement (bool production, int paletteHeight);

    [[nodiscard]] juce::Rectangle<int> place (juce::Rectangle<int> design) const;
    [[nodiscard]] juce::Rectangle<int> knob (int macro) const;
    [[nodiscard]] juce::Rectangle<int> caption (int macro) const;
    // Item 0..16; the macro items lie where their captions do.
    [[nodiscard]] juce::Rectangle<int> item (int index) const;
    // The first item, in item order, whose rectangle holds the point; -1 for none.
    [[nodiscard]] int itemAt (juce::Point<int> point) const;

    [[nodiscard]] double scale() const noexcept { return s; }
    [[nodiscard]] int macroTop() const noexcept { return k; }
    [[nodiscard]] int macroRowPitch() const noexcept { return r; }

private:
    bool production;
    double s;
    int k;
    int r;
};
} // namespace tarvelo::ui::palette
