/*
 * Renders the session into an image and compares single pixels with colours known in advance, so
 * that a pixel's colour tells which layer it came from. A test edits a fixture's artwork, writes
 * it, presents it through the rig and then paints; drags, held keys and a lost page are applied in
 * between. Expected places are computed in canvas coordinates and read straight from the image,
 * which relies on the session being as large as the canvas. Repaint checks instead collect the
 * areas the session reports through onRepaint.
 */
#include "skin/effects/EffectsSessionRig.h"

#include "editor/artboard/PianoKey.h"
#include "editor/looks/UiPalette.h"
#include "editor/text/EmbeddedFonts.h"
#include "editor/text/TextPaths.h"
#include "pages/r73/EffectsPageGeometry.h"
#include "skin/effects/EffectsCanvasArea.h"
#include "skin/effects/EffectsSessionTexts.h"
#include "support/ScopedWatchdog.h"
#include "tools/skinkit/KitPicture.h"
#include "tools/skinkit/PedalProjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

// The pedal board painted into images from packages the kit writes from the measured live page,
// their chassis, pedals and frames in distinct flat colours.
namespace tarvelo::skin::native
{
namespace
{
namespace geometry = ui::r73::geometry;
using test::EffectsSessionRig;
using test::kLeftToRightOrder;
using tarvelo::test::DestinationDescriptorFixture;
using tarvelo::test::ScopedWatchdog;

constexpr int kLimitMs = 120'000;
constexpr std::uint32_t kChassisRgba = 0x101418ff;
constexpr std::array<std::uint32_t, 5> kPedalRgba { 0xc02020ff, 0x20c020ff, 0x2020c0ff, 0xc0c020ff, 0x20c0c0ff };

// Moves the alpha byte from the bottom to the top, as juce::Colour takes ARGB: 0xc02020ff becomes
// 0xffc02020.
juce::Colour rgbaColour (std::uint32_t rgba) { return juce::Colour ((rgba >> 8) | (rgba << 24)); }

// The chassis one flat colour without a foreground; each view clear but for its housing in its engine's colour.
void colourParts (DestinationDescriptorFixture& fixture)
{
    auto& art = fixture.writer.artwork();
    const auto& profile = art.profile();
    art.chassis().setBackground (kit::drawFlat (profile.canvasWidth(), profile.canvasHeight(), kChassisRgba));
    art.chassis().withoutForeground();
    // The position comes from the slot and the colour from the engine, so a painted pixel tells
    // which pedal it belongs to wherever that pedal stands. The profile is captured by reference
    // and has to outlive the editor; the measurement is copied.
    art.editViews ([measurement = art.measurement(), &profile] (int engine, int slot, kit::SkinManifestWriter& writer) {
        auto picture = kit::drawFlat (profile.canvasWidth(), profile.canvasHeight(), 0);
        const auto housing = kit::housingBounds (measurement.modules[(std::size_t) engine], kit::pedalNativeX (slot), profile);
        // A one-pixel picture supplies the four bytes of the colour in the kit's own channel
        // order.
        const auto fill = kit::drawFlat (1, 1, kPedalRgba[(std::size_t) engine]);
        for (int y = housing.getY(); y < housing.getBottom(); ++y)
            for (int x = housing.getX(); x < housing.getRight(); ++x)
                std::copy_n (fill.rgba.data(), 4, picture.pixel (x, y));
        writer.setBackground (std::move (picture));
    });
}

// Returns a fixture that is already written and can be presented. Artwork edits have to come
// before write(); a grounded package also gets its baselines and order archive, for the tests of
// the baked backdrop and the drag marker.
std::unique_ptr<DestinationDescriptorFixture> colouredPackage (const EffectsSessionRig& rig, bool grounded,
                                                               const kit::Profile& profile = kit::tinyProfile())
{
    auto fixture = std::make_unique<DestinationDescriptorFixture> (rig.measurement, 3, profile);
    colourParts (*fixture);
    if (grounded)
    {
        fixture->writer.ground();
        fixture->writer.artwork().addAllBaselines();
        fixture->writer.artwork().useOrderArchive();
    }
    fixture->write ({ kDefaultPedalPlacement });
    return fixture;
}

// Calls paint() directly, so child components are not drawn. The image starts out transparent and
// is a software image, whose pixels can be read back without a native surface.
juce::Image paintBoard (NativeEffectsSkinSession& session)
{
    juce::Image image (juce::Image::ARGB, session.getWidth(), session.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    session.paint (g);
    return image;
}

// Whether a canvas point lies in a value control of the layer set drawn at the offset.
bool inValueControl (const Package& layerSet, juce::Point<int> offset, juce::Point<int> point)
{
    // Control rectangles are relative to their layer set, so they are moved by its offset before
    // the test. The right and bottom edges count as outside.
    return std::any_of (layerSet.controls.begin(), layerSet.controls.end(), [&] (const Package::Control& control) {
        return juce::Rectangle<int> (control.x, control.y, control.width, control.height).translated (offset.x, offset.y).contains (point);
    });
}

// The raster origin belongs to the native x the pedal was loaded at; railOffset adds the way from
// there to the asked x.
juce::Point<int> pedalOffset (const EffectsSkinPackage& package, int engine, int nativeX)
{
    const auto& slot = package.pedals[(std::size_t) engine];
    return juce::Point<int> (slot.rasterOriginX, slot.rasterOriginY) + railOffset (nativeX, slot.nativeOriginX, package.translationPerNativeX);
}

// Compares each channel on its own and ignores alpha: with a tolerance of 2, a difference of 2 in
// all three channels still passes, while 3 in one does not.
bool sameRgb (juce::Colour a, juce::Colour b, int tolerance = 0)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Sums the three channel differences, from 0 for equal colours to 765 for black against white. It
// ranks pixels by closeness, where sameRgb gives a verdict.
int distance (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
}

// Presses the engine's drag face through the interaction and drags it to the native x of a rack
// position, by way of the next position when it stands there already.
std::unique_ptr<ui::test::SyntheticMouse> projectedPedalDrag (EffectsSessionRig& rig, int engine, int position)
{
    // Page coordinates are native units and the interaction takes canvas pixels, hence the scale.
    // It is the tiny profile's, so this helper suits packages written with that profile.
    const auto scale = (float) kit::tinyProfile().scale;
    const auto pagePoint = rig.page->getLocalPoint (&rig.dragFace (engine), EffectsSessionRig::kFreeSurface);
    const auto start = pagePoint * scale;
    const auto from = rig.page->getModule (engine)->getX();
    // The pointer keeps its grip on the pedal: it moves by the distance between the pedal's
    // current x and the target's, not to the target itself.
    const auto towards = [&] (int slot) { return start.translated (float (kit::pedalNativeX (slot) - from) * scale, 0.0f); };
    auto mouse = std::make_unique<ui::test::SyntheticMouse> (*rig.session->getInteraction());
    mouse->press ({}, start);
    // Without the detour the pointer would end where it was pressed and never move. Position 4
    // goes by way of (4 + 1) % 5 = 0.
    if (kit::pedalNativeX (position) == from)
        mouse->dragTo (towards ((position + 1) % 5));
    mouse->dragTo (towards (position));
    // The button is still down when the mouse is returned; the caller ends the gesture.
    return mouse;
}
} // namespace

TEST (EffectsSessionPaint, TheHintTakesTheEmberInkTheDefaultInkOrThePalettesInkOnPanel)
{
    const ScopedWatchdog watchdog ("production effects packages", 300'000);
    // The palette is shared state that outlives the test. Each round restores it before the next
    // ASSERT that could leave the test early, so a failure does not carry an altered palette into
    // other tests.
    const auto saved = ui::uiPalette();
    auto overridden = saved;
    overridden.isExpansion = true;
    overridden.inkOnPanel = juce::Colour (0xff10e050);
    struct Case
    {
        const char* id;
        bool expansion;
        juce::Colour ink;
    };
    // The first and last cases share an id, so the palette override alone accounts for their
    // different inks.
    const Case cases[] { { "ember-walnut-kit", false, juce::Colour (0xffddd8cd) },
                         { "silver-console-kit", false, juce::Colour (0xff303330) },
                         { "ember-walnut-kit", true, overridden.inkOnPanel } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + (c.expansion ? " with the override" : ""));
        EffectsSessionRig rig;
        const auto& profile = kit::productionProfile();
        // One image pixel has to be one canvas pixel, as the hint box below is given in canvas
        // coordinates.
        rig.session->setSize (profile.canvasWidth(), profile.canvasHeight());
        auto fixture = std::make_unique<DestinationDescriptorFixture> (rig.measurement, 3, profile);
        colourParts (*fixture);
        // The chassis is of the id's family.
        const juce::String family = juce::String (c.id).upToLastOccurrenceOf ("-kit", false, false);
        // For example, ember-walnut-kit gives the family ember-walnut and the chassis id
        // ember-walnut-chassis.
        fixture->writer.artwork().chassis().set ("id", family + "-chassis");
        fixture->writer.set ("id", c.id);
        fixture->write ({ kDefaultPedalPlacement });
        ASSERT_TRUE (rig.present (*fixture, true)) << rig.session->loadState().message;
        ui::applyUiPalette (c.expansion ? overridden : saved);
        const auto image = paintBoard (*rig.session);
        // The backdrop: the same board under a hint ink that covers nothing.
        auto clear = overridden;
        // Being a copy of the overridden palette, this one still has isExpansion set, so its ink
        // replaces the package's own in the two cases without the override as well.
        clear.inkOnPanel = juce::Colours::transparentBlack;
        ui::applyUiPalette (clear);
        const auto backdrop = paintBoard (*rig.session);
        ui::applyUiPalette (saved);

        const auto& package = *rig.session->package();
        // The box leaves 300 free at either side. Laying the text out again in it confines the
        // search to the area of the glyphs.
        const juce::Rectangle<float> box (300.0f, 194.0f, float (package.canvasWidth - 600), 24.0f);
        const auto bounds = ui::makeTrackedTextPath (fxText::kReorderHint, ui::makeFont (12.0f, 1), box, juce::Justification::centred, 1.0f)
                                .getBounds()
                                .getSmallestIntegerContainer();
        ASSERT_FALSE (bounds.isEmpty());
        // The pixel the hint changes most, inside its stems: the ink itself.
        juce::Colour strongest;
        int most = 0;
        for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
            for (int x = bounds.getX(); x < bounds.getRight(); ++x)
                if (const auto change = distance (image.getPixelAt (x, y), backdrop.getPixelAt (x, y)); change > most)
                {
                    most = change;
                    strongest = image.getPixelAt (x, y);
                }
        // Zero would mean that the hint was not painted, and strongest would still be a default
        // colour.
        ASSERT_GT (most, 0);
        EXPECT_TRUE (sameRgb (strongest, c.ink, 2)) << strongest.toDisplayString (false) << " for " << c.ink.toDisplayString (false);
    }
}

TEST (EffectsSessionPaint, ADraggedPedalCoversItsNeighbourAndItsOverlaysMoveByTheirRoundedDisplacement)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    EffectsSessionRig rig;
    const auto fixture = colouredPackage (rig, false);
    ASSERT_TRUE (rig.present (*fixture, true)) << rig.session->loadState().message;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE (rig.roundTrip());
    const auto& package = *rig.session->package();

