#include "editor/artboard/MatrixActionButton.h"

namespace tarvelo::ui
{
namespace
{
constexpr const char* kCaption = "MOD MATRIX";
constexpr float kPanelCorner = 3.0f;
constexpr float kLitInset = 2.0f, kLitCorner = 2.0f, kLitOutline = 1.0f;
const juce::Colour kLitColour { 0xffe8e8e8 };
constexpr float kCaptionHeight = 9.0f;
} // namespace

MatrixActionButton::MatrixActionButton (wireframe::QuorvaneLookAndFeel& look) : lookAndFeel (look) {}

void MatrixActionButton::setActive (bool isActive)
{
    if (active == isActive)
        return;
    active = isActive;
    repaint();
}

void MatrixActionButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void MatrixActionButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void MatrixActionButton::mouseUp (const juce::MouseEvent& e)
{
    if (getLocalBounds().contains (e.getEventRelativeTo (this).getPosition()) && onClick)
        onClick();
}

void MatrixActionButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    lookAndFeel.drawPanel (g, bounds, kPanelCorner, true);
    if (active || hovered)
    {
        const auto lit = bounds.reduced (kLitInset);
        g.setColour (kLitColour);
        g.fillRoundedRectangle (lit, kLitCorner);
        g.setColour (juce::Colours::black);
        g.drawRoundedRectangle (lit, kLitCorner, kLitOutline);
    }
    lookAndFeel.drawCaption (g, kCaption, getLocalBounds(), kCaptionHeight, 0.0f, 1.0f, juce::Justification::centred);
}
} // namespace tarvelo::ui
