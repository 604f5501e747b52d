/*
 * Works on plain RGBA byte pictures and goes through a JUCE image only where shapes are drawn:
 * imageOf, draw, then pictureOf. A plate comes from brushedSilver and may be tinted, a page render
 * is laid over it by overSilver, and wells and rotary caps are drawn on the result. Nothing here
 * keeps state between calls, and the brushing starts from a fixed seed. The copying functions do
 * no clipping, so callers pass areas that lie inside the picture.
 */
#include "SilverConsoleArt.h"

#include <cmath>
#include <cstring>

namespace tarvelo::skin::builtin
{
namespace
{
constexpr std::uint64_t kBrushSeed = 0x51173C0;
constexpr int kTopGrey = 214, kBottomGrey = 168, kBrushDepth = 9;
// Angles run clockwise from twelve o'clock: value 0 is at -135 degrees, 0.5 points straight up and
// 1 is at +135.
constexpr float kStartAngle = -0.75f * juce::MathConstants<float>::pi;
constexpr float kSweep = 1.5f * juce::MathConstants<float>::pi;
// Of the shorter side: a 100 by 120 area gets a cap 72 wide, the rest being room for its shadow.
constexpr float kCapShare = 0.72f;
constexpr float kWellCorner = 3.0f;
constexpr float kInkFloor = 0.18f; // what a black line keeps of the plate

// Rounds and then limits, so a bright row or a factor above 1 stops at 255 instead of wrapping
// round.
std::uint8_t clampByte (float v) { return std::uint8_t (juce::jlimit (0, 255, juce::roundToInt (v))); }
} // namespace

kit::Picture brushedSilver (int width, int height)
{
    kit::Picture picture { width, height, std::vector<std::uint8_t> (std::size_t (width) * std::size_t (height) * 4) };
    kit::SplitMix64 random (kBrushSeed);
    for (int y = 0; y < height; ++y)
    {
        // One draw per row, so the noise of a row does not depend on the width. The remainder is 0
        // to 18, which gives -9 to 9.
        const auto noise = int (random.next() % (2 * kBrushDepth + 1)) - kBrushDepth;
        // Integer interpolation from top to bottom: at height 101, row 50 is 214 - 46 * 50 / 100 =
        // 191 before the noise. The jmax keeps a picture one row high from dividing by zero.
        const auto grey = kTopGrey + (kBottomGrey - kTopGrey) * y / juce::jmax (1, height - 1) + noise;
        // Slightly more green and still more blue than red gives the grey a cool cast.
        const std::uint8_t row[4] { clampByte (float (grey)), clampByte (float (grey + 2)), clampByte (float (grey + 6)), 255 };
        for (int x = 0; x < width; ++x)
            std::memcpy (picture.pixel (x, y), row, 4);
    }
    return picture;
}

kit::Picture tinted (kit::Picture picture, const std::array<float, 3>& factors)
{
    // Steps by whole pixels and touches three bytes of each, so alpha stays as it is.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            picture.rgba[i + c] = clampByte (picture.rgba[i + c] * factors[c]);
    return picture;
}

juce::Image imageOf (const kit::Picture& picture)
{
    // Left uncleared because the loop writes each pixel. Alpha is set to 255 whatever the picture
    // holds.
    juce::Image image (juce::Image::ARGB, picture.width, picture.height, false, juce::SoftwareImageType());
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const auto* p = picture.pixel (x, y);
            data.setPixelColour (x, y, juce::Colour (p[0], p[1], p[2], juce::uint8 (255)));
        }
    return image;
}

kit::Picture pictureOf (const juce::Image& image)
{
    kit::Picture picture { image.getWidth(), image.getHeight(),
                           std::vector<std::uint8_t> (std::size_t (image.getWidth()) * std::size_t (image.getHeight()) * 4) };
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            // The colour is read through JUCE, which hides the image's own byte order; alpha is
            // dropped and written as opaque.
            const auto colour = data.getPixelColour (x, y);
            auto* p = picture.pixel (x, y);
            p[0] = colour.getRed();
            p[1] = colour.getGreen();
            p[2] = colour.getBlue();
            p[3] = 255;
        }
    return picture;
}

kit::Picture cropped (const kit::Picture& picture, juce::Rectangle<int> area)
{
    kit::Picture out { area.getWidth(), area.getHeight(), std::vector<std::uint8_t> (std::size_t (area.getWidth()) * std::size_t (area.getHeight()) * 4) };
    // Copies row by row because the rows of the area are not adjacent in the source.
    for (int y = 0; y < area.getHeight(); ++y)
        std::memcpy (out.pixel (0, y), picture.pixel (area.getX(), area.getY() + y), std::size_t (area.getWidth()) * 4);
    return out;
}

