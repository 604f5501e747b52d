/*
 * Runs each fast glow kernel and its plain counterpart on identical copies of the same noise and
 * requires the resulting bytes to be equal, with no tolerance. The noise comes from seeds computed
 * from the case, so a failure repeats on the next run and the message names the sizes, radius or
 * factor. Any change to rounding has to be made in both kernels together.
 */
#include "editor/scope/GlowBlur.h"

#include "editor/scope/GlowReference.h"

#include <gtest/gtest.h>

namespace tarvelo::ui044
{
namespace
{
// Premultiplied ARGB noise: every colour at most its alpha, with runs of clear pixels.
juce::Image premultipliedNoise (int width, int height, juce::int64 seed)
{
    juce::Random random (seed);
    juce::Image image (juce::Image::ARGB, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto alpha = random.nextInt (4) == 0 ? juce::uint8 (0) : juce::uint8 (random.nextInt (256));
            // The upper bound of nextInt is exclusive, so alpha + 1 lets a colour reach its alpha
            // and also keeps the argument above zero for clear pixels.
            const auto below = [&] { return juce::uint8 (random.nextInt (alpha + 1)); };
            image.setPixelAt (x, y, juce::Colour::fromRGBA (below(), below(), below(), alpha));
        }
    return image;
}

juce::Image rgbNoise (int width, int height, juce::int64 seed)
{
    juce::Random random (seed);
    juce::Image image (juce::Image::RGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour (juce::uint32 (random.nextInt()) | 0xff000000u));
    return image;
}

// Compares only the pixel bytes of each row, since padding after them may differ between two equal
// images. Both images must have the same size and format, because the extent is taken from the
// first.
bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData left (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData right (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < left.height; ++y)
        if (std::memcmp (left.getLinePointer (y), right.getLinePointer (y), std::size_t (left.width * left.pixelStride)) != 0)
            return false;
    return true;
}

// Includes images smaller than the blur window, which is 17 pixels wide at radius 8, so that both
// ends of the window can lie outside the image at once.
const juce::Point<int> kSizes[] { { 1, 1 }, { 2, 9 }, { 17, 3 }, { 75, 29 }, { 128, 64 } };
} // namespace

TEST (GlowKernels, BlurMatchesThePlainKernelAtEveryRadius)
{
    for (const auto size : kSizes)
        for (int radius = 1; radius <= 8; ++radius)
        {
            const auto noise = premultipliedNoise (size.x, size.y, radius * 1000 + size.x);
            // createCopy is needed because juce::Image shares its pixels when copied. With plain
            // assignment both kernels would blur the same memory.
            auto fast = noise.createCopy(), plain = noise.createCopy();
            juce::Image fastScratch (juce::Image::ARGB, size.x, size.y, true), plainScratch = fastScratch.createCopy();
            boxBlurThreeTimes (fast, fastScratch, radius);
            reference::boxBlurThreeTimes (plain, plainScratch, radius);
            EXPECT_TRUE (sameBytes (fast, plain)) << size.x << " x " << size.y << " radius " << radius;
        }
}

TEST (GlowKernels, StretchedDrawMatchesThePlainKernel)
{
    // Mixes enlarging with shrinking, sometimes in one draw: 128 by 64 onto 64 by 200 halves the
    // width while stretching the height.
    const juce::Point<int> targets[] { { 1, 1 }, { 5, 3 }, { 301, 117 }, { 512, 256 }, { 64, 200 } };
    for (const auto size : kSizes)
        for (const auto target : targets)
        {
            const auto glow = premultipliedNoise (size.x, size.y, size.y * 77 + target.x);
            auto fast = rgbNoise (target.x, target.y, target.y), plain = fast.createCopy();
            drawGlowStretched (fast, glow);
            reference::drawGlowStretched (plain, glow);
            EXPECT_TRUE (sameBytes (fast, plain)) << size.x << " x " << size.y << " onto " << target.x << " x " << target.y;
        }
}

TEST (GlowKernels, ScalingMatchesThePlainKernel)
{
    // Zero clears the image, one must change nothing, and five saturates any byte above 51.
    for (const float factor : { 0.0f, 0.3f, 1.0f, 1.1475f, 2.6125f, 5.0f })
    {
        const auto noise = premultipliedNoise (33, 7, 5);
        auto fast = noise.createCopy(), plain = noise.createCopy();
        scaleAllChannels (fast, factor);
        reference::scaleAllChannels (plain, factor);
        EXPECT_TRUE (sameBytes (fast, plain)) << factor;
    }
}
} // namespace tarvelo::ui044
