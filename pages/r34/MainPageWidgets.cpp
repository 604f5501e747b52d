/*
 * Draws the r34 page's meter, wheel and dice button with plain fills in fixed colours. The meter
 * keeps one number, which setLevel() cleans and paint() turns into a bar width. The wheel and the
 * button take their input handling from their base classes and replace the drawing, worked out
 * from the current size at each paint.
 */
#include "pages/r34/MainPageWidgets.h"

#include <cmath>

namespace tarvelo::ui::r34
{
namespace
{
constexpr juce::uint32 kMeterTrack = 0xff23292a;
constexpr juce::uint32 kMeterBar = 0xff9eada2;
constexpr float kMeterInset = 3.0f;
constexpr juce::uint32 kWheelFill = 0xff343a39;
constexpr juce::uint32 kWheelFillDisabled = 0xff777c75;
constexpr juce::uint32 kWheelRib = 0xffb3b7ae;
constexpr juce::uint32 kWheelThumb = 0xffe6e1d3;
constexpr juce::uint32 kDiceDown = 0xff737e74;
constexpr juce::uint32 kDiceHover = 0xff505b52;
constexpr juce::uint32 kDiceRest = 0xff323c35;
constexpr juce::uint32 kDiceInk = 0xffeee9db;
constexpr float kDiceCorner = 3.0f;
const char* const kWheelTooltip = "Performance MIDI is not connected in this native preview";
} // namespace

//================================================================================== Meter

Meter::Meter() { setInterceptsMouseClicks (false, false); }

void Meter::setLevel (float newLevel)
{
    // The finite test has to catch NaN: it equals nothing, not even itself, so a stored NaN would
    // repaint on each call and spoil the bar's width.
    const auto clean = ! std::isfinite (newLevel) || newLevel < 0.0f ? 0.0f : std::min (newLevel, 1.0f);
    if (clean == level)
        return;
    level = clean;
    repaint();
}

void Meter::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (kMeterTrack));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 2.0f);
    // A meter under 6 px wide would give a negative width, so it is held at 0. At 106 px and level
    // 0.5 the bar is 100 * 0.5 = 50 px wide.
    const auto width = std::max ((float) getWidth() - 2.0f * kMeterInset, 0.0f);
    const auto height = std::max ((float) getHeight() - 2.0f * kMeterInset, 0.0f);
    g.setColour (juce::Colour (kMeterBar));
    g.fillRect (juce::Rectangle<float> (kMeterInset, kMeterInset, width * level, height));
}

//================================================================================== Wheel

Wheel::Wheel (bool springsBack) : r73::Wheel (springsBack) { setTooltip (kWheelTooltip); }

// Higher values sit higher. With height 100, value 1 gives 3 and value 0 gives 95, where the 2 px
// thumb ends 3 px above the bottom edge.
float Wheel::thumbTop (float value, int height) noexcept { return 3.0f + (1.0f - value) * (float) (height - 8); }

void Wheel::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();
    g.setColour (juce::Colour (isEnabled() ? kWheelFill : kWheelFillDisabled));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (juce::Colour (kWheelRib));
    for (int y = kRibStep; y < height - 3; y += kRibStep)
        g.drawHorizontalLine (y, 4.0f, (float) (width - 4));
    g.setColour (juce::Colour (kWheelThumb));
    g.fillRect (juce::Rectangle<float> (3.0f, thumbTop (getValue(), height), (float) (width - 6), 2.0f));
}

//================================================================================== DiceButton

DiceButton::DiceButton() : juce::TextButton ("Roll One Note")
{
    setTooltip ("Roll One Note");
    setButtonText ("ROLL");
}

juce::Colour DiceButton::faceColour (bool highlighted, bool down) noexcept
{
    // Pressed is tested first because a pressed button is usually hovered too.
    return juce::Colour (down ? kDiceDown : highlighted ? kDiceHover : kDiceRest);
}

void DiceButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto cx = (float) getWidth() / 2.0f;
    const auto cy = (float) getHeight() / 2.0f;
    const juce::Rectangle<float> face (cx - kFace / 2.0f, cy - kFace / 2.0f, kFace, kFace);
    g.setColour (faceColour (highlighted, down));
    g.fillRoundedRectangle (face, kDiceCorner);
    g.setColour (juce::Colour (kDiceInk));
    g.drawRoundedRectangle (face, kDiceCorner, 1.0f);
    // Two columns of three pips. A pip reaches 5.5 + 1.5 = 7 px from the centre, inside the face's
    // half width of 9.5.
    for (const auto x : { cx - kPipOffset, cx + kPipOffset })
        for (const auto y : { cy - kPipOffset, cy, cy + kPipOffset })
            g.fillEllipse (x - kPipSize / 2.0f, y - kPipSize / 2.0f, kPipSize, kPipSize);
}
} // namespace tarvelo::ui::r34
