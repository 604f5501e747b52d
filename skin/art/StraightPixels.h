#pragma once

#include <juce_graphics/juce_graphics.h>

// The framework's per-pixel colour operations without their per-call cost: pixels read straight
// (unpremultiplied) exactly as juce::Image::BitmapData::getPixelColour gives them, through one
// BitmapData per image and call; juce::Colour::interpolatedWith on straight pixels; and the
// premultiplied store of setPixelColour. [the thread holding the images]
namespace tarvelo::skin::native
{
class StraightPixels
{
public:
    explicit StraightPixels (const juce::Image& image) : data (image, juce::Image::BitmapData::readOnly) {}

    [[nodiscard]] int width() const noexcept { return data.width; }
    [[nodiscard]] int height() const noexcept { return data.height; }

    // 0 ≤ x < width, 0 ≤ y < height.
    [[nodiscard]] juce::PixelARGB at (int x, int y) const noexcept
    {
        const auto* pixel = data.getPixelPointer (x, y);
        switch (data.pixelFormat)
        {
            case juce::Image::ARGB:
                return reinterpret_cast<const juce::PixelARGB*> (pixel)->getUnpremultiplied();
            case juce::Image::RGB:
            {
                const auto* rgb = reinterpret_cast<const juce::PixelRGB*> (pixel);
                return { 0xff, rgb->getRed(), rgb->getGreen(), rgb->getBlue() };
            }
            case juce::Image::SingleChannel:
                return { *pixel, *pixel, *pixel, *pixel }; // as juce::Colour (PixelAlpha) reads it
            case juce::Image::UnknownFormat:
            default:
                return { 0, 0, 0, 0 };
        }
    }

private:
    juce::Image::BitmapData data;
};

// juce::Colour::interpolatedWith: both premultiplied, tweened in 1/255 steps, unpremultiplied again.
inline juce::PixelARGB interpolatedStraight (juce::PixelARGB from, juce::PixelARGB to, float proportionOfTo) noexcept
{
    if (proportionOfTo <= 0.0f)
        return from;
    if (proportionOfTo >= 1.0f)
        return to;
    from.premultiply();
    to.premultiply();
    from.tween (to, juce::uint32 (juce::roundToInt (proportionOfTo * 255.0f)));
    from.unpremultiply();
    return from;
}

// juce::Image::BitmapData::setPixelColour on ARGB bitmap data: the straight colour stored premultiplied.
inline void storeStraight (const juce::Image::BitmapData& argb, int x, int y, juce::PixelARGB colour) noexcept
{
    jassert (argb.pixelFormat == juce::Image::ARGB);
    colour.premultiply();
    reinterpret_cast<juce::PixelARGB*> (argb.getPixelPointer (x, y))->set (colour);
}
} // namespace tarvelo::skin::native
