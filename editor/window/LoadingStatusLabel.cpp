/*
 * Paints the loading screen, with the running timer as the only switch between plain label and
 * animation. A timer tick just asks for a repaint, and paint works out the ring's angle from the
 * clock, so no frame counter is kept. Hiding the label stops the timer, which leaves it a plain
 * label until the timer is started again.
 */
#include "editor/window/LoadingStatusLabel.h"

#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr juce::uint32 kRingColour = 0xff3c3b3a;
constexpr juce::uint32 kCaptionColour = 0xff949b9c;
// 0.7 of a full turn in radians, or 252 degrees.
constexpr float kArcLength = 4.3982296f;
constexpr juce::uint32 kTurnMilliseconds = 1200;
} // namespace

void LoadingStatusLabel::paint (juce::Graphics& g)
{
    if (! isTimerRunning())
    {
        juce::Label::paint (g);
        return;
    }
    const auto w = getWidth(), h = getHeight();
    const auto cx = static_cast<float> (w / 2), cy = static_cast<float> (h / 2);
    // Sizes follow the width, with 1536 as 1: a label 768 wide would give 0.5 and is held at 0.6.
    const auto f = std::clamp (static_cast<float> (w) / 1536.0f, 0.6f, 1.5f);
    const auto textColour = findColour (juce::Label::textColourId);
    g.fillAll (findColour (juce::Label::backgroundColourId));

    const auto radius = 28.0f * f;
    const auto ringCentreY = cy + 54.0f * f;
    g.setColour (juce::Colour (kRingColour));
    g.drawEllipse (cx - radius, ringCentreY - radius, 2.0f * radius, 2.0f * radius, 2.5f * f);
    // The angle is the time within the current 1200 ms turn, so 300 ms gives a quarter turn. A
    // late tick makes the ring jump ahead rather than turn more slowly.
    const auto start = static_cast<float> (juce::Time::getMillisecondCounter() % kTurnMilliseconds)
                       / static_cast<float> (kTurnMilliseconds) * juce::MathConstants<float>::twoPi;
    juce::Path arc;
    arc.addCentredArc (cx, ringCentreY, radius, radius, 0.0f, start, start + kArcLength, true);
    g.setColour (textColour);
    g.strokePath (arc, juce::PathStrokeType (2.5f * f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto width = static_cast<float> (w);
    g.fillPath (makeTextPath (getText(), makeFont (24.0f * f, 0), { 0.0f, cy - 94.0f * f, width, 40.0f * f },
                              juce::Justification::centred));
    g.setColour (juce::Colour (kCaptionColour));
    g.setFont (makeUiFont (15.0f * f, 0));
    g.drawText ("Preparing the interface...", juce::Rectangle<float> (0.0f, cy - 36.0f * f, width, 30.0f * f),
                juce::Justification::centred, true);
}

void LoadingStatusLabel::visibilityChanged()
{
    juce::Label::visibilityChanged();
    if (! isVisible() && isTimerRunning())
    {
        stopTimer();
        repaint();
    }
}
} // namespace tarvelo::ui
