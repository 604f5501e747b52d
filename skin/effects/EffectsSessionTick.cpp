/*
 * Keeps the painted skin in step with the live modules, one tick at a time. A tick first takes
 * finished background results, then compares the live state with what was last shown (backdrop,
 * placement, layer frames, projection) and repaints the differences. A change of placement raises
 * presentationRevision, which is how applyCompositeResult recognises a composite made for an
 * earlier placement. The order in tick matters, because later steps read the placement and
 * revision that earlier ones store.
 */
#include "editor/support/ShowingCheck.h"
#include "skin/effects/EffectsCanvasArea.h"
#include "skin/effects/NativeEffectsSkinSession.h"

#include <exception>

// The session's 20 Hz tick: results taken, the order followed, the repaints of what moved or
// changed, the projection rebuilt after the modules moved, and the composite round trip. [message]
namespace tarvelo::skin::native
{
namespace
{
// The first image of each id.
std::map<juce::String, const WidgetImage*> byId (const std::vector<WidgetImage>& images)
{
    // The map points into the given vector, so it must not be used after that vector is changed or
    // destroyed.
    std::map<juce::String, const WidgetImage*> found;
    for (const auto& image : images)
        found.emplace (image.id, &image);
    return found;
}

bool sameWidget (const WidgetImage* a, const WidgetImage& b)
{
    return a != nullptr && a->image == b.image && a->rect == b.rect;
}
} // namespace

void NativeEffectsSkinSession::tick()
{
    if (page == nullptr)
        return;
    refreshKeyStates();
    const auto showing = ui::isComponentShowing (*this);
    // Results are taken before the readiness test below, so a finished load is accepted even while
    // nothing is presented yet.
    auto taken = takeResults (isDragInProgress(), showing);
    if (taken.load)
        acceptLoadResult (std::move (*taken.load));
    updateDragMarker();
    if (presented == nullptr || ! state.ready || ! showing)
        return;
    followNativeOrder();
    followBakedBackdrop();
    followPresentedPlacement();
    repaintValueFrames();
    followProjectedPlacement();
    // Comes after the placement step on purpose: if a pedal moved in this tick and the revision
    // went from 7 to 8, a composite made for 7 is dropped here. The returned flag is true after a
    // failed composite and is passed on to the next request.
    const auto forced = applyCompositeResult (std::move (taken.composite));
    try
    {
        requestComposite (forced);
    }
    catch (const std::exception& e)
    {
        state.message = e.what();
    }
}

void NativeEffectsSkinSession::followBakedBackdrop()
{
    const auto baked = bakedBackdropUsable();
    // The backdrop covers the full canvas, so a switch repaints all of it, and lastBaked keeps
    // this to one repaint per switch.
    if (baked == lastBaked)
        return;
    lastBaked = baked;
    repaintCanvasArea ({ 0, 0, presented->canvasWidth, presented->canvasHeight });
}

void NativeEffectsSkinSession::followPresentedPlacement()
{
    const auto effective = effectivePlacement();
    if (effective == presentedPlacement)
        return;
    for (int engine = 0; engine < (int) kPedalCount; ++engine)
    {
        const auto now = effective[(std::size_t) engine], before = presentedPlacement[(std::size_t) engine];
        if (now == before)
            continue;
        // Both places need painting: the new one to show the pedal, the old one to remove it.
        repaintMovedPedal (engine, now);
        repaintMovedPedal (engine, before);
    }
    // Stored before the document is built, so a failing build is reported once and not again on
    // each tick; the previous document then stays in use.
    presentedPlacement = effective;
    ++presentationRevision;
    try
    {
        document = buildProjectionDocument (effective);
    }
    catch (const std::exception& e)
    {
        state.message = e.what();
        reportStatus();
    }
}

juce::Point<int> NativeEffectsSkinSession::pedalOrigin (int engine, int nativeX) const
{
    // The raster origin belongs to the native x the artwork was made for, and the rail offset
    // carries it from there to the given x.
    const auto& slot = presented->pedals[(std::size_t) engine];
    return juce::Point<int> (slot.rasterOriginX, slot.rasterOriginY)
           + railOffset (nativeX, slot.nativeOriginX, presented->translationPerNativeX);
}

void NativeEffectsSkinSession::repaintMovedPedal (int engine, int nativeX)
{
    const auto& slot = presented->pedals[(std::size_t) engine];
    if (slot.package != nullptr)
        repaintCanvasArea (juce::Rectangle<int> (slot.package->canvasWidth, slot.package->canvasHeight) + pedalOrigin (engine, nativeX));
    // The shadow is chosen by x, so the old and the new position of one pedal can use different
    // shadow rasters with different bounds.
    if (const auto* shadow = nearestShadow (slot, nativeX))
    {
        const auto offset = railOffset (nativeX, shadow->nativeX, presented->translationPerNativeX);
        repaintCanvasArea ({ shadow->x + offset.x, shadow->y + offset.y, shadow->w, shadow->h });
    }
}

void NativeEffectsSkinSession::repaintValueFrames()
{
    const auto baked = bakedBackdropUsable();
    // Must choose the same layer set as the current backdrop. When the backdrop switches, controls
    // whose frame image differs in the other set are repainted as well.
    const auto& chassis = baked && presented->correctedChassis != nullptr ? presented->correctedChassis : presented->chassis;
    if (chassis != nullptr)
        repaintChangedLayers (*chassis, {});
    for (int engine = 0; engine < (int) kPedalCount; ++engine)
    {
        const auto& slot = presented->pedals[(std::size_t) engine];
        const auto& layerSet = baked && slot.correctedPackage != nullptr ? slot.correctedPackage : slot.package;
        if (layerSet != nullptr)
            repaintChangedLayers (*layerSet, pedalOrigin (engine, presentedPlacement[(std::size_t) engine]));
    }
}

void NativeEffectsSkinSession::repaintChangedLayers (const Package& layerSet, juce::Point<int> offset)
{
    for (const auto& control : layerSet.controls)
    {
        const auto* frame = control.frameFor (controlValue (control));
        if (frame == nullptr)
            continue;
        // layerFrames remembers the image last requested for a control id. An id seen for the
        // first time has no entry and counts as changed.
        const auto shown = layerFrames.find (control.id);
        if (shown != layerFrames.end() && shown->second == frame->image)
            continue;
        layerFrames[control.id] = frame->image;
        repaintCanvasArea ({ offset.x + control.x, offset.y + control.y, control.width, control.height });
    }
}

void NativeEffectsSkinSession::followProjectedPlacement()
{
    // Waits for the end of a drag, because rebuildProjection ends the active gesture and replaces
    // the interaction. If the rebuild throws, projectedPlacement keeps its old value and the next
    // tick tries again.
    if (interaction == nullptr || isDragInProgress() || nativePlacement() == projectedPlacement)
        return;
    try
    {
        rebuildProjection();
    }
    catch (const std::exception& e)
    {
        state.message = e.what();
        reportStatus();
    }
}

bool NativeEffectsSkinSession::applyCompositeResult (std::optional<CompositeResult> result)
{
    if (! result || result->revision != presentationRevision)
        return false;
    if (result->message.isNotEmpty())
    {
        state.message = result->message;
        return true;
    }
    // Both maps point into the two vectors, so widgets may be replaced only after the loops have
    // finished.
    const auto fresh = byId (result->images), old = byId (widgets);
    // The first loop repaints the old rectangles of widgets that vanished or changed, the second
    // the new rectangles of those that appeared or changed. A widget moved from x 10 to x 40 is
    // therefore repainted at both places.
    for (const auto& widget : widgets)
        if (const auto found = fresh.find (widget.id); found == fresh.end() || ! sameWidget (found->second, widget))
            repaintCanvasArea (widget.rect);
    for (const auto& widget : result->images)
        if (const auto found = old.find (widget.id); found == old.end() || ! sameWidget (found->second, widget))
            repaintCanvasArea (widget.rect);
    widgets = std::move (result->images);
    compositePlacement = result->placement;
    return false;
}

bool NativeEffectsSkinSession::bakedBackdropUsable() const
{
    if (presented == nullptr || ! presented->orderBackground.isValid())
        return false;
    // A grounded session can use the baked backdrop even during a drag; otherwise a pedal drag on
    // the page rules it out.
    return isGrounded() || page == nullptr || ! page->isPedalDragActive();
}

void NativeEffectsSkinSession::repaintCanvasArea (juce::Rectangle<int> canvasArea)
{
    if (presented != nullptr)
        repaintArea (componentRepaintArea (canvasArea, getLocalBounds(), presented->canvasWidth, presented->canvasHeight));
}

void NativeEffectsSkinSession::repaintArea (juce::Rectangle<int> area)
{
    ++repaints;
    if (onRepaint)
        onRepaint (area);
    repaint (area);
}

float NativeEffectsSkinSession::controlValue (const Package::Control& control) const
{
    // The empty ref switches off the lookup by ref, so a control whose id is unknown to the page
    // falls through to its parameters.
    const auto target = resolveTarget (control.id, {});
    // Gives the slider's position as a proportion: a linear 0 to 10 slider at 2.5 yields 0.25.
    // This is the same 0 to 1 scale as the parameter value used below.
    if (auto* slider = dynamic_cast<juce::Slider*> (target.component.getComponent()))
        return float (slider->valueToProportionOfLength (slider->getValue()));
    for (const auto& parameterId : control.parameterIds)
        if (const auto* parameter = parameters.getParameter (parameterId))
            return parameter->getValue();
    return 0.0f;
}
} // namespace tarvelo::skin::native
