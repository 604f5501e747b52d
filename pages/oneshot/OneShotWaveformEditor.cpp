/*
 * Turns mouse gestures into marker moves and view changes, all in fractions of the sample. A press
 * picks a marker and notes where the drag began, each drag step maps the mouse through
 * viewStart..viewEnd to a new value, and the release reports the settings a last time. The wheel
 * and the double click change only the visible part, and xOf maps values back to pixels for both
 * hit testing and painting. While draggedMarker is 0 or more a drag runs, and the wheel is
 * ignored.
 */
#include "pages/oneshot/OneShotWaveformEditor.h"

#include "pages/oneshot/OneShotRangeRules.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr float kPlotInsetX = 10.0f;
constexpr float kPlotInsetY = 23.0f;
constexpr double kFineRate = 0.1;
constexpr double kPanRate = 0.5;
constexpr double kZoomRate = 4.0;
// Keeps the span above zero, since xOf divides by it.
constexpr double kNarrowestView = 1.0 / 64.0;

// Only the name is compared, so a new record under the same name keeps the zoom and pan, as does a
// change from or to null.
bool differentSample (const preview::SharedOneShotPreview& held, const preview::SharedOneShotPreview& next)
{
    return held != nullptr && next != nullptr && held->name != next->name;
}
} // namespace

void OneShotWaveformEditor::setSample (preview::SharedOneShotPreview record, const Settings& newSettings)
{
    if (differentSample (preview, record))
    {
        viewStart = 0.0;
        viewEnd = 1.0;
    }
    preview = std::move (record);
    settings = newSettings;
    repaint();
}

void OneShotWaveformEditor::cancelDrag()
{
    // The settings keep the value of the last drag step; nothing is restored.
    draggedMarker = -1;
    repaint();
}

juce::Rectangle<float> OneShotWaveformEditor::plotArea() const
{
    const auto bounds = getLocalBounds().toFloat();
    // A component narrower than 20 gets a width of 0 rather than a negative one, which
    // acceptsMouse then turns away.
    return { bounds.getX() + kPlotInsetX, bounds.getY() + kPlotInsetY,
             std::max (bounds.getWidth() - 2.0f * kPlotInsetX, 0.0f),
             std::max (bounds.getHeight() - 2.0f * kPlotInsetY, 0.0f) };
}

// A plot without width maps no mouse position to the sample.
bool OneShotWaveformEditor::acceptsMouse() const
{
    return preview != nullptr && preview->hasSample && plotArea().getWidth() > 0.0f;
}

float OneShotWaveformEditor::xOf (double value) const
{
    const auto plot = plotArea();
    // With the view 0.25..0.75 and a plot 400 wide at x 10, the value 0.5 lands at 0.5 * 400 + 10
    // = 210. Values outside the view give an x outside the plot, which the painting code cuts or
    // skips.
    return float ((value - viewStart) / (viewEnd - viewStart)) * plot.getWidth() + plot.getX();
}

std::int32_t OneShotWaveformEditor::nearerMarker (juce::Point<float> mouse) const
{
    const auto plot = plotArea();
    // The lower half of the plot picks between the loop markers, but only with a loop mode;
    // otherwise the choice is start or end. On equal distance the first of the pair wins.
    const auto loopPair = settings.loopMode != Settings::noLoop && mouse.y > plot.getCentreY();
    const auto first = loopPair ? OneShotMarker::loopIn : OneShotMarker::start;
    const auto second = loopPair ? OneShotMarker::loopOut : OneShotMarker::end;
    const auto distance = [&] (OneShotMarker m) { return std::abs (xOf (markerValue (settings, m)) - mouse.x); };
    return std::int32_t (distance (first) <= distance (second) ? first : second);
}

void OneShotWaveformEditor::dragMarkerTo (const juce::MouseEvent& event)
{
    const auto plot = plotArea();
    const auto span = viewEnd - viewStart;
    // With shift the marker moves from where it stood at the press at a tenth of the rate;
    // without, it sits under the mouse. On a plot 400 wide showing a span of 0.5, 40 pixels are
    // 0.05, or 0.005 with shift.
    const auto value = event.mods.isShiftDown()
                           ? dragStartValue + double (event.position.x - dragStartX) / plot.getWidth() * span * kFineRate
                           : viewStart + double (event.position.x - plot.getX()) / plot.getWidth() * span;
    settings = moveOneShotMarker (settings, OneShotMarker (draggedMarker), value);
    repaint();
    if (onChange)
        onChange (settings, false);
}

void OneShotWaveformEditor::mouseDown (const juce::MouseEvent& event)
{
    if (! acceptsMouse() || ! isEnabled())
        return;
    draggedMarker = nearerMarker (event.position);
    dragStartX = event.position.x;
    // Noted before the marker jumps to the mouse below, so shift pressed later in the drag
    // measures from the value before the press.
    dragStartValue = markerValue (settings, OneShotMarker (draggedMarker));
    if (! event.mods.isShiftDown())
        dragMarkerTo (event);
}

void OneShotWaveformEditor::mouseDrag (const juce::MouseEvent& event)
{
    if (draggedMarker >= 0)
        dragMarkerTo (event);
}

void OneShotWaveformEditor::mouseUp (const juce::MouseEvent&)
{
    if (draggedMarker < 0)
        return;
    // Cleared before the callback, so isDragging() is already false when the commit arrives.
    draggedMarker = -1;
    if (onChange)
        onChange (settings, true);
}

void OneShotWaveformEditor::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! acceptsMouse())
        return;
    viewStart = 0.0;
    viewEnd = 1.0;
    repaint();
}

void OneShotWaveformEditor::panView (const juce::MouseWheelDetails& wheel)
{
    const auto span = viewEnd - viewStart;
    // A view of the whole sample has only 0 as its allowed start and cannot pan. At a span of 0.5
    // a wheel delta of 0.2 moves the view 0.05 towards the start.
    viewStart = std::clamp (viewStart - double (wheel.deltaY + wheel.deltaX) * span * kPanRate, 0.0, 1.0 - span);
    viewEnd = viewStart + span;
}

void OneShotWaveformEditor::zoomView (float mouseX, const juce::MouseWheelDetails& wheel)
{
    const auto plot = plotArea();
    const auto span = viewEnd - viewStart;
    // A deltaY of 0.25 halves the span, -0.25 doubles it.
    const auto newSpan = std::clamp (span * std::pow (2.0, -kZoomRate * double (wheel.deltaY)), kNarrowestView, 1.0);
    const auto anchor = std::clamp (double (mouseX - plot.getX()) / plot.getWidth(), 0.0, 1.0);
    // Keeps the value under the mouse in place: from 0..1 to a span of 0.5 with the mouse at
    // mid-plot, the start becomes 0.25 and 0.5 stays in the middle. Near the sample's ends the
    // clamp takes precedence.
    viewStart = std::clamp (viewStart + (span - newSpan) * anchor, 0.0, 1.0 - newSpan);
    viewEnd = viewStart + newSpan;
}

void OneShotWaveformEditor::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // A view that changed during a drag would alter the mapping from mouse to value under the held
    // marker.
    if (draggedMarker >= 0 || ! acceptsMouse())
        return;
    if (event.mods.isShiftDown())
        panView (wheel);
    else
        zoomView (event.position.x, wheel);
    repaint();
}
} // namespace tarvelo::ui
