/*
 * Drives a session through whole loads and checks what it shows, reports and lets go of. Tests
 * that load build a fresh rig, start a load and poll it to its end by hand; the callback count,
 * error text and load state then tell how it ended. The derived control tests load nothing and
 * pass small hand-made JSON documents to static functions. Other tests look up page components by
 * source id, read their values, and follow held keys, drags and pop-ups. Page and session can each
 * go away first, and several tests destroy one of them on purpose.
 */
#include "skin/session/NativeSkinSession.h"

#include "editor/artboard/PianoKey.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/controls/SyntheticMouse.h"
#include "skin/projection/ProjectionTexts.h"
#include "skin/session/NativeSkinSessionRig.h"
#include "skin/session/SessionTexts.h"
#include "support/MessagePump.h"
#include "support/ScopedShowingOverride.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

namespace tarvelo::skin::native
{
namespace
{
using test::NativeSkinSessionRig;
using tarvelo::test::ScopedWatchdog;

constexpr int kLoadLimitMs = 60'000;
// Source id of the page control that edits amp.attack. Tests cast it to juce::Slider and to
// ui::ParameterRotary, so it has to name a knob.
constexpr const char* kAttackId = "r34-6e6e03a5e1ae80d7e86e4fa8";

// Copying a juce::var that holds an array shares the array, so adding to the result changes the
// document itself. Tests that edit a document clone it first for this reason.
juce::var controlsOf (const juce::var& document) { return document["controls"]; }

// A juce::var that is not an array has size 0, so a document without controls counts as empty.
int controlCount (const juce::var& document) { return controlsOf (document).size(); }

// Changes the shared object in place, which is why a const reference is enough. The var must hold
// a DynamicObject, as the pointer is used unchecked.
void setProperty (const juce::var& object, const char* key, const juce::var& value)
{
    object.getDynamicObject()->setProperty (key, value);
}

juce::var frameOf (juce::Rectangle<double> r)
{
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("x", r.getX());
    object->setProperty ("y", r.getY());
    object->setProperty ("width", r.getWidth());
    object->setProperty ("height", r.getHeight());
    // The var takes a reference to the counted object, so ownership passes on without a leak.
    return object.release();
}

juce::var quadOf (const std::array<juce::Point<double>, 4>& points)
{
    juce::Array<juce::var> corners;
    for (const auto& p : points)
        corners.add (juce::Array<juce::var> { p.x, p.y });
    return corners;
}

// Corners run clockwise from the top left. The expected quads in the tests use the same order, and
// cornersOf compares by position.
juce::var rectangleQuad (juce::Rectangle<double> r)
{
    return quadOf ({ r.getTopLeft(), r.getTopRight(), r.getBottomRight(), r.getBottomLeft() });
}

// A control with a plane: the frame in page units, the quad on the canvas.
juce::var planeControl (const juce::String& sourceId, const juce::String& ref, juce::Rectangle<double> frame, const juce::var& quad)
{
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("sourceId", sourceId);
    object->setProperty ("ref", ref);
    object->setProperty ("frameNativeDocument", frameOf (frame));
    object->setProperty ("sourcePlaneQuadFullPixels", quad);
    return object.release();
}

juce::var documentWith (std::initializer_list<juce::var> controls)
{
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("controls", juce::Array<juce::var> (controls));
    return object.release();
}

// Needs a quad of four corners with two numbers each. Indexing a juce::var is only asserted, not
// checked in release builds, so tests assert the control count before they call this.
std::array<juce::Point<double>, 4> cornersOf (const juce::var& control)
{
    std::array<juce::Point<double>, 4> result;
    for (int i = 0; i < 4; ++i)
        result[(std::size_t) i] = { double (control["sourcePlaneQuadFullPixels"][i][0]), double (control["sourcePlaneQuadFullPixels"][i][1]) };
    return result;
}
} // namespace

TEST (NativeSkinSession, IsAnIdleOverlayThatTakesClicksOnlyForItsChildren)
{
    NativeSkinSessionRig rig;
    EXPECT_EQ (rig.session->getComponentID(), "quorvane.native-skin-session");
    // Both start at the opposite of the expected answer, so the call has to write each of them for
    // the test to pass.
    bool self = true, children = false;
    rig.session->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    EXPECT_FALSE (rig.surface().isVisible());
    EXPECT_FALSE (rig.session->hasInteraction());
    EXPECT_EQ (rig.session->package(), nullptr);
}

TEST (NativeSkinSession, TheDemoSkinMeasuredFromThePageMounts)
{
    const ScopedWatchdog watchdog ("the skin load", kLoadLimitMs);
    NativeSkinSessionRig rig;
    // Guards against a nearly empty measurement, with which the mount below would prove little.
    ASSERT_GT (controlCount (rig.projection), 20);
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    // One load reports once, however many polls it took to finish.
    EXPECT_EQ (rig.statusCalls, 1);
    EXPECT_TRUE (rig.session->errorText().isEmpty());
    EXPECT_TRUE (rig.surface().isVisible());
    EXPECT_TRUE (rig.session->loadState().ready);
    EXPECT_EQ (rig.interaction().getBounds(), rig.session->getLocalBounds());
    EXPECT_EQ (rig.surface().getBounds(), rig.session->getLocalBounds());
    // Index 0 is the back-most child, so the interaction sits directly above it and lies in front
    // of the surface.
    EXPECT_EQ (rig.session->getIndexOfChildComponent (&rig.interaction()), 1);
}

TEST (NativeSkinSession, APageDestroyedBeforeTheLoadStartsNoLoad)
{
    NativeSkinSessionRig rig;
    rig.writeSkin();
    // The session outlives the page here, so it has to notice that the page is gone instead of
    // using the reference it was built with.
    rig.page.reset();
    rig.load (rig.projection);
    EXPECT_EQ (rig.session->errorText(), texts::kPageUnavailable);
    // The refusal is reported before loadAsync returns: nothing polls or pumps messages between
    // the call and this check.
    EXPECT_EQ (rig.statusCalls, 1);
    EXPECT_FALSE (rig.session->loadState().loading);
    // Still 0, so no request reached the loader.
    EXPECT_EQ (rig.session->loadState().requestGeneration, 0);
}

TEST (NativeSkinSession, ADocumentThatDoesNotFitThePageStartsNoLoad)
{
    NativeSkinSessionRig rig;
    rig.writeSkin();
    // A deep copy, because the edit below would otherwise reach rig.projection through the shared
    // objects.
    auto document = rig.projection.clone();
    const auto first = controlsOf (document)[0];
    // One page unit to the right is enough for a refusal: a frame measured at x = 40 and given as
    // 41 no longer matches its component.
    setProperty (first["frameNativeDocument"], "x", int (first["frameNativeDocument"]["x"]) + 1);
    rig.load (document);
    EXPECT_TRUE (rig.session->errorText().startsWith (texts::kFrameDiffers)) << rig.session->errorText();
    EXPECT_EQ (rig.statusCalls, 1);
    EXPECT_EQ (rig.session->loadState().requestGeneration, 0);
}

TEST (NativeSkinSession, AFailedLoadKeepsThePackageProjectionAndInteraction)
{
    const ScopedWatchdog watchdog ("the skin loads", kLoadLimitMs);
    NativeSkinSessionRig rig;
    ASSERT_TRUE (rig.mount());
    // Holding the shared pointer keeps this package alive, so a newly loaded one cannot take its
    // address and pass for it in the comparison below.
    const auto shown = rig.session->package();
    const auto* interaction = &rig.interaction();
    // Compared as text, since two juce::var objects are equal only when they are the same object.
    // The text also keeps the state of this moment if the document is changed in place later.
    const auto active = juce::JSON::toString (rig.session->activeProjectionDocument());

    // Calls the session directly, because rig.load would pass the digest taken from the file.
    rig.session->loadAsync (rig.written.manifest, juce::String::repeatedString ("0", 64), rig.projection, false, nullptr);
    // True means just that loading ended, also when it failed. The error text tells the two apart.
    ASSERT_TRUE (rig.finishLoad());
    EXPECT_FALSE (rig.session->errorText().isEmpty());
    EXPECT_EQ (rig.session->errorText(), rig.session->loadState().message);
    EXPECT_EQ (rig.statusCalls, 2);
    EXPECT_EQ (rig.session->package(), shown);
    EXPECT_EQ (&rig.interaction(), interaction);
    EXPECT_TRUE (rig.surface().isVisible());
    EXPECT_EQ (juce::JSON::toString (rig.session->activeProjectionDocument()), active);
}

TEST (NativeSkinSession, APageDeletedDuringTheFirstLoadRebuildsNothing)
{
    const ScopedWatchdog watchdog ("the skin load", kLoadLimitMs);
    NativeSkinSessionRig rig;
    // Returns with the load still running. The rig takes a result by polling in finishLoad, so the
    // page is gone before the session can mount anything.
    ASSERT_TRUE (rig.startLoad());
    rig.page.reset();
    ASSERT_TRUE (rig.finishLoad());
    EXPECT_EQ (rig.statusCalls, 1);
    EXPECT_FALSE (rig.session->hasInteraction());
    EXPECT_FALSE (rig.surface().isVisible());
    // Kept as specified: the state reads ready with no error, but without an interaction.
    EXPECT_TRUE (rig.session->loadState().ready);
    EXPECT_TRUE (rig.session->errorText().isEmpty());
}

TEST (NativeSkinSession, AProofPackageIsShownOnlyWhenProofIsAllowed)
{
    const ScopedWatchdog watchdog ("the skin loads", kLoadLimitMs);
    for (const bool allowed : { false, true })
    {
        // A rig for each case, so the second starts with no package, error or callback left from
        // the first.
        NativeSkinSessionRig rig;
        // Must come before mount, which writes the manifest to disk.
        rig.writer.set ("proofOnly", true);
        // The result is not asserted, since mount returns false in the case that is not allowed.
        // The checks below cover both outcomes.
        rig.mount (allowed);
        // The flag describes the package and not the decision, so it is set even when the package
        // is refused.
        EXPECT_TRUE (rig.session->loadState().proofOnly);
        EXPECT_EQ (rig.session->hasInteraction(), allowed);
        EXPECT_EQ (rig.surface().isVisible(), allowed);
        EXPECT_EQ (rig.session->errorText(), allowed ? juce::String() : juce::String (texts::kPartialProof));
        EXPECT_EQ (rig.statusCalls, 1);
    }
}

TEST (NativeSkinSession, ARefusedMountRestoresThePreviousDocumentAndHidesTheSurface)
{
    const ScopedWatchdog watchdog ("the skin loads", kLoadLimitMs);
    NativeSkinSessionRig rig;
    ASSERT_TRUE (rig.mount());
    const auto active = juce::JSON::toString (rig.session->activeProjectionDocument());

    // A header template whose frame has no width: the derived One Note header cannot be placed.
    auto document = rig.projection.clone();
    // The array is shared with the clone, so this appends to the document that is loaded and
    // leaves the rig's own projection alone.
    controlsOf (document).getArray()->add (
        planeControl ("r54-icon-broken", "TXT-130", { 1041, 549, 0, 17 }, rectangleQuad ({ 260, 137, 60, 4 })));

    rig.load (document, false, rig.session->package());
    ASSERT_TRUE (rig.finishLoad());
    EXPECT_EQ (rig.session->errorText(), texts::kMissingParentFrame);
    // Unlike a failed load, which leaves the old interaction in place, a refused mount gives it
    // up. The earlier document comes back, but the session shows nothing until another load
    // succeeds.
    EXPECT_FALSE (rig.session->hasInteraction());
    EXPECT_FALSE (rig.surface().isVisible());
    EXPECT_EQ (juce::JSON::toString (rig.session->activeProjectionDocument()), active);
    EXPECT_EQ (rig.statusCalls, 2);
}

TEST (NativeSkinSessionDerivedControls, AnAliasIsCopiedWithThePageComponentsIdentity)
{
    NativeSkinSessionRig rig;
    const auto* attack = rig.byId (kAttackId);
    ASSERT_NE (attack, nullptr);
    const juce::Rectangle<double> frame = attack->getBounds().toDouble();
    // Both prefixes mark an alias: what follows the prefix is the source id of a page component.
    for (const auto* prefix : { "r54-icon-", "r62-glyph-" })
    {
        // The first alias names the attack knob and gets a copy. The second names an id that
        // yields none, so two controls become three and not four.
        auto document = documentWith ({ planeControl (prefix + juce::String (kAttackId), "ICON-1", frame, rectangleQuad (frame)),
                                        planeControl (prefix + juce::String ("r34-000000000000000000000000"), "ICON-2", frame,
                                                      rectangleQuad (frame)) });
        NativeSkinSession::addDerivedControls (document, *rig.page, 384, 218);
        ASSERT_EQ (controlCount (document), 3) << prefix;
        const auto copy = controlsOf (document)[2];
        EXPECT_EQ (copy["sourceId"].toString(), kAttackId);
        // The ref comes from the component's property and not from the alias, whose ref is ICON-1.
        // The quad is taken over unchanged, so the canvas size passed above has no part in it.
        EXPECT_EQ (copy["ref"].toString(), attack->getProperties()["r73.sourceRef"].toString());
        EXPECT_EQ (juce::JSON::toString (copy["sourcePlaneQuadFullPixels"]),
                   juce::JSON::toString (controlsOf (document)[0]["sourcePlaneQuadFullPixels"]));
    }
}

// Takes lists of any length, so tests can also build planes with too few numbers.
juce::var settingsMenu (std::initializer_list<double> sourceRect, std::initializer_list<double> projectedRect)
{
    auto plane = std::make_unique<juce::DynamicObject>();
    juce::Array<juce::var> source, projected;
    for (auto v : sourceRect)
        source.add (v);
    for (auto v : projectedRect)
        projected.add (v);
    plane->setProperty ("sourceRect", source);
    plane->setProperty ("projectedLogicalRect", projected);
    return plane.release();
}

TEST (NativeSkinSessionDerivedControls, SettingsButtonsMapThroughTheMeasuredPlaneOntoTheDefaultCanvas)
{
    NativeSkinSessionRig rig;
    // sourceRect (500, 0, 600, 100) onto (100, 50, 300, 50) of the 1536 × 872 canvas, on a package
    // canvas of 768 × 436: kx = ky = 0.5.
    auto document = documentWith ({});
    setProperty (document, "settingsMenu", settingsMenu ({ 500, 0, 600, 100 }, { 100, 50, 300, 50 }));
    // The button at page x = 800 would map to (800 − 500) × 300 ÷ 600 + 100 = 250, then × 0.5 =
    // 125 on the package canvas. At y = 40 it would be 40 × 50 ÷ 100 + 50 = 70, then 35.
    NativeSkinSession::addDerivedControls (document, *rig.page, 768, 436);
    ASSERT_EQ (controlCount (document), 3);
    const char* refs[] = { "BU-304", "BU-305", "BU-306" };
    // The buttons are appended in the order of refs, so the index serves both lists.
    for (int i = 0; i < 3; ++i)
    {
        const auto control = controlsOf (document)[i];
        const auto* button = rig.page->findVisibleComponentByRef (refs[i]);
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (control["ref"].toString(), refs[i]);
        EXPECT_EQ (control["sourceId"].toString(), button->getProperties()["r73.sourceId"].toString());
        EXPECT_EQ (control["derivedFromMeasuredPlane"].toString(), "settingsMenu");
        EXPECT_EQ (int (control["frameNativeDocument"]["width"]), button->getWidth());
        const auto b = button->getBounds().toDouble();
        const auto mapX = [] (double x) { return ((x - 500.0) * 300.0 / 600.0 + 100.0) * 0.5; };
        const auto mapY = [] (double y) { return ((y - 0.0) * 50.0 / 100.0 + 50.0) * 0.5; };
        const std::array<juce::Point<double>, 4> expected { { { mapX (b.getX()), mapY (b.getY()) },
                                                              { mapX (b.getRight()), mapY (b.getY()) },
                                                              { mapX (b.getRight()), mapY (b.getBottom()) },
                                                              { mapX (b.getX()), mapY (b.getBottom()) } } };
        // Exact equality works because component bounds are whole numbers and each scale is a
        // half, which doubles hold without rounding.
        EXPECT_EQ (cornersOf (control), expected) << refs[i];
    }
}

TEST (NativeSkinSessionDerivedControls, AnEmptySourceRectOrAMalformedPlaneAddsNoButtons)
{
    NativeSkinSessionRig rig;
    // In turn: no width, a negative height, three numbers instead of four, and no projected
    // rectangle. Width and height are divisors in the mapping, so an empty source must be caught
    // before it is used.
    const juce::var planes[] = { settingsMenu ({ 500, 0, 0, 100 }, { 100, 50, 300, 50 }),
                                 settingsMenu ({ 500, 0, 600, -1 }, { 100, 50, 300, 50 }),
                                 settingsMenu ({ 500, 0, 600 }, { 100, 50, 300, 50 }),
                                 settingsMenu ({ 500, 0, 600, 100 }, {}) };
    for (const auto& plane : planes)
    {
        auto document = documentWith ({});
        setProperty (document, "settingsMenu", plane);
        NativeSkinSession::addDerivedControls (document, *rig.page, 768, 436);
        // A bad plane is skipped in silence, while a bad control template throws. None of the
        // three buttons is added, so there is no partial result.
        EXPECT_EQ (controlCount (document), 0) << juce::JSON::toString (plane, true);
    }
}

TEST (NativeSkinSessionDerivedControls, ALogicalCanvasReplacesTheDefault)
{
    NativeSkinSessionRig rig;
    auto document = documentWith ({});
    // A unit square onto itself leaves positions unchanged, so the canvas scale alone shows in the
    // result.
    setProperty (document, "settingsMenu", settingsMenu ({ 0, 0, 1, 1 }, { 0, 0, 1, 1 }));
    setProperty (document, "logicalCanvas", juce::Array<juce::var> { 384, 218 });
    NativeSkinSession::addDerivedControls (document, *rig.page, 768, 436);
    ASSERT_EQ (controlCount (document), 3);
    const auto b = rig.page->findVisibleComponentByRef ("BU-304")->getBounds().toDouble();
    // The scale is 768 ÷ 384 = 2 across and 436 ÷ 218 = 2 down, so a corner at x = 300 lands at
    // 600. The default canvas would have given a factor of 0.5.
    EXPECT_EQ (cornersOf (controlsOf (document)[0])[0], (juce::Point<double> (b.getX() * 2.0, b.getY() * 2.0)));
}

TEST (NativeSkinSessionDerivedControls, TemplatesDeriveOnlyWhatTheDocumentLacks)
{
    NativeSkinSessionRig rig;
    const juce::Rectangle<double> frame { 1000, 500, 400, 200 };
    const auto quad = rectangleQuad ({ 100, 50, 200, 100 }); // frame × 0.5 moved
    const auto templateWith = [&] (const char* id, const char* ref) { return planeControl (id, ref, frame, quad); };

    struct Case
    {
        const char* name;
        juce::var document;
        std::vector<juce::String> derived; // source ids appended, in order
    };
    // Read from the page because a derived dice takes the id of the component with ref BU-300,
    // while the other derived ids are fixed names.
    const auto diceId = rig.page->findVisibleComponentByRef ("BU-300")->getProperties()["r73.sourceId"].toString();
    // The presence checks differ. The header and the glide banks are recognised by source id, as
    // their entries here carry the refs X and G2. The dice is recognised by its ref, as its entry
    // has the source id d. With bank 2 present, MENU-215 still adds banks 1 and 3, so banks are
    // checked one by one.
    const Case cases[] = {
        { "every template", documentWith ({ templateWith ("t1", "TXT-130"), templateWith ("t2", "PN-097"),
                                            templateWith ("t3", "MENU-016"), templateWith ("t4", "MENU-215") }),
          { "r73-one-note-header", diceId, "r74-lfo-destination", "r73-glide-bank-1", "r73-glide-bank-2", "r73-glide-bank-3" } },
        { "a header already there", documentWith ({ templateWith ("t1", "IMG-282"), templateWith ("r73-one-note-header", "X") }), {} },
        { "a dice already there", documentWith ({ templateWith ("t2", "PN-097"), templateWith ("d", "BU-300") }), {} },
        { "glide bank 2 already there",
          documentWith ({ templateWith ("t4", "MENU-215"), templateWith ("r73-glide-bank-2", "G2") }),
          { "r73-glide-bank-1", "r73-glide-bank-3" } },
        { "no templates", documentWith ({ templateWith ("t0", "TXT-001") }), {} },
    };
    for (const auto& c : cases)
    {
        // The const on the cases does not protect the objects a var points to, so each run works
        // on a deep copy.
        auto document = c.document.clone();
        const auto before = controlCount (document);
        NativeSkinSession::addDerivedControls (document, *rig.page, 768, 436);
        // Stops here on a wrong count, because the loop below indexes past the original controls.
        ASSERT_EQ (controlCount (document), before + (int) c.derived.size()) << c.name;
        for (std::size_t i = 0; i < c.derived.size(); ++i)
            EXPECT_EQ (controlsOf (document)[before + (int) i]["sourceId"].toString(), c.derived[i]) << c.name;
    }
}

TEST (NativeSkinSessionDerivedControls, AScaledRectangleTemplateMapsAChildRectangleExactly)
{
    // The frame (1000, 500, 400, 200) shown at half size from (100, 50): a child maps by x ÷ 2 − 400.
    const auto templateControl = planeControl ("t", "MENU-215", { 1000, 500, 400, 200 }, rectangleQuad ({ 100, 50, 200, 100 }));
    const auto derived = NativeSkinSession::deriveControlFromTemplate (templateControl, "child", "R-CHILD", { 1100, 540, 40, 20 }, 768, 436);
    // Down the page a child maps by y ÷ 2 − 200, so 540 gives 70 and 560 gives 80. Across, 1100
    // gives 150 and the right edge 1140 gives 170.
    const std::array<juce::Point<double>, 4> expected { { { 150, 70 }, { 170, 70 }, { 170, 80 }, { 150, 80 } } };
    const auto corners = cornersOf (derived);
    for (std::size_t i = 0; i < 4; ++i)
    {
        // The tolerance leaves room for rounding in the mapping, where nothing promises exact
        // doubles.
        EXPECT_NEAR (corners[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR (corners[i].y, expected[i].y, 1e-9) << i;
    }
    EXPECT_EQ (derived["sourceId"].toString(), "child");
    EXPECT_EQ (derived["ref"].toString(), "R-CHILD");
    // Records the template's ref, not its source id t.
    EXPECT_EQ (derived["derivedFromMeasuredPlane"].toString(), "MENU-215");
    EXPECT_EQ (int (derived["frameNativeDocument"]["x"]), 1100);
    EXPECT_EQ (int (derived["frameNativeDocument"]["height"]), 20);
    EXPECT_EQ (templateControl["sourceId"].toString(), "t"); // the template is left as it was
}

TEST (NativeSkinSessionDerivedControls, MalformedTemplatesThrowTheirTexts)
{
    const auto good = rectangleQuad ({ 100, 50, 200, 100 });
    struct Case
    {
        const char* name;
        juce::var control;
        const char* text;
    };
    // Cloned before cutting, since the other cases share the same corner array.
    auto threeCorners = good.clone();
    threeCorners.getArray()->remove (3);
    auto textCorner = good.clone();
    // The text "1" would convert to a number, so this case shows that the type of a coordinate is
    // checked and not just its value.
    textCorner.getArray()->set (1, juce::Array<juce::var> { juce::var ("1"), juce::var (2) });
    const Case cases[] = {
        { "no width", planeControl ("t", "R", { 1000, 500, 0, 200 }, good), texts::kMissingParentFrame },
        { "negative height", planeControl ("t", "R", { 1000, 500, 10, -1 }, good), texts::kMissingParentFrame },
        { "three corners", planeControl ("t", "R", { 1000, 500, 10, 10 }, threeCorners), texts::kMissingWidgetQuad },
        { "no quad", planeControl ("t", "R", { 1000, 500, 10, 10 }, {}), texts::kMissingWidgetQuad },
        { "a text corner", planeControl ("t", "R", { 1000, 500, 10, 10 }, textCorner), texts::kInvalidWidgetCorner },
    };
    for (const auto& c : cases)
    {
        try
        {
            (void) NativeSkinSession::deriveControlFromTemplate (c.control, "x", "X", { 0, 0, 1, 1 }, 768, 436);
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << c.name;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ (e.what(), c.text) << c.name;
        }
    }
}

TEST (NativeSkinSession, ResolveTargetTakesShowingFromTheControlsOwnFlag)
{
    NativeSkinSessionRig rig;
    auto* attack = rig.byId (kAttackId);
    ASSERT_NE (attack, nullptr);
    const auto ref = attack->getProperties()["r73.sourceRef"].toString();

    auto target = rig.session->resolveTarget (kAttackId, ref);
    EXPECT_EQ (target.component.getComponent(), attack);
    // In the control's own coordinates, so it starts at (0, 0) wherever the control sits on the
    // page.
    EXPECT_EQ (target.area, attack->getLocalBounds());
    EXPECT_EQ (target.owner, "Current native R73 widget");
    EXPECT_EQ (target.parameterIds, juce::StringArray ("amp.attack"));
    EXPECT_TRUE (target.showing);
    EXPECT_TRUE (target.enabled);
    EXPECT_FALSE (target.painted);
    EXPECT_TRUE (target.projection.isVoid());

    rig.page->setVisible (false); // the control stays visible inside a hidden panel
    EXPECT_TRUE (rig.session->resolveTarget (kAttackId, ref).showing);
    rig.page->setVisible (true);
    attack->setVisible (false);
    EXPECT_FALSE (rig.session->resolveTarget (kAttackId, ref).showing);
    // By ref only when the ref's component is visible.
    EXPECT_EQ (rig.session->resolveTarget ("unknown", ref).component.getComponent(), nullptr);
    attack->setVisible (true);
    EXPECT_EQ (rig.session->resolveTarget ("unknown", ref).component.getComponent(), attack);
    EXPECT_EQ (rig.session->resolveTarget ("unknown", "NONE-1").component.getComponent(), nullptr);

    rig.page.reset();
    // The same session as before, now without its page: the lookup gives an empty target and does
    // not touch the old component.
    EXPECT_EQ (rig.session->resolveTarget (kAttackId, ref).component.getComponent(), nullptr);
}

TEST (NativeSkinSession, ResolveTargetMarksPaintedComponentsAndTheirParameters)
{
    NativeSkinSessionRig rig;
    auto* header = rig.byId ("r73-one-note-header");
    ASSERT_NE (header, nullptr);
    // The empty ref leaves the source id as the sole way to find the header. It names no parameter
    // yet, which is the baseline for the last check.
    EXPECT_TRUE (rig.session->resolveTarget ("r73-one-note-header", "").parameterIds.isEmpty());
    // A component that takes no clicks for itself or its children counts as painted.
    header->setInterceptsMouseClicks (false, false);
    EXPECT_TRUE (rig.session->resolveTarget ("r73-one-note-header", "").painted);
    header->setComponentID ("osc1.level"); // a component named after a parameter edits it
    EXPECT_EQ (rig.session->resolveTarget ("r73-one-note-header", "").parameterIds, juce::StringArray ("osc1.level"));
}

TEST (NativeSkinSession, ControlValueReadsTheSliderThenTheParameterThenZero)
{
    NativeSkinSessionRig rig;
    auto* attack = dynamic_cast<juce::Slider*> (rig.byId (kAttackId));
    ASSERT_NE (attack, nullptr);
    // Asking the slider for the value at a quarter of its length keeps the test independent of the
    // knob's range and skew. Without a notification the slider's listeners are not told.
    attack->setValue (attack->proportionOfLengthToValue (0.25), juce::dontSendNotification);
    // The slider wins although the list names another parameter.
    EXPECT_FLOAT_EQ (rig.session->controlValue (kAttackId, { "osc1.level" }), 0.25f);

    auto* level = rig.tree.tree.getParameter ("osc1.level");
    level->setValueNotifyingHost (0.75f);
    // The header is no slider, so the list is searched in order and the id that matches no
    // parameter is passed over.
    EXPECT_FLOAT_EQ (rig.session->controlValue ("r73-one-note-header", { "no.such", "osc1.level" }), 0.75f);
    EXPECT_FLOAT_EQ (rig.session->controlValue ("unknown", { "osc1.level" }), 0.75f);
    // With neither a slider nor a known parameter the value is 0, so callers get a number in every
    // case tested here.
    EXPECT_EQ (rig.session->controlValue ("unknown", { "no.such" }), 0.0f);
    EXPECT_EQ (rig.session->controlValue ("unknown", {}), 0.0f);
}

// Searches the direct children only, back to front, and returns null when no key has the note. The
// key stays owned by the page.
ui::PianoKey* firstKeyOf (juce::Component& page, int note)
{
    for (auto* child : page.getChildren())
        if (auto* key = dynamic_cast<ui::PianoKey*> (child); key != nullptr && key->note() == note)
            return key;
    return nullptr;
}

// A mounted demo skin with keyboard art, and the surface's pixel at the middle of its first strip.
struct KeyboardRig : NativeSkinSessionRig
{
    // Runs after the base constructor has drawn the demo skin into the writer, and before mount
    // writes it out. A keyboard added after mount would be missing from the loaded package.
    KeyboardRig() { writer.addKeyboard(); }

    // Valid only after a mount: before that the package is null.
    [[nodiscard]] const KeyboardArt::Strip& firstStrip() const { return session->package()->keyboard->strips.front(); }

    // Paints the surface directly into a cleared software image, so it needs no window and shows
    // what the surface would draw now. Strip positions count from the art's left edge: with the
    // art at x = 100 and a strip at 20 that is 10 wide, the pixel is at x = 125.
    [[nodiscard]] juce::Colour stripPixel() const
    {
        const auto& art = *session->package()->keyboard;
        juce::Image image (juce::Image::ARGB, surface().getWidth(), surface().getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        surface().paint (g);
        return image.getPixelAt (art.x + firstStrip().x + firstStrip().width / 2, art.y + art.height / 2);
    }

    // Waits until the pixel differs from idle, or matches it again when changed is false. Returns
    // false when the limit passes first. Comparing with idle avoids naming the colour of a held
    // key.
    bool stripBecomes (bool changed, juce::Colour idle) const
    {
        return tarvelo::test::pumpMessagesUntil ([&] { return (stripPixel() != idle) == changed; }, 5'000);
    }
};

TEST (NativeSkinSession, KeysHeldOnThePageReachTheSurfaceOnTheTick)
{
    const ScopedWatchdog watchdog ("the skin load and ticks", kLoadLimitMs);
    KeyboardRig rig;
    ASSERT_TRUE (rig.mount()) << rig.session->errorText();
    // Taken before any key is held, as all later checks compare with it.
    const auto idle = rig.stripPixel();
    // The note comes from the strip whose pixel is read, so the key pressed and the spot watched
    // belong together.
    auto* key = firstKeyOf (*rig.page, rig.firstStrip().notes[0]);
    ASSERT_NE (key, nullptr);

    // The session ticks only while it counts as showing, and a test has no window on screen to
    // make it so.
    const tarvelo::test::ScopedShowingOverride showing (true);
    key->setHeldBySound (true);
    EXPECT_TRUE (rig.stripBecomes (true, idle));
    key->setHeldBySound (false);
    EXPECT_TRUE (rig.stripBecomes (false, idle));

    // A second way to hold a key, tried once the first has gone back to idle, so the change seen
    // must come from the mouse.
    ui::test::SyntheticMouse mouse (*key);
    mouse.press();
    EXPECT_TRUE (rig.stripBecomes (true, idle));
    mouse.release();
    EXPECT_TRUE (rig.stripBecomes (false, idle));
}

TEST (NativeSkinSession, ASessionThatIsNotShowingDoesNotTick)
{
    const ScopedWatchdog watchdog ("the skin load and ticks", kLoadLimitMs);
    KeyboardRig rig;
    ASSERT_TRUE (rig.mount());
    const auto idle = rig.stripPixel();
    const tarvelo::test::ScopedShowingOverride showing (false);
    firstKeyOf (*rig.page, rig.firstStrip().notes[0])->setHeldBySound (true);
    // Success here means waiting out the whole limit, so this test is slow by design.
    EXPECT_FALSE (rig.stripBecomes (true, idle));
    EXPECT_EQ (rig.stripPixel(), idle);
}

// Presses the attack knob through the interaction, at the middle of where the skin shows it.
struct KnobGesture
{
    // The knob is null when the page lacks it or it is another type, and start then returns false.
    explicit KnobGesture (NativeSkinSessionRig& r) : rig (r), knob (dynamic_cast<ui::ParameterRotary*> (r.byId (kAttackId))) {}

    // True when both ends agree: the interaction names the knob as its target, and the knob itself
    // has a gesture open. Later checks that the gesture closed mean nothing without this.
    bool start()
    {
        if (knob == nullptr)
            return false;
        // Knob bounds are in page units, while the mouse acts on the interaction, so the rectangle
        // goes through the profile's mapping first.
        const auto centre = rig.onInteraction (knob->getBounds()).getCentre().toFloat();
        mouse = std::make_unique<ui::test::SyntheticMouse> (rig.interaction());
        mouse->press ({}, centre);
        mouse->dragTo (centre.translated (0.0f, -4.0f));
        return rig.interaction().activeGestureSourceId() == kAttackId && knob->isGestureOpen();
    }

    NativeSkinSessionRig& rig;
    // Becomes null if the knob is deleted, so tests can check that it survived before they use it.
    juce::Component::SafePointer<ui::ParameterRotary> knob;
    std::unique_ptr<ui::test::SyntheticMouse> mouse;
};

TEST (NativeSkinSession, HidingOrDestroyingTheSessionEndsADragAndReleasesTheControl)
{
    const ScopedWatchdog watchdog ("the skin loads", kLoadLimitMs);
    struct Case
    {
        const char* name;
        void (*end) (NativeSkinSessionRig&);
    };
    const Case cases[] = {
        { "hidden", [] (NativeSkinSessionRig& rig) {
             // Asked inside the case, as the interaction still exists after hiding. In the other
             // case it is gone with the session.
             rig.session->setVisible (false);
             EXPECT_TRUE (rig.interaction().activeGestureSourceId().isEmpty());
         } },
        { "destroyed", [] (NativeSkinSessionRig& rig) { rig.session.reset(); } },
    };
    for (const auto& c : cases)
    {
        NativeSkinSessionRig rig;
        ASSERT_TRUE (rig.mount()) << c.name;
        KnobGesture gesture (rig);
        ASSERT_TRUE (gesture.start()) << c.name;
        c.end (rig);
        // The knob belongs to the page and must outlive the session. A knob left with an open
        // gesture would keep the host waiting for its end.
        ASSERT_NE (gesture.knob.getComponent(), nullptr) << c.name;
        EXPECT_FALSE (gesture.knob->isGestureOpen()) << c.name;
    }
}

TEST (NativeSkinSession, ARemountReplacesTheInteractionAfterEndingItsGesture)
{
    const ScopedWatchdog watchdog ("the skin loads", kLoadLimitMs);
    NativeSkinSessionRig rig;
    ASSERT_TRUE (rig.mount());
    KnobGesture gesture (rig);
    ASSERT_TRUE (gesture.start());
    // A raw pointer could match a new interaction built at the same address. The safe pointer
    // turns null when the old one is deleted.
    const juce::Component::SafePointer<juce::Component> previous (&rig.interaction());

    rig.load (rig.projection, false, rig.session->package());
    ASSERT_TRUE (rig.finishLoad());
    EXPECT_TRUE (rig.session->errorText().isEmpty());
    EXPECT_EQ (previous.getComponent(), nullptr);
    EXPECT_TRUE (rig.session->hasInteraction());
    // The old interaction is gone by now, so nothing could close the gesture later.
    EXPECT_FALSE (gesture.knob->isGestureOpen());
    // The replacement goes back to the old place in the stack and does not land on top of whatever
    // was added since.
    EXPECT_EQ (rig.session->getIndexOfChildComponent (&rig.interaction()), 1);
    EXPECT_EQ (rig.interaction().getBounds(), rig.session->getLocalBounds());
    EXPECT_EQ (rig.statusCalls, 2);
}

TEST (NativeSkinSession, DestroyingTheSessionDuringALoadIsClean)
{
    const ScopedWatchdog watchdog ("the skin load", kLoadLimitMs);
    NativeSkinSessionRig rig;
    ASSERT_TRUE (rig.startLoad());
    rig.session.reset();
    // Whatever the loader still finishes finds no session.
    tarvelo::test::pumpMessagesUntil ([] { return false; }, 300);
    // Neither the destructor nor a load that finishes late reports. The callback captures the rig,
    // which is still alive, so a stray call would be counted here.
    EXPECT_EQ (rig.statusCalls, 0);
}
} // namespace tarvelo::skin::native

namespace tarvelo::skin::native
{
TEST (NativeSkinSession, ACallOutBoxPointsAtTheAreaInsideItsParentsRoomAboveIt)
{
    const ScopedWatchdog watchdog ("the skin load", kLoadLimitMs);
    NativeSkinSessionRig rig;
    ASSERT_TRUE (rig.mount());
    juce::Component content;
    content.setSize (120, 60);
    // Keeps a reference to content, which is declared first and so is destroyed after the box.
    juce::CallOutBox box (content, { 10, 10, 4, 4 }, &rig.editor);
    juce::Component sibling;
    // Added after the box and so in front of it, which means the session has to raise the box to
    // pass the check on its index.
    rig.editor.addAndMakeVisible (sibling);

    const juce::Rectangle<float> area { 200.4f, 180.6f, 20.0f, 10.0f }; // on the interaction, which sits at the editor's origin
    rig.session->placePopupNearArea (box, area);
    // The area's top, 180.6, rounds to 181. With a margin of 8 at the editor's top and 8 above the
    // area, the room is 165 high and ends at y = 173.
    const juce::Rectangle<int> room { 8, 8, rig.editor.getWidth() - 16, 181 - 8 - 8 };
    EXPECT_TRUE (room.contains (box.getBounds())) << box.getBounds().toString();
    EXPECT_EQ (rig.editor.getIndexOfChildComponent (&box), rig.editor.getNumChildComponents() - 1);

    // A plain component instead of a call-out box, to cover the other kind of pop-up.
    juce::Component readout;
    readout.setSize (40, 12);
    rig.editor.addAndMakeVisible (readout);
    // Puts the sibling in front again, so the readout too has to be raised. The false leaves
    // keyboard focus alone.
    sibling.toFront (false);
    rig.session->placePopupNearArea (readout, area);
    EXPECT_EQ (rig.editor.getIndexOfChildComponent (&readout), rig.editor.getNumChildComponents() - 1);
    EXPECT_FALSE (readout.getBounds().intersects (area.toNearestInt()));
    // Near means that the centres are less than 40 apart across, which is the readout's own width.
    EXPECT_LT (std::abs (readout.getBounds().getCentreX() - area.toNearestInt().getCentreX()), 40);
}
} // namespace tarvelo::skin::native
