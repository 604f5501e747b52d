/*
 * Renders knobs, modulation rings, captions, control and button texts and piano keys into small
 * white images and checks how dark chosen pixels are. For round controls, a position from 0 to 1
 * becomes an angle and then a sample point on a circle around one shared centre. Ink above one
 * limit proves a mark, and ink below a lower limit proves its absence. The caption rules and the
 * pixel unit are also checked as plain functions, without drawing.
 */
#include "editor/looks/LookTestSupport.h"
#include "editor/looks/CaptionStyle.h"
#include "editor/looks/PixelUnit.h"
#include "editor/looks/QuorvaneLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvelo::wireframe
{
namespace
{
using ui::test::darknessNear;
using ui::test::renderOnWhite;

// A sample between 0.05 and 0.3 passes neither check, so a faint antialiased edge counts neither
// as a mark nor as empty space.
constexpr float kInk = 0.3f;
constexpr float kClear = 0.05f;

// A knob of radius 59.5 around (100, 100): a 120-pixel square less one pixel unit.
const juce::Rectangle<float> kKnobArea (40.0f, 40.0f, 120.0f, 120.0f);
const juce::Point<float> kCentre (100.0f, 100.0f);
constexpr float kRadius = 59.5f;
constexpr float kRingRadius = kRadius + 3.5f;

// JUCE measures this angle clockwise from the top: position 0 gives 1.25 pi, the lower left, and
// position 1 gives 2.75 pi, the lower right. rotaryAngle clamps positions above 1, so a sample
// asked for beyond the end lands on the end of the arc.
juce::Point<float> at (float position, float radius)
{
    return kCentre.getPointOnCircumference (radius, rotaryAngle (position));
}

juce::Image knob (float value, int detents)
{
    QuorvaneLookAndFeel look;
    return renderOnWhite (200, 200, [&] (juce::Graphics& g) { look.drawKnob (g, kKnobArea, { value, detents, true, false }); });
}

juce::Image ring (const RingState& state)
{
    QuorvaneLookAndFeel look;
    return renderOnWhite (200, 200, [&] (juce::Graphics& g) { look.drawModulationRing (g, kKnobArea, state); });
}

float tickInk (const juce::Image& image, float position)
{
    return darknessNear (image, at (position, kRadius + 3.75f));
}

// Records the captions the badge asks for.
struct CaptionRecorder : QuorvaneLookAndFeel
{
    std::vector<juce::String> captions;

    // Forwards to the real drawing after noting the text, so the image still holds the caption's
    // ink. The list fills only because the badge reaches its text through this virtual call.
    void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float height, float weight,
                      float alpha, juce::Justification justification) override
    {
        captions.push_back (text);
        QuorvaneLookAndFeel::drawCaption (g, text, area, height, weight, alpha, justification);
    }
};
} // namespace

// Ticks spread evenly with both ends included, so tick i of n sits at i / (n - 1): 5 detents give
// steps of 0.25. Counts of 0 and 1 draw none. The gaps are sampled away from the ticks, such as
// 0.125 between 0 and 0.25.
TEST (QuorvaneKnob, DetentTicksFollowTheCountAndSitOnTheArc)
{
    const struct
    {
        int detents;
        std::vector<float> ticks, gaps;
    } cases[] {
        { 0, {}, { 0.0f, 0.5f, 1.0f } },
        { 1, {}, { 0.0f, 0.5f, 1.0f } },
        { 2, { 0.0f, 1.0f }, { 0.25f, 0.5f, 0.75f } },
        { 5, { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f }, { 0.125f, 0.375f, 0.625f, 0.875f } },
    };
    for (const auto& c : cases)
    {
        const auto image = knob (0.1f, c.detents);
        for (const auto u : c.ticks)
            EXPECT_GT (tickInk (image, u), kInk) << c.detents << " detents, tick at " << u;
        for (const auto u : c.gaps)
            EXPECT_LT (tickInk (image, u), kClear) << c.detents << " detents, no tick at " << u;
    }
    EXPECT_FLOAT_EQ (rotaryAngle (0.0f), 1.25f * juce::MathConstants<float>::pi);
    EXPECT_FLOAT_EQ (rotaryAngle (1.0f), 2.75f * juce::MathConstants<float>::pi);
    EXPECT_FLOAT_EQ (rotaryAngle (2.0f), rotaryAngle (1.0f));
}

