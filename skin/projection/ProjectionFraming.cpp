/*
 * Converts points both ways between the interaction and a plane's native rectangle, passing
 * through render pixels and the unit square of that plane. frameCrop supplies the scale and
 * offsets that the mappings rely on, so it must have succeeded first. An empty result from a plane
 * transform is passed on to the caller as no point.
 */
#include "skin/projection/ProjectionFraming.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::skin::r27
{
std::optional<CropFraming> frameCrop (const ProjectionCrop& crop, double width, double height) noexcept
{
    // The smaller ratio lets the whole crop fit. A 200 × 100 crop in a 100 × 100 area has ratios
    // 0.5 and 1, so the scale is 0.5 and the offsets are 0 and 25.
    const auto scale = std::min (height / crop.height, width / crop.width);
    // Written as a negation so that a NaN scale is refused too; scale <= 0.0 would let it through.
    if (! (scale > 0.0))
        return std::nullopt;
    return CropFraming { crop, scale, (width - crop.width * scale) * 0.5, (height - crop.height * scale) * 0.5 };
}

std::optional<juce::Point<double>> mapProjectedToNative (const InteractionPlane& plane, const CropFraming& framing,
                                                         juce::Point<double> projected) noexcept
{
    // Undoes the framing in reverse order: the offset goes first, then the scale, then the crop's
    // origin is added. The division needs the non-zero scale that frameCrop guarantees.
    const juce::Point<double> render { (projected.x - framing.offsetX) / framing.scale + framing.crop.x,
                                       (projected.y - framing.offsetY) / framing.scale + framing.crop.y };
    const auto unit = applyPlaneTransform (plane.inverse, render);
    if (! unit)
        return std::nullopt;
    return juce::Point<double> { plane.frame.getX() + unit->x * plane.frame.getWidth(),
                                 plane.frame.getY() + unit->y * plane.frame.getHeight() };
}

std::optional<juce::Point<double>> projectNativePoint (const InteractionPlane& plane, const CropFraming& framing,
                                                       juce::Point<double> native) noexcept
{
    const juce::Point<double> unit { (native.x - plane.frame.getX()) / plane.frame.getWidth(),
                                     (native.y - plane.frame.getY()) / plane.frame.getHeight() };
    const auto render = applyPlaneTransform (plane.forward, unit);
    if (! render)
        return std::nullopt;
    return juce::Point<double> { framing.offsetX + (render->x - framing.crop.x) * framing.scale,
                                 framing.offsetY + (render->y - framing.crop.y) * framing.scale };
}

std::optional<juce::Point<float>> mapNativeToProjected (const InteractionPlane& plane, const CropFraming& framing,
                                                        juce::Point<double> native) noexcept
{
    const auto projected = projectNativePoint (plane, framing, native);
    if (! projected)
        return std::nullopt;
    const auto point = projected->toFloat();
    if (! std::isfinite (point.x) || ! std::isfinite (point.y)) // beyond float's range
        return std::nullopt;
    return point;
}
} // namespace tarvelo::skin::r27
