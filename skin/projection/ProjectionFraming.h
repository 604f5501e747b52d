#pragma once

#include "skin/projection/InteractionPlane.h"

#include <optional>

// How the cropped part of the full render sits in the interaction component, and the two
// directions of the mapping between the interaction and a plane's native rectangle. [message]
namespace tarvelo::skin::r27
{
// The part of the full render the artwork shows, in render pixels.
struct ProjectionCrop
{
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
};

// The crop shown at one uniform scale, centred in the interaction.
struct CropFraming
{
    ProjectionCrop crop;
    double scale = 0.0;
    double offsetX = 0.0, offsetY = 0.0;
};

// No framing when the interaction has no area to show the crop in.
std::optional<CropFraming> frameCrop (const ProjectionCrop& crop, double width, double height) noexcept;

// A point of the interaction → the native point under it on the plane.
std::optional<juce::Point<double>> mapProjectedToNative (const InteractionPlane& plane, const CropFraming& framing,
                                                         juce::Point<double> projected) noexcept;

// A native point → where the plane shows it on the interaction, in full precision.
std::optional<juce::Point<double>> projectNativePoint (const InteractionPlane& plane, const CropFraming& framing,
                                                       juce::Point<double> native) noexcept;

// The same in the interaction's single-precision coordinates.
std::optional<juce::Point<float>> mapNativeToProjected (const InteractionPlane& plane, const CropFraming& framing,
                                                        juce::Point<double> native) noexcept;
} // namespace tarvelo::skin::r27
