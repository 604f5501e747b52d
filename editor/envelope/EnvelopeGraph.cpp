/*
 * Draws an envelope as a curve over time and lets its breakpoints and stage bends be dragged.
 * refresh() copies the model's values into `values`, and durations, breakpoints and path are all
 * derived from that copy. A drag writes to the model and then refreshes, so the picture shows what
 * the model accepted rather than the pointer's position. mouseDown opens the edit gestures and
 * endHandleDrag closes them, whether by release, view change, disabling or destruction. The time
 * axis is held still during a drag.
 */
#include "editor/envelope/EnvelopeGraph.h"

#include "editor/controls/ControlClicks.h"
#include "editor/controls/NormalisedValues.h"
#include "editor/text/EmbeddedFonts.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr float kLeftInset = 8.0f;
constexpr float kValueLineHeight = 19.0f;
constexpr float kTimeLabelHeight = 18.0f;
constexpr float kPickRadius = 12.0f;
constexpr float kCurveDragPixels = 200.0f;
constexpr int kCurveSteps = 32;
constexpr double kMinimumSpan = 0.005;
constexpr double kSpanHeadroom = 1.4;
constexpr double kRefitBelow = 0.15;

struct GraphPalette
{
    juce::Colour fill, border, grid, rule, label, accent;
};

constexpr std::uint32_t kPalettes[2][6] {
    { 0xfff5f5f5, 0xffb6b6b6, 0xffdedede, 0xffe5e5e5, 0xff666666, 0xff505050 }, // light
    { 0xff111413, 0xff4b4f4c, 0xff303530, 0xff2b302d, 0xffccc8bf, 0xffff6255 }, // dark
};

GraphPalette paletteFor (bool dark)
{
    const auto& c = kPalettes[dark ? 1 : 0];
    return { juce::Colour (c[0]), juce::Colour (c[1]), juce::Colour (c[2]),
             juce::Colour (c[3]), juce::Colour (c[4]), juce::Colour (c[5]) };
}

// Filled by position, so the order of the controls must match the field order of EnvelopeSettings.
dsp::EnvelopeSettings settingsOf (const std::array<float, kNumEnvelopeControls>& v)
{
    return { v[0], v[1], v[2], v[3], v[4], v[5], v[6] };
}
} // namespace

juce::String envelopeTimeLabel (double seconds)
{
    // Precision follows size: 1.5 reads "1.50s", 0.25 reads "250.0ms" and 0.005 reads "5.00ms".
    if (seconds >= 1.0)
        return juce::String (seconds, 2) + "s";
    return juce::String (seconds * 1000.0, seconds < 0.01 ? 2 : 1) + "ms";
}

EnvelopeGraph::EnvelopeGraph (ui::ControlEnvironment& environment) : env (&environment)
{
    setComponentID ("envelope.curve");
    refresh();
}

EnvelopeGraph::~EnvelopeGraph()
{
    // Closes a gesture still open in the model when the graph goes away mid-drag.
    endHandleDrag();
}

const EnvelopeControlRow& EnvelopeGraph::getControls() const noexcept
{
    return kEnvelopeControls[(size_t) view];
}

double EnvelopeGraph::fittedSpan (double totalSeconds)
{
    // Adds 40 % headroom and rounds up to one leading digit: 0.9 s becomes 1.26 and then 2 s, 0.12
    // s becomes 0.168 and then 0.2 s. The minimum keeps a zero total away from the logarithm.
    const double t = std::max (totalSeconds * kSpanHeadroom, kMinimumSpan);
    const double unit = std::pow (10.0, std::floor (std::log10 (t)));
    return std::ceil (t / unit) * unit;
}

float EnvelopeGraph::realValue (int control) const
{
    auto* parameter = env->findParameter (getControls()[(size_t) control]);
    if (parameter == nullptr || env->model == nullptr)
        return 0.0f;
    return parameter->convertFrom0to1 (env->normalisedValue (getControls()[(size_t) control]));
}

dsp::EnvelopeStageSeconds EnvelopeGraph::stageDurations() const
{
    return dsp::envelopeStageDurations (settingsOf (values), sampleRate);
}

double EnvelopeGraph::totalSeconds() const
{
    const auto d = stageDurations();
    return d.attack + d.decay + d.release;
}

