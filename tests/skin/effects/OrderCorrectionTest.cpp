/*
 * Checks the correction that adapts a rotary control's frames to the background of another pedal
 * order. For each control the frame at 0.25 is compared with the background beneath it, and the
 * difference is added to all of its frames, while a control that already matches keeps its images.
 * The rig holds one control of each kind, so the tests can tell which images are new, what they
 * cost and where the work can be cancelled. Tests that alter the input build a fresh rig for each
 * row.
 */
#include "skin/effects/OrderCorrection.h"
#include "support/FailureText.h"
#include "tools/skinkit/KitProfile.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::skin::native
{
namespace
{
constexpr int kSide = 10; // 30 bytes a row, a stride of 32
// Larger than the 30 by 20 source canvas, which sits at (5, 2) in it. Since the origin is not zero
// and x differs from y, leaving it out or exchanging the two shows up.
constexpr int kCanvasWidth = 40, kCanvasHeight = 30;
constexpr int kOriginX = 5, kOriginY = 2;
constexpr std::uint64_t kPatchBytes = std::uint64_t (kSide) * 32;

using Paint = std::function<juce::Colour (int x, int y)>;

// Every pixel is written, so the image need not be cleared. The software type keeps the pixels in
// plain memory with the row stride that the byte counts below rely on.
juce::Image painted (juce::Image::PixelFormat format, int w, int h, const Paint& paint)
{
    juce::Image image (format, w, h, false, juce::SoftwareImageType());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, paint (x, y));
    return image;
}

// On a 10 by 10 patch the largest red is 20 + 63 + 9 = 92, so adding 40 gives 132 and never
// reaches the limit of 255. Only the first frame of the knob is bright enough to clamp.
juce::Colour patternAt (int x, int y, int seed)
{
    return juce::Colour (juce::uint8 (20 + 7 * x + seed), juce::uint8 (30 + 5 * y + seed), juce::uint8 (40 + 3 * (x + y) + seed));
}

// Frame 0: red 230; frame 32 and frame 128: patterns of their own.
Package::Control knob (const juce::String& id, int x, int y)
{
    // The frame values are positions from 0 to 1: frame 32 of 128 is 0.25, the one the correction
    // looks for.
    Package::Control control;
    control.id = id;
    control.x = x;
    control.y = y;
    control.width = control.height = kSide;
    control.frames.push_back ({ 0.0f, painted (juce::Image::ARGB, kSide, kSide, [] (int px, int py) {
                                    return juce::Colour (juce::uint8 (230), juce::uint8 (10 * py), juce::uint8 (5 * px));
                                }) });
    control.frames.push_back ({ 0.25f, painted (juce::Image::ARGB, kSide, kSide, [] (int px, int py) { return patternAt (px, py, 1); }) });
    control.frames.push_back ({ 1.0f, painted (juce::Image::ARGB, kSide, kSide, [] (int px, int py) { return patternAt (px, py, 9); }) });
    return control;
}

struct Rig
{
    Package source;
    juce::Image background;

    Rig()
    {
        source.id = "silver-console-test";
        source.canvasWidth = 30;
        source.canvasHeight = 20;
        source.proofOnly = false;
        source.decodedArtworkBytes = 12345;
        source.controls.push_back (knob ("red", 2, 3));
        source.controls.push_back (knob ("same", 15, 3));
        // Under "red" the background is frame 32 with 40 more red; elsewhere, and under "same", frame 32 itself.
        background = painted (juce::Image::RGB, kCanvasWidth, kCanvasHeight, [this] (int x, int y) {
            // The patches do not overlap: on the background "red" covers columns 7 to 16 and
            // "same" columns 20 to 29, both on rows 5 to 14.
            for (const auto& control : source.controls)
            {
                const auto cx = x - kOriginX - control.x, cy = y - kOriginY - control.y;
                if (cx >= 0 && cy >= 0 && cx < kSide && cy < kSide)
                {
                    const auto c = patternAt (cx, cy, 1);
                    return control.id == "red" ? juce::Colour (juce::uint8 (c.getRed() + 40), c.getGreen(), c.getBlue()) : c;
                }
            }
            return juce::Colour (juce::uint8 (x * 6), juce::uint8 (y * 8), juce::uint8 (99));
        });
    }

    // The byte counter belongs to the caller and is raised by the images created, so several
    // corrections can share one budget.
    std::shared_ptr<const Package> correct (std::uint64_t& bytes, const state::CancelCheck& cancel = {},
                                            std::uint64_t budget = kPlacementDecodedBudget) const
    {
        return applyOrderCorrection (source, background, kOriginX, kOriginY, bytes, cancel, budget);
    }

    std::string failure (std::uint64_t budget = kPlacementDecodedBudget) const
    {
        std::uint64_t bytes = 0;
        return test::failureOf ([&] { (void) correct (bytes, {}, budget); });
    }

    void paintFramePixel (std::size_t control, std::size_t frame, int x, int y, juce::Colour colour)
    {
        // Image handles share their pixels, so the copy keeps the change away from any other
        // handle to the same frame.
        auto& image = source.controls[control].frames[frame].image;
        image = image.createCopy();
        image.setPixelAt (x, y, colour);
    }
};

// Turns true at the nth poll.
state::CancelCheck cancelAt (int n, int& polls)
{
    // The count is kept by reference and must outlive the returned check. It starts again at 0
    // here, so one variable serves a whole loop.
    polls = 0;
    return [n, &polls] { return ++polls >= n; };
}
} // namespace

