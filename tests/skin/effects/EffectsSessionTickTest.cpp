/*
 * Checks what one tick of an effects session captures, signs, sends and repaints, along with the
 * free functions it relies on for rectangles, offsets and snapshots. A tick takes a waiting
 * composite result, snapshots the live controls into signatures and sends a composite request when
 * something changed; the images come back from the effects pool and are taken by a later tick.
 * Tests that read signatures() therefore need one tick, while those that read widgetImages() need
 * a round trip or more. Tests of the session first write a package from the rig's measurement and
 * present it, since there is nothing to capture before that.
 */
#include "skin/effects/EffectsSessionRig.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/ActiveSwitch.h"
#include "editor/controls/SegmentedTab.h"
#include "editor/looks/UiPalette.h"
#include "pages/r73/EffectsPageTables.h"
#include "pages/r73/SourceIdentity.h"
#include "skin/effects/EffectsCanvasArea.h"
#include "skin/effects/EffectsLiveSnapshots.h"
#include "skin/effects/EffectsSessionTexts.h"
#include "skin/session/CompositeJob.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelo::skin::native
{
namespace
{
namespace geometry = ui::r73::geometry;
using test::EffectsSessionRig;
using tarvelo::test::ScopedWatchdog;

// A single wait in the rig can take 30,000 sleeps of 1 ms, so at least 30 seconds. The limit
// leaves room for such a wait to give up and return false, which names the failing step, before
// the watchdog's 120 seconds are over.
constexpr int kLimitMs = 120'000;
constexpr const char* kSaturationTabId = "r40-44d10328329043d1885211f5";

// A property missing at either level yields a void var, so a control without a presentation gives
// an empty string, which equals none of the modes compared here.
juce::String modeOf (const juce::var& control) { return control["r17Presentation"]["mode"].toString(); }

// A document without a controls array gives an empty vector. The vars share their objects with the
// document, so setting a property on a returned control changes the document too.
std::vector<juce::var> controlsOf (const juce::var& document)
{
    std::vector<juce::var> found;
    if (const auto* controls = document["controls"].getArray())
        for (const auto& control : *controls)
            found.push_back (control);
    return found;
}

// Returns a void var when there is no LED, so callers assert isObject() before reading from it.
// The returned control is the document's own object, not a copy.
juce::var firstLed (const juce::var& document)
{
    for (const auto& control : controlsOf (document))
        if (modeOf (control) == "live-led")
            return control;
    return {};
}

// A projection plane over the page rectangle of the component, at the tiny profile's canvas place.
juce::var planeOver (const ui::r73::EffectsPage& page, juce::Component& component, const juce::String& ref)
{
    // The frame is kept in page units and the quad in canvas pixels, so both describe the same
    // rectangle in two coordinate systems.
    const auto bounds = page.getLocalArea (&component, component.getLocalBounds());
    const auto canvas = kit::tinyProfile().toCanvas (bounds).toDouble();
    juce::DynamicObject::Ptr frame (new juce::DynamicObject());
    frame->setProperty ("x", bounds.getX());
    frame->setProperty ("y", bounds.getY());
    frame->setProperty ("width", bounds.getWidth());
    frame->setProperty ("height", bounds.getHeight());
    juce::Array<juce::var> quad;
    // The corners run clockwise from the top left, which pairs them with the corners of the frame.
    for (const auto corner : { canvas.getTopLeft(), canvas.getTopRight(), canvas.getBottomRight(), canvas.getBottomLeft() })
        quad.add (juce::Array<juce::var> { corner.x, corner.y });
    juce::DynamicObject::Ptr plane (new juce::DynamicObject());
    plane->setProperty ("sourceId", component.getProperties()[ui::r73::kSourceIdProperty]);
    plane->setProperty ("ref", ref);
    plane->setProperty ("frameNativeDocument", frame.get());
    plane->setProperty ("sourcePlaneQuadFullPixels", quad);
    return plane.get();
}

// Collects depth first with the component itself before its children, so the order follows the
// component tree and is the same on every call for an unchanged page.
std::vector<ui::PianoKey*> keysOf (juce::Component& component)
{
    std::vector<ui::PianoKey*> keys;
    if (auto* key = dynamic_cast<ui::PianoKey*> (&component))
        keys.push_back (key);
    for (auto* child : component.getChildren())
        for (auto* key : keysOf (*child))
            keys.push_back (key);
    return keys;
}

// A version 3 board whose chassis projection places the embedded keys, as the kit measures them.
std::unique_ptr<tarvelo::test::DestinationDescriptorFixture> withEmbeddedKeys (const EffectsSessionRig& rig, bool keyboardArt)
{
    auto fixture = std::make_unique<tarvelo::test::DestinationDescriptorFixture> (rig.measurement, 3);
    // The keyboard art has to be added before write(), which puts the package on disk.
    if (keyboardArt)
        fixture->writer.artwork().chassis().addKeyboard();
    fixture->write();
    return fixture;
}

// Names the images taken from composite results so far, not the controls captured by the latest
// tick; the two differ until a round trip has completed.
std::set<juce::String> widgetIds (const NativeEffectsSkinSession& session)
{
    std::set<juce::String> ids;
    for (const auto& widget : session.widgetImages())
        ids.insert (widget.id);
    return ids;
}

// Round trips until a tick sends nothing; false when it never settles.
bool settleComposites (EffectsSessionRig& rig)
{
    // A round trip holds two ticks, so an unchanged count means that neither found anything to
    // send. This does not work for a package that sends on every tick, as a version 1 package with
    // unsigned LEDs does: the count keeps rising and the 20 tries run out.
    for (int i = 0; i < 20; ++i)
    {
        const auto sent = rig.session->compositeRequestCount();
        if (! rig.roundTrip())
            return false;
        if (rig.session->compositeRequestCount() == sent)
            return true;
    }
    return false;
}

// Copying a juce::Image shares its pixels, and == on images asks whether they share them.
// Comparing two of these maps thus tells a control captured again from one left alone, even if the
// new pixels look the same. Holding the old images also keeps their pixel data alive for the
// comparison.
std::map<juce::String, juce::Image> snapshotsOf (const NativeEffectsSkinSession& session)
{
    std::map<juce::String, juce::Image> snapshots;
    for (const auto& [id, signed_] : session.signatures())
        snapshots.emplace (id, signed_.snapshot);
    return snapshots;
}

// The value is the normalised one from 0 to 1. The assertion returns from this helper only, so the
// calling test is marked as failed but runs on.
void setParameter (EffectsSessionRig& rig, const juce::String& id, float value)
{
    auto* parameter = rig.tree.tree.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (value);
}

bool startsWithText (const juce::MemoryBlock& block, const juce::String& text)
{
    // The extra byte is the terminating zero. With it the text must end where the expected one
    // does: a block starting with "SH-6531" does not match "SH-653". The size is compared first so
    // that memcmp stays inside the block.
    const auto bytes = text.getNumBytesAsUTF8() + 1;
    return block.getSize() >= bytes && std::memcmp (block.getData(), text.toRawUTF8(), bytes) == 0;
}

// An empty area gives 0, and so do pixels outside the image, which read as transparent. An
// expected 0 therefore only means something for an area inside the image, which is why the callers
// check the image's bounds first.
int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    int most = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            most = std::max (most, int (image.getPixelAt (x, y).getAlpha()));
    return most;
}

// The most opaque pixel of the area, unpremultiplied.
juce::Colour mostOpaque (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Colour most = juce::Colours::transparentBlack;
    // Antialiased edges have low alpha, and little colour precision is left once they are
    // unpremultiplied, so the most opaque pixel is the best sample of the ink. Among equals the
    // first in row order wins; a fully transparent area gives transparent black.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > most.getAlpha())
                most = pixel;
    return most;
}

// Alpha is left out of the comparison, so callers that care about opacity check it with maxAlpha.
void expectColourNear (juce::Colour actual, juce::uint32 expected, int tolerance)
{
    const juce::Colour want (expected);
    EXPECT_NEAR (actual.getRed(), want.getRed(), tolerance);
    EXPECT_NEAR (actual.getGreen(), want.getGreen(), tolerance);
    EXPECT_NEAR (actual.getBlue(), want.getBlue(), tolerance);
}
} // namespace

