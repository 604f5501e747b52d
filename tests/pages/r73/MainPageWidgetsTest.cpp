/*
 * Checks the wheels, dice and meter through three outlets: the values they report, the properties
 * they publish and the pixels they paint. Wheel tests drive a WheelRig with a SyntheticMouse and
 * compare the recorded reports in order. Dice tests replace the clock and call the timer callback
 * by hand, so a roll advances without waiting. Painting tests render into an image that starts
 * transparent and sample single pixels, so they depend on the exact bounds set beforehand.
 */
#include "editor/controls/SyntheticMouse.h"
#include "pages/r73/MainPageWidgets.h"
#include "pages/r73/PageWidgetPainting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvelo::ui::r73
{
namespace
{
using ui::test::SyntheticMouse;

constexpr float kTwoPi = 6.2831855f;

// The component needs its bounds first, since they size the image. Passing true ignores the
// component's own alpha, so a dimmer result must come from what its paint code draws.
juce::Image painted (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// A wheel as the page has it, enabled, 28 x 112, recording its reports.
struct WheelRig
{
    // The callback captures this, so a rig must stay where it was built and not be copied or
    // moved.
    explicit WheelRig (bool returns) : wheel (returns)
    {
        wheel.setBounds (0, 0, 28, 112);
        wheel.setEnabled (true);
        wheel.onMove = [this] (float value) { reports.push_back (value); };
    }

    Wheel wheel;
    std::vector<float> reports;
};

// The brightest row of the wheel's position mark: the row whose centre pixel is lightest.
int markRow (const juce::Image& image)
{
    // Starting below zero lets row 0 win at first, and the strict comparison keeps the topmost of
    // equally bright rows. An image without rows gives -1.
    int best = -1;
    float brightest = -1.0f;
    for (int y = 0; y < image.getHeight(); ++y)
        if (const auto b = image.getPixelAt (14, y).getPerceivedBrightness(); b > brightest)
        {
            brightest = b;
            best = y;
        }
    return best;
}
} // namespace

TEST (R73PageWidgets, DiceRollAngle)
{
    struct Case { float phase; float angle; };
    // Only phases strictly between 0 and 1 turn the dice; both ends, NaN and values outside give
    // 0. Phase 0.5 gives 0.875 of a turn, which is 315 degrees.
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 1.0f, 0.0f }, Case { 0.5f, 0.875f * kTwoPi },
                           Case { std::numeric_limits<float>::quiet_NaN(), 0.0f }, Case { -0.5f, 0.0f }, Case { 2.0f, 0.0f } })
        EXPECT_NEAR (diceRollAngle (c.phase), c.angle, 1.0e-5f) << c.phase;
}

TEST (R73PageWidgets, WheelDragsReportAndThePitchWheelReturns)
{
    for (const bool returns : { true, false })
    {
        WheelRig rig (returns);
        SyntheticMouse mouse (rig.wheel);
        const auto start = returns ? 0.5f : 0.0f;
        mouse.press ({}, { 10.0f, 60.0f });
        mouse.dragBy (-56.0f);                 // half the height up
        rig.wheel.setPosition (0.1f);          // ignored while dragged
        mouse.releaseAt ({ 300.0f, 300.0f }); // anywhere
        // The press reports the current value, then 56 of 112 px adds 0.5. The pitch wheel goes
        // 0.5, 1.0 and reports its return to 0.5; the other goes 0.0, 0.5 and stays, with no
        // report at the release.
        const std::vector<float> expected = returns ? std::vector<float> { 0.5f, 1.0f, 0.5f } : std::vector<float> { 0.0f, 0.5f };
        EXPECT_EQ (rig.reports, expected) << returns;
        EXPECT_EQ (rig.wheel.getValue(), returns ? 0.5f : start + 0.5f);
        EXPECT_EQ ((double) rig.wheel.getProperties()["performance.value"], (double) rig.wheel.getValue());
        rig.wheel.setPosition (0.2f);
        EXPECT_EQ (rig.wheel.getValue(), 0.2f) << "the next host value after the drag applies";
        // NaN is kept as the value, while 3.0 below is clamped to 1.
        rig.wheel.setPosition (std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE (std::isnan (rig.wheel.getValue()));
        rig.wheel.setPosition (3.0f);
        EXPECT_EQ (rig.wheel.getValue(), 1.0f);
    }
}

TEST (R73PageWidgets, DisablingADraggedPitchWheelReturnsIt)
{
    WheelRig rig (true);
    SyntheticMouse mouse (rig.wheel);
    mouse.press();
    mouse.dragBy (28.0f);
    // Disabling ends the drag as a release would: 28 px down took 28 / 112 = 0.25 off the centre,
    // and the return to 0.5 is reported too.
    rig.wheel.setEnabled (false);
    EXPECT_FALSE (rig.wheel.isDragging());
    EXPECT_EQ (rig.reports, (std::vector<float> { 0.5f, 0.25f, 0.5f }));
}

TEST (R73PageWidgets, AFlatWheelMovesByTheRawDistance)
{
    WheelRig rig (false);
    rig.wheel.setBounds (0, 0, 28, 1);
    SyntheticMouse mouse (rig.wheel);
    mouse.press ({}, { 10.0f, 0.0f });
    mouse.dragBy (-0.25f);
    EXPECT_FLOAT_EQ (rig.wheel.getValue(), 0.25f);
}

TEST (R73PageWidgets, DiceRollsFor360Milliseconds)
{
    DiceButton dice;
    double now = 1000.0;
    // Set before startRoll so that the start time comes from this clock. Starting at 1000 shows
    // that the phase counts from the start of the roll: 180 / 360 = 0.5.
    dice.clock = [&] { return now; };
    dice.startRoll();
    EXPECT_TRUE (dice.isRolling());
    EXPECT_EQ ((double) dice.getProperties()["one.note.roll.phase"], 0.0);
    now += 180.0;
    dice.timerCallback();
    EXPECT_DOUBLE_EQ ((double) dice.getProperties()["one.note.roll.phase"], 0.5);
    EXPECT_TRUE (dice.isRolling());
    now += 180.0;
    dice.timerCallback();
    EXPECT_EQ ((double) dice.getProperties()["one.note.roll.phase"], 1.0);
    EXPECT_FALSE (dice.isRolling());
}

TEST (R73PageWidgets, MeterSegmentsAtChosenPixels)
{
    Meter meter;
    meter.setBounds (0, 0, 126, 16);
    meter.setLevel (5.0f / 16.0f);
    EXPECT_EQ ((int) meter.getProperties()["r73.meter.lit"], 5);
    const auto image = painted (meter);
    const auto pitch = 124.0f / 16.0f;
    for (int segment = 0; segment < 16; ++segment)
    {
        // The factor 0.4 keeps the sample inside a segment, off its edges. With a pitch of 7.75,
        // segment 5, the first dark one, is read at x = 42.
        const auto x = (int) (1.0f + ((float) segment + 0.4f) * pitch);
        EXPECT_EQ (image.getPixelAt (x, 8), juce::Colour (segment < 5 ? 0xffff6255 : 0xff4b2421)) << segment;
    }
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff1d1110));
}