TEST (OrderCorrection, ShiftsEveryFrameOfAControlByTheBackgroundLight)
{
    const Rig rig;
    // Starts above 0 to show that the correction adds to the counter and does not overwrite it.
    std::uint64_t bytes = 1000;
    const auto corrected = rig.correct (bytes);
    ASSERT_NE (corrected, nullptr);
    EXPECT_EQ (corrected->id, rig.source.id);
    EXPECT_EQ (corrected->canvasWidth, 30);
    EXPECT_EQ (corrected->canvasHeight, 20);
    EXPECT_FALSE (corrected->proofOnly); // a production view stays production once corrected
    // The source has 12345 here. The corrected package does not take that figure over; the new
    // images are counted in the caller's counter.
    EXPECT_EQ (corrected->decodedArtworkBytes, 0u);
    EXPECT_EQ (corrected->sourceSceneSha256, "");
    ASSERT_EQ (corrected->controls.size(), 2u);

    const auto& red = corrected->controls[0];
    EXPECT_EQ (red.id, "red");
    ASSERT_EQ (red.frames.size(), 3u);
    for (const auto& frame : red.frames)
    {
        EXPECT_EQ (frame.image.getFormat(), juce::Image::RGB);
        EXPECT_EQ (juce::Image::BitmapData (frame.image, juce::Image::BitmapData::readOnly).lineStride, kit::rgbRowStride (kSide));
    }
    // Frame 0's red of 230 plus 40 clamps at 255; its green and blue stay.
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 4, 7 }, { 9, 9 } })
    {
        // At (4, 7) the first frame has red 230 + 40 = 270, cut to 255, with green 70 and blue 20
        // as before. The last frame goes from red 57 to 97.
        const auto pixel = red.frames[0].image.getPixelAt (x, y);
        EXPECT_EQ (pixel.getRed(), 255);
        EXPECT_EQ (pixel.getGreen(), 10 * y);
        EXPECT_EQ (pixel.getBlue(), 5 * x);
        const auto last = red.frames[2].image.getPixelAt (x, y);
        EXPECT_EQ (last.getRed(), patternAt (x, y, 9).getRed() + 40);
        EXPECT_EQ (last.getGreen(), patternAt (x, y, 9).getGreen());
    }
    // The aim of the correction: in the frame at 0.25 the control blends into the background pixel
    // for pixel.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            ASSERT_EQ (red.frames[1].image.getPixelAt (x, y), rig.background.getPixelAt (kOriginX + 2 + x, kOriginY + 3 + y)) << x << ", " << y;
    // Three new images of 10 rows of 32 bytes: not 10 × 10 × 3, nor × 4.
    EXPECT_EQ (bytes, 1000 + 3 * kPatchBytes);
    EXPECT_EQ (kPatchBytes, std::uint64_t (kSide) * std::uint64_t (kit::rgbRowStride (kSide)));
    EXPECT_EQ (rgbImageBytes (kSide, kSide), kPatchBytes);

    // The control whose frame 32 matches keeps the source's images; the source is unchanged.
    for (std::size_t f = 0; f < 3; ++f)
    {
        // Comparing two images asks whether they share the same pixel data, not whether they look
        // alike. The matching control therefore costs no memory, and the corrected one has images
        // of its own.
        EXPECT_TRUE (corrected->controls[1].frames[f].image == rig.source.controls[1].frames[f].image) << f;
        EXPECT_FALSE (red.frames[f].image == rig.source.controls[0].frames[f].image) << f;
    }
    // Had the correction worked in place, this red would now be 255.
    EXPECT_EQ (rig.source.controls[0].frames[0].image.getPixelAt (0, 0).getRed(), 230);
}

