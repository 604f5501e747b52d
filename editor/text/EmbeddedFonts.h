#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The editor's two embedded type families, created from the compiled font data once per process
// (the primary family first, each family's typefaces before their factors), and the fonts made
// from them, sized so that the requested height is the height of the capital letters. The editor
// never loads a font from the system. Any thread.
namespace tarvelo::ui
{
enum class FontFamily
{
    primary,   // 0 Michroma Regular, 1 Nunito SemiBold, 2 Syncopate Bold (the wordmark)
    secondary  // 0 Inter Regular, 1 Inter Medium
};

struct EmbeddedFace
{
    FontFamily family;
    int face;
    const char* name;
};

inline constexpr std::array<EmbeddedFace, 5> kEmbeddedFaces { {
    { FontFamily::primary, 0, "Michroma Regular" },
    { FontFamily::primary, 1, "Nunito SemiBold" },
    { FontFamily::primary, 2, "Syncopate Bold" },
    { FontFamily::secondary, 0, "Inter Regular" },
    { FontFamily::secondary, 1, "Inter Medium" },
} };

// A face index the family does not have reads as face 0.
juce::Typeface::Ptr embeddedTypeface (FontFamily family, int face);
float embeddedCapHeightFactor (FontFamily family, int face);

// Primary family, face 0..2, capitals `height` tall.
juce::Font makeFont (float height, int face);
// Secondary family, face 0 or 1, capitals `height` tall.
juce::Font makeUiFont (float height, int face);

// 100 over the height of the path of "HEIGHT" set at 100 in the typeface; 1 when that is not
// positive. Measured on "HEIGHT" rather than "H": round capitals overshoot the flat ones.
float capHeightFactor (const juce::Typeface::Ptr& typeface);
std::array<float, 2> secondaryCapHeightFactors (const std::array<juce::Typeface::Ptr, 2>& typefaces);
} // namespace tarvelo::ui
