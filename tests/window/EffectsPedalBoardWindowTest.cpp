/*
 * Loads effects skins into a session laid over the real effects page and checks painting,
 * dragging, held keys and input in a desktop window. showBoard() sizes the session, shows it,
 * starts the load and pumps messages until the package and the widget images are there. A
 * synthetic mouse then works the session's interaction layer, and the tests compare the page's
 * state with the pixels painted. Loading and compositing finish through the message loop, so
 * results are polled with a timeout.
 */
#include "window/WindowTestSupport.h"

#include "content/integrity/Sha256Digests.h"
#include "editor/artboard/PianoKey.h"
#include "editor/text/DefaultTypeface.h"
#include "skin/package/KeyboardArt.h"
#include "skin/effects/EffectsSessionRig.h"
#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"
#include "support/ScopedWatchdog.h"

// The pedal board painted in a window over the real r73 effects page, its own timer composited the
// live controls: the built-in Silver Console beside this build and a production-shaped kit
// package. QUORVANE_EFFECTS_BOARD_PNG names a folder for the snapshots.
namespace tarvelo::skin::native
{
namespace
{
constexpr int kTimeoutMs = 60'000;
constexpr const char* kSnapshotFolder = "QUORVANE_EFFECTS_BOARD_PNG";

using EffectsPedalBoardWindow = tarvelo::test::WindowTest;

// Shows the rig in a window, loads the descriptor and pumps until the live controls are composited.
void showBoard (test::EffectsSessionRig& rig, const juce::File& descriptor, const juce::String& sha256)
{
    const auto& profile = kit::productionProfile();
    // The production profile has scale 1, so a point on the page is also the same pixel on the
    // board. The tests below use page coordinates for both.
    rig.session->setSize (profile.canvasWidth(), profile.canvasHeight());
    rig.editor.setTopLeftPosition (40, 40);
    rig.editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    rig.editor.setVisible (true);
    rig.session->loadAsync (descriptor, sha256, true, nullptr);
    // The waits have an order: loading ends with or without a package, so the package is checked
    // next, and only then can the widget images be awaited.
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! rig.session->loadState().loading; }, kTimeoutMs));
    ASSERT_NE (rig.session->package(), nullptr) << rig.session->loadState().message;
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! rig.session->widgetImages().empty(); }, kTimeoutMs));
    tarvelo::test::pumpPendingMessages();
}
// The built-in board shown in a window, loaded as the editor would.
void showBuiltInBoard (test::EffectsSessionRig& rig)
{
    ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    const auto descriptor = test::builtInEffectsDescriptor();
    ASSERT_TRUE (descriptor.existsAsFile()) << descriptor.getFullPathName();
    // The digest is taken from the descriptor file itself, so it matches whatever build of the
    // board is present.
    showBoard (rig, descriptor, state::sha256HexOfFile (descriptor));
    // The drag test reads marker geometry, which belongs to this presentation; another one would
    // make its checks meaningless.
    ASSERT_EQ (rig.session->package()->presentation, ReorderPresentation::groundedMarker);
}

juce::Image paintedBoard (NativeEffectsSkinSession& session)
{
    // Calls paint() directly on a cleared software image, so the current state can be read without
    // waiting for a repaint. Unlike createComponentSnapshot(), this does not run JUCE's own pass
    // over child components.
    juce::Image image (juce::Image::ARGB, session.getWidth(), session.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    session.paint (g);
    return image;
}

// Right and bottom edges are exclusive, and one differing pixel is enough. An empty area gives
// false, which is why a caller checks the marker's size first.
bool differsInside (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return true;
    return false;
}

// The first white key of the embedded keyboard a few notes above the art's first note.
ui::PianoKey* embeddedKey (juce::Component& parent, int above)
{
    // The component itself is tested before its children, depth first, so the result is the first
    // match in child order. The note must be strictly greater than the given one.
    if (auto* key = dynamic_cast<ui::PianoKey*> (&parent); key != nullptr && ! key->isBlack() && key->note() > above)
        return key;
    for (auto* child : parent.getChildren())
        if (auto* found = embeddedKey (*child, above))
            return found;
    return nullptr;
}
} // namespace

