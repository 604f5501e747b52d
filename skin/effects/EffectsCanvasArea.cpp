/*
 * Maps canvas rectangles and rail distances to whole pixels and picks the receiver shadow drawn
 * closest to a pedal's position.
 */
#include "skin/effects/EffectsCanvasArea.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvelo::skin::native
{
juce::Rectangle<int> componentRepaintArea (juce::Rectangle<int> canvasArea, juce::Rectangle<int> component, int canvasWidth,
                                           int canvasHeight)
{
    // Guards the divisions by the canvas size below.
    if (canvasWidth <= 0 || canvasHeight <= 0)
        return {};
    const auto width = double (component.getWidth()), height = double (component.getHeight());
    const auto scale = std::min (width / canvasWidth, height / canvasHeight);
    const auto offsetX = (width - canvasWidth * scale) / 2.0, offsetY = (height - canvasHeight * scale) / 2.0;
    const auto left = std::floor (canvasArea.getX() * scale + offsetX);
    const auto top = std::floor (canvasArea.getY() * scale + offsetY);
    const auto right = std::ceil (canvasArea.getRight() * scale + offsetX);
    const auto bottom = std::ceil (canvasArea.getBottom() * scale + offsetY);
    // The result is local to the component, whose own position is not used. A 1000 x 500 canvas in
    // a 500 x 500 component has scale 0.5 and offsets 0 and 125, so area 10, 20, 31 x 40 spans 5
    // to 21 and 135 to 155 and returns 4, 134, 18 x 22.
    return { int (left) - 1, int (top) - 1, std::max (0, int (right - left) + 2), std::max (0, int (bottom - top) + 2) };
}

juce::Point<int> railOffset (int nativeX, int referenceX, EffectsSkinPackage::Translation translation)
{
    // With tx 0.5, a distance of 5 gives 2.5 and rounds to 2, while 7 gives 3.5 and rounds to 4.
    const auto distance = double (nativeX - referenceX);
    // roundToInt rounds halves to even.
    return { juce::roundToInt (distance * translation.tx), juce::roundToInt (distance * translation.ty) };
}

const EffectsSkinPackage::ReceiverShadow* nearestShadow (const EffectsSkinPackage::PedalSlot& slot, int nativeX)
{
    const EffectsSkinPackage::ReceiverShadow* nearest = nullptr;
    // The strict comparison keeps the earlier of two ties: with shadows at 100 and 200, native x
    // 150 yields the one at 100.
    for (const auto& shadow : slot.receiverShadows)
        if (nearest == nullptr || std::abs (shadow.nativeX - nativeX) < std::abs (nearest->nativeX - nativeX))
            nearest = &shadow;
    return nearest;
}
} // namespace tarvelo::skin::native