    // Saturation dragged right over lo-fi, of a higher engine index, which stands to its right.
    constexpr auto dragged = (std::size_t) geometry::kSaturation, neighbour = (std::size_t) geometry::kLofi;
    // With the indices the other way round, plain engine order would already put the dragged pedal
    // in front and the test would prove nothing.
    static_assert (dragged < neighbour);
    auto mouse = rig.startPedalDrag (geometry::kSaturation, 130.0f);
    ASSERT_TRUE (rig.page->isPedalDragActive());
    // The effective placement follows the drag, while the overlay rectangles still refer to the
    // composite placement. If the two were equal, overlays that never moved would pass the check
    // below.
    const auto e = rig.session->effectivePlacement();
    ASSERT_NE (e[dragged], rig.session->getCompositePlacement()[dragged]);
    const auto image = paintBoard (*rig.session);

    const auto& profile = kit::tinyProfile();
    const auto overlap = kit::housingBounds (rig.measurement.modules[dragged], e[dragged], profile)
                             .getIntersection (kit::housingBounds (rig.measurement.modules[neighbour], e[neighbour], profile));
    ASSERT_FALSE (overlap.isEmpty());
    // Some overlap pixels showing the dragged pedal are enough, because its overlays may cover the
    // housing, but not one may show the neighbour's flat colour.
    int front = 0, covered = 0;
    for (int y = overlap.getY(); y < overlap.getBottom(); ++y)
        for (int x = overlap.getX(); x < overlap.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            front += sameRgb (pixel, rgbaColour (kPedalRgba[dragged])) ? 1 : 0;
            covered += sameRgb (pixel, rgbaColour (kPedalRgba[neighbour])) ? 1 : 0;
        }
    EXPECT_GT (front, 0);
    EXPECT_EQ (covered, 0);