// Drags a pedal through the later positions with the button held, checks the marker at each, then
// releases and follows the reload that brings the new order.
TEST_F (EffectsPedalBoardWindow, TheBuiltInBoardShowsTheMarkerUnderEachPositionADragPassesThenTheNewOrder)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the built-in pedal board", 180'000);
    test::EffectsSessionRig rig;
    showBuiltInBoard (rig);
    const auto shown = rig.session->package();
    // The picture at rest is the reference for both the marker checks and the final order.
    const auto still = paintedBoard (*rig.session);

    // Saturation carried across the rack from the first position to the last.
    const auto engine = ui::r73::geometry::kSaturation;
    const auto start = rig.page->getLocalPoint (&rig.dragFace (engine), test::EffectsSessionRig::kFreeSurface);
    // Read before the press, because the module may move with the drag while the offsets below
    // must stay relative to its starting place.
    const auto startX = rig.page->getModule (engine)->getX();
    ui::test::SyntheticMouse mouse (*rig.session->getInteraction());
    mouse.press ({}, start);
    juce::Point<float> at;
    // Positions count from 0, so 1 to 4 are the four to the right of the start.
    for (int position = 1; position < 5; ++position)
    {
        SCOPED_TRACE (position);
        // The offset is taken from the press point, not from the previous step. A module starting
        // at x = 100 with a target slot at x = 400 would need a pointer shift of 300.
        at = start.translated (float (kit::pedalNativeX (position) - startX), 0.0f);
        mouse.dragTo (at);
        ASSERT_TRUE (rig.page->isPedalDragActive());
        EXPECT_EQ (rig.session->dragMarkerPedal(), engine);
        EXPECT_EQ (rig.session->dragMarkerPosition(), position);
        const auto& marker = rig.session->dragMarkerGeometry();
        // A marker without an area would leave no pixels to compare below.
        ASSERT_TRUE (marker.w > 0 && marker.h > 0);
        const juce::Rectangle<int> markerArea { marker.x, marker.y, marker.w, marker.h };
        // The marker's centre has to lie between the left edge of this slot and the left edge of
        // the next, which ties the drawn marker to the reported position.
        EXPECT_GE (markerArea.getCentreX(), kit::pedalNativeX (position)) << markerArea.toString();
        EXPECT_LT (markerArea.getCentreX(), kit::pedalNativeX (position + 1)) << markerArea.toString();
        EXPECT_TRUE (differsInside (paintedBoard (*rig.session), still, markerArea)) << markerArea.toString();
    }
    mouse.releaseAt (at);
    ASSERT_FALSE (rig.page->isPedalDragActive());
    // -1 means that no marker is shown.
    EXPECT_EQ (rig.session->dragMarkerPosition(), -1);
    const auto moved = rig.session->nativePlacement();
    ASSERT_NE (moved, kDefaultPedalPlacement);

    // An idle loading flag cannot tell a finished reload from one that has not begun, so the
    // package must also differ from the one shown before the drag.
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return rig.session->package() != shown && ! rig.session->loadState().loading; },
                                                   kTimeoutMs))
        << rig.session->loadState().message;
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
    EXPECT_TRUE (rig.session->package()->matchesPlacement (moved));
    // After the reload, the presented and projected placements must agree with the order the drag
    // left behind; a mismatch would mean that picture and input follow different orders.
    EXPECT_EQ (rig.session->getPresentedPlacement(), moved);
    EXPECT_EQ (rig.session->getProjectedPlacement(), moved);
    // Equal generations mean the board on show answers the latest request, not an earlier one.
    EXPECT_EQ (rig.session->loadState().shownGeneration, rig.session->loadState().requestGeneration);
    const juce::Rectangle<int> firstModule = rig.measurement.modules[(std::size_t) engine].bounds;
    // The dragged pedal started in this rectangle, so its pixels must have changed once another
    // pedal stands there.
    EXPECT_TRUE (differsInside (paintedBoard (*rig.session), still, firstModule));
    tarvelo::test::saveSnapshotIfAsked (paintedBoard (*rig.session), kSnapshotFolder, "silver-console-pedal-board-reordered.png");
}

