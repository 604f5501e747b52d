#pragma once

#include "pages/r73/MainPageWidgets.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The page's own small widgets: the output meters, the performance wheels and the One Note dice.
// [message]
namespace tarvelo::ui::r34
{
// A bar from the left edge growing with the level; clicks pass through.
class Meter : public juce::Component
{
public:
    Meter();

    // NaN, infinite and negative levels read 0, above 1 reads 1; repaints only on a change.
    void setLevel (float newLevel);
    [[nodiscard]] float getLevel() const noexcept { return level; }

    void paint (juce::Graphics& g) override;

private:
    float level = 0.0f;
};

// The r73 wheel's dragging, created disabled, with the rib and thumb drawing of this page.
class Wheel : public r73::Wheel
{
public:
    static constexpr int kRibStep = 5;

    explicit Wheel (bool springsBack);

    // The top of the thumb for a value, in local units.
    [[nodiscard]] static float thumbTop (float value, int height) noexcept;

    void paint (juce::Graphics& g) override;
};

// A 19 x 19 die face with six pips; the button text is not drawn.
class DiceButton : public juce::TextButton
{
public:
    static constexpr float kFace = 19.0f;
    static constexpr float kPipOffset = 5.5f;
    static constexpr float kPipSize = 3.0f;

    DiceButton();

    [[nodiscard]] static juce::Colour faceColour (bool highlighted, bool down) noexcept;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};
} // namespace tarvelo::ui::r34
