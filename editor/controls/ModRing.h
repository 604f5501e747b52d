#pragma once

#include "editor/looks/QuorvaneLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// The ring drawn around a modulated knob: the depth of its first assignment about the knob's value,
// the live modulated value and a count of the further assignments. Takes no clicks. [message]
namespace tarvelo::ui
{
struct ModRingState
{
    float value = 0.0f;          // the knob's normalised value
    float depth = 0.0f;          // first assignment's depth / 100, -1..1
    float modulatedValue = 0.0f; // live
    bool mode = false;           // the first assignment is bipolar
    bool assigned = false;
    bool hot = false; // the mouse is over the knob or dragging it
    int extraCount = 0;
};

// Value, depth and modulated value as 13-bit fields (x 512 about 2048, clamped to -2..2), then
// mode, assigned and hot, then the extra count up to 31 in the low 5 bits.
[[nodiscard]] std::int64_t changeKey (const ModRingState& state) noexcept;

class ModRing : public juce::Component
{
public:
    // Grown by this on every side of the knob it surrounds.
    static constexpr int kMargin = 8;

    ModRing (wireframe::QuorvaneLookAndFeel& look, int parameter);

    [[nodiscard]] int parameterIndex() const noexcept { return parameter; }
    [[nodiscard]] const ModRingState& state() const noexcept { return ringState; }
    [[nodiscard]] std::int64_t storedKey() const noexcept { return key; }
    [[nodiscard]] int repaintCount() const noexcept { return repaints; }

    // Takes the state and repaints when its key differs from the stored one.
    void setState (const ModRingState& state);

    void paint (juce::Graphics& g) override;

private:
    wireframe::QuorvaneLookAndFeel& look;
    int parameter;
    ModRingState ringState;
    std::int64_t key = -1;
    int repaints = 0;
};
} // namespace tarvelo::ui