TEST_F (EffectsPedalBoardWindow, AHeldEmbeddedKeyShowsFromTheChassisKeyboardArt)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the built-in pedal board", 180'000);
    test::EffectsSessionRig rig;
    showBuiltInBoard (rig);
    ASSERT_NE (rig.session->package()->chassis, nullptr);
    ASSERT_NE (rig.session->package()->chassis->keyboard, nullptr);
    const auto& art = *rig.session->package()->chassis->keyboard;
    // The comparison is strict, so the key found is at least seven notes above the art's first
    // note.
    auto* key = embeddedKey (*rig.page, art.firstNote + 6);
    ASSERT_NE (key, nullptr);
    const auto area = rig.page->getLocalArea (key, key->getLocalBounds());
    // A point near the front end of the white key, below the part that black keys cover.
    const auto at = juce::Point<int> (area.getCentreX(), area.getBottom() - 20);
    // The art has one frame per combination of held keys, indexed by a bit mask. A key 7 notes
    // above the first sets bit 7, so frame 128, provided kContextNotes is greater than 7; higher
    // notes wrap round by the modulo.
    const auto mask = 1 << ((int (key->note()) - art.firstNote) % KeyboardArt::kContextNotes);
    // The art has its own origin on the board, hence the subtraction. Alpha is set to opaque so
    // that the comparison rests on colour alone.
    const auto held = art.frames[std::size_t (mask)].getPixelAt (at.x - art.x, at.y - art.y).withAlpha (juce::uint8 (255));
    // If the held and resting frames had the same colour at this point, the checks below could not
    // tell them apart.
    ASSERT_NE (held, art.frames[0].getPixelAt (at.x - art.x, at.y - art.y).withAlpha (juce::uint8 (255)));
    EXPECT_NE (paintedBoard (*rig.session).getPixelAt (at.x, at.y), held);

    // Held through the board: the chassis projection routes the embedded keys.
    ui::test::SyntheticMouse mouse (*rig.session->getInteraction());
    mouse.press ({}, at.toFloat());
    ASSERT_TRUE (key->showsPressed());
    // The key's state changes at once, but the picture may follow later, so the board is repainted
    // and read until the colour arrives.
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return paintedBoard (*rig.session).getPixelAt (at.x, at.y) == held; }, kTimeoutMs));
    mouse.releaseAt (at.toFloat());
    EXPECT_FALSE (key->showsPressed());
    EXPECT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return paintedBoard (*rig.session).getPixelAt (at.x, at.y) != held; }, kTimeoutMs));
}

// The page's callbacks, each call recorded with its action.
struct PageCalls
{
    // The callbacks keep this object's address, so it must stay where it is for as long as the
    // page can call them.
    explicit PageCalls (ui::r73::EffectsPage& page)
    {
        page.onPresetAction = [this] (const juce::String& action, juce::Component*) { calls.add ("preset " + action); };
        page.onOneNoteAction = [this] (const juce::String& action, juce::Component*) { calls.add ("one note " + action); };
        page.onArtworkAction = [this] (const juce::String& code) { calls.add ("artwork " + code); };
        // The wheel's value is dropped; the log compares the kind and number of calls, not the
        // amounts.
        page.onPitchWheel = [this] (float) { calls.add ("pitch"); };
        page.onModWheel = [this] (float) { calls.add ("mod"); };
        page.setOneNoteEditAvailable (true);
        page.refresh();
    }

    juce::StringArray calls;
};

// A click, or a drag upwards by dy, at a point of a component.
void operate (juce::Component& component, juce::Point<float> at, float dy)
{
    // A dy of 0 leaves out the drag, so press and release at one point make a click. Otherwise y
    // grows downwards, and subtracting dy moves the pointer up: from y = 50 with dy = 30 it ends
    // at 20.
    ui::test::SyntheticMouse mouse (component);
    mouse.press ({}, at);
    if (dy != 0.0f)
        mouse.dragTo (at.translated (0.0f, -dy));
    mouse.releaseAt (at.translated (0.0f, -dy));
    // Callbacks that are posted as messages have to arrive before the caller reads the log.
    tarvelo::test::pumpPendingMessages();
}

TEST_F (EffectsPedalBoardWindow, TheEmbeddedSectionTakesItsInputThroughTheBoard)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the built-in pedal board", 180'000);
    test::EffectsSessionRig rig;
    showBuiltInBoard (rig);
    PageCalls page (*rig.page);
    struct Row
    {
        const char* ref;
        float dy;
    };
    // The preset strip's arrows, save and menu, the One Note header, edit and export, a tab, the wheels.
    for (const auto& row : { Row { "BU-307", 0 }, Row { "BU-308", 0 }, Row { "BU-309", 0 }, Row { "BU-310", 0 },
                             Row { "R73-ONE-NOTE-HEADER", 0 }, Row { "BU-437", 0 }, Row { "MENU-166", 0 }, Row { "BU-313", 0 },
                             Row { "SH-2417", 30 }, Row { "SH-2418", 30 } })
    {
        SCOPED_TRACE (row.ref);
        juce::var plane;
        // The control's source id is looked up by its ref. Without a match, plane stays void and
        // the assertion below stops the test.
        for (const auto& control : *rig.session->projectionDocument()["controls"].getArray())
            if (control["ref"].toString() == row.ref)
                plane = control;
        ASSERT_TRUE (plane.isObject());
        auto* component = rig.session->resolveTarget (plane["sourceId"].toString(), row.ref).component.getComponent();
        ASSERT_NE (component, nullptr);

        // What the page does for it operated on itself, then through the board at its projected place.
        const auto centre = component->getLocalBounds().getCentre().toFloat();
        // The direct run comes first and supplies the expected calls, so no list of actions has to
        // be kept here.
        page.calls.clear();
        operate (*component, centre, row.dy);
        const auto onPage = page.calls;
        // Two empty logs would compare equal, so the direct run has to record something.
        EXPECT_FALSE (onPage.isEmpty());
        page.calls.clear();
        // The same gesture goes to the interaction layer, at the component's centre converted to
        // page coordinates, and must be routed to the same control.
        operate (*rig.session->getInteraction(), rig.page->getLocalPoint (component, centre), row.dy);
        EXPECT_EQ (page.calls, onPage) << page.calls.joinIntoString (", ") << " / " << onPage.joinIntoString (", ");
    }
}