TEST (EffectsCanvasArea, TheRepaintOfACanvasRectangleIsItsFittedAreaGrownByOnePixel)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> canvasArea, component;
        int canvasWidth, canvasHeight;
        juce::Rectangle<int> expected;
    };
    // The canvas is scaled to fit and centred, the result rounded outwards, then grown by one
    // pixel on each side. In the letterboxed case the scale is 0.5 and the 50 pixel high picture
    // starts at y 25: x 10 to 31 becomes 5 to 15.5, so 5 to 16, and y 10 to 30 becomes 30 to 40;
    // grown, that is 4, 29, 13, 12. In the pillarboxed case the scale is 2 and the picture starts
    // at x 100, so 1, 1, 1, 1 becomes 102, 2, 2, 2 before it grows.
    const Case cases[] {
        { "same size", { 3, 4, 5, 6 }, { 0, 0, 400, 100 }, 400, 100, { 2, 3, 7, 8 } },
        { "half size, letterboxed", { 10, 10, 21, 20 }, { 0, 0, 200, 100 }, 400, 100, { 4, 29, 13, 12 } },
        { "empty rectangle", { 3, 4, 0, 0 }, { 0, 0, 400, 100 }, 400, 100, { 2, 3, 2, 2 } },
        { "double size, pillarboxed", { 1, 1, 1, 1 }, { 0, 0, 300, 100 }, 50, 50, { 101, 1, 4, 4 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (componentRepaintArea (c.canvasArea, c.component, c.canvasWidth, c.canvasHeight), c.expected) << c.name;
}

TEST (EffectsCanvasArea, TheRailOffsetRoundsHalvesToEven)
{
    // The offset is the distance from the origin times the translation per unit, on each axis.
    // Rounding halves away from zero would turn 0.5 into 1 and 4.5 into 5; rounding them up would
    // turn -1.5 into -1. The last check has the whole product 260 × 0.25 = 65.
    const EffectsSkinPackage::Translation quarter { 0.25, 0.75 };
    EXPECT_EQ (railOffset (130, 128, quarter), juce::Point<int> (0, 2)); // 0.5, 1.5
    EXPECT_EQ (railOffset (134, 128, quarter), juce::Point<int> (2, 4)); // 1.5, 4.5
    EXPECT_EQ (railOffset (126, 128, quarter), juce::Point<int> (0, -2)); // -0.5, -1.5
    EXPECT_EQ (railOffset (388, 128, { 0.25, 0.0 }), juce::Point<int> (65, 0));
}

TEST (EffectsLiveSnapshots, EmbeddedCopiesTakeTheLookOfTheMainPageControls)
{
    // The last pair maps to itself: a ref that borrows no look comes back unchanged. The test of
    // the signatures below relies on this to tell borrowed refs from the others.
    const std::pair<const char*, const char*> pairs[] {
        { "SH-2417", "SH-653" }, { "SH-2418", "SH-654" }, { "MENU-163", "VAL-002" }, { "BU-307", "BU-040" }, { "BU-308", "BU-041" },
        { "BU-311", "BU-300" },  { "BU-312", "BU-304" },  { "BU-313", "BU-305" },    { "BU-314", "BU-306" }, { "KN-264", "KN-264" },
    };
    for (const auto& [from, to] : pairs)
        EXPECT_EQ (liveRefFor (from), to) << from;
}

TEST (EffectsLiveSnapshots, ALitLedIsTransparentAndAnUnlitOneAnInsetEllipseAtItsOffOpacity)
{
    // Snapshots are made at twice the control's size, so a control of 10 by 8 gives an image of 20
    // by 16.
    const auto lit = ledSnapshot (true, 0.35, 10, 8);
    ASSERT_EQ (lit.getBounds(), juce::Rectangle<int> (0, 0, 20, 16));
    EXPECT_EQ (maxAlpha (lit, lit.getBounds()), 0);

    const auto unlit = ledSnapshot (false, 0.35, 10, 8);
    ASSERT_EQ (unlit.getBounds(), juce::Rectangle<int> (0, 0, 20, 16));
    const auto centre = unlit.getPixelAt (10, 8);
    // 0.35 × 255 is 89.25, so an alpha of 88 to 90 passes; the tolerance covers the rounding to
    // whole alpha steps.
    EXPECT_NEAR (centre.getAlpha(), 0.35 * 255.0, 1.5);
    EXPECT_EQ (centre.getRed(), 0);
    // The inset leaves the image's edge clear.
    EXPECT_EQ (unlit.getPixelAt (0, 8).getAlpha(), 0);
    EXPECT_EQ (unlit.getPixelAt (10, 0).getAlpha(), 0);
    // A control without a size still gets an image of one pixel rather than an empty one.
    EXPECT_EQ (ledSnapshot (false, 0.35, 0, 0).getBounds(), juce::Rectangle<int> (0, 0, 1, 1));
}

TEST (EffectsLiveSnapshots, ASegmentedTabDrawsItsTextsAndTheSelectedUnderlineInThePaletteColours)
{
    // A palette made here, not the one in use, is handed to the function, so the test neither
    // depends on nor changes the palette of other tests.
    ui::UiPalette palette;
    const auto image = segmentedTabSnapshot ({ "HARD", "SOFT" }, 1, 100, 20, palette);
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 200, 40));
    // Text rows (the underline is at y 18, 36 at twice the size), per segment.
    const juce::Rectangle<int> unselectedText (0, 0, 100, 30), selectedText (100, 0, 100, 30);
    EXPECT_GE (maxAlpha (image, selectedText), 250);
    EXPECT_NEAR (maxAlpha (image, unselectedText), 128, 3);
    expectColourNear (mostOpaque (image, selectedText), 0xffeae2cf, 2);
    // The underline runs from 5 to 45 of the segment's 50, under the selected one only.
    const juce::Rectangle<int> unselectedLine (0, 32, 100, 8), selectedLine (120, 34, 60, 4);
    EXPECT_EQ (maxAlpha (image, unselectedLine), 0);
    EXPECT_GE (maxAlpha (image, selectedLine), 180);
    expectColourNear (image.getPixelAt (150, 36), 0xffffbb79, 3);
    EXPECT_EQ (maxAlpha (image, { 100, 34, 9, 4 }), 0);

    // Changing both colours at once also shows that they are not swapped: the underline follows
    // the accent and the text the tab ink.
    palette.accent = juce::Colour (0xff30c0ff);
    palette.tabInk = juce::Colour (0xff80ff40);
    const auto recoloured = segmentedTabSnapshot ({ "HARD", "SOFT" }, 1, 100, 20, palette);
    expectColourNear (recoloured.getPixelAt (150, 36), 0xff30c0ff, 3);
    expectColourNear (mostOpaque (recoloured, selectedText), 0xff80ff40, 2);
}

