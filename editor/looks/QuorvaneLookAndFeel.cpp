/*
 * Paints the wireframe controls straight from the arguments of each call: knobs with their
 * modulation rings, switches, selectors, piano keys, captions, meters and icons. The class has no
 * data of its own, so calls don't depend on one another; only the colours set in the constructor
 * persist. Knob and ring share one circle and one angle function, which keeps them aligned when
 * both get the same area. Most outlines take their width from pixelUnit, while gaps and insets are
 * fixed. The operations are virtual and call each other, so replacing drawPanel, drawCaption or
 * drawControlText in a derived look also changes the controls built on it.
 */
#include "editor/looks/QuorvaneLookAndFeel.h"

#include "editor/looks/CaptionStyle.h"
#include "editor/looks/ColourSettings.h"
#include "editor/looks/DarkColours.h"
#include "editor/looks/MenuDrawing.h"
#include "editor/looks/PixelUnit.h"
#include "editor/looks/SymbolMarks.h"
#include "editor/looks/WireframeColours.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/StrokeFont.h"
#include "editor/text/TextPaths.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvelo::wireframe
{
namespace
{
constexpr float kPi = juce::MathConstants<float>::pi;
constexpr float kArcStart = 1.25f * kPi;
constexpr float kArcSpan = 1.5f * kPi;

constexpr float kPointerReach = 0.68f;
constexpr float kTickInner = 2.0f;
constexpr float kTickOuter = 5.5f;

constexpr float kRingGap = 3.5f;
constexpr float kRingWidth = 2.5f;
constexpr float kRingHighlightedWidth = 3.5f;
constexpr float kRingIdleAlpha = 0.55f;
constexpr float kRingDash = 6.0f;
constexpr float kRingEndTick = 1.5f;
constexpr float kLiveTickInner = 2.0f;
constexpr float kLiveTickOuter = 3.0f;

constexpr float kBadgeDistance = 8.0f;
// Angles run clockwise from twelve o'clock, so 1.75 pi points to the upper left.
constexpr float kBadgeAngle = 1.75f * kPi;
constexpr float kBadgeSide = 10.0f;
constexpr float kBadgeTextHeight = 8.0f;
constexpr float kBadgeTextAlpha = 0.85f;
constexpr std::int32_t kBadgeLargestCount = 9;

constexpr float kThumbMargin = 3.0f;
constexpr float kLedMargin = 2.0f;
constexpr float kLedCapInset = 4.0f;
constexpr float kLedLightSide = 3.8f;

constexpr float kSegmentCorner = 3.0f;
constexpr float kSelectedSegmentInset = 2.0f;
constexpr float kSelectedSegmentCorner = 2.0f;
constexpr float kLabelHeight = 8.0f;
constexpr float kLabelWeight = 1.2f;

constexpr float kCaptionStroke = 0.28f;
constexpr float kControlStroke = 1.2f;
constexpr float kCrossHalf = 3.0f;
// Each pair is a stroke width and the share of the text's alpha it is drawn with, widest and
// faintest first.
constexpr std::pair<float, float> kControlTextHalos[] { { 0.9f, 0.07f }, { 0.405f, 0.16f } };

constexpr float kGripDot = 4.4f;
constexpr float kGripSpacing = 7.0f;
constexpr float kGripIdleAlpha = 0.62f;
constexpr float kMeterCorner = 2.0f;
constexpr float kMeterInset = 3.0f;
constexpr float kMeterAlpha = 0.72f;
constexpr float kIconInset = 2.0f;
constexpr float kIconStroke = 1.6f;
constexpr float kIconIdleAlpha = 0.35f;
constexpr int kSecondaryFace = 1;

constexpr juce::juce_wchar kMultiplicationSign = 0x00d7;

juce::PathStrokeType roundedStroke (float width)
{
    return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// std::clamp would pass a NaN through, so a value that is not finite becomes 0 and the text is
// invisible. An infinite alpha also gives 0, not 1.
float opacity (float alpha)
{
    return std::isfinite (alpha) ? std::clamp (alpha, 0.0f, 1.0f) : 0.0f;
}

// The knob's circle: centred in the area, its diameter the shorter side less one pixel unit.
juce::Rectangle<float> knobCircle (juce::Rectangle<float> area, float unit)
{
    const auto side = std::min (area.getWidth(), area.getHeight());
    // The outline is centred on the circle's edge, so taking off one unit keeps its outer half
    // inside the area: 40 by 50 with a unit of 1 gives a diameter of 39. An area smaller than the
    // unit gives an empty circle, not a negative one.
    const auto diameter = std::max (side - unit, 0.0f);
    return juce::Rectangle<float> (diameter, diameter).withCentre (area.getCentre());
}

void addRadialLine (juce::Path& path, juce::Point<float> centre, float angle, float from, float to)
{
    path.startNewSubPath (centre.getPointOnCircumference (from, angle));
    path.lineTo (centre.getPointOnCircumference (to, angle));
}

void strokeRadialLine (juce::Graphics& g, juce::Point<float> centre, float angle, float from, float to, float width)
{
    juce::Path tick;
    addRadialLine (tick, centre, angle, from, to);
    g.strokePath (tick, roundedStroke (width));
}

juce::ColourGradient diagonalGradient (juce::Colour top, juce::Colour bottom, juce::Rectangle<float> area)
{
    return { top, area.getTopLeft(), bottom, area.getBottomRight(), false };
}

// The outline straddles the edge of the area, so callers shrink the area by half a unit first to
// keep the line from spilling out.
void fillAndOutline (juce::Graphics& g, juce::Rectangle<float> area, float corner, bool active, float unit)
{
    g.setColour (colours::face (active));
    g.fillRoundedRectangle (area, corner);
    g.setColour (colours::line (active));
    g.drawRoundedRectangle (area, corner, unit);
}

juce::Path fittedIcon (const juce::Path& icon, juce::Rectangle<float> area)
{
    // Works on a copy, so the caller's icon keeps its own coordinates and can be fitted again to
    // another area. Proportions are kept, and spare room is split evenly on both sides.
    auto fitted = icon;
    fitted.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
    return fitted;
}
} // namespace

// Position 0 gives 1.25 pi at the lower left, 0.5 gives 2 pi straight up and 1 gives 2.75 pi at
// the lower right. Angles keep growing past 2 pi instead of wrapping to 0, which lets the
// modulation ring compare its start and end directly. Positions out of range stop at the ends of
// the arc.
float rotaryAngle (float position)
{
    return kArcStart + kArcSpan * std::clamp (position, 0.0f, 1.0f);
}

QuorvaneLookAndFeel::QuorvaneLookAndFeel()
{
    const auto black = colours::activeLine;
    // Buttons and text editors get light faces with dark text, while popup menus take the dark
    // palette. The menu background is very slightly translucent.
    ui::setColours (*this, {
        { juce::Slider::rotarySliderOutlineColourId, black },
        { juce::Slider::rotarySliderFillColourId, black },
        { juce::TextButton::buttonColourId, colours::activeFace },
        { juce::TextButton::buttonOnColourId, colours::buttonOn },
        { juce::TextButton::textColourOffId, black },
        { juce::TextButton::textColourOnId, black },
        { juce::PopupMenu::backgroundColourId, ui::dark::card.withAlpha (0.99f) },
        { juce::PopupMenu::textColourId, ui::dark::text },
        { juce::PopupMenu::headerTextColourId, ui::dark::headerText },
        { juce::PopupMenu::highlightedBackgroundColourId, ui::dark::highlight },
        { juce::PopupMenu::highlightedTextColourId, ui::dark::accent },
        { juce::TextEditor::backgroundColourId, colours::activeFace },
        { juce::TextEditor::textColourId, black },
        { juce::TextEditor::outlineColourId, black },
        { juce::TextEditor::focusedOutlineColourId, black },
        { juce::TextEditor::highlightedTextColourId, black },
        { juce::CaretComponent::caretColourId, black },
        { juce::TextEditor::highlightColourId, colours::pressedKey },
    });
}

// The face is filled first, then the outline, pointer and detent ticks go into a single path that
// is stroked once in one colour. The ticks reach 5.5 beyond the circle, so the graphics clip needs
// room around the area for them to show.
void QuorvaneLookAndFeel::drawKnob (juce::Graphics& g, juce::Rectangle<float> area, const KnobState& knob)
{
    const auto unit = pixelUnit (g);
    const auto circle = knobCircle (area, unit);
    const auto centre = circle.getCentre();
    const auto radius = circle.getWidth() / 2.0f;

    g.setColour (colours::face (knob.enabled));
    g.fillEllipse (circle);

    juce::Path path;
    path.addEllipse (circle);
    addRadialLine (path, centre, rotaryAngle (knob.value), 0.0f, kPointerReach * radius);
    // One detent would divide by zero below, so ticks start at two. Five detents put them at
    // positions 0, 0.25, 0.5, 0.75 and 1.
    if (knob.detents > 1)
        for (std::int32_t i = 0; i < knob.detents; ++i)
            addRadialLine (path, centre, rotaryAngle (float (i) / float (knob.detents - 1)), radius + kTickInner,
                           radius + kTickOuter);
    g.setColour (colours::line (knob.enabled));
    g.strokePath (path, roundedStroke (unit));
}

// Draws the modulation range as an arc 3.5 outside the knob's circle, then the live marker and the
// count badge. It needs the same area as drawKnob to line up with it, and a clip that reaches
// beyond that area: the live tick ends 6.5 outside the circle and the badge goes further.
void QuorvaneLookAndFeel::drawModulationRing (juce::Graphics& g, juce::Rectangle<float> area, const RingState& ring)
{
    const auto unit = pixelUnit (g);
    const auto circle = knobCircle (area, unit);
    const auto centre = circle.getCentre();
    const auto knobRadius = circle.getWidth() / 2.0f;
    const auto radius = knobRadius + kRingGap;

    const auto depth = std::clamp (ring.depth, -1.0f, 1.0f);
    const auto value = std::clamp (ring.value, 0.0f, 1.0f);
    // A bipolar depth spreads both ways from the value: 0.5 with depth 0.3 covers 0.2 to 0.8, and
    // the sign makes no difference. Otherwise the range runs from the value to one side: 0.7 with
    // depth -0.2 covers 0.5 to 0.7. Results outside 0..1 are cut off by rotaryAngle, so 0.9 with
    // depth 0.3 ends at 1.
    const auto low = ring.bipolar ? value - std::abs (depth) : std::min (value, value + depth);
    const auto high = ring.bipolar ? value + std::abs (depth) : std::max (value, value + depth);
    const auto start = rotaryAngle (low);
    const auto end = rotaryAngle (high);

    g.setColour (colours::activeLine.withAlpha (ring.highlighted ? 1.0f : kRingIdleAlpha));
    // Start and end meet when the depth is 0, or when the value is already at the limit it would
    // move towards. Then neither the arc nor its end ticks are drawn, though the live marker and
    // badge still can be.
    if (end > start)
    {
        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, start, end, true);
        // Butt ends stop the arc exactly at its two angles; rounded ones would make the range look
        // longer.
        const juce::PathStrokeType stroke ((ring.highlighted ? kRingHighlightedWidth : kRingWidth) * unit,
                                           juce::PathStrokeType::curved, juce::PathStrokeType::butt);
        // Dashes mark a negative depth, which would otherwise look the same as a positive one
        // starting from the lower value. A bipolar range is symmetrical, so it stays solid.
        if (! ring.bipolar && depth < 0.0f)
        {
            const float dashes[] { kRingDash, kRingDash };
            juce::Path dashed;
            stroke.createDashedStroke (dashed, arc, dashes, 2);
            // createDashedStroke returns the finished outline of the dashes, stroke width
            // included, so it is filled; stroking it would widen it again.
            g.fillPath (dashed);
        }
        else
        {
            g.strokePath (arc, stroke);
        }
        for (const auto angle : { start, end })
            strokeRadialLine (g, centre, angle, radius - kRingEndTick, radius + kRingEndTick, unit);
    }
    if (ring.showLive)
    {
        // Full ink replaces the fainter idle colour, so the live marker stands out even when the
        // ring is not highlighted.
        g.setColour (colours::activeLine);
        strokeRadialLine (g, centre, rotaryAngle (ring.liveValue), radius - kLiveTickInner, radius + kLiveTickOuter,
                          2.0f * unit);
    }
    if (ring.extraCount > 0)
        drawModulationCountBadge (g, centre, knobRadius, ring.extraCount, unit);
}

// The unit comes in as a parameter whose name hides the pixelUnit function within this method. The
// knob radius is that of the circle without the ring, and the disc's centre lies 8 beyond it.
void QuorvaneLookAndFeel::drawModulationCountBadge (juce::Graphics& g, juce::Point<float> centre, float knobRadius,
                                                    std::int32_t count, float pixelUnit)
{
    // Derived looks or other callers can reach this method directly, so it does its own check for
    // an empty count.
    if (count < 1)
        return;
    const auto disc = juce::Rectangle<float> (kBadgeSide, kBadgeSide)
                          .withCentre (centre.getPointOnCircumference (knobRadius + kBadgeDistance, kBadgeAngle));
    g.setColour (colours::activeFace);
    g.fillEllipse (disc);
    g.setColour (colours::activeLine);
    g.drawEllipse (disc, pixelUnit);
    drawCaption (g, count > kBadgeLargestCount ? juce::String ("+") : juce::String (count), disc.toNearestInt(),
                 kBadgeTextHeight, 0.0f, kBadgeTextAlpha, juce::Justification::centred);
}

void QuorvaneLookAndFeel::drawPanel (juce::Graphics& g, juce::Rectangle<float> area, float cornerRadius, bool active)
{
    const auto unit = pixelUnit (g);
    // Half a unit comes off each side so that the outer edge of the outline falls on the area's
    // edge.
    fillAndOutline (g, area.reduced (unit / 2.0f), cornerRadius, active, unit);
}

void QuorvaneLookAndFeel::drawToggleSwitch (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool active)
{
    const auto unit = pixelUnit (g);
    const auto pill = area.reduced (unit / 2.0f);
    fillAndOutline (g, pill, pill.getHeight() / 2.0f, active, unit);

    // The thumb keeps 3 clear of the pill at top, bottom and its resting end. In an area 40 by 20
    // with a unit of 1 the pill is 39 by 19 and the thumb 13 across. A pill under 6 high gives an
    // empty thumb.
    const auto diameter = std::max (pill.getHeight() - 2.0f * kThumbMargin, 0.0f);
    const auto x = on ? pill.getRight() - kThumbMargin - diameter : pill.getX() + kThumbMargin;
    const auto thumb = juce::Rectangle<float> (x, pill.getCentreY() - diameter / 2.0f, diameter, diameter);
    // The state shows in the fill as well as the side: solid line colour when on, an outlined face
    // when off.
    if (on)
    {
        g.setColour (colours::line (active));
        g.fillEllipse (thumb);
        return;
    }
    g.setColour (colours::face (active));
    g.fillEllipse (thumb);
    g.setColour (colours::line (active));
    g.drawEllipse (thumb, unit);
}

// Built from back to front: a faint shadow one lower than the face, the face, the cap, then the
// light. The order matters because the raised cap reaches up under the light, which has to stay
// visible on top.
void QuorvaneLookAndFeel::drawLedButton (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool active, bool pressed)
{
    const auto unit = pixelUnit (g);
    const auto diameter = std::max (std::min (area.getWidth(), area.getHeight()) - kLedMargin, 0.0f);
    const auto face = juce::Rectangle<float> (diameter, diameter).withCentre (area.getCentre());
    const auto line = active ? colours::ledOutline : colours::inactiveLine;

    g.setColour (line.withAlpha (0.1f));
    g.fillEllipse (face.translated (0.0f, 1.0f));
    g.setGradientFill (diagonalGradient (colours::ledFaceTop, colours::ledFaceBottom, face));
    g.fillEllipse (face);
    g.setColour (line);
    g.drawEllipse (face, unit);

    const auto capSide = std::max (diameter - 2.0f * kLedCapInset, 0.0f);
    // Pressing moves the cap from half a unit of length above its centred place to one below it,
    // and swaps its gradient; the face and light stay still.
    const auto cap = juce::Rectangle<float> (face.getX() + kLedCapInset, face.getY() + kLedCapInset, capSide, capSide)
                         .translated (0.0f, pressed ? 1.0f : -0.5f);
    g.setGradientFill (pressed ? diagonalGradient (colours::ledCapPressedTop, colours::ledCapPressedBottom, cap)
                               : diagonalGradient (colours::ledCapTop, colours::ledCapBottom, cap));
    g.fillEllipse (cap);
    g.setColour (line.withAlpha (0.65f));
    g.drawEllipse (cap, unit);

    const auto light = juce::Rectangle<float> (face.getCentreX() - kLedLightSide / 2.0f, face.getY() + 0.5f,
                                               kLedLightSide, kLedLightSide);
    // An inactive button shows its light off even when its state is on.
    g.setColour (on && active ? colours::lightOn : colours::lightOff);
    g.fillEllipse (light);
    g.setColour (line);
    g.drawEllipse (light, 0.7f * unit);
}

void QuorvaneLookAndFeel::drawSegmentedSelector (juce::Graphics& g, juce::Rectangle<float> area,
                                                 const juce::StringArray& labels, int selectedIndex, bool active)
{
    drawPanel (g, area, kSegmentCorner, active);
    const auto unit = pixelUnit (g);
    // With no labels this counts as one segment, which avoids dividing by zero and leaves an empty
    // panel; index 0 can then still be shown as selected.
    const auto count = std::max (labels.size(), 1);
    // One unit is held back so that the first and last segments start and end at the middle of the
    // panel's outline. A width of 121 with a unit of 1 and three labels gives segments 40 wide,
    // starting at 0.5, 40.5 and 80.5.
    const auto width = (area.getWidth() - unit) / float (count);
    const auto segment = [&] (int i)
    { return juce::Rectangle<float> (area.getX() + unit / 2.0f + float (i) * width, area.getY(), width, area.getHeight()); };

    // An index outside the labels, such as -1, leaves every segment unselected.
    if (selectedIndex >= 0 && selectedIndex < count)
    {
        const auto selected = segment (selectedIndex).reduced (kSelectedSegmentInset);
        g.setColour (active ? colours::selectedSegment : colours::inactiveFace);
        g.fillRoundedRectangle (selected, kSelectedSegmentCorner);
        g.setColour (colours::line (active));
        g.drawRoundedRectangle (selected, kSelectedSegmentCorner, unit);
    }
    g.setColour (colours::line (active));
    // Starts at 1 because the panel's outline already forms the left edge of the first segment.
    for (int i = 1; i < count; ++i)
        g.fillRect (segment (i).withWidth (unit));
    // Loops over the labels themselves, not the count, which is 1 even when the list is empty.
    for (int i = 0; i < labels.size(); ++i)
        drawControlText (g, labels[i], segment (i).toNearestInt().reduced (3, 1), kLabelHeight, kLabelWeight,
                         active ? 1.0f : ui::dark::kDisabledAlpha, juce::Justification::centred);
}

void QuorvaneLookAndFeel::drawPianoKey (juce::Graphics& g, juce::Rectangle<float> area, bool blackKey, bool pressed,
                                        bool lastKey)
{
    // Pressed comes first, so black and white keys share the same pressed colour.
    g.setColour (pressed ? colours::pressedKey : blackKey ? colours::blackKeyFace : colours::activeFace);
    g.fillRect (area);
    g.setColour (colours::ink);
    if (blackKey)
    {
        // The border is drawn inward from the reduced rectangle, so a rim of the key's face, 1
        // wide, stays visible around it.
        g.drawRect (area.reduced (1.0f), 2.0f);
        return;
    }
    // Lines are centred on their coordinates, so moving them in by half their width keeps them
    // wholly inside the key.
    const auto left = area.getX() + 0.5f;
    const auto right = area.getRight() - 0.5f;
    const auto top = area.getY() + 0.5f;
    const auto bottom = area.getBottom() - 0.5f;
    g.drawLine (left, area.getY(), left, area.getBottom(), 1.0f);
    g.drawLine (area.getX(), top, area.getRight(), top, 1.0f);
    g.drawLine (area.getX(), bottom, area.getRight(), bottom, 1.0f);
    if (lastKey)
        g.drawLine (right, area.getY(), right, area.getBottom(), 1.0f);
}

void QuorvaneLookAndFeel::drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                       float height, float, float alpha, juce::Justification justification)
{
    // The style decides the final text, height, face and tracking from the requested text and
    // height, so what is drawn may differ from what was passed in.
    const auto style = captionStyle (text, height);
    const auto path = ui::makeTrackedTextPath (style.text, ui::makeFont (style.height, style.face), area.toFloat(),
                                               justification, style.tracking);
    g.setColour (colours::ink.withAlpha (opacity (alpha)));
    g.fillPath (path);
    // Some styles add a thin stroke in the same colour over the fill, which makes the glyphs
    // slightly heavier.
    if (style.stroked)
        g.strokePath (path, roundedStroke (kCaptionStroke));
}