TEST_F (EffectsPedalBoardWindow, TheBuiltInPedalBoardPaintsOverThePage)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the built-in pedal board", 180'000);
    ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    const auto descriptor = test::builtInEffectsDescriptor();
    ASSERT_TRUE (descriptor.existsAsFile()) << descriptor.getFullPathName();
    test::EffectsSessionRig rig;
    showBoard (rig, descriptor, state::sha256HexOfFile (descriptor));
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
    EXPECT_TRUE (rig.session->bakedBackdropUsable());
    // The snapshot covers the session with its child components, unlike paintedBoard().
    const auto image = rig.session->createComponentSnapshot (rig.session->getLocalBounds(), false);
    tarvelo::test::saveSnapshotIfAsked (image, kSnapshotFolder, "silver-console-pedal-board.png");

    // Saturation dragged through the artwork (canvas and page pixels are the same here) towards the
    // third position: a grounded board shows that position's marker.
    const auto engine = ui::r73::geometry::kSaturation;
    const auto start = rig.page->getLocalPoint (&rig.dragFace (engine), test::EffectsSessionRig::kFreeSurface);
    ui::test::SyntheticMouse mouse (*rig.session->getInteraction());
    mouse.press ({}, start);
    // Positions count from 0, so 2 is the third. The shift is the slot's x less the module's
    // current x, which brings the module's left edge onto the slot.
    mouse.dragTo (start.translated (float (kit::pedalNativeX (2) - rig.page->getModule (engine)->getX()), 0.0f));
    ASSERT_TRUE (rig.page->isPedalDragActive());
    if (rig.session->package()->presentation == ReorderPresentation::groundedMarker)
        EXPECT_EQ (rig.session->dragMarkerPosition(), 2);
    tarvelo::test::pumpPendingMessages();
    const auto dragging = rig.session->createComponentSnapshot (rig.session->getLocalBounds(), false);
    tarvelo::test::saveSnapshotIfAsked (dragging, kSnapshotFolder, "silver-console-pedal-board-dragging.png");
    mouse.releaseAt (start);
}

TEST_F (EffectsPedalBoardWindow, AProductionShapedKitPedalBoardPaintsDuringADrag)
{
    const tarvelo::test::ScopedWatchdog watchdog ("a production kit pedal board", 180'000);
    ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    test::EffectsSessionRig rig;
    // The fixture builds its package from the rig's measurement, so the rig has to exist first.
    tarvelo::test::DestinationDescriptorFixture fixture (rig.measurement, 3, kit::productionProfile());
    // Only the default order is written, so the order reached by the drag below has no placement
    // of its own in this package.
    fixture.write ({ kDefaultPedalPlacement });
    showBoard (rig, fixture.written.descriptor, fixture.written.sha256);
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
    const auto still = rig.session->createComponentSnapshot (rig.session->getLocalBounds(), false);
    tarvelo::test::saveSnapshotIfAsked (still, kSnapshotFolder, "kit-pedal-board.png");

    // The returned mouse keeps the button down, so the drag stays active for the snapshot until it
    // is released at the end.
    auto mouse = rig.startPedalDrag (ui::r73::geometry::kSaturation, 130.0f);
    ASSERT_TRUE (rig.page->isPedalDragActive());
    tarvelo::test::pumpPendingMessages();
    const auto dragged = rig.session->createComponentSnapshot (rig.session->getLocalBounds(), false);
    // The effective placement already follows the drag before the release.
    EXPECT_NE (rig.session->effectivePlacement(), kDefaultPedalPlacement);
    tarvelo::test::saveSnapshotIfAsked (dragged, kSnapshotFolder, "kit-pedal-board-dragging.png");
    test::EffectsSessionRig::releasePedalDrag (*mouse);
}
} // namespace tarvelo::skin::native
