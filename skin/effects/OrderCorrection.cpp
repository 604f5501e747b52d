/*
 * Shifts the colours of a package's rotary frames so that they fit the background they are placed
 * on. For each control the per-channel difference between the background and its frame at 0.25 is
 * measured once, then added to every frame of that control. The work happens on a copy of the
 * source's controls, and a throw discards the copy. The caller's decodedBytes runs on across calls
 * and counts the images already made, even when a later one fails.
 */
#include "skin/effects/OrderCorrection.h"

#include "skin/art/DecodedBudget.h"
#include "skin/art/SkinValueReaders.h"
#include "skin/art/StraightPixels.h"
#include "skin/effects/DestinationViewTexts.h"
#include "skin/effects/EffectsDescriptorValues.h"
#include "skin/package/SharedPackageCache.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace tarvelo::skin::native
{
namespace
{
constexpr float kBaselineValue = 0.25f;
constexpr int kOpaque = 255;

using Difference = std::array<int, 3>; // background − frame 32: red, green, blue

// Polled per control and per frame, so a cancelled request costs at most one more measurement or
// one more image.
void throwIfObsolete (const state::CancelCheck& cancel) { throwUnless (! state::cancelRequested (cancel), fxText::kObsoleteCorrection); }

// The frame nearest 0.25 (ties to the lower value), which must show exactly 0.25.
const ValueFrame& baselineFrame (const Package::Control& control)
{
    // The strict < keeps the earlier frame on a tie, which is the lower value as long as the
    // frames run in rising order. The exact comparison below works because 0.25 has an exact float
    // form, as does 32 / 128.
    const ValueFrame* nearest = nullptr;
    for (const auto& frame : control.frames)
        if (nearest == nullptr || std::abs (frame.value - kBaselineValue) < std::abs (nearest->value - kBaselineValue))
            nearest = &frame;
    throwUnless (nearest != nullptr && nearest->value == kBaselineValue, fxText::kNeedsFrame032);
    return *nearest;
}

// Where the control's patch lies on the background.
struct Placement
{
    int x = 0, y = 0;
};

// Background − frame 32 at every pixel of the patch, row by row; empty when all are 0.
std::vector<Difference> differences (const Package::Control& control, const StraightPixels& background, Placement at)
{
    const StraightPixels baseline (baselineFrame (control).image);
    std::vector<Difference> result (std::size_t (control.width) * std::size_t (control.height));
    bool anyDifference = false;
    for (int i = 0; i < control.height; ++i)
        for (int j = 0; j < control.width; ++j)
        {
            const auto frame = baseline.at (j, i);
            const auto under = background.at (at.x + j, at.y + i);
            // Both pixels must be opaque, for only then are their stored channels the colours that
            // are seen and their difference a plain shift.
            throwUnless (frame.getAlpha() == kOpaque && under.getAlpha() == kOpaque, fxText::kOpaqueSupport);
            auto& d = result[std::size_t (i) * std::size_t (control.width) + std::size_t (j)];
            d = { int (under.getRed()) - int (frame.getRed()), int (under.getGreen()) - int (frame.getGreen()),
                  int (under.getBlue()) - int (frame.getBlue()) };
            anyDifference = anyDifference || d != Difference {};
        }
    // An empty result tells applyOrderCorrection to keep the control's images, which saves both
    // the copies and their budget.
    if (! anyDifference)
        result.clear();
    return result;
}

// The sum is formed in int and clamped: 250 + 20 gives 255, where a plain 8-bit sum would wrap to
// 14.
juce::uint8 shifted (juce::uint8 channel, int difference) noexcept { return juce::uint8 (juce::jlimit (0, 255, int (channel) + difference)); }

// The frame with every pixel shifted by its difference, as a new software RGB image.
juce::Image correctedFrame (const Package::Control& control, const ValueFrame& frame, const std::vector<Difference>& shift,
                            const StraightPixels& background, Placement at)
{
    // The image is not cleared on creation; the loops below write each of its pixels.
    juce::Image image (juce::Image::RGB, control.width, control.height, false, juce::SoftwareImageType());
    const StraightPixels source (frame.image);
    const juce::Image::BitmapData target (image, juce::Image::BitmapData::writeOnly);
    // For the frame the shift was measured on, frame + (background − frame) gives the background
    // without clamping. Another frame that also has the value 0.25 but different pixels fails the
    // comparison below.
    const bool isBaseline = frame.value == kBaselineValue;
    for (int i = 0; i < control.height; ++i)
        for (int j = 0; j < control.width; ++j)
        {
            const auto pixel = source.at (j, i);
            throwUnless (pixel.getAlpha() == kOpaque, fxText::kTransparentState);
            const auto& d = shift[std::size_t (i) * std::size_t (control.width) + std::size_t (j)];
            const auto r = shifted (pixel.getRed(), d[0]), g = shifted (pixel.getGreen(), d[1]), b = shifted (pixel.getBlue(), d[2]);
            if (isBaseline)
            {
                const auto under = background.at (at.x + j, at.y + i);
                throwUnless (r == under.getRed() && g == under.getGreen() && b == under.getBlue(), fxText::kFrame032Differs);
            }
            reinterpret_cast<juce::PixelRGB*> (target.getPixelPointer (j, i))->setARGB (juce::uint8 (kOpaque), r, g, b);
        }
    return image;
}
} // namespace

std::shared_ptr<const Package> applyOrderCorrection (const Package& source, const juce::Image& background, int originX, int originY,
                                                     std::uint64_t& decodedBytes, const state::CancelCheck& cancel, std::uint64_t budget)
{
    auto corrected = makePackage();
    corrected->id = source.id;
    corrected->canvasWidth = source.canvasWidth;
    corrected->canvasHeight = source.canvasHeight;
    corrected->proofOnly = source.proofOnly;
    // Copied juce::Image objects share their pixels with the source. The loop below replaces whole
    // images and never writes into a shared one, so the source stays as it was.
    corrected->controls = source.controls;

    std::optional<StraightPixels> under; // read once a patch lies inside the background
    for (auto& control : corrected->controls)
    {
        throwIfObsolete (cancel);
        // The sums are formed in 64 bits so that a large origin cannot overflow before the test;
        // once it has passed, the int sums for the placement fit.
        throwUnless (background.isValid()
                         && liesInside (std::int64_t (originX) + control.x, std::int64_t (originY) + control.y, control.width, control.height,
                                 background.getWidth(), background.getHeight()),
                     fxText::kCorrectionCrop);
        if (! under.has_value())
            under.emplace (background);
        const Placement at { originX + control.x, originY + control.y };
        // Measured before the frame loop, because that loop replaces the very frame at 0.25 that
        // the differences come from.
        const auto shift = differences (control, *under, at);
        if (shift.empty())
            continue;
        // A patch 5 wide and 10 high costs 160 bytes a frame, as its rows of 15 bytes are padded
        // to 16.
        const auto cost = rgbImageBytes (control.width, control.height);
        for (auto& frame : control.frames)
        {
            throwIfObsolete (cancel);
            throwUnless (! exceedsDecodedBudget (decodedBytes, cost, budget), fxText::kCorrectionBudget);
            frame.image = correctedFrame (control, frame, shift, *under, at);
            decodedBytes += cost;
        }
    }
    return corrected;
}
} // namespace tarvelo::skin::native