    // Saturation's overlays land moved by the rounded displacement: over its flat housing each
    // covered pixel is the overlay's pixel over the housing colour.
    const auto moved = railOffset (e[dragged], rig.session->getCompositePlacement()[dragged], package.translationPerNativeX);
    ASSERT_NE (moved, juce::Point<int>());
    const auto housing = kit::housingBounds (rig.measurement.modules[dragged], e[dragged], profile);
    const auto& pedal = *package.pedals[dragged].package;
    const auto pedalAt = pedalOffset (package, (int) dragged, e[dragged]);
    int checked = 0;
    for (const auto& widget : rig.session->widgetImages())
    {
        if (rig.session->pedalOfSourceId (widget.id) != (int) dragged || ! widget.image.isValid())
            continue;
        for (int y = 0; y < widget.image.getHeight(); ++y)
            for (int x = 0; x < widget.image.getWidth(); ++x)
            {
                const auto source = widget.image.getPixelAt (x, y);
                const auto at = widget.rect.getPosition() + moved + juce::Point<int> (x, y);
                // Left out are pixels whose expected colour is not simply overlay over housing:
                // faint ones with an alpha up to 63, ones outside the housing, and ones in the
                // pedal's value controls, where the ground need not be the flat colour.
                if (source.getAlpha() < 64 || ! housing.contains (at) || inValueControl (pedal, pedalAt, at))
                    continue;
                // An alpha of 255 gives the overlay's own colour, and a lower one lets the housing
                // show through; the tolerance of 3 absorbs rounding in the blend.
                const auto expected = rgbaColour (kPedalRgba[dragged]).overlaidWith (source);
                EXPECT_TRUE (sameRgb (image.getPixelAt (at.x, at.y), expected, 3)) << widget.id << " at " << at.toString();
                ++checked;
            }
    }
    // Guards against a run in which the filters left no pixel to compare.
    EXPECT_GT (checked, 0);
    EffectsSessionRig::releasePedalDrag (*mouse);
}

TEST (EffectsSessionPaint, ABakedBackdropShowsTheOrderBackgroundUnderTheValueFramesInsteadOfPedalsAndShadows)
{
    const ScopedWatchdog watchdog ("destination view loads", kLimitMs);
    EffectsSessionRig rig;
    const auto fixture = colouredPackage (rig, true);
    ASSERT_TRUE (rig.present (*fixture, true)) << rig.session->loadState().message;
    ASSERT_TRUE (rig.session->bakedBackdropUsable());
    const auto& package = *rig.session->package();
    ASSERT_TRUE (package.orderBackground.isValid());
    const auto image = paintBoard (*rig.session);

    const auto& profile = kit::tinyProfile();
    int background = 0, frames = 0;
    for (int engine = 0; engine < 5; ++engine)
    {
        const auto x = kDefaultPedalPlacement[(std::size_t) engine];
        const auto housing = kit::housingBounds (rig.measurement.modules[(std::size_t) engine], x, profile);
        const auto& slot = package.pedals[(std::size_t) engine];
        // A corrected layer set takes precedence over the loaded one, so the value frames are
        // looked up in the same set.
        const auto& layerSet = slot.correctedPackage != nullptr ? *slot.correctedPackage : *slot.package;
        for (int py = housing.getY(); py < housing.getBottom(); ++py)
            for (int px = housing.getX(); px < housing.getRight(); ++px)
            {
                const juce::Point<int> point (px, py);
                const auto pixel = image.getPixelAt (px, py);
                // Holds inside the value frames as well: a raw engine colour anywhere in the
                // housing would mean that the pedal itself was painted over the backdrop.
                EXPECT_FALSE (sameRgb (pixel, rgbaColour (kPedalRgba[(std::size_t) engine]))) << engine;
                // In a value frame a pixel may differ from the backdrop or happen to equal it, so
                // differences are merely counted; elsewhere the match has to be exact. The chassis
                // controls are already in canvas coordinates and take no offset.
                if (inValueControl (layerSet, pedalOffset (package, engine, x), point) || inValueControl (*package.chassis, {}, point))
                {
                    frames += pixel != package.orderBackground.getPixelAt (px, py) ? 1 : 0;
                    continue;
                }
                EXPECT_EQ (pixel, package.orderBackground.getPixelAt (px, py)) << engine << " at " << px << ", " << py;
                ++background;
            }
    }
    // Both counts must be positive, or one of the two branches above was never put to the test.
    EXPECT_GT (background, 0);
    EXPECT_GT (frames, 0);
}

TEST (EffectsSessionPaint, AGroundedDragShowsEachPositionsMarkerUntilCancelledOrHidden)
{
    const ScopedWatchdog watchdog ("destination view loads", kLimitMs);
    EffectsSessionRig rig;
    const auto fixture = colouredPackage (rig, true);
    ASSERT_TRUE (rig.present (*fixture, true)) << rig.session->loadState().message;
    const auto& package = *rig.session->package();
    const auto accent = ui::uiPalette().accent;
    std::vector<juce::Rectangle<int>> repaints;
    rig.session->onRepaint = [&repaints] (juce::Rectangle<int> area) { repaints.push_back (area); };
    // The session reports repaints in component pixels, so the marker's canvas rectangle goes
    // through the same mapping before the two are compared.
    const auto mapped = [&] (const MarkerGeometry& m) {
        return componentRepaintArea ({ m.x, m.y, m.w, m.h }, rig.session->getLocalBounds(), package.canvasWidth, package.canvasHeight);
    };

    // Five positions with two ways of ending the drag make ten drags on one rig, so each round has
    // to leave the session visible and the button released.
    for (int position = 0; position < 5; ++position)
        for (const bool hide : { false, true })
        {
            SCOPED_TRACE (juce::String (position) + (hide ? " hidden" : " cancelled"));
            auto mouse = projectedPedalDrag (rig, geometry::kSaturation, position);
            ASSERT_TRUE (rig.page->isPedalDragActive()) << rig.session->getInteraction()->activeGestureSourceId();
            ASSERT_EQ (rig.session->dragMarkerPedal(), geometry::kSaturation);
            ASSERT_EQ (rig.session->dragMarkerPosition(), position);
            const auto& views = package.destinationViews[(std::size_t) geometry::kSaturation];
            // The views are not assumed to be in slot order, so the one for this position is found
            // by its destinationSlot.
            const auto view = std::find_if (views.begin(), views.end(), [position] (const auto& v) { return v.destinationSlot == position; });
            ASSERT_NE (view, views.end());
            // Kept as a copy, since the geometry is needed again after the drag has ended and the
            // session no longer has a marker.
            const auto shown = rig.session->dragMarkerGeometry();
            EXPECT_EQ (shown.points, view->marker.points);
            ASSERT_GT (shown.w, 0);

            const auto image = paintBoard (*rig.session);
            // The six points are taken in pairs, 0 and 1, 2 and 3, 4 and 5, as three separate
            // strokes.
            for (std::size_t i = 0; i < 6; i += 2)
            {
                const auto a = shown.points[i], b = shown.points[i + 1];
                const auto middle = (a + b) / 2.0f;
                // The divisor is at least 1, which keeps a stroke of zero length from dividing by
                // zero.
                const auto along = (b - a) / std::max (1.0f, a.getDistanceFrom (b));
                // A quarter turn of the direction, four pixels long: for a horizontal stroke with
                // along (1, 0) this is (0, 4). The accent must be absent there, so a filled area
                // would not pass for a stroke.
                const juce::Point<float> beside { -along.y * 4.0f, along.x * 4.0f };
                // The pixel nearest the accent around the middle: a thin diagonal covers none wholly.
                auto on = image.getPixelAt ((int) std::floor (middle.x), (int) std::floor (middle.y));
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (const auto p = image.getPixelAt ((int) std::floor (middle.x) + dx, (int) std::floor (middle.y) + dy);
                            distance (p, accent) < distance (on, accent))
                            on = p;
                const auto off = image.getPixelAt ((int) std::floor (middle.x + beside.x), (int) std::floor (middle.y + beside.y));
                EXPECT_TRUE (sameRgb (on, accent, 24)) << i << " " << on.toDisplayString (false);
                EXPECT_FALSE (sameRgb (off, accent, 24)) << i << " " << off.toDisplayString (false);
            }

            // Only repaints caused by ending the drag may count, so those from the drag itself are
            // dropped.
            repaints.clear();
            // Hiding has to clear the marker at once, whereas a cancelled drag is given a tick
            // first.
            if (hide)
                rig.session->setVisible (false);
            else
            {
                rig.page->cancelPedalDrag();
                rig.tick();
            }
            EXPECT_EQ (rig.session->dragMarkerPedal(), -1);
            EXPECT_EQ (rig.session->dragMarkerPosition(), -1);
            // The area must be that of the marker as it last stood, otherwise its strokes would
            // stay on screen.
            EXPECT_NE (std::find (repaints.begin(), repaints.end(), mapped (shown)), repaints.end());
            rig.session->setVisible (true);
            mouse->releaseAt (EffectsSessionRig::kFreeSurface);
            rig.tick();
        }
}

TEST (EffectsSessionPaint, AHeldKeyRepaintsOnlyItsStripFromTheFrameOfItsMask)
{
    const ScopedWatchdog watchdog ("destination view loads", kLimitMs);
    EffectsSessionRig rig;
    auto fixture = std::make_unique<DestinationDescriptorFixture> (rig.measurement, 3);
    colourParts (*fixture);
    // Has to happen before write(), because the keyboard of the loaded chassis is dereferenced
    // below.
    fixture->writer.artwork().chassis().addKeyboard();
    fixture->write ({ kDefaultPedalPlacement });
    ASSERT_TRUE (rig.present (*fixture, true)) << rig.session->loadState().message;
    const auto& art = *rig.session->package()->chassis->keyboard;
    rig.tick();

    // A key of the page whose note the first strip holds.
    const auto& strip = art.strips.front();
    ui::PianoKey* held = nullptr;
    // A std::function rather than a plain lambda, because it has to call itself. The walk goes
    // through the whole tree, but held keeps the first match.
    std::function<void (juce::Component&)> find = [&] (juce::Component& component) {
        for (auto* child : component.getChildren())
        {
            if (auto* key = dynamic_cast<ui::PianoKey*> (child); key != nullptr && held == nullptr && key->note() == art.firstNote)
                held = key;
            find (*child);
        }
    };
    find (*rig.page);
    ASSERT_NE (held, nullptr);

    std::vector<juce::Rectangle<int>> repaints;
    // Set after presenting and the tick, so that repaints from those steps are not collected.
    rig.session->onRepaint = [&repaints] (juce::Rectangle<int> area) { repaints.push_back (area); };
    held->setHeldBySound (true);
    rig.session->refreshKeyStates();
    const auto area = keyStripArea (art, strip);
    const auto& package = *rig.session->package();
    // The whole list is compared: one repaint, for this strip and nothing else.
    EXPECT_EQ (repaints, std::vector<juce::Rectangle<int>> { componentRepaintArea (area, rig.session->getLocalBounds(), package.canvasWidth,
                                                                                     package.canvasHeight) });
    // The braces clear every entry, so the mask is worked out from the held note alone.
    HeldKeys keys {};
    keys[(std::size_t) held->note()] = true;
    const auto mask = keyStripMask (art, strip, keys);
    // A mask of 0 would mean that the strip does not see the held key, and the pixel check would
    // say nothing about it.
    ASSERT_NE (mask, 0);
    const auto image = paintBoard (*rig.session);
    const auto centre = area.getCentre();
    // The mask is the index of the frame. Frames start at the keyboard's own origin, so the canvas
    // point is reduced by art.x and art.y.
    EXPECT_EQ (image.getPixelAt (centre.x, centre.y), art.frames[(std::size_t) mask].getPixelAt (centre.x - art.x, centre.y - art.y));

    repaints.clear();
    // Nothing has changed since the last refresh, so no repaint may follow.
    rig.session->refreshKeyStates();
    EXPECT_TRUE (repaints.empty());
    held->setHeldBySound (false);
}

TEST (EffectsSessionPaint, WithThePageGoneThePedalsArePaintedInEngineOrderWithoutAMarker)
{
    const ScopedWatchdog watchdog ("destination view loads", kLimitMs);
    EffectsSessionRig rig;
    const auto fixture = colouredPackage (rig, false);
    ASSERT_TRUE (rig.present (*fixture, true)) << rig.session->loadState().message;
    // Lo-fi brought to the front of the page's children, as a drag of it would.
    rig.page->getModule (geometry::kLofi)->toFront (false);
    // The stacking and the order are changed and ticked in while the page still exists, so
    // anything the session kept from it would show in the image.
    rig.page->setRackOrder (kLeftToRightOrder);
    rig.tick();
    rig.page.reset();
    // Without a page the effective placement falls back to zeros rather than to the last known
    // one.
    ASSERT_EQ (rig.session->effectivePlacement(), PedalPlacement {});
    const auto image = paintBoard (*rig.session);

    // Every pedal now stands at native x 0: the last engine is on top.
    const auto& profile = kit::tinyProfile();
    // The area common to the five housings is where all the pedals compete, so its colour shows
    // which of them was painted last.
    auto common = kit::housingBounds (rig.measurement.modules[0], 0, profile);
    for (int engine = 1; engine < 5; ++engine)
        common = common.getIntersection (kit::housingBounds (rig.measurement.modules[(std::size_t) engine], 0, profile));
    ASSERT_FALSE (common.isEmpty());
    // Pixels that match no engine colour exactly, such as those under overlays, count for neither
    // side.
    int last = 0, other = 0;
    for (int y = common.getY(); y < common.getBottom(); ++y)
        for (int x = common.getX(); x < common.getRight(); ++x)
            for (int engine = 0; engine < 5; ++engine)
                if (sameRgb (image.getPixelAt (x, y), rgbaColour (kPedalRgba[(std::size_t) engine])))
                    (engine == 4 ? last : other) += 1;
    EXPECT_GT (last, 0);
    EXPECT_EQ (other, 0);
    // The update must cope with the missing page and still report no pedal.
    rig.session->updateDragMarker();
    EXPECT_EQ (rig.session->dragMarkerPedal(), -1);
}
} // namespace tarvelo::skin::native