void EnvelopeGraph::refresh()
{
    std::array<float, kNumEnvelopeControls> now {};
    for (int k = 0; k < kNumEnvelopeControls; ++k)
        now[(size_t) k] = realValue (k);
    // The rate and view are compared too: stage durations depend on the rate, and two views with
    // equal values may still need a new time span.
    if (now == values && sampleRate == cachedSampleRate && view == cachedView)
        return;
    values = now;
    cachedSampleRate = sampleRate;
    cachedView = view;

    // Rescaling during a drag would change the time under a resting pointer, so the span waits
    // until the handle is released.
    if (dragged == kNoHandle)
    {
        const double total = totalSeconds();
        // The wide band stops the axis from rescaling at every small change. A 2 s span stays for
        // totals from 0.3 to 2 s; 2.1 s refits to 3 s and 0.25 s to 0.4 s.
        if (view != spanView || total > timeSpan || total < timeSpan * kRefitBelow)
        {
            timeSpan = fittedSpan (total);
            spanView = view;
        }
    }
    repaint();
}

void EnvelopeGraph::setView (int newView)
{
    newView = std::clamp (newView, 0, kNumEnvelopeViews - 1);
    if (newView == view)
        return;
    // Has to precede the change of view: the gesture's controls are looked up through `view`, so
    // ending it afterwards would address the new envelope's parameters.
    endHandleDrag();
    view = newView;
    refresh();
}

void EnvelopeGraph::setSampleRate (double rate)
{
    if (! std::isfinite (rate) || rate <= 0.0 || rate == sampleRate)
        return;
    sampleRate = rate;
    refresh();
}

juce::Rectangle<float> EnvelopeGraph::plotArea() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // A 200 by 100 component leaves a plot of 184 by 63 at (8, 19). The lower limits keep tiny
    // components from getting negative sizes.
    return { kLeftInset, kValueLineHeight, std::max (0.0f, w - 2.0f * kLeftInset),
             std::max (0.0f, std::max (0.0f, h - kValueLineHeight) - kTimeLabelHeight) };
}

double EnvelopeGraph::secondsPerPixel() const
{
    // Sustain has no duration, so its fixed width is taken off before time is spread over the
    // rest. The floor of one pixel keeps this quotient, and its reciprocal in the callers, finite.
    return timeSpan / std::max (1.0, (double) plotArea().getWidth() - kSustainWidth);
}

std::array<juce::Point<float>, 5> EnvelopeGraph::getBreakpoints() const
{
    const auto plot = plotArea();
    const double pps = 1.0 / secondsPerPixel();
    const auto d = stageDurations();
    const float sustain = std::clamp (values[sustainControl], 0.0f, 1.0f);
    const float bottom = plot.getBottom();
    // Each point builds on the one before, so a longer attack moves all later points right. At 100
    // pixels per second, an attack of 0.5 s puts the peak 50 pixels from the start.
    const juce::Point<float> p0 { plot.getX(), bottom };
    const juce::Point<float> p1 { p0.x + (float) (d.attack * pps), plot.getY() };
    const juce::Point<float> p2 { p1.x + (float) (d.decay * pps), bottom - sustain * plot.getHeight() };
    const juce::Point<float> p3 { p2.x + kSustainWidth, p2.y };
    const juce::Point<float> p4 { p3.x + (float) (d.release * pps), bottom };
    return { p0, p1, p2, p3, p4 };
}

juce::Path EnvelopeGraph::createCurvePath() const
{
    const auto p = getBreakpoints();
    juce::Path path;
    path.startNewSubPath (p[0]);
    const auto stage = [&] (juce::Point<float> from, juce::Point<float> to, int curveControl) {
        // A non-finite bend is drawn as 0, which keeps invalid coordinates out of the path.
        const float curve = std::isfinite (values[(size_t) curveControl]) ? values[(size_t) curveControl] : 0.0f;
        // Starts at 1 because the path already stands at `from`. Time advances evenly and only the
        // height goes through the curve shape.
        for (int i = 1; i <= kCurveSteps; ++i)
        {
            const double t = (double) i / kCurveSteps;
            const double shaped = dsp::shapeEnvelopeCurve (t, curve);
            path.lineTo (from.x + (float) t * (to.x - from.x), from.y + (float) shaped * (to.y - from.y));
        }
    };
    stage (p[0], p[1], attackCurveControl);
    stage (p[1], p[2], decayCurveControl);
    path.lineTo (p[3]);
    stage (p[3], p[4], releaseCurveControl);
    return path;
}

