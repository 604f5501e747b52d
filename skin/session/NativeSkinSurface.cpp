/*
 * Runs a cycle on the timer: a tick takes any finished package, reads each control's value and
 * asks for repaints, and paint then draws from the stored results without calling the value
 * source. An accepted package resets the values and widget images together, so their indices and
 * coordinates belong to the package shown. A failed load leaves the earlier package in place and
 * changes just the loading flag and the message. Partial repaints start in canvas coordinates and
 * pass through the fitted transform.
 */
#include "skin/session/NativeSkinSurface.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::skin::native
{
namespace
{
float clampedValue (float value) noexcept
{
    // The finite test also catches NaN, which would pass both range checks; positive infinity
    // gives 0, not 1.
    if (! std::isfinite (value) || value < 0.0f)
        return 0.0f;
    return std::min (value, 1.0f);
}

bool sameImage (const WidgetImage& a, const WidgetImage& b) { return a.rect == b.rect && a.image == b.image; }

// Whether the first image of the set with the item's id is the same image in the same place.
bool unchangedIn (const std::vector<WidgetImage>& set, const WidgetImage& item)
{
    const auto found = std::find_if (set.begin(), set.end(), [&item] (const WidgetImage& other) { return other.id == item.id; });
    return found != set.end() && sameImage (*found, item);
}
} // namespace

juce::Rectangle<int> dirtyRectangle (const juce::AffineTransform& canvasTransform, juce::Rectangle<int> canvasRect)
{
    constexpr int margin = NativeSkinSurface::kRepaintMargin;
    // Rounds outward before adding the margin: a 5 x 5 rectangle at 10, 10 under a scale of 0.5
    // covers 5 to 7.5, becomes 5 to 8, and ends as 7 x 7 at 3, 3.
    const auto mapped = canvasRect.toFloat().transformedBy (canvasTransform).getSmallestIntegerContainer();
    return { mapped.getX() - margin, mapped.getY() - margin, std::max (0, mapped.getWidth() + 2 * margin),
             std::max (0, mapped.getHeight() + 2 * margin) };
}

NativeSkinSurface::NativeSkinSurface (ValueSource source) : valueSource (std::move (source))
{
    setComponentID (kComponentId);
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    startTimer (kTimerIntervalMs);
}

NativeSkinSurface::~NativeSkinSurface()
{
    stopTimer();
    loader.cancel();
}

void NativeSkinSurface::startLoad (const juce::File& manifest, const juce::String& expectedSha256,
                                   std::shared_ptr<const Package> current)
{
    state.loading = true;
    state.message.clear();
    state.requestGeneration = std::int64_t (loader.loadAsync (manifest, expectedSha256, std::move (current)));
}

juce::AffineTransform NativeSkinSurface::canvasTransform() const
{
    const auto width = float (getWidth());
    const auto height = float (getHeight());
    if (shown == nullptr || width <= 0.0f || height <= 0.0f)
        return {};
    const auto canvasWidth = float (shown->canvasWidth);
    const auto canvasHeight = float (shown->canvasHeight);
    // The smaller ratio keeps the whole canvas visible: 1000 x 500 in bounds of 800 x 600 gives
    // min (1.2, 0.8) = 0.8, so it is drawn 800 x 400 and moved down by 100.
    const auto scale = std::min (height / canvasHeight, width / canvasWidth);
    return juce::AffineTransform::scale (scale).translated ((width - canvasWidth * scale) * 0.5f,
                                                            (height - canvasHeight * scale) * 0.5f);
}

void NativeSkinSurface::timerCallback()
{
    // A hidden surface still polls while a load runs, because it starts invisible and the timer
    // would otherwise leave the first completion waiting.
    if (state.loading || isShowing())
        pollLoader();
}

void NativeSkinSurface::pollLoader()
{
    // The callback inside takeCompletion may delete this object, so no member is touched after it
    // until this pointer has been checked.
    const juce::Component::SafePointer<NativeSkinSurface> alive (this);
    const auto accepted = takeCompletion();
    if (alive == nullptr)
        return;
    pollValues (accepted);
    if (accepted)
        repaintArea (getLocalBounds());
}

// True when a package was accepted. Calls onPackageChanged after any completion.
bool NativeSkinSurface::takeCompletion()
{
    const auto completion = loader.takeCompletion();
    if (completion == nullptr)
        return false;
    state.loading = false;
    state.message = completion->error;
    const auto accepted = completion->package != nullptr;
    if (accepted)
    {
        shown = completion->package;
        state.shownGeneration = std::int64_t (completion->generation);
        // One value per control, matched by index; pollValues and paint rely on the two sizes
        // being equal.
        controlValues.assign (shown->controls.size(), 0.0f);
        widgetImages.clear();
        state.ready = true;
        state.proofOnly = shown->proofOnly;
        state.packageId = shown->id;
        state.controlCount = std::int64_t (shown->controls.size());
        state.decodedBytes = std::int64_t (shown->decodedArtworkBytes);
        state.hasKeyboard = shown->keyboard != nullptr;
        state.missingControlIds = shown->missingControlIds;
    }
    // Comes last, once the state is consistent. Afterwards just the local flag is read, since the
    // call may have destroyed the surface.
    if (onPackageChanged)
        onPackageChanged();
    return accepted;
}

void NativeSkinSurface::pollValues (bool accepted)
{
    if (shown == nullptr || ! valueSource)
        return;
    for (std::size_t i = 0; i < shown->controls.size(); ++i)
    {
        const auto& control = shown->controls[i];
        const auto value = clampedValue (valueSource (control.id, control.parameterIds));
        // Compares frames, not values, so a change too small to pick another frame costs no
        // repaint. For a newly accepted package this is skipped, as pollLoader then repaints
        // everything.
        if (! accepted && control.frameFor (value) != control.frameFor (controlValues[i]))
            repaintCanvasRect ({ control.x, control.y, control.width, control.height });
        controlValues[i] = value;
    }
}

void NativeSkinSurface::repaintArea (juce::Rectangle<int> area) { repaint (area); }

void NativeSkinSurface::repaintCanvasRect (juce::Rectangle<int> canvasRect)
{
    repaintArea (dirtyRectangle (canvasTransform(), canvasRect));
}

bool NativeSkinSurface::fitsCanvas (const WidgetImage& item) const
{
    const auto& r = item.rect;
    // The sums are widened to 64 bits so that a large position plus a size cannot overflow and
    // seem to fit. The image must have the rectangle's exact size because paint places it by its
    // corner, without fitting it.
    return r.getX() >= 0 && r.getY() >= 0 && std::int64_t (r.getX()) + r.getWidth() <= shown->canvasWidth
           && std::int64_t (r.getY()) + r.getHeight() <= shown->canvasHeight && item.image.isValid()
           && item.image.getBounds() == juce::Rectangle<int> (r.getWidth(), r.getHeight());
}

bool NativeSkinSurface::acceptWidgetImages (std::int64_t key, std::vector<WidgetImage>&& images)
{
    if (shown == nullptr || key != state.shownGeneration || state.loading || images.size() > kMaxWidgetImages)
        return false;
    if (! std::all_of (images.begin(), images.end(), [this] (const WidgetImage& item) { return fitsCanvas (item); }))
        return false;
    // Both passes are needed, and before the set is replaced: the first covers images that left or
    // moved, the second covers new or changed ones. An image moved from one place to another
    // repaints the old place, then the new.
    repaintChangedImages (widgetImages, images);
    repaintChangedImages (images, widgetImages);
    widgetImages = std::move (images);
    return true;
}

// Repaints each image of the first set that the second does not show unchanged.
void NativeSkinSurface::repaintChangedImages (const std::vector<WidgetImage>& from, const std::vector<WidgetImage>& to)
{
    for (const auto& item : from)
        if (! unchangedIn (to, item))
            repaintCanvasRect (item.rect);
}

void NativeSkinSurface::setKeyStates (const HeldKeys& held)
{
    // Old and new masks are compared before the new keys are stored, so a strip whose mask stays
    // the same is not repainted.
    if (shown != nullptr && shown->keyboard != nullptr)
        for (const auto& strip : shown->keyboard->strips)
            if (keyStripMask (*shown->keyboard, strip, keyStates) != keyStripMask (*shown->keyboard, strip, held))
                repaintCanvasRect (keyStripArea (*shown->keyboard, strip));
    keyStates = held;
}

void NativeSkinSurface::paint (juce::Graphics& g)
{
    if (shown == nullptr)
        return;
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (canvasTransform());
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    shown->drawBackground (g);
    for (std::size_t i = 0; i < shown->controls.size(); ++i)
    {
        const auto& control = shown->controls[i];
        const auto* frame = control.frameFor (controlValues[i]);
        if (frame != nullptr && g.clipRegionIntersects ({ control.x, control.y, control.width, control.height }))
            g.drawImageAt (frame->image, control.x, control.y);
    }
    for (const auto& item : widgetImages)
        if (g.clipRegionIntersects (item.rect))
            g.drawImageAt (item.image, item.rect.getX(), item.rect.getY());
    shown->drawForeground (g);
    if (shown->keyboard != nullptr)
        paintKeyStrips (g, *shown->keyboard, keyStates);
}
} // namespace tarvelo::skin::native
