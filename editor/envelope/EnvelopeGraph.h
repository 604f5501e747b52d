#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/envelope/EnvelopeViews.h"
#include "engine/voice/Envelope.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One envelope drawn to time scale at the engine's effective stage lengths, with draggable
// breakpoints (times and sustain) and, with Alt, the curve of the stage under the mouse. Every
// drag runs inside the model's edit gestures, which always close. [message]
namespace tarvelo::ui044
{
class EnvelopeGraph : public juce::Component
{
public:
    static constexpr int kNoHandle = -1;
    // Width of the sustain stage, which has no duration.
    static constexpr float kSustainWidth = 30.0f;

    explicit EnvelopeGraph (ui::ControlEnvironment& environment);
    ~EnvelopeGraph() override;

    // Re-reads the seven values; refits the time span when the view changed or the total left
    // 0.15..1 of it, never while a handle is dragged.
    void refresh();

    // In local coordinates. P0 start, P1 attack peak, P2 decay end, P3 sustain end, P4 release end.
    [[nodiscard]] std::array<juce::Point<float>, 5> getBreakpoints() const;
    [[nodiscard]] juce::Rectangle<float> plotArea() const;
    [[nodiscard]] double secondsPerPixel() const;
    [[nodiscard]] dsp::EnvelopeStageSeconds stageDurations() const;
    [[nodiscard]] juce::Path createCurvePath() const;
    // Control k of the shown view in its parameter's units; 0 without a model or parameter.
    [[nodiscard]] float realValue (int control) const;

    // Clamped to 0..1 (0 when not finite), then written.
    void setControlValue (int control, float normalised);
    // Clamped into the parameter's range, then written normalised.
    void setControlRealValue (int control, float real);
    // Closes the drag's gestures and grows the span to fit the envelope.
    void endHandleDrag();

    // The envelope view 0..5 (0 amplitude .. 5 aux 2) and the rate its durations are worked at.
    void setView (int newView);
    void setSampleRate (double rate);
    [[nodiscard]] int getView() const noexcept { return view; }
    [[nodiscard]] const EnvelopeControlRow& getControls() const noexcept;
    [[nodiscard]] double getSampleRate() const noexcept { return sampleRate; }
    [[nodiscard]] double getTimeSpan() const noexcept { return timeSpan; }
    // kNoHandle, 0..3 the breakpoints attack .. release, 4..6 the curves.
    [[nodiscard]] int draggedHandle() const noexcept { return dragged; }

    // niceCeil (max (total x 1.4, 0.005)): rounded up at one significant digit.
    [[nodiscard]] static double fittedSpan (double totalSeconds);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void enablementChanged() override;

private:
    [[nodiscard]] double totalSeconds() const;
    [[nodiscard]] int pickHandle (juce::Point<float> at, bool curve) const;
    void dragCurve (const juce::MouseEvent&);
    void dragBreakpoint (const juce::MouseEvent&);

    ui::ControlEnvironment* env;
    std::array<float, kNumEnvelopeControls> values {};
    double sampleRate = 48000.0;
    double cachedSampleRate = 0.0;
    double timeSpan = 0.1;
    int view = 0;
    int cachedView = -1;
    int spanView = -1;
    int dragged = kNoHandle;
    float startValue = 0.0f;
    float grabOffset = 0.0f;
    bool curveMode = false;
};

// A time as the graph labels it: "1.50s", "250.0ms", "5.00ms".
[[nodiscard]] juce::String envelopeTimeLabel (double seconds);
} // namespace tarvelo::ui044
