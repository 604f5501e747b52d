/*
 * Joins the chassis projection and the pedal projections of a package into one document. The
 * chassis document is cloned as the base, its controls come first, and the pedal controls follow
 * in engine order as shifted copies. The joined list and a framing that spans the canvas then
 * replace those properties on the clone.
 */
#include "skin/effects/EffectsProjection.h"

#include "skin/art/SkinValueReaders.h"
#include "skin/effects/EffectsDescriptorTexts.h"

namespace tarvelo::skin::native
{
namespace
{
juce::var integers (std::initializer_list<int> values)
{
    juce::Array<juce::var> result;
    for (const auto value : values)
        result.add (value);
    return result;
}

juce::var canvasFraming (const EffectsSkinPackage& package)
{
    // Held by a unique_ptr until release() hands it to the returned var, which then owns it by
    // reference count.
    auto framing = std::make_unique<juce::DynamicObject>();
    const auto w = package.canvasWidth, h = package.canvasHeight;
    framing->setProperty ("fullRenderSize", integers ({ w, h }));
    framing->setProperty ("crop", integers ({ 0, 0, w, h }));
    return framing.release();
}

// A deep copy of the control moved by d native units.
juce::var movedControl (const juce::var& control, juce::int64 d, const EffectsSkinPackage::Translation& t)
{
    // Plain var copies share one object, so without the clone the edits below would reach into the
    // package's own document.
    auto moved = control.clone();
    static const juce::Identifier frameKey ("frameNativeDocument"), xKey ("x"), cornersKey ("sourcePlaneQuadFullPixels");
    if (auto* frame = moved[frameKey].getDynamicObject())
        frame->setProperty (xKey, juce::int64 (truncatedInteger (frame->getProperty (xKey))) + d);
    if (auto* corners = moved[cornersKey].getArray())
        for (auto& corner : *corners)
            if (auto* point = corner.getArray(); point != nullptr && point->size() == 2)
                corner = juce::Array<juce::var> { double ((*point)[0]) + double (d) * t.tx, double ((*point)[1]) + double (d) * t.ty };
    return moved;
}
} // namespace

juce::var buildEffectsProjection (const EffectsSkinPackage& package, const PedalPlacement& placement)
{
    auto document = package.chassisProjection.clone();
    auto* object = document.getDynamicObject();
    throwUnless (object != nullptr, fxText::kChassisProjectionAbsent);

    juce::Array<juce::var> controls;
    if (const auto* chassis = document["controls"].getArray())
        controls.addArray (*chassis);
    for (std::size_t e = 0; e < kPedalCount; ++e)
    {
        const auto& slot = package.pedals[e];
        // With a placement of 500 and an origin of 380, d is 120; a tx of 0.5 then moves a corner
        // 60 pixels right, while the frame's x grows by the full 120.
        const auto d = juce::int64 (placement[e]) - slot.nativeOriginX;
        if (const auto* pedal = slot.projection["controls"].getArray())
            for (const auto& control : *pedal)
                controls.add (movedControl (control, d, package.translationPerNativeX));
    }
    object->setProperty ("controls", controls);
    object->setProperty ("framing", canvasFraming (package));
    return document;
}
} // namespace tarvelo::skin::native