void QuorvaneLookAndFeel::drawControlText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                           float, float, float alpha, juce::Justification justification)
{
    auto shown = text.trim();
    auto box = area.toFloat();
    const auto colour = colours::ink.withAlpha (opacity (alpha));
    // Set before the branches because the cross and the menu chevron are both stroked in the
    // current colour.
    g.setColour (colour);
    const auto centre = box.getCentre();
    // The text was trimmed above, so spaces around the sign don't matter. The cross is 6 by 6
    // around the area's centre whatever the area's size.
    if (shown.length() == 1 && shown[0] == kMultiplicationSign)
    {
        juce::Path cross;
        cross.addLineSegment ({ centre.x - kCrossHalf, centre.y - kCrossHalf, centre.x + kCrossHalf, centre.y + kCrossHalf }, 0.0f);
        cross.addLineSegment ({ centre.x - kCrossHalf, centre.y + kCrossHalf, centre.x + kCrossHalf, centre.y - kCrossHalf }, 0.0f);
        g.strokePath (cross, roundedStroke (kControlStroke));
        return;
    }
    if (hasMenuMark (shown))
    {
        shown = withoutMenuMark (shown);
        // The chevron is drawn first and the box it returns replaces the full one, so the text is
        // fitted to that box instead.
        box = strokeMenuChevron (g, box, kControlStroke);
    }
    const auto path = ui::makeFittedStrokeTextPath (shown, box, justification);
    // Two faint strokes under the fill soften the edges of the text. Their alpha is a share of the
    // text's own, so disabled text gets a dimmer halo too.
    for (const auto& [width, share] : kControlTextHalos)
    {
        g.setColour (colour.withMultipliedAlpha (share));
        g.strokePath (path, roundedStroke (width));
    }
    g.setColour (colour);
    g.fillPath (path);
}