TEST (QuorvaneKnob, PointerReachesTwoThirdsOfTheRadiusAtTheValuesAngle)
{
    for (const auto value : { 0.0f, 0.3f, 0.5f, 0.85f })
    {
        const auto image = knob (value, 0);
        EXPECT_GT (darknessNear (image, at (value, 0.3f * kRadius)), kInk) << value;
        EXPECT_GT (darknessNear (image, at (value, 0.66f * kRadius)), kInk) << value;
        EXPECT_LT (darknessNear (image, at (value, 0.75f * kRadius)), kClear) << value;
        // This looks beside the pointer. The largest value is 0.85, so the sample stays at 0.95 or
        // below; from a value of 1 the clamped angle would hit the pointer itself.
        EXPECT_LT (darknessNear (image, at (value + 0.1f, 0.5f * kRadius)), kClear) << value;
    }
}

TEST (QuorvaneModulationRing, DrawsTheModulatedRangeOnly)
{
    const struct
    {
        const char* name;
        RingState state;
        float from, to;
        bool dashed;
    } cases[] {
        { "unipolar up, clipped at the end", { 0.9f, 0.5f, 0.0f, false, false, true, 0 }, 0.9f, 1.0f, false },
        { "unipolar down, dashed", { 0.9f, -0.5f, 0.0f, false, false, true, 0 }, 0.4f, 0.9f, true },
        { "bipolar, solid both ways", { 0.5f, -0.3f, 0.0f, true, false, true, 0 }, 0.2f, 0.8f, false },
    };
    for (const auto& c : cases)
    {
        const auto image = ring (c.state);
        int inked = 0, clear = 0, samples = 0;
        // Staying 0.02 inside both ends keeps the end ticks out of the count. A step of 0.004
        // averages about 1.2 pixels along the 63-pixel circle.
        for (auto u = c.from + 0.02f; u < c.to - 0.02f; u += 0.004f, ++samples)
        {
            const auto ink = ui::test::darkness (image, int (at (u, kRingRadius).x), int (at (u, kRingRadius).y));
            inked += ink > kInk ? 1 : 0;
            clear += ink < kClear ? 1 : 0;
        }
        // A dashed range needs more than a quarter of its samples dark and more than a quarter
        // clear. Samples on the edge of a dash may fall between the limits and count as neither.
        if (c.dashed)
        {
            EXPECT_GT (inked, samples / 4) << c.name;
            EXPECT_GT (clear, samples / 4) << c.name << ": gaps";
        }
        else
        {
            EXPECT_EQ (inked, samples) << c.name;
        }
        for (const auto outside : { c.from - 0.05f, c.to + 0.05f })
        {
            // The first row would ask for 1.05, which at() clamps to the arc's end, where ink is
            // expected.
            if (outside >= 0.0f && outside <= 1.0f)
            {
                EXPECT_LT (darknessNear (image, at (outside, kRingRadius)), kClear) << c.name << " at " << outside;
            }
        }
        EXPECT_GT (darknessNear (image, at (c.from, kRingRadius + 1.2f)), kInk) << c.name << ": end tick";
    }
}

// The live value 0.3 lies outside the modulated range of 0.5 to 0.7, so ink there can only be the
// live tick. Both renders use the same state except for showLive.
TEST (QuorvaneModulationRing, LiveTickAppearsAtTheLiveValueWhenShown)
{
    RingState state { 0.5f, 0.2f, 0.3f, false, false, false, 0 };
    EXPECT_LT (darknessNear (ring (state), at (0.3f, kRingRadius + 2.5f)), kClear);
    state.showLive = true;
    const auto image = ring (state);
    EXPECT_GT (darknessNear (image, at (0.3f, kRingRadius + 2.5f)), kInk);
    EXPECT_LT (darknessNear (image, at (0.1f, kRingRadius + 2.5f)), kClear);
}

