#include "editor/lfo/LfoGraph.h"

#include "editor/controls/ControlClicks.h"
#include "editor/lfo/LfoShapePath.h"
#include "editor/lfo/LfoSnapping.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
namespace
{
constexpr float kSameTime = 1.0e-6f;
constexpr float kHandleSize = 6.0f;
constexpr float kStrokeWidth = 1.5f;

struct GraphColours
{
    juce::Colour fill, border, grid, centre, accent;
};

constexpr std::uint32_t kDark[] = { 0xff111413, 0xff4b4f4c, 0xff2b302d, 0xff414640, 0xffff6255 };
constexpr std::uint32_t kLight[] = { 0xfff5f5f5, 0xffb6b6b6, 0xffdddddd, 0xffbbbbbb, 0xff505050 };

GraphColours coloursFor (bool dark)
{
    const auto& c = dark ? kDark : kLight;
    return { juce::Colour (c[0]), juce::Colour (c[1]), juce::Colour (c[2]), juce::Colour (c[3]), juce::Colour (c[4]) };
}

float lowerBound (float previousX) noexcept { return std::nextafter (previousX + kSameTime, 1.0f); }
float upperBound (float nextX) noexcept { return std::nextafter (nextX - kSameTime, 0.0f); }
} // namespace

LfoGraph::LfoGraph()
{
    setComponentID ("lfo.curve");
    setWantsKeyboardFocus (true);
}

void LfoGraph::setShape (const EditableShape& newShape)
{
    shape = EditableShape::sanitize (newShape);
    selectedPoint = -1;
    dragging = false;
    repaint();
}

void LfoGraph::setPitchReadout (const LfoPitchReadout& readout)
{
    if (readout == pitchReadout)
        return;
    pitchReadout = readout;
    repaint();
}

juce::Rectangle<float> LfoGraph::getPlotArea() const
{
    const auto bounds = getLocalBounds().toFloat();
    return bounds.reduced (std::min (kPlotInset, bounds.getWidth() * 0.5f), std::min (kPlotInset, bounds.getHeight() * 0.5f));
}

bool LfoGraph::isHandleVisible (int index) const noexcept
{
    const auto last = int (shape.count) - 1;
    if (index < 0 || index > last)
        return false;
    if (shape.baselineShape == 0 || (index > 0 && index < last))
        return true;
    return index == 0 ? (shape.baselineFlags & 1u) != 0 : (shape.baselineFlags & 2u) != 0;
}

juce::Point<float> LfoGraph::shapePositionOf (juce::Point<float> position) const
{
    const auto plot = getPlotArea();
    const auto x = plot.getWidth() > 0.0f ? (position.x - plot.getX()) / plot.getWidth() : 0.0f;
    const auto y = plot.getHeight() > 0.0f ? (plot.getCentreY() - position.y) * 2.0f / plot.getHeight() : 0.0f;
    return { std::clamp (x, 0.0f, 1.0f), std::clamp (y, -1.0f, 1.0f) };
}

