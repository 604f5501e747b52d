/*
 * Builds the JSON projection of one pedal from its module and the native x it stands at. Page
 * bounds are first moved with the module and then mapped by the profile onto the canvas, so a
 * plane holds both its native frame and its canvas quad. No state is kept between calls.
 */
#include "tools/skinkit/PedalProjection.h"

#include "tools/skinkit/KitDocument.h"

namespace tarvelo::skin::kit
{
namespace
{
// Top left, top right, bottom right, bottom left.
juce::var quadOf (juce::Rectangle<int> r)
{
    // The right and bottom edges are exclusive: 30 × 40 at (10, 20) gives (10, 20), (40, 20), (40,
    // 60), (10, 60).
    return juce::Array<juce::var> { integerArray ({ r.getX(), r.getY() }), integerArray ({ r.getRight(), r.getY() }),
                                    integerArray ({ r.getRight(), r.getBottom() }), integerArray ({ r.getX(), r.getBottom() }) };
}

juce::var listOf (const juce::StringArray& texts)
{
    juce::Array<juce::var> list;
    for (const auto& text : texts)
        list.add (text);
    return list;
}
} // namespace

juce::var rectangleOf (juce::Rectangle<int> r) { return integerArray ({ r.getX(), r.getY(), r.getWidth(), r.getHeight() }); }

// The native rectangle must already be moved to where the module stands: the frame is written as
// given and only the quad goes through the profile.
juce::var controlPlane (const EffectsControl& control, juce::Rectangle<int> native, const Profile& profile)
{
    return objectOf ({ { "sourceId", control.sourceId },
                       { "ref", control.ref },
                       { "parameterIds", listOf (control.parameterIds) },
                       { "frameNativeDocument", objectOf ({ { "x", native.getX() }, { "y", native.getY() }, { "width", native.getWidth() },
                                                            { "height", native.getHeight() } }) },
                       { "sourcePlaneQuadFullPixels", quadOf (profile.toCanvas (native)) } });
}

juce::var projectionOf (juce::Array<juce::var> planes, const Profile& profile)
{
    const auto w = profile.canvasWidth(), h = profile.canvasHeight();
    return objectOf ({ { "framing", objectOf ({ { "crop", integerArray ({ 0, 0, w, h }) }, { "fullRenderSize", integerArray ({ w, h }) } }) },
                       { "controls", planes } });
}

// Uses the same move and mapping as the housing's plane, so the visible bounds and that plane's
// quad describe one rectangle.
juce::Rectangle<int> housingBounds (const EffectsModule& module, int nativeX, const Profile& profile)
{
    return profile.toCanvas (movedTo (module.housing.pageBounds, module, nativeX));
}

juce::var pedalProjection (const EffectsModule& module, int nativeX, const Profile& profile)
{
    juce::Array<juce::var> planes;
    auto housing = controlPlane (module.housing, movedTo (module.housing.pageBounds, module, nativeX), profile);
    // A var shares its object by reference, so the property set here is part of the plane added
    // next.
    housing.getDynamicObject()->setProperty ("visibleBoundsPixels", rectangleOf (housingBounds (module, nativeX, profile)));
    planes.add (housing);
    for (const auto& control : module.controls)
        planes.add (controlPlane (control, movedTo (control.pageBounds, module, nativeX), profile));
    return projectionOf (planes, profile);
}
} // namespace tarvelo::skin::kit