TEST (OrderCorrection, RefusesWhatItCannotCorrect)
{
    struct Case
    {
        const char* name;
        std::function<void (Rig&)> edit;
        const char* failure;
    };
    const auto clear = juce::Colours::transparentBlack;
    // The crop is tested by one pixel: x = 26 puts the right edge at 5 + 26 + 10 = 41 on a
    // background 40 wide, and y = -3 puts the top at -1. Transparency in the frame at 0.25 is
    // refused even for a matching control, because that frame has to be compared. In its other
    // frames it is accepted, since they are passed on as they are.
    const std::vector<Case> cases {
        { "as built", {}, "" },
        { "no frame at 0.25", [] (Rig& r) { r.source.controls[1].frames[1].value = 0.5f; }, "Order correction requires normalized frame032" },
        { "the nearest frame at 0.2501", [] (Rig& r) { r.source.controls[0].frames[1].value = 0.2501f; },
          "Order correction requires normalized frame032" },
        { "a control without frames", [] (Rig& r) { r.source.controls[1].frames.clear(); }, "Order correction requires normalized frame032" },
        { "a patch past the background", [] (Rig& r) { r.source.controls[1].x = kCanvasWidth - kOriginX - kSide + 1; },
          "FX correction crop escapes order baseline" },
        { "a patch above the background", [] (Rig& r) { r.source.controls[1].y = -kOriginY - 1; },
          "FX correction crop escapes order baseline" },
        { "no background", [] (Rig& r) { r.background = {}; }, "FX correction crop escapes order baseline" },
        { "a transparent pixel in frame 32 of a matching control", [clear] (Rig& r) { r.paintFramePixel (1, 1, 3, 4, clear); },
          "Order correction requires fully opaque rotary support" },
        { "a half-transparent background pixel", [] (Rig& r) {
             // The RGB background cannot store alpha, so it is converted before the pixel is set.
             r.background = r.background.convertedToFormat (juce::Image::ARGB);
             // The point (21, 6) is pixel (1, 1) of "same". Alpha 254 is one short of opaque, so
             // the check must not allow any tolerance.
             r.background.setPixelAt (kOriginX + 16, kOriginY + 4, juce::Colours::white.withAlpha (juce::uint8 (254)));
         },
          "Order correction requires fully opaque rotary support" },
        { "a transparent pixel in frame 0 of a matching control", [clear] (Rig& r) { r.paintFramePixel (1, 0, 3, 4, clear); }, "" },
        { "a transparent pixel in frame 128 of a control to correct", [clear] (Rig& r) { r.paintFramePixel (0, 2, 9, 9, clear); },
          "Order correction state has transparent rotary support" },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        // The first row has no edit, and calling an empty std::function would throw.
        if (c.edit)
            c.edit (rig);
        EXPECT_EQ (rig.failure(), c.failure) << c.name;
    }
}

TEST (OrderCorrection, ChecksTheBudgetBeforeEachNewImage)
{
    const Rig rig;
    constexpr std::uint64_t start = 5000;
    struct Row
    {
        const char* name;
        std::uint64_t budget;
        std::uint64_t counter;
        const char* failure;
        std::uint64_t bytesAfter;
    };
    // An image costs 320 bytes. With a budget of 5959 two images bring the counter from 5000 to
    // 5640 and the third would need 5960, so it is refused and the counter stays at 5640. In the
    // last row the counter is already above the budget; an unsigned subtraction of the two would
    // wrap to a huge remainder and let the image through.
    const std::vector<Row> rows {
        { "exactly the three images", start + 3 * kPatchBytes, start, "", start + 3 * kPatchBytes },
        { "one byte less", start + 3 * kPatchBytes - 1, start, "FX corrected views exceed memory budget", start + 2 * kPatchBytes },
        { "room for one image", start + kPatchBytes, start, "FX corrected views exceed memory budget", start + kPatchBytes },
        { "a counter already past the budget", start, start + 1, "FX corrected views exceed memory budget", start + 1 },
    };
    for (const auto& row : rows)
    {
        auto bytes = row.counter;
        EXPECT_EQ (test::failureOf ([&] { (void) rig.correct (bytes, {}, row.budget); }), row.failure) << row.name;
        // After a failure the counter still includes the images made before it, so the caller has
        // to expect a changed value.
        EXPECT_EQ (bytes, row.bytesAfter) << row.name;
    }
}

TEST (OrderCorrection, PollsTheCancelCheckBeforeEachControlAndFrame)
{
    const Rig rig;
    // The "red" control and its three frames, then the matching control: five polls.
    int polls = 0;
    // Whichever poll turns true, the correction stops there and asks no further, so the count
    // equals n.
    for (int n = 1; n <= 5; ++n)
    {
        std::uint64_t bytes = 0;
        EXPECT_EQ (test::failureOf ([&] { (void) rig.correct (bytes, cancelAt (n, polls)); }), "Obsolete FX order correction") << n;
        EXPECT_EQ (polls, n);
    }
    std::uint64_t bytes = 0;
    // The sixth poll never comes, so the work completes. The matching control is polled once and
    // its frames are not, as there is nothing to do for them.
    EXPECT_EQ (test::failureOf ([&] { (void) rig.correct (bytes, cancelAt (6, polls)); }), "");
    EXPECT_EQ (polls, 5);
}
} // namespace tarvelo::skin::native