TEST (EffectsLiveSnapshots, ASegmentedTabWithoutSegmentsDividesTheWidthByOne)
{
    // With no labels the segment count is 0, and the width has to be divided by 1 instead. The
    // line then covers pixels 10 to 190, so both samples hit it and the strips of 8 pixels at
    // either end stay clear.
    const auto image = segmentedTabSnapshot ({}, 0, 100, 20, ui::UiPalette());
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 200, 40));
    // One segment of the whole width: the line from 5 to 95.
    expectColourNear (image.getPixelAt (20, 36), 0xffffbb79, 3);
    expectColourNear (image.getPixelAt (180, 36), 0xffffbb79, 3);
    EXPECT_EQ (maxAlpha (image, { 0, 34, 8, 4 }), 0);
    EXPECT_EQ (maxAlpha (image, { 192, 34, 8, 4 }), 0);
}

TEST (EffectsSessionTick, OnlyTheLedWhoseParameterCrossedAHalfIsCapturedAgain)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    EffectsSessionRig rig;
    const auto v3 = rig.writeVersion3();
    ASSERT_TRUE (rig.present (*v3, true)) << rig.session->loadState().message;
    const auto led = firstLed (rig.session->projectionDocument());
    ASSERT_TRUE (led.isObject());
    const auto id = led["sourceId"].toString();
    const auto parameterId = led["r17Presentation"]["parameterId"].toString();
    auto* component = rig.session->resolveTarget (id, led["ref"].toString()).component.getComponent();
    ASSERT_NE (component, nullptr);

    // Starts from a known lit state, whatever the parameter's default is, and settles so that the
    // next change is the only one the following tick can find.
    setParameter (rig, parameterId, 1.0f);
    ASSERT_TRUE (settleComposites (rig));
    ASSERT_EQ (rig.session->signatures().count (id), 1u);
    const auto lit = rig.session->signatures().at (id).snapshot;
    EXPECT_EQ (lit.getBounds(), juce::Rectangle<int> (0, 0, 2 * component->getWidth(), 2 * component->getHeight()));
    EXPECT_EQ (maxAlpha (lit, lit.getBounds()), 0);
    const auto before = snapshotsOf (*rig.session);

    setParameter (rig, parameterId, 0.0f);
    // One tick is enough, because the capture happens in the tick itself; only the composed images
    // would need the pool.
    rig.tick();
    const auto after = snapshotsOf (*rig.session);
    ASSERT_EQ (after.size(), before.size());
    // The check works in both directions: the changed LED must have a new image, and every other
    // control must still hold the very same one.
    for (const auto& [control, snapshot] : after)
        EXPECT_EQ (snapshot == before.at (control), control != id) << control;
    const auto unlit = after.at (id);
    EXPECT_NEAR (unlit.getPixelAt (unlit.getWidth() / 2, unlit.getHeight() / 2).getAlpha(), 0.35 * 255.0, 1.5);
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
}