void EnvelopeGraph::setControlValue (int control, float normalised)
{
    if (env->model != nullptr)
        env->model->setValue (getControls()[(size_t) control], ui::clampNormalised (normalised));
}

void EnvelopeGraph::setControlRealValue (int control, float real)
{
    auto* parameter = env->findParameter (getControls()[(size_t) control]);
    // Non-finite values are turned away first, since clamping would let NaN through to the model.
    if (parameter == nullptr || env->model == nullptr || ! std::isfinite (real))
        return;
    const auto& range = parameter->getNormalisableRange();
    const float clamped = std::clamp (real, range.start, range.end);
    env->model->setValue (getControls()[(size_t) control], ui::clampNormalised (parameter->convertTo0to1 (clamped)));
}

void EnvelopeGraph::endHandleDrag()
{
    // Does nothing when no handle is held, so callers needn't check first.
    if (dragged == kNoHandle)
        return;
    if (env->model != nullptr)
    {
        const int control = dragged;
        env->model->endEdit (getControls()[(size_t) control]);
        // Mirrors mouseDown: the decay breakpoint opened a second gesture for sustain, and both
        // must close.
        if (control == decayControl && ! curveMode)
            env->model->endEdit (getControls()[sustainControl]);
    }
    dragged = kNoHandle;
    const double total = totalSeconds();
    // Catches up on the refit refresh() skipped while the handle was held, if the envelope has
    // outgrown the axis.
    if (total > timeSpan)
    {
        timeSpan = fittedSpan (total);
        spanView = view;
    }
    repaint();
}

void EnvelopeGraph::enablementChanged()
{
    if (! isEnabled())
        endHandleDrag();
    repaint();
}

int EnvelopeGraph::pickHandle (juce::Point<float> at, bool curve) const
{
    const auto p = getBreakpoints();
    if (curve)
    {
        // The sustain plateau has no bend. Elsewhere only x decides, so a stage's curve can be
        // grabbed at any height.
        if (at.x > p[2].x && at.x < p[3].x)
            return kNoHandle;
        return at.x < p[1].x ? attackCurveControl : at.x < p[2].x ? decayCurveControl : releaseCurveControl;
    }
    int best = kNoHandle;
    float bestDistance = kPickRadius;
    for (int handle = 0; handle < 4; ++handle)
    {
        // Handle h sits on breakpoint h + 1, because the curve's start is fixed, and h also serves
        // as the control index. The nearest point within 12 pixels wins, and on a tie the earlier
        // one.
        const float distance = p[(size_t) handle + 1].getDistanceFrom (at);
        if (distance <= kPickRadius && (best == kNoHandle || distance < bestDistance))
        {
            best = handle;
            bestDistance = distance;
        }
    }
    return best;
}

void EnvelopeGraph::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled() || env->model == nullptr)
        return;
    // Closes any earlier gesture, then updates the breakpoints so that the hit test uses the
    // model's current values.
    endHandleDrag();
    refresh();
    const auto at = e.position;
    // Fixed for the whole drag, so pressing or releasing Alt midway changes neither the mode nor
    // which gestures are closed.
    curveMode = e.mods.isAltDown();
    const int handle = pickHandle (at, curveMode);
    if (handle == kNoHandle)
        return;
    dragged = handle;
    startValue = env->normalisedValue (getControls()[(size_t) handle]);
    // Remembers where the point was grabbed: pressing 4 pixels to its right stores 4, which
    // dragging subtracts so that the point doesn't jump.
    grabOffset = curveMode ? 0.0f : at.x - getBreakpoints()[(size_t) handle + 1].x;
    env->model->beginEdit (getControls()[(size_t) handle]);
    if (handle == decayControl && ! curveMode)
        env->model->beginEdit (getControls()[sustainControl]);
}

void EnvelopeGraph::dragCurve (const juce::MouseEvent& e)
{
    // Measured from the press, not from the last event. Moving 50 pixels up gives a distance of
    // -50 and adds 0.25 to the starting value.
    setControlValue (dragged, startValue - (float) e.getDistanceFromDragStartY() / kCurveDragPixels);
}

