// Pins the visualiser's pixels: the glow kernels are tuned for speed, and these digests make sure
// a faster kernel draws exactly what the plain one drew.
#include "editor/scope/VisualizerRenderer.h"

#include "content/integrity/Sha256Digests.h"
#include "editor/scope/ScopeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelo::ui044
{
namespace
{
dsp::ScopeFrame chord()
{
    return test::snapshotOf ([] (int i) { return float (0.4 * std::sin (i * 0.0288) + 0.2 * std::sin (i * 0.0433)); },
                             [] (int i) { return float (0.4 * std::sin (i * 0.0289) + 0.2 * std::sin (i * 0.0576)); });
}

// The digest of the RGB pixels, row by row, after rendering `frames` ticks of one mode.
juce::String digestAfter (int visualizerId, int frames, int width, int height)
{
    VisualizerRenderer renderer;
    renderer.setMode (visualizerId);
    const auto snapshot = chord();
    juce::Image image;
    for (int frame = 1; frame <= frames; ++frame)
        image = renderer.renderVisualizerImage (snapshot, std::uint64_t (frame), width, height, juce::Colour (0xffef8b61),
                                                1000.0 + frame * 1000.0 / 30.0);
    juce::MemoryBlock bytes;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            const juce::uint8 rgb[] { pixel.getRed(), pixel.getGreen(), pixel.getBlue() };
            bytes.append (rgb, sizeof (rgb));
        }
    return state::sha256HexOfMemoryBlock (bytes);
}
} // namespace

TEST (VisualizerDigest, FramesDrawTheirPinnedPixels)
{
    struct Case
    {
        int visualizerId, frames, width, height;
        const char* digest;
    };
    const Case cases[] {
        { VisualizerRenderer::kRibbon, 6, 512, 256, "193544d5e65202d5620ec2a61118c4e2dbcb3ca7b61b9f44b105cf70b4ea19d1" },
        { VisualizerRenderer::kRibbon, 3, 301, 117, "11305bd1a8e29747fb4e53299f549ddaaca428347a800d7cb8615a22253d53da" },
        { VisualizerRenderer::kLissajous, 6, 512, 256, "98756679df54f5c4f457e28001e1d1fb60ccf46a1c789c58f1b9882aefe65509" },
        { VisualizerRenderer::kLissajous, 2, 97, 203, "a3d816c36f74ccb54f987887a4aedca6c5a15e8c5a9796406650346881eeaa1a" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (digestAfter (c.visualizerId, c.frames, c.width, c.height), c.digest)
            << c.visualizerId << " " << c.width << " x " << c.height;
}
} // namespace tarvelo::ui044