TEST (EffectsSessionTick, ALedWhoseParameterTheTreeLacksStopsEveryTickAndKeepsTheOldSignatures)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    EffectsSessionRig rig;
    const auto v3 = rig.writeVersion3();
    ASSERT_TRUE (rig.present (*v3, true)) << rig.session->loadState().message;
    ASSERT_TRUE (settleComposites (rig));
    const auto before = snapshotsOf (*rig.session);
    const auto sent = rig.session->compositeRequestCount();

    // The var refers to the session's own projection object, so the edit reaches the session
    // without loading again. The presentation is cloned, changed and then put back whole.
    auto led = firstLed (rig.session->projectionDocument());
    ASSERT_TRUE (led.isObject());
    auto presentation = led["r17Presentation"].clone();
    presentation.getDynamicObject()->setProperty ("parameterId", "no.such.parameter");
    led.getDynamicObject()->setProperty ("r17Presentation", presentation);
    // Several ticks show that the message stays and that a failed tick neither replaces some of
    // the signatures nor sends a request, even when the failure repeats.
    for (int tick = 0; tick < 3; ++tick)
    {
        rig.tick();
        EXPECT_EQ (rig.session->loadState().message, fxText::kLedParameterUnavailable) << tick;
        EXPECT_EQ (snapshotsOf (*rig.session), before) << tick;
        EXPECT_EQ (rig.session->compositeRequestCount(), sent) << tick;
    }
}