void EnvelopeGraph::dragBreakpoint (const juce::MouseEvent& e)
{
    const auto at = e.position;
    const auto plot = plotArea();
    // The decay point moves both ways, with height setting sustain and x setting decay time; the
    // sustain point uses height only and returns below.
    if ((dragged == decayControl || dragged == sustainControl) && plot.getHeight() > 0.0f)
        setControlRealValue (sustainControl, std::clamp ((plot.getBottom() - at.y) / plot.getHeight(), 0.0f, 1.0f));
    if (dragged == sustainControl)
        return;
    // A stage's time is its distance from the point before it: handle 0 measures from the start, 1
    // from the attack's end and 3 from the plateau's end.
    static constexpr std::array<int, 4> kPreviousPoint { 0, 1, 0, 3 };
    const float previousX = getBreakpoints()[(size_t) kPreviousPoint[(size_t) dragged]].x;
    // At 0.01 s per pixel, a pointer at 90 with offset 4 and the previous point at 36 gives 50
    // pixels, so 0.5 s. Dragging left past the previous point gives 0.
    const double seconds = secondsPerPixel() * (double) (at.x - grabOffset - previousX);
    setControlRealValue (dragged, (float) std::max (0.0, seconds));
}

void EnvelopeGraph::mouseDrag (const juce::MouseEvent& e)
{
    if (dragged == kNoHandle || env->model == nullptr || ! isEnabled())
        return;
    if (curveMode)
        dragCurve (e);
    else
        dragBreakpoint (e);
    refresh();
    repaint();
}

void EnvelopeGraph::mouseUp (const juce::MouseEvent&)
{
    endHandleDrag();
}

void EnvelopeGraph::paint (juce::Graphics& g)
{
    const bool dark = ui::isOnDarkEditor (*this);
    const auto palette = paletteFor (dark);
    const auto bounds = getLocalBounds();
    g.fillAll (palette.fill);
    g.setColour (palette.border);
    g.drawRect (bounds, 1);

    const auto plot = plotArea();
    const auto p = getBreakpoints();
    const double pps = 1.0 / secondsPerPixel();
    const auto d = stageDurations();
    g.setFont (dark ? ui::makeUiFont (6.0f, 0) : ui::makeFont (6.0f, 0));

    for (int m = 0; m <= 4; ++m)
    {
        const double t = m * timeSpan / 4.0;
        // Ticks later than the decay's end shift by the plateau's width to line up with the
        // release. With a 2 s span and 0.6 s of attack and decay, 0 and 0.5 s stay put while 1,
        // 1.5 and 2 s shift.
        const float x = (float) std::round (plot.getX() + t * pps + (t > d.attack + d.decay ? kSustainWidth : 0.0f));
        g.setColour (palette.grid);
        g.drawVerticalLine ((int) x, plot.getY(), plot.getBottom());
        g.setColour (palette.label);
        // Centres the 42-pixel label on its tick but keeps it inside the component. The inner
        // limit of 0 keeps the clamp's upper bound from falling below its lower one.
        const int labelX = std::clamp ((int) x - 21, 0, std::max (0, getWidth() - 42));
        g.drawText (envelopeTimeLabel (t), labelX, getHeight() - 14, 42, 12, juce::Justification::centred, false);
    }
    g.setColour (palette.rule);
    // The three lines mark sustain levels of 0.75, 0.5 and 0.25.
    for (int i = 1; i <= 3; ++i)
        g.drawHorizontalLine ((int) std::round (plot.getY() + i * plot.getHeight() / 4.0f), plot.getX(), plot.getRight());

    g.setColour (palette.accent);
    g.strokePath (createCurvePath(), juce::PathStrokeType (1.5f));
    const float dashes[] { 2.0f, 3.0f };
    g.drawDashedLine ({ p[2], p[3] }, dashes, 2, 1.0f);
    g.drawText ("HOLD", (int) std::round (p[2].x), (int) std::round (plot.getY()), 30, 11, juce::Justification::centred, false);

    // Skips the first point, which can't be dragged.
    for (size_t i = 1; i < p.size(); ++i)
    {
        const juce::Rectangle<float> handle { p[i].x - 3.0f, p[i].y - 3.0f, 6.0f, 6.0f };
        g.setColour (juce::Colours::white);
        g.fillEllipse (handle);
        g.setColour (palette.accent);
        g.drawEllipse (handle, 1.0f);
    }
    // Shows the computed stage durations, the same ones that place the breakpoints, rather than
    // the raw control values.
    g.drawText ("A " + envelopeTimeLabel (d.attack) + "  D " + envelopeTimeLabel (d.decay) + "  R "
                    + envelopeTimeLabel (d.release),
                4, 2, getWidth() - 8, 11, juce::Justification::centred, false);
}
} // namespace tarvelo::ui044