void paste (kit::Picture& picture, const kit::Picture& source, juce::Point<int> at)
{
    // Replaces the pixels without blending, so the source must cover its whole rectangle.
    for (int y = 0; y < source.height; ++y)
        std::memcpy (picture.pixel (at.x, at.y + y), source.pixel (0, y), std::size_t (source.width) * 4);
}

void shade (kit::Picture& picture, juce::Rectangle<int> area, float factor)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            for (int c = 0; c < 3; ++c)
                picture.pixel (x, y)[c] = clampByte (picture.pixel (x, y)[c] * factor);
}

kit::Picture overSilver (const kit::Picture& render, const kit::Picture& silver)
{
    // The silver must be at least as large as the render, and both are matched from their top left
    // corners. On a plate value of 200, white gives 200, mid grey 128 gives 200 * (0.18 + 0.82 *
    // 128 / 255), about 118, and black gives 36, so the darkest ink still carries some brushing.
    auto out = render;
    for (int y = 0; y < render.height; ++y)
        for (int x = 0; x < render.width; ++x)
        {
            const auto* r = render.pixel (x, y);
            const auto* s = silver.pixel (x, y);
            auto* o = out.pixel (x, y);
            // The page's light ground becomes the plate; its darker lines and text darken it.
            for (int c = 0; c < 3; ++c)
                o[c] = clampByte (s[c] * (kInkFloor + (1.0f - kInkFloor) * float (r[c]) / 255.0f));
        }
    return out;
}

void drawWells (kit::Picture& picture, const std::vector<juce::Rectangle<int>>& areas)
{
    auto image = imageOf (picture);
    {
        // The inner scope ends the drawing before the pixels are read back.
        juce::Graphics g (image);
        for (const auto& area : areas)
        {
            const auto well = area.toFloat();
            g.setColour (juce::Colour (0xff1d1f23));
            g.fillRoundedRectangle (well, kWellCorner);
            g.setColour (juce::Colour (0xff6f737a));
            // Moving in by half a pixel keeps the one pixel outline inside the area.
            g.drawRoundedRectangle (well.reduced (0.5f), kWellCorner, 1.0f);
        }
    }
    picture = pictureOf (image);
}

kit::Picture rotaryFrame (const kit::Picture& under, double value)
{
    auto image = imageOf (under);
    {
        juce::Graphics g (image);
        const auto side = float (juce::jmin (under.width, under.height)) * kCapShare;
        const auto centre = juce::Point<float> (under.width * 0.5f, under.height * 0.5f);
        const auto cap = juce::Rectangle<float> (side, side).withCentre (centre);

        // Painted from the bottom up: the shadow, slightly larger and lower than the cap, then the
        // cap and its rim, the inner disc and last the indicator.
        g.setColour (juce::Colour (0x66000000));
        g.fillEllipse (cap.translated (0.0f, side * 0.05f).expanded (side * 0.04f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff4f5f7), cap.getX(), cap.getY(), juce::Colour (0xff8d9096),
                                                 cap.getRight(), cap.getBottom(), false));
        g.fillEllipse (cap);
        g.setColour (juce::Colour (0xff5c5f64));
        g.drawEllipse (cap, juce::jmax (1.0f, side * 0.03f));
        const auto inner = cap.reduced (side * 0.14f);
        // This gradient runs from bottom left to top right, across that of the cap, so the disc
        // stands out from it.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc9ccd1), inner.getX(), inner.getBottom(), juce::Colour (0xffe9ebee),
                                                 inner.getRight(), inner.getY(), false));
        g.fillEllipse (inner);

        // A value of 0.25 gives -135 + 67.5 = -67.5 degrees. The value is not limited here, so it
        // has to be within 0 and 1.
        const auto angle = kStartAngle + kSweep * float (value);
        const auto radius = side * 0.5f;
        const auto tip = centre.getPointOnCircumference (radius * 0.86f, angle);
        const auto base = centre.getPointOnCircumference (radius * 0.30f, angle);
        g.setColour (juce::Colour (0xffd2452c));
        // The line follows the cap's size, 5 pixels wide on a 72 pixel cap, and never gets thinner
        // than 1.5.
        g.drawLine ({ base, tip }, juce::jmax (1.5f, side * 0.07f));
    }
    return pictureOf (image);
}
} // namespace tarvelo::skin::builtin