int LfoGraph::findPointAt (juce::Point<float> position) const
{
    const auto plot = getPlotArea();
    int nearest = -1;
    auto nearestDistance = kHitRadius;
    for (int i = 0; i < int (shape.count); ++i)
    {
        if (! isHandleVisible (i))
            continue;
        const auto distance = position.getDistanceFrom (plotPosition (plot, shape.points[size_t (i)].x, shape.points[size_t (i)].y));
        if (distance <= nearestDistance && (nearest < 0 || distance < nearestDistance))
        {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

int LfoGraph::segmentAt (float x) const noexcept
{
    int segment = 0;
    for (int i = 1; i + 1 < int (shape.count); ++i)
        if (shape.points[size_t (i)].x <= x)
            segment = i;
    return segment;
}

void LfoGraph::commitEdit()
{
    shape = EditableShape::sanitize (shape);
    if (onShapeChanged)
        onShapeChanged (shape);
    repaint();
}

bool LfoGraph::editSegment (int segment, float curve, int kind)
{
    if (segment < 0 || segment + 1 >= int (shape.count))
        return false;
    auto& start = shape.points[size_t (segment)];
    const EditableShape::Point edited { start.x, start.y, std::clamp (curve, -1.0f, 1.0f), kind == 1 ? 1 : 0 };
    if (edited == start)
        return false;
    start = edited;
    commitEdit();
    return true;
}

void LfoGraph::addPointAt (juce::Point<float> position)
{
    if (! editAllowed() || ! getPlotArea().contains (position))
        return;
    const auto at = shapePositionOf (position);
    const auto t = snapToTimeGrid (at.x, shape.timeGrid);
    const auto v = snapValue (pitchReadout, at.y, shape.valueGrid);
    auto& p = shape.points;
    const auto last = int (shape.count) - 1;

    for (int i = 0; i <= last; ++i)
    {
        if (std::abs (p[size_t (i)].x - t) >= kSameTime)
            continue;
        selectedPoint = i;
        const auto flag = i == 0 ? 1u : 2u;
        if (shape.baselineShape != 0 && (i == 0 || i == last) && (shape.baselineFlags & flag) == 0)
        {
            shape.baselineFlags |= flag;
            p[size_t (i)].y = v;
            commitEdit();
        }
        return;
    }

    if (shape.count >= EditableShape::kMaxPoints)
        return;
    int index = 1;
    while (index <= last && p[size_t (index)].x < t)
        ++index;
    if (index > last || t < lowerBound (p[size_t (index - 1)].x) || t > upperBound (p[size_t (index)].x))
        return;
    std::copy_backward (p.begin() + index, p.begin() + int (shape.count), p.begin() + int (shape.count) + 1);
    p[size_t (index)] = { t, v, 0.0f, 0 };
    ++shape.count;
    selectedPoint = index;
    commitEdit();
}

void LfoGraph::removePoint (int index)
{
    if (! editAllowed() || index <= 0 || index >= int (shape.count) - 1)
        return;
    auto& p = shape.points;
    std::copy (p.begin() + index + 1, p.begin() + int (shape.count), p.begin() + index);
    --shape.count;
    p[shape.count] = {};
    selectedPoint = -1;
    commitEdit();
}

void LfoGraph::dragPointTo (int index, juce::Point<float> position, bool free)
{
    if (index < 0 || index >= int (shape.count))
        return;
    auto [x, y] = shapePositionOf (position);
    if (! free)
    {
        x = snapToTimeGrid (x, shape.timeGrid);
        y = snapValue (pitchReadout, y, shape.valueGrid);
    }
    auto& p = shape.points;
    const auto last = int (shape.count) - 1;
    if (index == 0 || index == last)
        x = index == 0 ? 0.0f : 1.0f;
    else
    {
        const auto lo = lowerBound (p[size_t (index - 1)].x);
        const auto hi = upperBound (p[size_t (index + 1)].x);
        if (lo > hi || (! free && shape.timeGrid > 0 && (x < lo || x > hi)))
            x = p[size_t (index)].x;
        else
            x = std::clamp (x, lo, hi);
    }
    p[size_t (index)].x = x;
    p[size_t (index)].y = y;
    commitEdit();
}

void LfoGraph::mouseDown (const juce::MouseEvent& event)
{
    if (! isEnabled() || ! getPlotArea().contains (event.position) || ! editAllowed())
        return;
    grabKeyboardFocus();
    const auto singleClick = event.getNumberOfClicks() <= 1;
    if (singleClick)
        pointJustAdded = false;
    selectedPoint = findPointAt (event.position);
    segmentIndex = segmentAt (shapePositionOf (event.position).x);
    segmentStartCurve = shape.points[size_t (segmentIndex)].curve;
    bendMode = event.mods.isAltDown();
    dragging = false;

    if (event.mods.isRightButtonDown())
    {
        if (editAllowed() && segmentIndex + 1 < int (shape.count))
        {
            auto& kind = shape.points[size_t (segmentIndex)].kind;
            kind = kind == 1 ? 0 : 1;
            commitEdit();
        }
    }
    else if (event.mods.isLeftButtonDown())
    {
        if (! bendMode && selectedPoint < 0 && singleClick)
        {
            const auto before = shape.count;
            addPointAt (event.position);
            pointJustAdded = shape.count > before;
        }
        dragging = true;
    }
    else
        return;
    repaint();
}

void LfoGraph::mouseDrag (const juce::MouseEvent& event)
{
    if (! dragging || ! editAllowed())
        return;
    if (bendMode)
    {
        auto& segment = shape.points[size_t (segmentIndex)];
        segment.kind = 0;
        segment.curve = std::clamp (segmentStartCurve - float (event.getDistanceFromDragStartY()) / kBendPixelsPerUnit, -1.0f, 1.0f);
        commitEdit();
    }
    else if (selectedPoint >= 0)
        dragPointTo (selectedPoint, event.position, event.mods.isShiftDown());
}

void LfoGraph::mouseUp (const juce::MouseEvent&) { dragging = false; }

void LfoGraph::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (pointJustAdded)
        return;
    const auto hit = findPointAt (event.position);
    if (hit < 0)
        addPointAt (event.position);
    else if (hit > 0)
        removePoint (hit);
}

bool LfoGraph::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::deleteKey && key.getKeyCode() != juce::KeyPress::backspaceKey)
        return false;
    removePoint (selectedPoint);
    return true;
}

