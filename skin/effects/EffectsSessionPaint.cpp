/*
 * Paints the session's canvas, scaled to fit the component and centred in it. There are two paths:
 * with a usable baked backdrop, one image stands in for the chassis background, the shadows and
 * the pedals' own background and foreground; otherwise these are drawn layer by layer. Value
 * controls, captured widgets, the chassis foreground, key strips, hint and marker are drawn on
 * both. Later steps cover earlier ones, so the order of calls in paint is the stacking order.
 */
#include "editor/looks/UiPalette.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "skin/effects/EffectsCanvasArea.h"
#include "skin/effects/EffectsSessionTexts.h"
#include "skin/effects/NativeEffectsSkinSession.h"

#include <algorithm>
#include <numeric>

// The pedal board drawn in canvas pixels from what the message thread prepared: the backdrop,
// value frames, shadows, pedals back to front with their overlays, the chassis foreground, the
// keyboard strips, the hint and the grounded drop marker. [message]
namespace tarvelo::skin::native
{
namespace
{
constexpr juce::uint32 kEmberHintInk = 0xffddd8cd;
constexpr juce::uint32 kHintInk = 0xff303330;
constexpr const char* kEmberIdPrefix = "ember";
constexpr float kHintHeight = 12.0f;
constexpr float kHintTracking = 1.0f;
constexpr int kHintInset = 300, kHintTop = 194, kHintBoxHeight = 24;
constexpr float kMarkerThickness = 2.0f;

// Draws the controls that touch the clip region, with their values asked from the session at this
// moment. The bounds are in the layer set's own coordinates, so the caller must have set the
// transform first.
void paintValueControls (juce::Graphics& g, const Package& layerSet, const NativeEffectsSkinSession& session)
{
    for (const auto& control : layerSet.controls)
        if (g.clipRegionIntersects ({ control.x, control.y, control.width, control.height }))
            layerSet.drawControl (g, control.id, session.controlValue (control));
}

// The offset moves both the picture and the clip test; testing the unmoved rect would drop a
// dragged pedal's widgets at its new place.
void paintWidget (juce::Graphics& g, const WidgetImage& widget, juce::Point<int> offset)
{
    const auto at = widget.rect.getPosition() + offset;
    if (g.clipRegionIntersects (widget.rect + offset))
        g.drawImageAt (widget.image, at.x, at.y);
}
} // namespace

void NativeEffectsSkinSession::paint (juce::Graphics& g)
{
    if (presented == nullptr || ! state.ready || presented->canvasWidth <= 0 || presented->canvasHeight <= 0)
        return;
    const auto& package = *presented;
    const juce::Graphics::ScopedSaveState saved (g);
    const auto width = float (getWidth()), height = float (getHeight());
    // The smaller ratio keeps the whole canvas visible. A 2000 × 800 canvas in a 1000 × 500
    // component gives min (0.5, 0.625) = 0.5, so it is 400 high, with 50 left free above and
    // below.
    const auto scale = std::min (width / float (package.canvasWidth), height / float (package.canvasHeight));
    g.addTransform (juce::AffineTransform::scale (scale).translated ((width - float (package.canvasWidth) * scale) / 2.0f,
                                                                     (height - float (package.canvasHeight) * scale) / 2.0f));

    const auto baked = bakedBackdropUsable();
    // On the baked path the value controls come from the corrected layer set where there is one.
    // The foreground and keyboard further down still come from package.chassis.
    const auto& chassis = baked && package.correctedChassis != nullptr ? package.correctedChassis : package.chassis;
    if (baked)
        g.drawImageAt (package.orderBackground, 0, 0);
    else if (package.chassis != nullptr)
        package.chassis->drawBackground (g);
    if (chassis != nullptr)
        paintValueControls (g, *chassis, *this);

    const auto placement = effectivePlacement();
    // Shadows are drawn for all pedals before the first pedal, so none falls on top of a
    // neighbouring pedal.
    if (! baked)
        paintShadows (g, placement);
    for (const auto engine : pedalZOrder())
        paintPedal (g, engine, placement, baked);
    // Widgets that belong to no pedal stay where they were captured and lie above the pedals but
    // below the chassis foreground.
    for (const auto& widget : widgets)
        if (widget.image.isValid() && pedalOfSourceId (widget.id) < 0)
            paintWidget (g, widget, {});

    if (package.chassis != nullptr)
    {
        package.chassis->drawForeground (g);
        if (package.chassis->keyboard != nullptr)
            paintKeyStrips (g, *package.chassis->keyboard, keyStates);
    }
    paintHint (g);
    paintDragMarker (g);
}

// Orders the engines back to front by the child index of their modules on the page, where a higher
// index lies in front. Indices { 4, 0, 1, 2, 3 } give the order 1, 2, 3, 4, 0, so engine 0 is
// painted last. Without a page the engine order is used.
std::array<int, kPedalCount> NativeEffectsSkinSession::pedalZOrder() const
{
    std::array<int, kPedalCount> order {};
    std::iota (order.begin(), order.end(), 0);
    if (page == nullptr)
        return order;
    std::array<int, kPedalCount> childIndex {};
    for (int engine = 0; engine < (int) kPedalCount; ++engine)
        childIndex[(std::size_t) engine] = page->getIndexOfChildComponent (page->getModule (engine));
    // A module that is not a child of the page has index -1 and sorts to the back; the stable sort
    // keeps such ties in engine order.
    std::stable_sort (order.begin(), order.end(),
                      [&childIndex] (int a, int b) { return childIndex[(std::size_t) a] < childIndex[(std::size_t) b]; });
    return order;
}

void NativeEffectsSkinSession::paintShadows (juce::Graphics& g, const PedalPlacement& placement) const
{
    for (const auto& slot : presented->pedals)
    {
        const auto x = placement[(std::size_t) slot.engineIndex];
        // A slot with no shadow, or one whose image is invalid, is painted without any. The shadow
        // found may belong to another position, hence the shift from its nativeX to x below.
        if (const auto* shadow = nearestShadow (slot, x); shadow != nullptr && shadow->alpha.isValid())
        {
            const auto at = juce::Point<int> (shadow->x, shadow->y) + railOffset (x, shadow->nativeX, presented->translationPerNativeX);
            if (g.clipRegionIntersects ({ at.x, at.y, shadow->w, shadow->h }))
                g.drawImageAt (shadow->alpha, at.x, at.y);
        }
    }
}

void NativeEffectsSkinSession::paintPedal (juce::Graphics& g, int engine, const PedalPlacement& placement, bool baked) const
{
    const auto& slot = presented->pedals[(std::size_t) engine];
    const auto x = placement[(std::size_t) engine];
    const auto& layerSet = baked && slot.correctedPackage != nullptr ? slot.correctedPackage : slot.package;
    if (layerSet != nullptr)
    {
        // Limits the pedal's translation to this block. The widgets after it are in canvas pixels
        // and would be shifted twice if it still applied.
        const juce::Graphics::ScopedSaveState pedalState (g);
        // Distance from where the pedal was authored, in native units: at x 520 with an origin of
        // 500 it is 20, and a tx of 1.5 moves the layers 30 canvas pixels.
        const auto distance = double (x - slot.nativeOriginX);
        const auto& translation = presented->translationPerNativeX;
        g.addTransform (juce::AffineTransform::translation (float (slot.rasterOriginX + distance * translation.tx),
                                                            float (slot.rasterOriginY + distance * translation.ty)));
        if (! baked && slot.package != nullptr)
            slot.package->drawBackground (g);
        paintValueControls (g, *layerSet, *this);
        if (! baked && slot.package != nullptr)
            slot.package->drawForeground (g);
    }
    // Widgets were captured for compositePlacement, which can lag behind the placement being
    // painted. Shifting them by the difference keeps them on the pedal; when the two agree there
    // is nothing to make up.
    const auto moved = railOffset (x, compositePlacement[(std::size_t) engine], presented->translationPerNativeX);
    for (const auto& widget : widgets)
        if (widget.image.isValid() && pedalOfSourceId (widget.id) == engine)
            paintWidget (g, widget, moved);
}

void NativeEffectsSkinSession::paintHint (juce::Graphics& g) const
{
    const auto& palette = ui::uiPalette();
    // An expansion palette's ink wins over the package id; the id prefix only chooses between the
    // two fixed inks.
    const auto ink = palette.isExpansion                            ? palette.inkOnPanel
                     : presented->id.startsWith (kEmberIdPrefix) ? juce::Colour (kEmberHintInk)
                                                                  : juce::Colour (kHintInk);
    // Equal insets on both sides centre the box: a canvas 1600 wide gives a box of 1000 from x
    // 300, and at 600 or less it is empty.
    const juce::Rectangle<float> box ((float) kHintInset, (float) kHintTop, float (presented->canvasWidth - 2 * kHintInset),
                                      (float) kHintBoxHeight);
    // A canvas too narrow for the box has no room for the hint.
    if (box.isEmpty() || ! g.clipRegionIntersects (box.getSmallestIntegerContainer()))
        return;
    g.setColour (ink);
    g.fillPath (ui::makeTrackedTextPath (fxText::kReorderHint, ui::makeFont (kHintHeight, 1), box, juce::Justification::centred,
                                         kHintTracking));
}

void NativeEffectsSkinSession::paintDragMarker (juce::Graphics& g) const
{
    // The drag state is tested again here because the marker was stored by an earlier update and
    // the drag may have ended since.
    if (marker.pedal < 0 || page == nullptr || ! page->isPedalDragActive() || ! page->isEnabled() || ! isEnabled())
        return;
    g.setColour (ui::uiPalette().accent);
    const auto& points = marker.geometry.points;
    // Points are taken in pairs as separate lines: four points give 0 to 1 and 2 to 3, with
    // nothing between 1 and 2. An odd last point is left out, and writing the bound as i + 1 keeps
    // an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        g.drawLine ({ points[i], points[i + 1] }, kMarkerThickness);
}
} // namespace tarvelo::skin::native