void QuorvaneLookAndFeel::drawGripDots (juce::Graphics& g, juce::Rectangle<float> area, bool active)
{
    g.setColour (colours::ink.withAlpha (active ? 1.0f : kGripIdleAlpha));
    // Three dots in a column, 7 apart and centred on the area, cover a height of 18.4 whatever the
    // area's size.
    for (const auto offset : { -kGripSpacing, 0.0f, kGripSpacing })
        g.fillEllipse (juce::Rectangle<float> (kGripDot, kGripDot).withCentre (area.getCentre().translated (0.0f, offset)));
}

void QuorvaneLookAndFeel::drawLevelMeter (juce::Graphics& g, juce::Rectangle<float> area, float level)
{
    drawPanel (g, area, kMeterCorner, true);
    auto inner = area.reduced (kMeterInset);
    // The bar grows upwards from the bottom: a meter 50 high has 44 inside the inset, so a level
    // of 0.5 fills 22. A level that is not finite shows as empty.
    const auto filled = inner.getHeight() * (std::isfinite (level) ? std::clamp (level, 0.0f, 1.0f) : 0.0f);
    g.setColour (colours::activeLine.withAlpha (kMeterAlpha));
    g.fillRect (inner.removeFromBottom (filled));
}

void QuorvaneLookAndFeel::strokeIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, bool active)
{
    g.setColour (active ? colours::ink : colours::inactiveLine);
    // The icon is scaled before it is stroked, so the line stays 1.6 wide at any icon size. The
    // inset of 2 leaves room for the half of the line that falls outside the shape.
    g.strokePath (fittedIcon (icon, area.reduced (kIconInset)), roundedStroke (kIconStroke));
}

void QuorvaneLookAndFeel::fillIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, bool active)
{
    // Inactive filled icons fade the ink, whereas inactive stroked icons switch to the grey line
    // colour.
    g.setColour (colours::ink.withAlpha (active ? 1.0f : kIconIdleAlpha));
    g.fillPath (fittedIcon (icon, area));
}

juce::Font QuorvaneLookAndFeel::getSecondaryFont (float height)
{
    return ui::makeFont (height, kSecondaryFace);
}
} // namespace tarvelo::wireframe
