/*
 * Turns a page measurement into a projection document or into strips of a demo skin. Both go
 * through the controls in measured order and let the first one with a given identity win, so the
 * order of the measurement matters. Rectangles arrive in page coordinates, and the projection
 * keeps them beside their canvas corners.
 */
#include "tools/skinkit/PageProjection.h"

#include "tools/skinkit/KitDocument.h"

#include <set>

namespace tarvelo::skin::kit
{
namespace
{
juce::var cornerList (juce::Rectangle<int> r)
{
    juce::Array<juce::var> corners;
    // Clockwise from the top left, with right and bottom as x + width and y + height: a 10 × 5
    // rectangle at 2, 1 gives (2, 1), (12, 1), (12, 6), (2, 6).
    for (const auto& p : { r.getTopLeft(), r.getTopRight(), r.getBottomRight(), r.getBottomLeft() })
        corners.add (integerArray ({ p.x, p.y }));
    return corners;
}

juce::var frameOf (juce::Rectangle<int> r)
{
    return objectOf ({ { "x", r.getX() }, { "y", r.getY() }, { "width", r.getWidth() }, { "height", r.getHeight() } });
}

// The special surfaces a session derives from the planes of template controls.
bool derivedBySession (const juce::String& sourceId)
{
    return sourceId == "r73-one-note-header" || sourceId == "r74-lfo-destination" || sourceId.startsWith ("r73-glide-bank-");
}
} // namespace

juce::var measuredPlane (const juce::String& sourceId, const juce::String& ref, juce::Rectangle<int> pageBounds, const Profile& profile)
{
    return objectOf ({ { "sourceId", sourceId },
                       { "ref", ref },
                       { "frameNativeDocument", frameOf (pageBounds) },
                       { "sourcePlaneQuadFullPixels", cornerList (profile.toCanvas (pageBounds)) } });
}

juce::var measuredProjection (const PageMeasurement& measurement, const Profile& profile, bool withDisplays)
{
    std::set<juce::String> sourceIds, refs;
    juce::Array<juce::var> controls;
    for (const auto& control : measurement)
    {
        const auto placed = control.takesClicks || (withDisplays && control.ref.startsWith ("DSP-"));
        if (! placed || control.sourceId.isEmpty() || control.ref.isEmpty() || control.pageBounds.isEmpty()
            || derivedBySession (control.sourceId))
            continue;
        // Comes after the filter above, so a control left out there does not use up an identity
        // that a later one could take.
        if (! sourceIds.insert (control.sourceId).second || ! refs.insert (control.ref).second)
            continue;
        controls.add (measuredPlane (control.sourceId, control.ref, control.pageBounds, profile));
    }
    // The frame is in canvas pixels like the corners: 384 × 218 at scale 0.25.
    const auto width = profile.canvasWidth(), height = profile.canvasHeight();
    return objectOf ({ { "framing", objectOf ({ { "crop", integerArray ({ 0, 0, width, height }) },
                                                { "fullRenderSize", integerArray ({ width, height }) } }) },
                       { "controls", controls } });
}

void drawDemoSkin (SkinManifestWriter& writer, const PageMeasurement& measurement)
{
    std::set<juce::String> drawn;
    // The insert stands last, so an empty rectangle does not claim its source id. Visibility,
    // clicks and ref play no part here, unlike clicks and ref in the projection.
    for (const auto& control : measurement)
        if (isDrawnAsStrip (control) && ! control.pageBounds.isEmpty() && drawn.insert (control.sourceId).second)
            writer.addControl (control.sourceId, control.pageBounds, writer.profile().proofFrames, control.parameterIds);
}
} // namespace tarvelo::skin::kit