TEST (EffectsSessionTick, ArtworkDrawnControlsAndInputOnlyPartsAreNeverCaptured)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    EffectsSessionRig rig;
    const auto fixture = withEmbeddedKeys (rig, true);
    ASSERT_TRUE (rig.present (*fixture, true)) << rig.session->loadState().message;
    ASSERT_NE (rig.session->package()->chassis->keyboard, nullptr);
    ASSERT_TRUE (settleComposites (rig));
    const auto captured = widgetIds (*rig.session);
    EXPECT_FALSE (captured.empty());

    std::map<juce::String, int> skipped;
    for (const auto& control : controlsOf (rig.session->projectionDocument()))
    {
        const auto id = control["sourceId"].toString();
        auto* component = rig.session->resolveTarget (id, control["ref"].toString()).component.getComponent();
        // The first match decides, so a slider that is also marked input only counts as input
        // only. Controls that resolve to no component, or fit none of the kinds, are not part of
        // this check.
        const char* kind = modeOf (control) == "baked-static"                                          ? "baked-static"
                           : component == nullptr                                                      ? nullptr
                           : (bool) component->getProperties()[ui::r73::kNativeSkinInputOnly]         ? "input only"
                           : dynamic_cast<juce::Slider*> (component) != nullptr                        ? "slider"
                           : dynamic_cast<ui::ActiveSwitch*> (component) != nullptr                    ? "active switch"
                           : dynamic_cast<ui::PianoKey*> (component) != nullptr                        ? "key over keyboard art"
                                                                                                       : nullptr;
        if (kind == nullptr)
            continue;
        ++skipped[kind];
        EXPECT_EQ (captured.count (id), 0u) << kind << " " << id;
    }
    // Without a count for each kind the test would also pass on a page that has none of them.
    for (const auto* kind : { "baked-static", "input only", "slider", "active switch", "key over keyboard art" })
        EXPECT_GT (skipped[kind], 0) << kind;
}

