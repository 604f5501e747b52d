/*
 * Computes a noise tile from pixel coordinates and paints a rounded panel in layers. The tile
 * depends on nothing but row and column, so it comes out the same each time, and painting takes it
 * as an argument instead of rebuilding it. The layers go on in order: gradient, translucent grain,
 * outline, top light; an opaque gradient drawn later would hide the grain.
 */
#include "pages/matrix/MatrixPanel.h"

#include "pages/matrix/MatrixColours.h"

#include <cmath>
#include <cstdint>

namespace tarvelo::ui
{
namespace
{
constexpr int kGrainSize = 64;
constexpr float kGrainOpacity = 0.65f;

std::uint32_t grainHash (std::uint32_t row, std::uint32_t column) noexcept
{
    const std::uint32_t a = row * 9277u + 1757159915u;
    const std::uint32_t v = column * 1973u + a;
    // The shifts fold high bits into the low ones, which are the bits the tile reads; unsigned
    // arithmetic makes the overflow wrap in a defined way.
    const std::uint32_t t = (v ^ (v >> 13)) * 0x85ebca6bu;
    return t ^ (t >> 16);
}
} // namespace

juce::Image makeMatrixGrain()
{
    juce::Image grain (juce::Image::ARGB, kGrainSize, kGrainSize, true);
    for (int i = 0; i < kGrainSize; ++i)
        for (int j = 0; j < kGrainSize; ++j)
        {
            const auto d = grainHash ((std::uint32_t) i, (std::uint32_t) j);
            const auto shade = (d & 1u) != 0 ? juce::Colours::white : juce::Colours::black;
            // Bit 0 has picked the shade and bits 8 to 10 give the alpha: a hash ending in 0x0501
            // is white at 5 + 2 = 7.
            grain.setPixelAt (j, i, shade.withAlpha (juce::uint8 (((d >> 8) & 7u) + 2u)));
        }
    return grain;
}

void paintMatrixPanel (juce::Graphics& g, const juce::Image& grain, juce::Rectangle<float> area, float cornerRadius,
                       bool raised)
{
    using namespace matrixcolours;
    const auto base = kInk.interpolatedWith (kAccent, 0.025f);
    const auto top = base.brighter (raised ? 0.12f : 0.055f);
    const auto bottom = base.darker (raised ? 0.02f : 0.1f);

    g.setGradientFill (juce::ColourGradient (top, area.getTopLeft(), bottom, area.getBottomLeft(), false));
    g.fillRoundedRectangle (area, cornerRadius);

    g.setTiledImageFill (grain, 0, 0, kGrainOpacity);
    g.fillRoundedRectangle (area, cornerRadius);

    g.setColour (kRule.brighter (0.08f));
    // Half a unit of inset keeps the one-unit stroke, which is centred on its path, inside the
    // area.
    g.drawRoundedRectangle (area.reduced (0.5f), cornerRadius, 1.0f);

    g.setColour (kLight.withAlpha (0.055f));
    // Starts and ends one corner radius in, so the line does not stick out past the rounded
    // corners.
    g.drawHorizontalLine ((int) std::round (area.getY() + 1.0f), area.getX() + cornerRadius,
                          area.getRight() - cornerRadius);
}
} // namespace tarvelo::ui