TEST (R73PageWidgets, WheelMarkTopAtOneBottomAtZeroDimmedWhenDisabled)
{
    WheelRig rig (false);
    rig.wheel.setPosition (1.0f);
    const auto top = markRow (painted (rig.wheel));
    rig.wheel.setPosition (0.0f);
    const auto bottomImage = painted (rig.wheel);
    const auto bottom = markRow (bottomImage);
    EXPECT_LE (top, 8 + 4);
    EXPECT_GE (bottom, 112 - 8 - 4);
    const auto lit = bottomImage.getPixelAt (14, bottom).getPerceivedBrightness();
    rig.wheel.setEnabled (false);
    // Read at the row found while enabled, so both brightnesses belong to the same mark.
    const auto dimmed = painted (rig.wheel).getPixelAt (14, bottom).getPerceivedBrightness();
    EXPECT_LT (dimmed, lit);

    juce::Image image (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (image);
    paintPerformanceWheel (g, { 0.0f, 0.0f, 8.0f, 16.0f }, 0.5f, true); // no wheel left
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST (R73PageWidgets, DiceFaceAndRotatedPips)
{
    DiceButton dice;
    dice.setBounds (0, 0, 40, 40);
    const auto at = [] (const juce::Image& image, float x, float y) { return image.getPixelAt ((int) x, (int) y); };
    juce::Image rest (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (rest);
        dice.paintButton (g, false, false);
    }
    juce::Image down (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (down);
        dice.paintButton (g, false, true);
    }
    // Between the pips on the face.
    EXPECT_EQ (at (rest, 20.0f, 12.0f), juce::Colour (0xff323c35));
    EXPECT_EQ (at (down, 20.0f, 12.0f), juce::Colour (0xff737e74));
    // The face is inset by 2 px in the 40 px button, so its centre is 20 and a corner pip lies
    // 0.28 * 36 = 10.08 px away on both axes, at pixel 30.
    const auto s = 36.0f;
    const auto centre = 2.0f + s / 2.0f;
    EXPECT_EQ (at (rest, centre + 0.28f * s, centre + 0.28f * s), juce::Colour (0xffeee9db));

    double now = 0.0;
    dice.clock = [&] { return now; };
    dice.startRoll();
    now = 180.0; // phase 0.5
    dice.timerCallback();
    ASSERT_NEAR ((double) dice.getProperties()["one.note.roll.phase"], 0.5, 1.0e-9);
    juce::Image rolled (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (rolled);
        dice.paintButton (g, false, false);
    }
    // A corner pip turned by 315 degrees: (o, o) from the centre lands at (o sqrt 2, 0).
    const auto reach = 0.28f * s * std::sqrt (2.0f);
    EXPECT_EQ (at (rolled, centre + reach, centre), juce::Colour (0xffeee9db));
    EXPECT_NE (at (rolled, centre + 0.28f * s, centre + 0.28f * s), juce::Colour (0xffeee9db));
    // Ends the roll, far past 360 ms, and drops the reference to now, which is destroyed before
    // dice.
    dice.clock = [] { return 1.0e9; };
    dice.timerCallback();
}
} // namespace tarvelo::ui::r73
