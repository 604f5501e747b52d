/*
 * Turns mouse gestures, host values and timer ticks into small pieces of widget state, and mirrors
 * the wheel, meter, dice and mood state into component properties. A wheel drag runs from
 * mouseDown through dragTo and setValue, which reports through onMove, while setPosition stores
 * without reporting, so a host update does not echo back. The dice works out its roll from a clock
 * at each tick, and painting reads the stored state. The button classes wrap the JUCE mouse
 * handlers, and the order of their own steps around those calls decides what a click sees.
 */
#include "pages/r73/MainPageWidgets.h"

#include "pages/r73/PageWidgetPainting.h"

#include <cmath>

namespace tarvelo::ui::r73
{
namespace
{
const juce::Identifier kPerformanceValue ("performance.value");
const juce::Identifier kMeterLit ("r73.meter.lit");
const juce::Identifier kRollPhase ("one.note.roll.phase");
const juce::Identifier kMoodStep ("mood.step");

constexpr float kCentre = 0.5f;
constexpr float kMinDragHeight = 2.0f;
} // namespace

//================================================================================== Wheel

Wheel::Wheel (bool returns) : returnsToCentre (returns), value (returns ? kCentre : 0.0f)
{
    // A wheel starts disabled, so presses are ignored until its owner enables it.
    setEnabled (false);
    getProperties().set (kPerformanceValue, (double) value);
    setTooltip (returns ? "Pitch bend (returns to center)" : "Modulation wheel (CC1)");
}

// User moves and host values both end here, so the field, the property and the drawn wheel change
// together.
void Wheel::store (float newValue)
{
    value = newValue;
    getProperties().set (kPerformanceValue, (double) value);
    repaint();
}

// Stores before reporting, so an onMove handler that calls getValue() sees the new value. It
// reports even when the clamped value is unchanged.
void Wheel::setValue (float newValue)
{
    store (juce::jlimit (0.0f, 1.0f, newValue));
    if (onMove)
        onMove (value);
}

void Wheel::setPosition (float position)
{
    if (dragging || (position == value && ! std::isnan (value)))
        return;
    store (juce::jlimit (0.0f, 1.0f, position));
}

void Wheel::stopDragging()
{
    if (! dragging)
        return;
    // Cleared before setValue, so an onMove handler can call setPosition or disable the wheel
    // without meeting a drag that is already over.
    dragging = false;
    if (returnsToCentre)
        setValue (kCentre);
}

// Movement counts from the press point, and the full height spans the whole range: on a wheel 200
// high, pressed at 0.5, dragging up by 50 gives 0.5 + 50 / 200 = 0.75. Heights below 2 divide by
// 1, which also rules out a division by zero.
void Wheel::dragTo (const juce::MouseEvent& event)
{
    const auto height = (float) getHeight();
    const auto distance = height < kMinDragHeight ? 1.0f : height;
    setValue (dragStartValue - (event.position.y - event.mouseDownPosition.y) / distance);
}

void Wheel::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled())
        return;
    dragStartValue = value;
    dragging = true;
    // The distance is still zero at the press, so this reports the current value once before any
    // movement.
    dragTo (event);
}

void Wheel::mouseDrag (const juce::MouseEvent& event)
{
    if (dragging && isEnabled())
        dragTo (event);
}

void Wheel::mouseUp (const juce::MouseEvent&) { stopDragging(); }

void Wheel::enablementChanged()
{
    // Without this, a wheel disabled in mid-drag would keep the dragging flag and go on refusing
    // host values until the release.
    if (! isEnabled())
        stopDragging();
}

void Wheel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (isEnabled() ? 0xff343a39 : 0xff777c75));
    g.fillRoundedRectangle (bounds, 4.0f);
    paintPerformanceWheel (g, bounds, value, isEnabled());
}

//================================================================================== Meter

Meter::Meter()
{
    setInterceptsMouseClicks (false, false);
    getProperties().set (kMeterLit, 0);
}

int Meter::litSegments (float level) noexcept
{
    return juce::jlimit (0, kSegments, (int) std::ceil (level * (float) kSegments));
}

void Meter::setLevel (float newLevel)
{
    // NaN has to go before the comparison below, because it equals nothing and would force a
    // repaint on every call.
    const auto clean = std::isnan (newLevel) || newLevel < 0.0f ? 0.0f : std::min (newLevel, 1.0f);
    if (clean == level)
        return;
    level = clean;
    getProperties().set (kMeterLit, litSegments (level));
    repaint();
}

void Meter::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.fillAll (juce::Colour (0xff1d1110));
    const auto lit = litSegments (level);
    // At a width of 82 the pitch is 80 / 16 = 5, so each segment is 3.8 wide with a gap of 1.2.
    // The 0.5 floor keeps segments visible on a very narrow meter.
    const auto pitch = std::max (bounds.getWidth() - 2.0f, 0.0f) / (float) kSegments;
    const auto width = std::max (pitch - 1.2f, 0.5f);
    const auto height = std::max (bounds.getHeight() - 2.0f, 0.0f);
    for (int i = 0; i < kSegments; ++i)
    {
        g.setColour (juce::Colour (i < lit ? 0xffff6255 : 0xff4b2421));
        g.fillRect (bounds.getX() + 1.0f + (float) i * pitch, bounds.getY() + 1.0f, width, height);
    }
}