TEST (EffectsSessionTick, KeysAreCapturedWhenTheChassisHasNoKeyboardArt)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    EffectsSessionRig rig;
    const auto fixture = withEmbeddedKeys (rig, false);
    ASSERT_TRUE (rig.present (*fixture, true)) << rig.session->loadState().message;
    ASSERT_EQ (rig.session->package()->chassis->keyboard, nullptr);
    rig.roundTrip();
    const auto keys = keysOf (*rig.page);
    // At least two keys are needed for the loop below, which would otherwise read past the end of
    // the vector.
    ASSERT_GE (keys.size(), 2u);
    const auto captured = widgetIds (*rig.session);
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_EQ (captured.count (keys[k]->getProperties()[ui::r73::kSourceIdProperty].toString()), 1u) << k;
}

TEST (EffectsSessionTick, EmbeddedCopiesAreSignedUnderTheMainPageLook)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    EffectsSessionRig rig;
    tarvelo::test::EffectsV1Fixture fixture (rig.measurement);
    fixture.write();
    // Planes for the embedded wheel and One Note button, over their page rectangles.
    auto controls = fixture.written.document["chassis"]["projection"]["controls"].clone();
    for (const auto* ref : { "SH-2417", "BU-311" })
    {
        auto* component = rig.page->findComponentByRef (ref);
        ASSERT_NE (component, nullptr) << ref;
        controls.append (planeOver (*rig.page, *component, ref));
    }
    fixture.writer.set ("chassis/projection/controls", controls);
    // The package must be written again before present(), which passes on the descriptor and its
    // hash as they stand in the fixture at that moment.
    fixture.rewrite();
    ASSERT_TRUE (rig.present (fixture)) << rig.session->loadState().message;
    rig.tick();
    ASSERT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;

    std::set<juce::String> borrowed;
    for (const auto& control : controlsOf (rig.session->projectionDocument()))
    {
        const auto ref = control["ref"].toString();
        const auto found = rig.session->signatures().find (control["sourceId"].toString());
        // Refs that keep their own look say nothing here, and a control without a signature has
        // nothing to compare. Comparing the collected set at the end makes sure that neither of
        // the two added controls was skipped this way.
        if (liveRefFor (ref) == ref || found == rig.session->signatures().end())
            continue;
        borrowed.insert (ref);
        EXPECT_TRUE (startsWithText (found->second.signature, liveRefFor (ref))) << ref;
    }
    EXPECT_EQ (borrowed, (std::set<juce::String> { "SH-2417", "BU-311" }));
}

