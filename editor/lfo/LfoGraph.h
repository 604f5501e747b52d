#pragma once

#include "editor/lfo/LfoPitchReadout.h"
#include "engine/modulation/EditableShape.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The point editor of an LFO's editable shape: draws the shape with its grids and handles and
// turns mouse and key gestures into edits of its own copy, each reported through
// onShapeChanged. The owner decides through canEdit whether an edit may start. [message]
namespace tarvelo::ui044
{
class LfoGraph : public juce::Component
{
public:
    using EditableShape = dsp::mod::EditableShape;

    static constexpr float kPlotInset = 8.0f;
    static constexpr float kHitRadius = 10.0f;
    static constexpr float kBendPixelsPerUnit = 100.0f;

    LfoGraph();

    std::function<void (const EditableShape&)> onShapeChanged;
    std::function<bool()> canEdit;

    // Stores a sanitised copy, clears the selection and ends a drag.
    void setShape (const EditableShape& newShape);
    const EditableShape& getShape() const noexcept { return shape; }

    // Repaints only when a field changed.
    void setPitchReadout (const LfoPitchReadout& readout);
    const LfoPitchReadout& getPitchReadout() const noexcept { return pitchReadout; }

    int getSelectedPoint() const noexcept { return selectedPoint; }
    // The segment the last press landed on; it may lie past the end of a shape set since.
    int getSelectedSegment() const noexcept { return segmentIndex; }
    bool isDragging() const noexcept { return dragging; }
    int getTimeDivisions() const noexcept { return shape.timeGrid; }
    int getValueDivisions() const noexcept { return shape.valueGrid; }

    juce::Rectangle<float> getPlotArea() const;
    bool isHandleVisible (int index) const noexcept;

    // Nearest visible handle within the hit radius, the lower index on a tie; -1 for none.
    int findPointAt (juce::Point<float> position) const;
    void addPointAt (juce::Point<float> position);
    void removePoint (int index);
    void dragPointTo (int index, juce::Point<float> position, bool free);
    void commitEdit();
    // Gives segment 0..count-2 the curve (clamped to -1..1) and kind and commits when that changed
    // it; whether it did.
    bool editSegment (int segment, float curve, int kind);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    bool editAllowed() const { return ! canEdit || canEdit(); }
    juce::Point<float> shapePositionOf (juce::Point<float> position) const;
    int segmentAt (float x) const noexcept;
    void paintGrid (juce::Graphics& g, juce::Rectangle<float> plot, juce::Colour colour) const;

    EditableShape shape;
    LfoPitchReadout pitchReadout;
    int selectedPoint = -1;
    int segmentIndex = 0;
    float segmentStartCurve = 0.0f;
    bool dragging = false;
    bool bendMode = false;
    bool pointJustAdded = false;
};
} // namespace tarvelo::ui044