// Thirteen calls give twelve captions, because a count of 0 asks for none.
TEST (QuorvaneModulationRing, BadgeShowsCountsUpToNineThenPlus)
{
    CaptionRecorder look;
    auto image = renderOnWhite (200, 200, [&] (juce::Graphics& g) {
        for (int count = 0; count <= 12; ++count)
            look.drawModulationCountBadge (g, kCentre, kRadius, count, 1.0f);
    });
    const std::vector<juce::String> expected { "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "+", "+" };
    EXPECT_EQ (look.captions, expected);

    // The recorder keeps earlier captions, so it is emptied first. A single entry afterwards shows
    // that the ring hands its count to the badge and asks for no other caption.
    look.captions.clear();
    image = renderOnWhite (200, 200, [&] (juce::Graphics& g) {
        look.drawModulationRing (g, kKnobArea, { 0.5f, 0.2f, 0.0f, false, false, false, 3 });
    });
    EXPECT_EQ (look.captions, std::vector<juce::String> { "3" });
    // 1.75 pi points to the upper left, and 67.5 pixels out puts the badge's centre near (52.3,
    // 52.3).
    const auto badge = kCentre.getPointOnCircumference (kRadius + 8.0f, 1.75f * juce::MathConstants<float>::pi);
    EXPECT_GT (ui::test::inkPixels (image, juce::Rectangle<float> (12.0f, 12.0f).withCentre (badge).toNearestInt(), kInk), 10);
}

// The requested height selects a size and is not used as such: OSC 1 gets 11.5 at a request of 10
// but 9.29 at 9, and FILTER 2 still gets 11.5 at 12. A section name must match as a whole word, so
// OSCILLATOR stays small. Shortening depends on the exact name: MACRO 3 becomes M3 while MACRO 5
// is kept.
TEST (QuorvaneCaption, SectionCaptionsWordmarkAndAbbreviations)
{
    const struct
    {
        const char* text;
        float requested;
        const char* shown;
        int face;
        float height;
        float tracking;
        bool stroked;
    } cases[] {
        { "OSC 1", 10.0f, "OSC 1", 0, 11.5f, 1.08f, true },
        { "FILTER 2", 12.0f, "FILTER 2", 0, 11.5f, 1.08f, true },
        { "REVERB", 10.0f, "REVERB", 0, 11.5f, 1.08f, true },
        { "OSC 1", 9.0f, "OSC 1", 0, 9.29f, 1.08f, true },
        { "CUTOFF", 10.0f, "CUTOFF", 0, 9.29f, 1.08f, true },
        { "OSCILLATOR", 10.0f, "OSCILLATOR", 0, 9.29f, 1.08f, true },
        { "QUORVANE", 9.0f, "QUORVANE", 2, 16.0f, 1.0f, false },
        { "FEEDBACK", 9.0f, "FDBK", 0, 9.29f, 1.08f, true },
        { "RESONANCE", 9.0f, "RESO", 0, 9.29f, 1.08f, true },
        { "PREDELAY", 9.0f, "P.DLY", 0, 9.29f, 1.08f, true },
        { "MACRO 3", 9.0f, "M3", 0, 9.29f, 1.08f, true },
        { "MACRO 5", 9.0f, "MACRO 5", 0, 9.29f, 1.08f, true },
    };
    for (const auto& c : cases)
    {
        const auto style = captionStyle (c.text, c.requested);
        EXPECT_EQ (style.text, c.shown) << c.text;
        EXPECT_EQ (style.face, c.face) << c.text;
        EXPECT_FLOAT_EQ (style.height, c.height) << c.text;
        EXPECT_FLOAT_EQ (style.tracking, c.tracking) << c.text;
        EXPECT_EQ (style.stroked, c.stroked) << c.text;
    }
}

// Two blank images would also be equal, so the ink count at the end shows that captions really are
// drawn, and the MACRO 5 pair shows that the comparison can tell two texts apart.
TEST (QuorvaneCaption, AbbreviatedCaptionDrawsTheSamePathAsItsShortForm)
{
    QuorvaneLookAndFeel look;
    const auto caption = [&] (const char* text) {
        return renderOnWhite (80, 20, [&] (juce::Graphics& g) {
            look.drawCaption (g, text, { 4, 2, 72, 16 }, 9.0f, 1.2f, 1.0f, juce::Justification::centred);
        });
    };
    EXPECT_TRUE (ui::test::sameImages (caption ("MACRO 3"), caption ("M3")));
    EXPECT_FALSE (ui::test::sameImages (caption ("MACRO 5"), caption ("M5")));
    EXPECT_GT (ui::test::inkPixels (caption ("MACRO 5"), { 0, 0, 80, 20 }, kInk), 20);
}

// The box covers columns 10 to 69, so its last nine are 61 to 69. The mark arrives as the last
// character of the text, not as a separate argument.
TEST (QuorvaneControlText, ChevronTakesTheLastNinePixelsAndTheWordTheRest)
{
    QuorvaneLookAndFeel look;
    const auto text = juce::String ("WORD  ") + juce::String::charToString (juce::juce_wchar (0x25be));
    const auto image = renderOnWhite (100, 30, [&] (juce::Graphics& g) {
        look.drawControlText (g, text, { 10, 8, 60, 14 }, 9.0f, 1.2f, 1.0f, juce::Justification::centred);
    });
    EXPECT_GT (ui::test::inkPixels (image, { 62, 8, 8, 14 }, kInk), 4) << "chevron";
    EXPECT_EQ (ui::test::inkPixels (image, { 59, 0, 3, 30 }, 0.1f), 0) << "gap before the chevron";
    EXPECT_GT (ui::test::inkPixels (image, { 10, 8, 49, 14 }, kInk), 30) << "word";
    EXPECT_EQ (ui::test::inkPixels (image, { 0, 0, 10, 30 }, 0.1f), 0);
}

TEST (QuorvaneControlText, MultiplicationSignAloneIsACross)
{
    QuorvaneLookAndFeel look;
    const auto image = renderOnWhite (40, 40, [&] (juce::Graphics& g) {
        look.drawControlText (g, juce::String::charToString (juce::juce_wchar (0x00d7)), { 10, 10, 20, 20 }, 9.0f, 1.2f,
                              1.0f, juce::Justification::centred);
    });
    for (const auto& corner : { juce::Point<float> (17.5f, 17.5f), { 22.5f, 22.5f }, { 17.5f, 22.5f }, { 22.5f, 17.5f } })
        EXPECT_GT (darknessNear (image, corner), kInk) << corner.toString();
    EXPECT_LT (ui::test::darkness (image, 20, 16), kClear);
    EXPECT_LT (ui::test::darkness (image, 16, 20), kClear);
    EXPECT_EQ (ui::test::inkPixels (image, { 0, 0, 40, 15 }, kClear), 0) << "nothing but the cross";
}

TEST (QuorvaneControlText, NeverLeavesItsRectangle)
{
    QuorvaneLookAndFeel look;
    const juce::Rectangle<int> box (20, 10, 40, 10);
    for (const auto* text : { "A VERY LONG CONTROL TEXT INDEED", "W", "-12.5 DB", "" })
    {
        const auto image = renderOnWhite (80, 30, [&] (juce::Graphics& g) {
            look.drawControlText (g, text, box, 9.0f, 1.2f, 1.0f, juce::Justification::centredLeft);
        });
        // One pixel of slack lets antialiased edges pass. Equal counts for this area and the whole
        // image mean that no ink lies elsewhere.
        const auto inside = ui::test::inkPixels (image, box.expanded (1), 0.1f);
        EXPECT_EQ (ui::test::inkPixels (image, image.getBounds(), 0.1f), inside) << text;
    }
}

// The unit is a logical length covering whole physical pixels: 1.5 x 1.333 = 2 and 0.5 x 2 = 1. A
// scale that is zero, negative, infinite or not a number falls back to 1.
TEST (QuorvanePixelUnit, OnePhysicalPixelInLogicalUnits)
{
    const struct
    {
        float scale, unit;
    } cases[] {
        { 1.0f, 1.0f },
        { 1.5f, 2.0f / 1.5f },
        { 2.0f, 1.0f },
        { 3.0f, 1.0f },
        { 0.5f, 2.0f },
        { 0.0f, 1.0f },
        { -2.0f, 1.0f },
        { std::numeric_limits<float>::quiet_NaN(), 1.0f },
        { std::numeric_limits<float>::infinity(), 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (pixelUnitForScale (c.scale), c.unit) << c.scale;

    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (1.5f));
    EXPECT_NEAR (pixelUnit (g), 1.3333333f, 1e-5f);
}

// The key covers columns 5 to 24 and rows 5 to 64. A black key's line fills columns 6 and 7. A
// white key leaves out its right edge, since the left edge of the key beside it closes the shape;
// the last key has no such neighbour and draws column 24 itself.
TEST (QuorvanePianoKey, BlackKeysGetATwoPixelOutlineAndOnlyTheLastWhiteKeyItsRightEdge)
{
    QuorvaneLookAndFeel look;
    const juce::Rectangle<float> key (5.0f, 5.0f, 20.0f, 60.0f);
    const auto draw = [&] (bool black, bool last) {
        return renderOnWhite (40, 80, [&] (juce::Graphics& g) { look.drawPianoKey (g, key, black, false, last); });
    };
    const auto black = draw (true, false);
    EXPECT_LT (ui::test::darkness (black, 5, 30), 0.1f) << "outline inset one pixel";
    EXPECT_GT (ui::test::darkness (black, 6, 30), 0.8f);
    EXPECT_GT (ui::test::darkness (black, 7, 30), 0.8f);
    EXPECT_LT (ui::test::darkness (black, 8, 30), 0.1f) << "two pixels wide";

    const auto inner = draw (false, false);
    const auto last = draw (false, true);
    EXPECT_GT (ui::test::darkness (inner, 5, 30), 0.8f) << "left edge";
    EXPECT_GT (ui::test::darkness (inner, 15, 5), 0.8f) << "top edge";
    EXPECT_GT (ui::test::darkness (inner, 15, 64), 0.8f) << "bottom edge";
    EXPECT_LT (ui::test::darkness (inner, 24, 30), 0.1f) << "no right edge";
    EXPECT_GT (ui::test::darkness (last, 24, 30), 0.8f) << "right edge of the last key";
}
} // namespace tarvelo::wireframe

namespace tarvelo::wireframe
{
namespace
{
// A button's text as the look draws it: the button's background is left out.
juce::Image buttonText (const juce::String& text, int width, int height)
{
    QuorvaneLookAndFeel look;
    juce::TextButton button (text);
    // drawButtonText receives no rectangle, so the button's own size has to be set before the
    // call.
    button.setSize (width, height);
    return renderOnWhite (width, height, [&] (juce::Graphics& g) { look.drawButtonText (g, button, false, false); });
}

juce::String symbol (int code)
{
    return juce::String::charToString (juce::juce_wchar (code));
}
} // namespace

// The triangle buttons have their centre at (12, 11). Sampling at 7.5 avoids the middle row, where
// both the flat side and the tip have ink; higher up only the flat side does.
TEST (QuorvaneButtonText, SymbolsTheFacesLackAreDrawnAsMarks)
{
    // Three bars at the centre and 3 units above and below it.
    const auto bars = buttonText (symbol (0x2630), 20, 20);
    for (const auto y : { 7.0f, 10.0f, 13.0f })
        EXPECT_GT (darknessNear (bars, { 10.0f, y }), kInk) << y;
    EXPECT_EQ (ui::test::inkPixels (bars, { 0, 0, 20, 4 }, kClear), 0);

    // Triangles pointing away from their flat side.
    const auto left = buttonText (symbol (0x25c0), 24, 22);
    const auto right = buttonText (symbol (0x25b6), 24, 22);
    EXPECT_GT (darknessNear (left, { 14.5f, 7.5f }), kInk) << "flat side right";
    EXPECT_LT (darknessNear (left, { 9.5f, 7.5f }), kClear);
    EXPECT_GT (darknessNear (right, { 9.5f, 7.5f }), kInk) << "flat side left";
    EXPECT_LT (darknessNear (right, { 14.5f, 7.5f }), kClear);
}

// The inset ends at 120 - 4 = 116, so the mark's nine units run from 107 to 116 with their middle
// at 111.5. The vertex is sampled below the middle row 12, so the chevron has to point down.
TEST (QuorvaneButtonText, ATrailingMenuMarkIsAChevronBesideTheCaption)
{
    const auto image = buttonText ("SHAPE " + symbol (0x25be), 120, 24);
    // The chevron's vertex sits at the centre of the last nine units inside the 4-unit inset.
    EXPECT_GT (darknessNear (image, { 111.5f, 13.5f }), kInk);
    EXPECT_GT (ui::test::inkPixels (image, { 30, 4, 60, 16 }, kInk), 20) << "caption";
    EXPECT_EQ (ui::test::inkPixels (image, { 101, 0, 5, 24 }, 0.1f), 0) << "gap before the chevron";
}
} // namespace tarvelo::wireframe
