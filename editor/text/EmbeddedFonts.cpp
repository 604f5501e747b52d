/*
 * Loads the compiled font data into two families on first use and measures a factor for each face
 * that turns a wanted capital height into a font height. The fonts and lookups then read that one
 * constant instance, which is why they need no lock. The measuring functions take a typeface
 * directly and stay independent of the instance, because they run while it is being built.
 */
#include "editor/text/EmbeddedFonts.h"

#include "editor/text/TypefaceFont.h"

#include <BinaryData.h>

namespace tarvelo::ui
{
namespace
{
constexpr float kMeasureHeight = 100.0f;

struct FontData
{
    const char* bytes;
    int size;
};

// Entry i of the factors belongs to entry i of the typefaces, so one index from index() serves
// both.
template <size_t N>
struct Family
{
    std::array<juce::Typeface::Ptr, N> typefaces;
    std::array<float, N> factors {};

    // The sign is tested before the cast, since a negative face would turn into a huge size_t.
    // With N = 2, faces -1 and 2 both give 0.
    size_t index (int face) const noexcept { return face > 0 && size_t (face) < N ? size_t (face) : 0; }
};

template <size_t N>
std::array<juce::Typeface::Ptr, N> typefacesOf (const std::array<FontData, N>& data)
{
    std::array<juce::Typeface::Ptr, N> typefaces;
    for (size_t i = 0; i < N; ++i)
        typefaces[i] = juce::Typeface::createSystemTypefaceFor (data[i].bytes, size_t (data[i].size));
    return typefaces;
}

Family<3> primaryFamily()
{
    Family<3> family;
    family.typefaces = typefacesOf<3> ({ { { BinaryData::MichromaRegular_ttf, BinaryData::MichromaRegular_ttfSize },
                                           { BinaryData::NunitoSemiBold_ttf, BinaryData::NunitoSemiBold_ttfSize },
                                           { BinaryData::SyncopateBold_ttf, BinaryData::SyncopateBold_ttfSize } } });
    // Each factor is measured from its finished typeface, so this loop has to follow the loading.
    for (size_t i = 0; i < family.typefaces.size(); ++i)
        family.factors[i] = capHeightFactor (family.typefaces[i]);
    return family;
}

Family<2> secondaryFamily()
{
    Family<2> family;
    family.typefaces = typefacesOf<2> ({ { { BinaryData::InterRegular_otf, BinaryData::InterRegular_otfSize },
                                           { BinaryData::InterMedium_otf, BinaryData::InterMedium_otfSize } } });
    family.factors = secondaryCapHeightFactors (family.typefaces);
    return family;
}

// Members initialise in order: the primary family before the secondary.
struct EmbeddedFamilies
{
    Family<3> primary = primaryFamily();
    Family<2> secondary = secondaryFamily();
};

const EmbeddedFamilies& families()
{
    // A function-local static is initialised once even when several threads arrive together; the
    // later ones wait for it.
    static const EmbeddedFamilies instance;
    return instance;
}

template <size_t N>
juce::Font fontOf (const Family<N>& family, float height, int face)
{
    const auto i = family.index (face);
    // If capitals fill 0.8 of the font height, the factor is 1.25, and a request for 12 makes a
    // font of height 15.
    return fontWithHeight (family.typefaces[i], height * family.factors[i]);
}
} // namespace

juce::Typeface::Ptr embeddedTypeface (FontFamily family, int face)
{
    const auto& all = families();
    return family == FontFamily::primary ? all.primary.typefaces[all.primary.index (face)]
                                         : all.secondary.typefaces[all.secondary.index (face)];
}

float embeddedCapHeightFactor (FontFamily family, int face)
{
    const auto& all = families();
    return family == FontFamily::primary ? all.primary.factors[all.primary.index (face)]
                                         : all.secondary.factors[all.secondary.index (face)];
}

juce::Font makeFont (float height, int face)
{
    return fontOf (families().primary, height, face);
}

juce::Font makeUiFont (float height, int face)
{
    return fontOf (families().secondary, height, face);
}

float capHeightFactor (const juce::Typeface::Ptr& typeface)
{
    juce::GlyphArrangement glyphs;
    // Uses fontWithHeight rather than makeFont: makeFont calls families(), whose static is still
    // being initialised when this first runs, and entering it again is undefined behaviour.
    glyphs.addLineOfText (fontWithHeight (typeface, kMeasureHeight), "HEIGHT", 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    const auto height = path.getBounds().getHeight();
    // A typeface that yields no outline gives an empty path; the factor 1 avoids dividing by zero
    // and leaves heights unscaled.
    return height > 0.0f ? kMeasureHeight / height : 1.0f;
}

std::array<float, 2> secondaryCapHeightFactors (const std::array<juce::Typeface::Ptr, 2>& typefaces)
{
    return { capHeightFactor (typefaces[0]), capHeightFactor (typefaces[1]) };
}
} // namespace tarvelo::ui
