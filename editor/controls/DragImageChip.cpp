/*
 * Draws a small translucent label that follows a drag, sized once in its constructor and painted
 * through the borrowed look, which must outlive it.
 */
#include "editor/controls/DragImageChip.h"

#include <algorithm>

namespace tarvelo::ui::moddrag
{
namespace
{
constexpr float kOpacity = 0.85f;
constexpr float kCorner = 3.0f;
constexpr float kCaptionHeight = 10.0f;
constexpr int kInsetX = 8;
constexpr int kInsetY = 2;
} // namespace

DragImageChip::DragImageChip (wireframe::QuorvaneLookAndFeel& lookAndFeel, juce::String caption)
    : look (lookAndFeel), text (std::move (caption))
{
    // Neither the chip nor its children take the mouse, so hit tests reach what lies beneath.
    setInterceptsMouseClicks (false, false);
    setOpaque (false);
    setSize (kWidth, kHeight);
}

void DragImageChip::paint (juce::Graphics& g)
{
    // The layer fades panel and caption as one image; at 128 x 22 the caption gets 112 x 18.
    g.beginTransparencyLayer (kOpacity);
    look.drawPanel (g, getLocalBounds().toFloat(), kCorner, true);
    const juce::Rectangle<int> captionArea (kInsetX, kInsetY, std::max (0, getWidth() - 2 * kInsetX),
                                            std::max (0, getHeight() - 2 * kInsetY));
    look.drawCaption (g, text, captionArea, kCaptionHeight, 0.0f, 1.0f, juce::Justification::centredLeft);
    g.endTransparencyLayer();
}
} // namespace tarvelo::ui::moddrag
