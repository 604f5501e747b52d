#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The editor's process-wide palette, one for all instances: the skins fill it and every painter
// reads it. The pages' "accent" (colour 6) is `menuAccent`; `accent` (colour 5) is the orange
// of the skins. Message thread.
namespace tarvelo::ui
{
struct UiPalette
{
    static constexpr int kColourCount = 10;

    juce::Colour ink { 0xffeee9db };
    juce::Colour inkOnPanel { 0xff303330 };
    juce::Colour tabInk { 0xffeae2cf };
    juce::Colour buttonFill { 0xff242b2b };
    juce::Colour buttonOnFill { 0xff737e74 };
    juce::Colour accent { 0xffffbb79 };
    juce::Colour menuAccent { 0xffef8e84 };
    juce::Colour selection { 0xfff1eadb };
    juce::Colour navigationInk { 0xffeee9db };
    juce::Colour macroCaption { 0xffeee9db };

    juce::Colour visualizerColour;
    bool hasVisualizerColour = false;
    // The colours come from an expansion skin.
    bool isExpansion = false;

    // Colour 0..9 in the order above; any other index reads colour 0.
    juce::Colour colour (int index) const;
};

// The palette in use; the defaults until one is applied.
const UiPalette& uiPalette();

// The one writer of the palette in use: false when the ten colours, the visualiser colour's
// presence (and its value when both have one) and the expansion flag all equal it; else replaces
// it as a whole and returns true.
bool applyUiPalette (const UiPalette& palette);
} // namespace tarvelo::ui
