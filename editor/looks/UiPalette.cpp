/*
 * Keeps one shared palette in a function-local static, which uiPalette reads and applyUiPalette
 * replaces. One table of member pointers serves both the lookup by index and the comparison that
 * decides whether a replacement changes anything.
 */
#include "editor/looks/UiPalette.h"

#include "platform/MessageThread.h"

namespace tarvelo::ui
{
namespace
{
// The position here is the index colour() takes, so reordering changes what callers get.
constexpr std::array<juce::Colour UiPalette::*, UiPalette::kColourCount> kColourOrder {
    &UiPalette::ink,        &UiPalette::inkOnPanel, &UiPalette::tabInk,    &UiPalette::buttonFill,
    &UiPalette::buttonOnFill, &UiPalette::accent,   &UiPalette::menuAccent, &UiPalette::selection,
    &UiPalette::navigationInk, &UiPalette::macroCaption,
};

UiPalette& palette()
{
    static UiPalette inUse;
    return inUse;
}
} // namespace

juce::Colour UiPalette::colour (int index) const
{
    return this->*kColourOrder[index >= 0 && index < kColourCount ? size_t (index) : 0];
}

const UiPalette& uiPalette()
{
    jassert (onMessageThread());
    return palette();
}

bool applyUiPalette (const UiPalette& replacement)
{
    jassert (onMessageThread());
    auto& current = palette();
    // When neither side has a visualiser colour its stored value is ignored, so a difference there
    // alone is no change.
    auto same = current.hasVisualizerColour == replacement.hasVisualizerColour && current.isExpansion == replacement.isExpansion
                && (! current.hasVisualizerColour || current.visualizerColour == replacement.visualizerColour);
    for (auto colour : kColourOrder)
        same = same && current.*colour == replacement.*colour;
    if (same)
        return false;
    current = replacement;
    return true;
}
} // namespace tarvelo::ui
