#pragma once

#include "tools/skinkit/EffectsPageMeasurement.h"
#include "tools/skinkit/KitProfile.h"

#include <juce_core/juce_core.h>

// The projection documents the skin kit's effects writers give their pedals and chassis: one
// plane per control (source id, ref, parameter ids, its native frame and the canvas quad the
// profile maps it onto), framed by the whole canvas. A pedal's planes are its housing, carrying
// its visible bounds, and every control of its module, all moved to the native x it stands at.
namespace tarvelo::skin::kit
{
// [x, y, width, height] as JSON integers.
juce::var rectangleOf (juce::Rectangle<int> r);

juce::var controlPlane (const EffectsControl& control, juce::Rectangle<int> native, const Profile& profile);

// The framing of the whole canvas around the planes.
juce::var projectionOf (juce::Array<juce::var> planes, const Profile& profile);

// The canvas rectangle of the module's housing standing at native x: its shadow's bounds.
juce::Rectangle<int> housingBounds (const EffectsModule& module, int nativeX, const Profile& profile);

juce::var pedalProjection (const EffectsModule& module, int nativeX, const Profile& profile);
} // namespace tarvelo::skin::kit