TEST (EffectsSessionTick, ADraggedTranslatedPedalRepaintsOnlyItsOldAndNewAreasWithTheNearestShadows)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    EffectsSessionRig rig;
    const auto v3 = rig.writeVersion3();
    ASSERT_TRUE (rig.present (*v3, true)) << rig.session->loadState().message;
    ASSERT_TRUE (settleComposites (rig));
    const auto package = rig.session->package();
    const auto whole = rig.session->getLocalBounds();

    // What a move of the engine from one x to another repaints, new x first.
    const auto areasAt = [&] (int engine, int x, std::vector<juce::Rectangle<int>>& areas) {
        const auto& slot = package->pedals[(std::size_t) engine];
        const auto origin = juce::Point<int> (slot.rasterOriginX, slot.rasterOriginY)
                            + railOffset (x, slot.nativeOriginX, package->translationPerNativeX);
        const auto map = [&] (juce::Rectangle<int> r) { return componentRepaintArea (r, whole, package->canvasWidth, package->canvasHeight); };
        areas.push_back (map ({ origin.x, origin.y, slot.package->canvasWidth, slot.package->canvasHeight }));
        const EffectsSkinPackage::ReceiverShadow* nearest = nullptr;
        for (const auto& shadow : slot.receiverShadows)
            if (nearest == nullptr || std::abs (shadow.nativeX - x) < std::abs (nearest->nativeX - x))
                nearest = &shadow;
        ASSERT_NE (nearest, nullptr);
        const auto offset = railOffset (x, nearest->nativeX, package->translationPerNativeX);
        areas.push_back (map ({ nearest->x + offset.x, nearest->y + offset.y, nearest->w, nearest->h }));
    };

    std::vector<juce::Rectangle<int>> recorded;
    rig.session->onRepaint = [&recorded] (juce::Rectangle<int> area) { recorded.push_back (area); };
    const auto projectedBefore = rig.session->getProjectedPlacement();
    auto mouse = rig.startPedalDrag (geometry::kSaturation, 150.0f);
    ASSERT_TRUE (rig.page->isPedalDragActive());
    // The first pass uses the move already made by startPedalDrag. In the second the mouse
    // position is relative to the face, which has moved with its module, so 40 shifts the pedal on
    // from its new place.
    for (int move = 0; move < 2; ++move)
    {
        if (move == 1)
            mouse->dragTo (EffectsSessionRig::kFreeSurface.translated (40.0f, 0.0f));
        const auto before = rig.session->getPresentedPlacement();
        // Cleared right before the tick, so that only the repaints of this tick are compared.
        recorded.clear();
        rig.tick();
        const auto after = rig.session->getPresentedPlacement();
        ASSERT_EQ (after, rig.session->nativePlacement());
        std::vector<juce::Rectangle<int>> expected;
        // Goes through all five engines, since a drag may shift other pedals too. The order
        // matters, as the vectors are compared element by element: by engine, and for each the new
        // place before the old.
        for (int engine = 0; engine < 5; ++engine)
            if (after[(std::size_t) engine] != before[(std::size_t) engine])
            {
                areasAt (engine, after[(std::size_t) engine], expected);
                areasAt (engine, before[(std::size_t) engine], expected);
            }
        EXPECT_NE (after[(std::size_t) geometry::kSaturation], before[(std::size_t) geometry::kSaturation]) << move;
        // Rectangle by rectangle: a repaint of anything else (the whole component included) fails.
        EXPECT_EQ (recorded, expected) << move;
        // No rebuild while the drag lasts.
        EXPECT_EQ (rig.session->getProjectedPlacement(), projectedBefore) << move;
    }

    EffectsSessionRig::releasePedalDrag (*mouse);
    ASSERT_FALSE (rig.page->isPedalDragActive());
    // The first tick after the release projects the controls again for the new placement, which
    // the drag had put off.
    rig.tick();
    EXPECT_EQ (rig.session->getProjectedPlacement(), rig.session->nativePlacement());
    EXPECT_NE (rig.session->getProjectedPlacement(), projectedBefore);
}

TEST (EffectsSessionTick, AnOlderCompositeIsIgnoredAndACurrentFailureIsShownAndForcesTheNextRequest)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    EffectsSessionRig rig;
    const auto v3 = rig.writeVersion3();
    ASSERT_TRUE (rig.present (*v3, true)) << rig.session->loadState().message;
    ASSERT_TRUE (settleComposites (rig));
    const auto shown = widgetIds (*rig.session);
    ASSERT_FALSE (shown.empty());
    const auto revision = rig.session->getPresentationRevision();
    const auto worker = rig.session->workerState().lock();
    // Stands in for the composite job by putting a result where the job leaves its own, under the
    // same mutex. The composites have settled before this, so no running job overwrites it.
    const auto hand = [&worker] (NativeEffectsSkinSession::CompositeResult result) {
        const std::lock_guard<std::mutex> lock (worker->mutex);
        worker->compositeResult = std::move (result);
    };
    const juce::Image stray (juce::Image::ARGB, 4, 4, true);

    // A result of the revision before carries an image with an id of its own, which would show up
    // in the set of ids if the tick took it.
    hand ({ revision - 1, { { "stray", { 0, 0, 4, 4 }, stray } }, {}, {} });
    rig.tick();
    EXPECT_EQ (widgetIds (*rig.session), shown);
    hand ({ revision - 1, {}, "an old failure", {} });
    rig.tick();
    EXPECT_TRUE (rig.session->loadState().message.isEmpty());

    // Shows first that a tick with no change sends nothing, so the one extra request counted below
    // can only come from the failure.
    const auto sent = rig.session->compositeRequestCount();
    rig.tick();
    EXPECT_EQ (rig.session->compositeRequestCount(), sent); // nothing changed
    hand ({ revision, {}, "composite failed", {} });
    rig.tick();
    EXPECT_EQ (rig.session->loadState().message, "composite failed");
    // The same tick takes the failure and sends again. The message is still there because the
    // answer to that new request has not been taken yet.
    EXPECT_EQ (rig.session->compositeRequestCount(), sent + 1);
    EXPECT_EQ (widgetIds (*rig.session), shown); // the old images stay
}