void LfoGraph::paintGrid (juce::Graphics& g, juce::Rectangle<float> plot, juce::Colour colour) const
{
    g.setColour (colour);
    for (int i = 1; i < shape.timeGrid; ++i)
        g.fillRect (std::round (plot.getX() + float (i) * plot.getWidth() / float (shape.timeGrid)), plot.getY(), 1.0f,
                    plot.getHeight());

    const auto& r = pitchReadout;
    if (r.step > 0.0f && std::abs (r.scale) > kMinPitchScale)
    {
        const auto low = std::min (r.offset + r.scale, r.offset - r.scale);
        const auto high = std::max (r.offset + r.scale, r.offset - r.scale) + 0.0001f;
        // Counted in whole steps, at most one line per pixel row, so no readout makes the loop
        // unbounded.
        const auto first = std::ceil (low / r.step);
        const auto lines = (high - low) / r.step;
        if (! std::isfinite (first) || ! std::isfinite (lines) || lines > plot.getHeight())
            return;
        for (int n = 0; n <= int (lines) + 1; ++n)
        {
            const auto u = (first + float (n)) * r.step;
            if (u > high)
                break;
            g.fillRect (plot.getX(), std::round (plotPosition (plot, 0.0f, (u - r.offset) / r.scale).y), plot.getWidth(), 1.0f);
        }
        return;
    }
    for (int j = 1; j < shape.valueGrid; ++j)
        g.fillRect (plot.getX(), std::round (plot.getY() + float (j) * plot.getHeight() / float (shape.valueGrid)),
                    plot.getWidth(), 1.0f);
}

void LfoGraph::paint (juce::Graphics& g)
{
    const auto colours = coloursFor (ui::isOnDarkEditor (*this));
    const auto plot = getPlotArea();
    g.fillAll (colours.fill);
    g.setColour (colours.border);
    g.drawRect (getLocalBounds(), 1);

    paintGrid (g, plot, colours.grid);
    g.setColour (colours.centre);
    g.fillRect (plot.getX(), std::round (plot.getCentreY()), plot.getWidth(), 1.0f);

    g.setColour (colours.accent);
    g.strokePath (createShapePath (shape, plot), juce::PathStrokeType (kStrokeWidth));

    for (int i = 0; i < int (shape.count); ++i)
    {
        if (! isHandleVisible (i))
            continue;
        const auto handle = juce::Rectangle<float> (kHandleSize, kHandleSize)
                                .withCentre (plotPosition (plot, shape.points[size_t (i)].x, shape.points[size_t (i)].y));
        g.setColour (i == selectedPoint ? colours.accent : juce::Colours::white);
        g.fillEllipse (handle);
        g.setColour (colours.accent);
        g.drawEllipse (handle, 1.0f);
    }
}
} // namespace tarvelo::ui044
