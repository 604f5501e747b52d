#include "editor/artboard/ExpandedEditorPlacement.h"

#include "editor/looks/MenuLayer.h"

#include <algorithm>

namespace tarvelo::ui
{
namespace
{
constexpr float kMargin = 12.0f;
} // namespace

void placeExpandedEditor (juce::Component& editor, juce::Component& parent, int width, int height)
{
    const auto* layer = parent.findChildWithID (kMenuLayerId);
    const auto area = (layer != nullptr ? layer->getBounds() : parent.getLocalBounds()).toFloat();
    const auto room = area.reduced (kMargin);
    const auto scale = std::min ({ 1.0f, std::max (0.0f, room.getWidth()) / static_cast<float> (width),
                                   std::max (0.0f, room.getHeight()) / static_cast<float> (height) });
    editor.setBounds (0, 0, width, height);
    editor.setTransform (juce::AffineTransform::scale (scale).translated (room.getRight() - static_cast<float> (width) * scale,
                                                                          room.getY()));
}
} // namespace tarvelo::ui
