#pragma once

#include <array>
#include <cstdint>

// The characters outside ASCII that the editor's texts draw through an embedded face, and the
// faces they are drawn in. JUCE 7 draws nothing for a glyph a face lacks, so each one listed as
// a glyph must be in each face listed; the rest are drawn as paths in their place.
namespace tarvelo::ui
{
enum class GlyphDrawing
{
    glyph,
    path
};

struct CoveredCharacter
{
    char32_t character;
    GlyphDrawing drawing;
    std::uint8_t faces; // bit i: kEmbeddedFaces[i]
    const char* use;
};

inline constexpr std::uint8_t kAllEmbeddedFaces = 0x1f;

inline constexpr std::array<CoveredCharacter, 7> kGlyphCoverage { {
    { U'\u00b7', GlyphDrawing::glyph, kAllEmbeddedFaces, "separators in captions, menu items and help lines" },
    { U'\u00d7', GlyphDrawing::glyph, kAllEmbeddedFaces, "the close sign named in tour texts" },
    { U'\u2013', GlyphDrawing::glyph, kAllEmbeddedFaces, "ranges in messages and tooltips" },
    { U'\u2014', GlyphDrawing::glyph, kAllEmbeddedFaces, "the empty-value dash and caption separators" },
    { U'\u2019', GlyphDrawing::glyph, kAllEmbeddedFaces, "apostrophes in tour texts" },
    { U'\u2026', GlyphDrawing::glyph, kAllEmbeddedFaces, "progress texts still under way" },
    // In none of the faces: drawControlText draws a chevron in its place.
    { U'\u25be', GlyphDrawing::path, kAllEmbeddedFaces, "the menu mark ending selector and caption texts" },
} };
} // namespace tarvelo::ui
