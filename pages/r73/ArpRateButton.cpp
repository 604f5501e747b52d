/*
 * Gives a press one of two meanings. With a free rate mouseDown() arms a drag and opens the page's
 * rate gesture, which stopDrag() closes on release, on disabling or once dragging is no longer
 * allowed. With sync on or the right button, the events go to the base button.
 */
#include "pages/r73/ArpRateButton.h"

#include "pages/r73/MainPageImpl.h"

#include <cmath>

namespace tarvelo::ui::r73
{
ArpRateButton::ArpRateButton (MainPage::Impl& p) : page (p) {}

bool ArpRateButton::dragAllowed() const
{
    return isEnabled() && ! page.arpeggiator.oneNoteOn && ! page.arpeggiator.sync;
}

void ArpRateButton::stopDrag()
{
    disarm();
    page.closeRateGesture();
}

void ArpRateButton::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled() || page.arpeggiator.oneNoteOn)
        return;
    if (page.arpeggiator.sync || event.mods.isRightButtonDown())
    {
        juce::TextButton::mouseDown (event);
        return;
    }
    dragStartRate = page.arpeggiator.rateHz;
    armed = true;
    moved = false;
    page.openRateGesture();
}

void ArpRateButton::mouseDrag (const juce::MouseEvent& event)
{
    if (! armed)
    {
        juce::TextButton::mouseDrag (event);
        return;
    }
    if (! dragAllowed())
    {
        stopDrag();
        return;
    }
    const auto dy = event.getDistanceFromDragStartY();
    // Once moved is set it stays set, so a drag that returns to its start still sends a rate and
    // does not end as a click.
    if (std::abs (dy) <= kDeadZone && ! moved)
        return;
    moved = true;
    const auto pixels = event.mods.isShiftDown() ? kFinePixelsPerOctave : kPixelsPerOctave;
    // Each move counts from the rate at mouse down, so rounding does not add up. From 5 Hz, 120 px
    // up gives 5 * 2 = 10 Hz.
    const auto rate = juce::jlimit (kArpMinRateHz, kArpMaxRateHz, dragStartRate * std::exp2 (-(float) dy / pixels));
    if (page.owner.onArpeggiatorRate)
        page.owner.onArpeggiatorRate (rate);
}

void ArpRateButton::mouseUp (const juce::MouseEvent& event)
{
    if (! armed)
    {
        juce::TextButton::mouseUp (event);
        return;
    }
    const auto click = ! moved && getLocalBounds().toFloat().contains (event.position);
    // The gesture closes before onClick runs. The base class saw no press, so the click is raised
    // by hand.
    stopDrag();
    if (click && onClick)
        onClick();
}

void ArpRateButton::enablementChanged()
{
    if (! isEnabled() && armed)
        stopDrag();
    juce::TextButton::enablementChanged();
}
} // namespace tarvelo::ui::r73