//============================================================================ PresetLabel

void PresetLabel::mouseUp (const juce::MouseEvent& event)
{
    juce::Label::mouseUp (event);
    if (isEnabled() && getLocalBounds().contains (event.getPosition()) && onClick)
        onClick();
}

//============================================================================= DiceButton

DiceButton::DiceButton() : juce::TextButton ("Randomize"), clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
    setTooltip ("Randomize");
}

void DiceButton::startRoll()
{
    // Taking the start time afresh means that a call during a roll restarts it from phase 0.
    rollStart = clock();
    getProperties().set (kRollPhase, 0.0);
    startTimerHz (kRollHz);
    repaint();
}

float DiceButton::rollPhase() const { return (float) (double) getProperties().getWithDefault (kRollPhase, 0.0); }

void DiceButton::timerCallback()
{
    // The phase follows elapsed time, not the number of ticks, so a late tick skips ahead instead
    // of lengthening the roll: 90 ms gives 90 / 360 = 0.25.
    const auto phase = std::min ((clock() - rollStart) / kRollMilliseconds, 1.0);
    getProperties().set (kRollPhase, phase);
    repaint();
    // Phase 1 is stored and a repaint requested before the timer stops. diceRollAngle returns 0
    // there, so the last frame shows the die at rest.
    if (phase >= 1.0)
        stopTimer();
}

void DiceButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto size = std::max (bounds.getWidth() - 4.0f, 0.0f);
    const auto faceHeight = std::max (bounds.getHeight() - 4.0f, 0.0f);
    const auto cx = bounds.getX() + 2.0f + size / 2.0f;
    const auto cy = bounds.getY() + 2.0f + faceHeight / 2.0f;
    const juce::Colour ink (0xffeee9db);

    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::rotation (diceRollAngle (rollPhase()), cx, cy));

    const juce::Rectangle<float> face (bounds.getX() + 2.5f, bounds.getY() + 2.5f, std::max (size - 1.0f, 0.0f),
                                       std::max (faceHeight - 1.0f, 0.0f));
    g.setColour (juce::Colour (down ? 0xff737e74 : highlighted ? 0xff505b52 : 0xff323c35));
    g.fillRoundedRectangle (face, 3.0f);
    g.setColour (ink);
    g.drawRoundedRectangle (face, 3.0f, 1.0f);

    // Pips scale with the width alone: a size of 30 gives pips 3.6 across, set 8.4 from the centre
    // on both axes.
    const auto pip = 0.12f * size;
    const auto offset = 0.28f * size;
    const juce::Point<float> pips[] { { cx - offset, cy - offset }, { cx + offset, cy - offset }, { cx - offset, cy + offset },
                                      { cx + offset, cy + offset }, { cx, cy } };
    for (const auto& at : pips)
        g.fillEllipse (juce::Rectangle<float> (pip, pip).withCentre (at));
}

//============================================================================= MoodButton

void MoodButton::mouseUp (const juce::MouseEvent& event)
{
    const auto x = event.x;
    const auto step = x < kStepZone ? -1 : x >= getWidth() - kStepZone ? 1 : 0;
    // Set before the base handler, which runs the click callbacks, so they can read the step. On a
    // button 100 wide, x = 19 gives -1, 20 to 79 give 0 and 80 gives 1.
    getProperties().set (kMoodStep, step);
    juce::TextButton::mouseUp (event);
    getProperties().set (kMoodStep, 0);
}

//======================================================================= MidiExportButton

void MidiExportButton::mouseDown (const juce::MouseEvent& event)
{
    // Reset at each press, so a drag whose release never reached mouseUp cannot swallow the next
    // click.
    dragStarted = false;
    juce::TextButton::mouseDown (event);
}

void MidiExportButton::mouseDrag (const juce::MouseEvent& event)
{
    if (! dragStarted && onDragStart && event.getDistanceFromDragStart() > kDragThreshold)
    {
        // Set before the callback, so drag events arriving while it runs do not start a second
        // drag.
        dragStarted = true;
        onDragStart();
        return;
    }
    if (! dragStarted)
        juce::TextButton::mouseDrag (event);
}

void MidiExportButton::mouseUp (const juce::MouseEvent& event)
{
    if (! dragStarted)
    {
        juce::TextButton::mouseUp (event);
        return;
    }
    dragStarted = false;
    // The base handler is skipped because it would fire the click, so the pressed look has to be
    // cleared here.
    setState (juce::Button::buttonNormal);
}
} // namespace tarvelo::ui::r73
