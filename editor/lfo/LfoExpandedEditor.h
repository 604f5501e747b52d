#pragma once

#include "editor/lfo/LfoPanel.h"

#include <array>
#include <memory>

// The full-size LFO editor the panel opens over the menu layer: its own graph of the panel's
// shape, the panel's menus on labelled buttons that show the current choices, the segment's kind
// and curve, point removal and a reset to the built-in shape. Owned by the panel, which feeds its
// graph and refreshes it. [message]
namespace tarvelo::ui044
{
class LfoPanel::Expanded : public juce::Component
{
public:
    static constexpr int kWidth = 784;
    static constexpr int kHeight = 588;

    // The buttons, in the order they are built.
    enum Button
    {
        closeButton,
        shapeButton,
        saveShapeButton,
        timeGridButton,
        valueGridButton,
        pitchSnapButton,
        routeButton,
        timeModeButton,
        phaseButton,
        segmentButton,
        removePointButton,
        resetShapeButton,
        numButtons
    };

    explicit Expanded (LfoPanel& owner);

    // The pitch readout on the graph and in the status line, the buttons' current choices, the
    // selected tab and the segment.
    void refresh (const LfoPitchReadout& readout);
    // The SEGMENT button and the curve knob follow the graph's selected segment.
    void refreshSegment();

    [[nodiscard]] Menu makeSegmentMenu();
    void openSegmentMenu();
    // Posts the editor's deletion; the post does nothing once the panel or this editor is gone.
    void closeSoon();
    // Under a free state mutex: the editable switch off in one gesture and the view reloaded.
    void resetShape();

    [[nodiscard]] LfoGraph& getGraph() noexcept { return graph; }
    [[nodiscard]] EditorTabs& getTabs() noexcept { return tabs; }
    [[nodiscard]] EditorAction& getButton (Button which) noexcept { return *buttons[static_cast<std::size_t> (which)]; }
    [[nodiscard]] juce::Slider& getCurveKnob() noexcept { return curveKnob; }
    [[nodiscard]] const ui::ParameterRotary& getDepthKnob() const noexcept { return depthKnob; }
    [[nodiscard]] const ui::ParameterRotary& getStartKnob() const noexcept { return startKnob; }
    // The bottom line: the status text, else the help line.
    [[nodiscard]] juce::String statusLine() const;

    void paint (juce::Graphics& g) override;

private:
    // The graph's selected segment, kept inside the shape; valid when below count - 1.
    [[nodiscard]] int segment() const noexcept;
    [[nodiscard]] bool isValidSegment (int s) const noexcept;
    void applySegmentCurve();
    void applySegmentKindChoice (int id);
    void updateLabels();
    void paintValues (juce::Graphics& g) const;
    [[nodiscard]] juce::String depthText() const;
    [[nodiscard]] float startPercent() const;

    void openShapeMenu();
    void saveShape();
    void openTimeGridMenu();
    void openValueGridMenu();
    void openPitchMenu();
    void openRouteMenu();
    void openTimeModeMenu();
    void openPhaseMenu();
    void removeSelectedPoint();

    LfoGraph graph;
    LfoPanel& owner;
    EditorTabs tabs;
    std::array<std::unique_ptr<EditorAction>, numButtons> buttons;
    ui::ParameterRotary depthKnob;
    ui::ParameterRotary startKnob;
    juce::Slider curveKnob;
    juce::String status;
    bool updating = false;
    float paintedDepth = -1.0f, paintedStart = -1.0f, paintedCurve = 2.0f;
};
} // namespace tarvelo::ui044
