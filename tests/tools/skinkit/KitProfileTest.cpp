/*
 * Pins two scale profiles to fixed numbers: canvas size, mapping of native rectangles to canvas
 * pixels, RGB row layout and the value of a proof frame. The expectations are written as literals,
 * so a change to a scale, a rounding rule or a frame count shows up here.
 */
#include "tools/skinkit/KitProfile.h"

#include <gtest/gtest.h>

namespace
{
using namespace tarvelo::skin::kit;

TEST (SkinKitProfile, TinyMapsNativeRectanglesByAQuarter)
{
    const auto& tiny = tinyProfile();
    EXPECT_STREQ (tiny.name, "tiny");
    EXPECT_EQ (tiny.canvasWidth(), 384);
    EXPECT_EQ (tiny.canvasHeight(), 218);
    EXPECT_EQ (tiny.orderTileSize, 32);

    // An effects knob of 40 × 40 becomes a 10 × 10 patch.
    const auto knob = tiny.toCanvas ({ 120, 362, 40, 40 });
    // The top edge is 362 / 4 = 90.5 and must land on 91, so the half pixel is not cut off.
    EXPECT_EQ (knob, juce::Rectangle<int> (30, 91, 10, 10));
    EXPECT_EQ (rgbRowBytes (knob.getWidth()), 30);
    // Ten pixels of three bytes take 30 bytes, and the stride rounds up to a multiple of four,
    // leaving two bytes of padding.
    EXPECT_EQ (rgbRowStride (knob.getWidth()), 32);
    // The stride is the one of the software RGB images the readers fill.
    juce::Image patch (juce::Image::RGB, knob.getWidth(), knob.getHeight(), false, juce::SoftwareImageType());
    EXPECT_EQ (juce::Image::BitmapData (patch, juce::Image::BitmapData::readOnly).lineStride, 32);

    // The whole page is the whole canvas, and no rectangle vanishes.
    EXPECT_EQ (tiny.toCanvas ({ 0, 0, Profile::kNativeWidth, Profile::kNativeHeight }), juce::Rectangle<int> (0, 0, 384, 218));
    // One native pixel is a quarter of a canvas pixel, yet the width stays at one.
    EXPECT_EQ (tiny.toCanvas ({ 8, 8, 1, 1 }).getWidth(), 1);

    ASSERT_EQ (tiny.proofFrames, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ (Profile::frameValue (i, tiny.proofFrames), 0.25 * i);
}

TEST (SkinKitProfile, ProductionShapedKeepsScaleOneAnd129Frames)
{
    const auto& production = productionProfile();
    EXPECT_STREQ (production.name, "production-shaped");
    EXPECT_EQ (production.scale, 1.0);
    EXPECT_EQ (production.canvasWidth(), 1536);
    EXPECT_EQ (production.canvasHeight(), 872);
    EXPECT_EQ (production.toCanvas ({ 120, 362, 48, 48 }), juce::Rectangle<int> (120, 362, 48, 48));
    EXPECT_EQ (production.proofFrames, 129);
    EXPECT_EQ (Profile::kContractFrames, 129);
    EXPECT_EQ (production.orderTileSize, 64);
    // The value is index / (count - 1): 64 / 128 is 0.5, and frame 128 reaches 1.0.
    EXPECT_DOUBLE_EQ (Profile::frameValue (64, production.proofFrames), 0.5);
    EXPECT_DOUBLE_EQ (Profile::frameValue (128, production.proofFrames), 1.0);
}
} // namespace