TEST (EffectsSessionTick, AControlUnderAPedalsGlassIsComposedAtThePlaneMovedByThePedalsRasterOffset)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    EffectsSessionRig rig;
    tarvelo::test::EffectsV1Fixture fixture (rig.measurement);
    constexpr int kAuthoredX = 388; // the saturation pedal stands at 128
    const auto& module = rig.measurement.modules[(std::size_t) geometry::kSaturation];
    const auto tab = std::find_if (module.controls.begin(), module.controls.end(),
                                   [] (const kit::EffectsControl& c) { return c.sourceId == kSaturationTabId; });
    ASSERT_NE (tab, module.controls.end());
    fixture.writer.authorAt (geometry::kSaturation, kAuthoredX);
    auto& pedal = fixture.writer.pedal (geometry::kSaturation);
    // The display is given at the place the tab has when the pedal stands at 388, matching the x
    // the pedal is authored at, not the 128 at which it stands on the page.
    pedal.addDisplay (kSaturationTabId, kit::movedTo (tab->pageBounds, module, kAuthoredX));
    pedal.addOptics();
    fixture.write();
    ASSERT_TRUE (rig.present (fixture)) << rig.session->loadState().message;
    // The unsigned LEDs of a version 1 package are sent on every tick; two round trips bring the images.
    ASSERT_TRUE (rig.roundTrip() && rig.roundTrip());
    ASSERT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;

    const auto package = rig.session->package()->pedals[(std::size_t) geometry::kSaturation].package;
    ASSERT_EQ (package->glassPlanes.size(), 1u);
    const auto& plane = package->glassPlanes.front();
    const auto& widgets = rig.session->widgetImages();
    const auto composed = std::find_if (widgets.begin(), widgets.end(), [] (const WidgetImage& w) { return w.id == kSaturationTabId; });
    ASSERT_NE (composed, widgets.end());
    // (128 − 388) × 0.25 canvas pixels along the rail.
    const juce::Rectangle<int> expected (plane.x - 65, plane.y, plane.width, plane.height);
    EXPECT_EQ (composed->rect, expected);
    // The image has the size of the moved plane and starts at zero; its place on the canvas is
    // held by the rectangle alone.
    EXPECT_EQ (composed->image.getBounds(), expected.withZeroOrigin());
}

TEST (EffectsSessionTick, ASelectorIsDrawnByTheSessionInThePaletteInUse)
{
    const ScopedWatchdog watchdog ("effects composites", kLimitMs);
    // The palette is shared by the whole process, so the destructor puts the default back even
    // when an assertion leaves the test early. Being declared before the rig, it is destroyed
    // after it, and the session never sees the palette change.
    struct PaletteRestore
    {
        ~PaletteRestore() { ui::applyUiPalette (ui::UiPalette()); }
    } restore;
    ui::UiPalette palette;
    palette.accent = juce::Colour (0xff30c0ff);
    ui::applyUiPalette (palette);

    EffectsSessionRig rig;
    const auto v1 = rig.writeVersion1();
    ASSERT_TRUE (rig.present (*v1)) << rig.session->loadState().message;
    rig.tick();
    auto* tab = dynamic_cast<ui::SegmentedTab*> (rig.session->resolveTarget (kSaturationTabId, {}).component.getComponent());
    ASSERT_NE (tab, nullptr);
    ASSERT_GE (tab->getSelectedIndex(), 0); // its underline is in the accent
    ASSERT_EQ (rig.session->signatures().count (kSaturationTabId), 1u);
    const auto captured = rig.session->signatures().at (kSaturationTabId).snapshot;
    const auto drawn = segmentedTabSnapshot (tab->getLabels(), tab->getSelectedIndex(), tab->getWidth(), tab->getHeight(), palette);
    ASSERT_EQ (captured.getBounds(), drawn.getBounds());
    // The two images were drawn separately and so never share pixel data; == would be false here,
    // and their contents have to be compared instead.
    EXPECT_TRUE (identicalSnapshots (captured, drawn));
}
} // namespace tarvelo::skin::native
