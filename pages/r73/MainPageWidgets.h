#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The main page's small widgets: performance wheels, output meters, the preset name label, the
// One Note dice, mood and MIDI export buttons. Each writes the component property the skins read
// ("performance.value", "r73.meter.lit", "one.note.roll.phase", "mood.step"). [message]
namespace tarvelo::ui::r73
{
// A vertical wheel dragged by the user; the pitch wheel springs back to 0.5 when let go.
class Wheel : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit Wheel (bool returnsToCentre);

    // A user move, with the new value 0..1.
    std::function<void (float value)> onMove;

    // A host value: ignored while dragged, clamped to 0..1 (NaN kept), no onMove.
    void setPosition (float position);
    // Ends a drag in progress; the pitch wheel then returns to 0.5 and reports it.
    void stopDragging();

    [[nodiscard]] float getValue() const noexcept { return value; }
    [[nodiscard]] bool isDragging() const noexcept { return dragging; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void enablementChanged() override;

private:
    void setValue (float newValue);
    void dragTo (const juce::MouseEvent& event);
    void store (float newValue);

    const bool returnsToCentre;
    bool dragging = false;
    float value;
    float dragStartValue = 0.0f;
};

// Sixteen segments lit up to the level; clicks pass through.
class Meter : public juce::Component
{
public:
    static constexpr int kSegments = 16;

    Meter();

    // NaN and negative levels read 0, above 1 reads 1; repaints only on a change.
    void setLevel (float newLevel);
    [[nodiscard]] float getLevel() const noexcept { return level; }
    [[nodiscard]] static int litSegments (float level) noexcept;

    void paint (juce::Graphics& g) override;

private:
    float level = 0.0f;
};

class PresetLabel : public juce::Label
{
public:
    // A release inside the enabled label.
    std::function<void()> onClick;

    void mouseUp (const juce::MouseEvent& event) override;
};

// The One Note dice: a click starts a 360 ms roll drawn at 30 Hz.
class DiceButton : public juce::TextButton, private juce::Timer
{
public:
    static constexpr double kRollMilliseconds = 360.0;
    static constexpr int kRollHz = 30;

    DiceButton();

    // Milliseconds; the high-resolution counter unless a test sets its own.
    std::function<double()> clock;

    void startRoll();
    [[nodiscard]] float rollPhase() const;
    [[nodiscard]] bool isRolling() const { return isTimerRunning(); }
    void timerCallback() override;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    double rollStart = 0.0;
};

// Its left and right 20 px step the mood back and forth; "mood.step" holds -1, 0 or 1 while the
// click runs.
class MoodButton : public juce::TextButton
{
public:
    static constexpr int kStepZone = 20;

    void mouseUp (const juce::MouseEvent& event) override;
};

// A press that moves more than 5 px starts a MIDI drag once and swallows the click.
class MidiExportButton : public juce::TextButton
{
public:
    static constexpr int kDragThreshold = 5;

    std::function<void()> onDragStart;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    bool dragStarted = false;
};
} // namespace tarvelo::ui::r73
