/*
 * Drives an effects skin session through its rig, which supplies the page, the package fixtures
 * and the ticks. A load gets a generation and runs on worker threads; its result waits in the
 * worker until a tick on the message thread takes it up, and is presented only if its generation
 * is still the current one. The page's pedal order and a running pedal drag decide whether a tick
 * presents, drops or postpones a result. Many tests therefore fix the order of load, wait, page
 * change and tick, because another order would exercise another branch.
 */
#include "skin/effects/EffectsSessionRig.h"

#include "pages/r73/EffectsPageTables.h"
#include "skin/effects/EffectsSessionTexts.h"
#include "skin/effects/SharedEffectsLoad.h"
#include "skin/session/SessionTexts.h"
#include "support/PackageHookRecord.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

namespace tarvelo::skin::native
{
namespace
{
namespace geometry = ui::r73::geometry;
using test::EffectsSessionRig;
using test::kLeftToRight;
using test::kLeftToRightOrder;
using tarvelo::test::ScopedWatchdog;

// Two minutes. The watchdog is declared ahead of the rig in the tests that load, so it is
// destroyed after it and also covers a session that hangs while being torn down.
constexpr int kLoadLimitMs = 120'000;
// A control on the delay pedal, used wherever a test needs a source id that maps to a known pedal.
constexpr const char* kDelayTimeId = "r40-25c058f6964f4e380908f20a";

// Reads the generation of the latest request, not of one still to come. A test that needs an older
// generation must save it before the next load or cancellation raises it.
std::int64_t nextGeneration (const EffectsSessionRig& rig) { return rig.session->loadState().requestGeneration; }

// Returns the first match, or a void value when there is none, so callers check isObject() before
// reading fields. The document must hold a "controls" array, since getArray() gives null for other
// types.
juce::var controlWithSourceId (const juce::var& document, const juce::String& sourceId)
{
    for (const auto& control : *document["controls"].getArray())
        if (control["sourceId"].toString() == sourceId)
            return control;
    return {};
}
} // namespace

TEST (NativeEffectsSkinSession, IsAnIdleOverlayThatTakesClicksOnlyForItsChildren)
{
    EffectsSessionRig rig;
    EXPECT_EQ (rig.session->getComponentID(), "quorvane.native-effects-skin");
    // Both start with the opposite of the expected value, so the test notices if the call leaves
    // them untouched.
    bool self = true, children = false;
    rig.session->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    EXPECT_EQ (rig.session->package(), nullptr);
    EXPECT_EQ (rig.session->getInteraction(), nullptr);
    // With nothing loaded the state already counts as proof only, and both placements fall back to
    // the default.
    EXPECT_TRUE (rig.session->loadState().proofOnly);
    EXPECT_EQ (rig.session->nativePlacement(), kDefaultPedalPlacement);
    EXPECT_EQ (rig.session->effectivePlacement(), kDefaultPedalPlacement);
}

TEST (NativeEffectsSkinSession, AVersion1PackageMeasuredFromThePageIsPresented)
{
    const ScopedWatchdog watchdog ("an effects load", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto v1 = rig.writeVersion1();
    // Set up before the load starts, so that the package reads are recorded from the first one on.
    tarvelo::test::PackageHookRecord loads (Package::HookEvent::load);
    rig.load (*v1);
    EXPECT_TRUE (rig.session->loadState().loading);
    // The status callback runs once for the start of the load and once more for its end, hence 2
    // after settling.
    EXPECT_EQ (rig.statusCalls, 1);
    ASSERT_TRUE (rig.settle());
    // The chassis and five pedals, none read on the message thread.
    const auto threads = tarvelo::test::PackageHookRecord::threadsSeen();
    EXPECT_EQ (threads.size(), 6u);
    for (const auto thread : threads)
        EXPECT_NE (thread, std::this_thread::get_id());
    const auto& state = rig.session->loadState();
    ASSERT_TRUE (state.message.isEmpty()) << state.message;
    const auto package = rig.session->package();
    ASSERT_NE (package, nullptr);
    EXPECT_EQ (rig.statusCalls, 2);
    EXPECT_TRUE (state.ready);
    EXPECT_FALSE (state.proofOnly);
    EXPECT_EQ (state.packageId, package->id);
    // Equal generations mean that what is shown answers the latest request. They differ while a
    // load runs and after one was refused.
    EXPECT_EQ (state.shownGeneration, state.requestGeneration);
    EXPECT_EQ (state.decodedBytes, (std::int64_t) package->decodedBytes);
    // The reported count covers the chassis and the packages in the pedal slots together, so it is
    // summed here in the same way.
    auto controls = package->chassis->controls.size();
    for (const auto& slot : package->pedals)
        controls += slot.package->controls.size();
    EXPECT_EQ (state.controlCount, (std::int64_t) controls);
    EXPECT_TRUE (state.missingControlIds.isEmpty());
    ASSERT_NE (rig.session->getInteraction(), nullptr);
    EXPECT_EQ (rig.session->getInteraction()->getBounds(), rig.session->getLocalBounds());
    EXPECT_EQ (rig.session->getPresentedPlacement(), kDefaultPedalPlacement);
    EXPECT_EQ (rig.session->getProjectedPlacement(), kDefaultPedalPlacement);
    EXPECT_EQ (rig.session->getPresentationRevision(), 1u);
    EXPECT_EQ (rig.session->pedalOfSourceId (kDelayTimeId), geometry::kDelay);
    EXPECT_EQ (rig.session->pedalOfSourceId ("r40-unknown"), -1);
}

TEST (NativeEffectsSkinSession, ALoadDuringAPedalDragQueuesTheDefaultPlacement)
{
    const ScopedWatchdog watchdog ("an effects load", kLoadLimitMs);
    EffectsSessionRig rig;
    // Moves the page away from the default first; otherwise the requested placement would match
    // the native one and the check below would prove nothing.
    rig.page->setRackOrder (kLeftToRightOrder);
    const auto v1 = rig.writeVersion1();
    auto mouse = rig.startPedalDrag (geometry::kDelay, 300.0f);
    ASSERT_TRUE (rig.page->isPedalDragActive());
    ASSERT_NE (rig.session->nativePlacement(), kDefaultPedalPlacement);
    rig.load (*v1);
    // This load asks for the default placement although the page stands in another order and a
    // pedal is being dragged.
    EXPECT_EQ (rig.session->getRequestedPlacement(), kDefaultPedalPlacement);
    // A finished result is not taken up during a drag, so the drag has to end before the load can
    // settle.
    rig.page->cancelPedalDrag();
    EXPECT_TRUE (rig.settle());
}

TEST (NativeEffectsSkinSession, OfTwoQuickLoadsOnlyTheSecondIsPresented)
{
    const ScopedWatchdog watchdog ("two effects loads", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto first = rig.writeVersion1();
    // Built by hand and not through the rig, because the id has to be set before the package is
    // written.
    auto second = std::make_unique<tarvelo::test::EffectsV1Fixture> (rig.measurement);
    second->writer.set ("id", "second-kit");
    second->write();
    rig.load (*first);
    // Saved now, since the second load replaces it in the load state.
    const auto firstGeneration = nextGeneration (rig);
    rig.load (*second);
    ASSERT_TRUE (rig.settle());
    ASSERT_NE (rig.session->package(), nullptr) << rig.session->loadState().message;
    EXPECT_EQ (rig.session->package()->id, "second-kit");
    const auto shown = rig.session->package();

    // The first finishing later is dropped.
    rig.session->acceptLoadResult ({ (std::uint64_t) firstGeneration, first->load(), {} });
    EXPECT_EQ (rig.session->package(), shown);
    EXPECT_EQ (rig.session->loadState().shownGeneration, nextGeneration (rig));
}

TEST (NativeEffectsSkinSession, AResultFinishedDuringAPedalDragWaitsInTheWorkerUntilTheDragEnds)
{
    const ScopedWatchdog watchdog ("an effects load", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto v1 = rig.writeVersion1();
    auto mouse = rig.startPedalDrag (geometry::kSaturation, 300.0f);
    ASSERT_TRUE (rig.page->isPedalDragActive());
    rig.load (*v1);
    // Waits for the worker alone. The tick that follows is then certain to find a finished result,
    // and leaving it there is the session's decision.
    ASSERT_TRUE (rig.waitForResult());
    rig.tick();
    EXPECT_TRUE (rig.hasLoadResult());
    // Nothing has changed for the user yet: no package is shown and the state still says loading,
    // although the worker is done.
    EXPECT_EQ (rig.session->package(), nullptr);
    EXPECT_TRUE (rig.session->loadState().loading);

    // Releasing the mouse ends the drag, but the result is not presented until the next tick.
    EffectsSessionRig::releasePedalDrag (*mouse);
    ASSERT_FALSE (rig.page->isPedalDragActive());
    rig.tick();
    EXPECT_FALSE (rig.hasLoadResult());
    EXPECT_NE (rig.session->package(), nullptr) << rig.session->loadState().message;
    EXPECT_FALSE (rig.session->loadState().loading);
}

TEST (NativeEffectsSkinSession, ADestinationViewPackageOfAnOrderLeftBehindIsDroppedAndTheNativeOrderLoaded)
{
    const ScopedWatchdog watchdog ("destination view loads", kLoadLimitMs);
    EffectsSessionRig rig;
    // The package has views for both orders, so the second load can succeed from the same files.
    const auto v3 = rig.writeVersion3 (false, { kDefaultPedalPlacement, kLeftToRight });
    rig.load (*v3, true);
    const auto firstGeneration = nextGeneration (rig);
    // The result for the default order must be complete before the page changes. Otherwise the
    // tick would meet a load still running, which is the case of the next test.
    ASSERT_TRUE (rig.waitForResult());
    rig.page->setRackOrder (kLeftToRightOrder);
    rig.tick();
    EXPECT_EQ (rig.session->package(), nullptr);
    EXPECT_TRUE (rig.session->loadState().loading);
    // The same tick that drops the old result starts a new load for the order now on the page, so
    // the state goes on loading under a higher generation.
    EXPECT_GT (nextGeneration (rig), firstGeneration);
    EXPECT_EQ (rig.session->getRequestedPlacement(), kLeftToRight);
    ASSERT_TRUE (rig.settle());
    ASSERT_NE (rig.session->package(), nullptr) << rig.session->loadState().message;
    EXPECT_TRUE (rig.session->package()->matchesPlacement (kLeftToRight));
    EXPECT_EQ (rig.session->getPresentedPlacement(), kLeftToRight);
}

TEST (NativeEffectsSkinSession, PedalsMovedBackWhileALoadRunsCancelItWithoutANewOne)
{
    const ScopedWatchdog watchdog ("destination view loads", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto v3 = rig.writeVersion3 (false, { kDefaultPedalPlacement, kLeftToRight });
    ASSERT_TRUE (rig.present (*v3, true)) << rig.session->loadState().message;
    // Kept to show at the end that the very same package object is still presented.
    const auto shown = rig.session->package();

    // A change of order alone starts nothing; the tick compares the page with what is loaded and
    // begins the load.
    rig.page->setRackOrder (kLeftToRightOrder);
    rig.tick();
    ASSERT_TRUE (rig.session->loadState().loading);
    EXPECT_EQ (rig.session->getRequestedPlacement(), kLeftToRight);
    // The views stay where they were rendered until the new order's arrive.
    EXPECT_EQ (rig.session->effectivePlacement(), kDefaultPedalPlacement);
    const auto followed = nextGeneration (rig);
    const auto calls = rig.statusCalls;

    // Back to the order of the package already on show, so there is nothing left to fetch.
    rig.page->setRackOrder (ui::r73::kDefaultRackOrder);
    rig.tick();
    // Cancelling takes a generation of its own. A result that still arrives under the earlier
    // number is out of date and cannot replace the package shown.
    EXPECT_EQ (nextGeneration (rig), followed + 1);
    EXPECT_FALSE (rig.session->loadState().loading);
    EXPECT_TRUE (rig.session->loadState().message.isEmpty());
    EXPECT_FALSE (rig.hasPendingLoad());
    EXPECT_EQ (rig.session->getRequestedPlacement(), kDefaultPedalPlacement);
    // One status call reports the end of the loading state, and no message is left, since a
    // cancellation is not a failure.
    EXPECT_EQ (rig.statusCalls, calls + 1);
    // The cancelled job has to run out first. Then the empty worker shows that it published
    // nothing, and one more tick shows that no load is started again.
    ASSERT_TRUE (rig.waitForIdleJob());
    EXPECT_FALSE (rig.hasLoadResult());
    rig.tick();
    EXPECT_EQ (nextGeneration (rig), followed + 1);
    EXPECT_EQ (rig.session->package(), shown);
}

TEST (NativeEffectsSkinSession, AProofWithoutPermissionKeepsThePresentedPackage)
{
    const ScopedWatchdog watchdog ("effects loads", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto v1 = rig.writeVersion1();
    ASSERT_TRUE (rig.present (*v1)) << rig.session->loadState().message;
    const auto shown = rig.session->package();
    const auto shownGeneration = rig.session->loadState().shownGeneration;

    auto proof = std::make_unique<tarvelo::test::EffectsV1Fixture> (rig.measurement);
    proof->writer.set ("proofOnly", true);
    proof->write();
    // Without the second argument the session refuses a proof-only package, even though its files
    // are valid.
    rig.load (*proof);
    ASSERT_TRUE (rig.settle());
    EXPECT_EQ (rig.session->loadState().message, fxText::kStillProof);
    EXPECT_EQ (rig.session->package(), shown);
    // The request generation has moved on, but the shown one stays with the package that is still
    // presented. The proofOnly flag below likewise describes that package and not the refused one.
    EXPECT_EQ (rig.session->loadState().shownGeneration, shownGeneration);
    EXPECT_FALSE (rig.session->loadState().proofOnly);

    // The same files with permission are presented and clear the earlier message.
    rig.load (*proof, true);
    ASSERT_TRUE (rig.settle());
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
    EXPECT_NE (rig.session->package(), shown);
    EXPECT_TRUE (rig.session->loadState().proofOnly);
}

TEST (NativeEffectsSkinSession, AResultsMessageReachesTheLoadStateOnlyForTheCurrentGeneration)
{
    const ScopedWatchdog watchdog ("effects loads", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto v1 = rig.writeVersion1();
    // Ends with a message and no package. Its generation then serves as the outdated one further
    // down.
    rig.session->loadAsync (v1->written.descriptor, juce::String::repeatedString ("0", 64), false, nullptr);
    const auto stale = nextGeneration (rig);
    ASSERT_TRUE (rig.settle());
    const auto refused = rig.session->loadState().message;
    EXPECT_FALSE (refused.isEmpty());
    EXPECT_EQ (rig.session->package(), nullptr);

    rig.load (*v1);
    // No tick runs from here on, so the results handed in by hand are the only ones the session
    // sees. The outdated one changes neither the message nor the loading flag of the running load.
    rig.session->acceptLoadResult ({ (std::uint64_t) stale, nullptr, "stale failure" });
    EXPECT_TRUE (rig.session->loadState().message.isEmpty());
    EXPECT_TRUE (rig.session->loadState().loading);
    // With the current generation the same kind of result ends the load and its message is shown.
    // Ready stays false because nothing was ever presented.
    rig.session->acceptLoadResult ({ (std::uint64_t) nextGeneration (rig), nullptr, "current failure" });
    EXPECT_EQ (rig.session->loadState().message, "current failure");
    EXPECT_FALSE (rig.session->loadState().loading);
    EXPECT_FALSE (rig.session->loadState().ready);
}

TEST (NativeEffectsSkinSession, AnExceptionWhilePresentingRestoresThePreviousPackageAndPedalIndex)
{
    const ScopedWatchdog watchdog ("effects loads", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto v1 = rig.writeVersion1();
    ASSERT_TRUE (rig.present (*v1)) << rig.session->loadState().message;
    const auto shown = rig.session->package();
    // Kept as a plain pointer for comparison: the failed presentation must leave this same object
    // in place and not build an equal one.
    auto* interaction = rig.session->getInteraction();

    // A rail control whose native frame the page does not have.
    auto broken = std::make_unique<tarvelo::test::EffectsV1Fixture> (rig.measurement);
    // Written once first, because the control to be altered is taken from the written document.
    broken->write();
    // A var shares its object with its copies, so without clone() the change below would also
    // alter the fixture's written document.
    auto moved = broken->written.document["chassis"]["projection"]["controls"][0].clone();
    // Shifts the frame by 7 native units, so it no longer matches the rail control on the page.
    moved["frameNativeDocument"].getDynamicObject()->setProperty ("x", int (moved["frameNativeDocument"]["x"]) + 7);
    broken->writer.set ("chassis/projection/controls/0", moved);
    broken->writer.set ("id", "broken-kit");
    broken->rewrite();
    rig.load (*broken);
    ASSERT_TRUE (rig.settle());
    EXPECT_FALSE (rig.session->loadState().message.isEmpty());
    EXPECT_EQ (rig.session->package(), shown);
    EXPECT_EQ (rig.session->getInteraction(), interaction);
    // The index from source id to pedal must be restored together with the package, or hits on the
    // old views would resolve wrongly.
    EXPECT_EQ (rig.session->pedalOfSourceId (kDelayTimeId), geometry::kDelay);
    EXPECT_EQ (rig.session->loadState().packageId, shown->id);
}

TEST (NativeEffectsSkinSession, AMainPageNodeIdResolvesThroughItsAliasRow)
{
    const ScopedWatchdog watchdog ("effects loads", kLoadLimitMs);
    EffectsSessionRig rig;
    int aliased = 0;
    for (const auto& row : geometry::kEffectsPageStripRemap)
    {
        auto* component = rig.page->findComponentBySourceId (row.sourceId);
        // A row counts only if the strip component exists and the main page id does not. If the
        // page knew that id itself, the lookup would succeed without the alias. This part runs
        // before any package is loaded, so resolving a target does not depend on one.
        if (component == nullptr || rig.page->findComponentBySourceId (row.mainPageSourceId) != nullptr)
            continue;
        ++aliased;
        const auto target = rig.session->resolveTarget (row.mainPageSourceId, {});
        EXPECT_EQ (target.component.getComponent(), component) << row.mainPageSourceId;
        EXPECT_EQ (target.owner, fxText::kTargetOwner);
    }
    // Keeps the loop from passing with nearly all rows skipped.
    EXPECT_GE (aliased, (int) rig.measurement.chassis.size());
    EXPECT_EQ (rig.session->resolveTarget ("r34-no-such-node", {}).component.getComponent(), nullptr);

    using kit::ChassisNaming;
    // The package may name the chassis controls in any of three ways. In each case the projection
    // must list the control under the page's own source id with its measured ref, and no longer
    // under the name the package used.
    for (const auto naming : { ChassisNaming::mainPage, ChassisNaming::iconAlias, ChassisNaming::glyphAlias })
    {
        SCOPED_TRACE (int (naming));
        tarvelo::test::EffectsV1Fixture fixture (rig.measurement);
        fixture.writer.nameChassisBy (naming);
        fixture.write();
        ASSERT_TRUE (rig.present (fixture)) << rig.session->loadState().message;
        for (const auto& chassis : rig.measurement.chassis)
        {
            const auto control = controlWithSourceId (rig.session->projectionDocument(), chassis.control.sourceId);
            ASSERT_TRUE (control.isObject()) << chassis.control.sourceId;
            EXPECT_EQ (control["ref"].toString(), chassis.control.ref);
            EXPECT_FALSE (controlWithSourceId (rig.session->projectionDocument(), kit::chassisSourceId (chassis, naming)).isObject());
        }
    }
}

TEST (NativeEffectsSkinSession, AHeaderTemplateGivesADerivedHeaderOnItsPlane)
{
    const ScopedWatchdog watchdog ("effects loads", kLoadLimitMs);
    EffectsSessionRig rig;
    tarvelo::test::EffectsV1Fixture fixture (rig.measurement);
    fixture.write();
    // A plane of 100 × 50 native units mapped onto the canvas parallelogram (10, 20) (210, 40) (230, 140) (30, 120).
    const auto templateControl = juce::JSON::parse (R"({ "sourceId": "r73-one-note-title", "ref": "TXT-130",
        "frameNativeDocument": { "x": 100, "y": 500, "width": 100, "height": 50 },
        "sourcePlaneQuadFullPixels": [ [ 10, 20 ], [ 210, 40 ], [ 230, 140 ], [ 30, 120 ] ] })");
    // The altered array replaces the whole list, so the template is appended to a copy of the
    // existing controls. The derived header must come in addition to them.
    auto controls = fixture.written.document["chassis"]["projection"]["controls"].clone();
    controls.append (templateControl);
    fixture.writer.set ("chassis/projection/controls", controls);
    fixture.rewrite();
    rig.load (fixture);
    ASSERT_TRUE (rig.settle());
    // A message does not mean that the load was refused: the package is presented here and the
    // message comes from the capture afterwards.
    ASSERT_NE (rig.session->package(), nullptr);
    // The derived header's plane leaves the canvas, so the tick's capture stops at it.
    EXPECT_EQ (rig.session->loadState().message, "Display quad outside canvas");

    auto* header = rig.page->findComponentBySourceId ("r73-one-note-header");
    ASSERT_NE (header, nullptr);
    // The header's bounds in page coordinates, the space in which the template's frame is given.
    const auto bounds = rig.page->getLocalArea (header, header->getLocalBounds());
    const auto derived = controlWithSourceId (rig.session->projectionDocument(), "r73-one-note-header");
    ASSERT_TRUE (derived.isObject());
    EXPECT_EQ (derived["ref"].toString(), "R73-ONE-NOTE-HEADER");
    EXPECT_EQ (derived["derivedFromMeasuredPlane"].toString(), "TXT-130");
    EXPECT_EQ (int (derived["frameNativeDocument"]["x"]), bounds.getX());
    EXPECT_EQ (int (derived["frameNativeDocument"]["width"]), bounds.getWidth());
    // The plane is affine: (u, v) → (10 + 200 u + 20 v, 20 + 20 u + 100 v).
    const std::array<juce::Point<double>, 4> corners { bounds.toDouble().getTopLeft(), bounds.toDouble().getTopRight(),
                                                       bounds.toDouble().getBottomRight(), bounds.toDouble().getBottomLeft() };
    // The quad lists its points as top left, top right, bottom right, bottom left, and the corners
    // above are in the same order.
    for (int i = 0; i < 4; ++i)
    {
        // u and v are shares of the template frame, which starts at (100, 500) and measures 100 by
        // 50. The page point (150, 525) has u = v = 0.5 and lands on (120, 80). A corner outside
        // the frame gives shares below 0 or above 1, and the same formula extends the plane to it.
        const auto u = (corners[(std::size_t) i].x - 100.0) / 100.0, v = (corners[(std::size_t) i].y - 500.0) / 50.0;
        EXPECT_NEAR (double (derived["sourcePlaneQuadFullPixels"][i][0]), 10.0 + 200.0 * u + 20.0 * v, 1.0e-6) << i;
        EXPECT_NEAR (double (derived["sourcePlaneQuadFullPixels"][i][1]), 20.0 + 20.0 * u + 100.0 * v, 1.0e-6) << i;
    }
}

TEST (NativeEffectsSkinSession, AStalePedalsControlsAreDisabledUntilTheProjectionIsRebuilt)
{
    const ScopedWatchdog watchdog ("destination view loads", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto v3 = rig.writeVersion3 (false, { kDefaultPedalPlacement, kLeftToRight });
    ASSERT_TRUE (rig.present (*v3, true)) << rig.session->loadState().message;
    const auto saturationKnob = rig.measurement.modules[(std::size_t) geometry::kSaturation].controls.front().sourceId;
    const auto lofiKnob = rig.measurement.modules[(std::size_t) geometry::kLofi].controls.front().sourceId;
    EXPECT_TRUE (rig.session->resolveTarget (kDelayTimeId, {}).enabled);

    // Delay moves from 908 to 128, lo-fi stays at 388.
    rig.page->setRackOrder ({ 0, 3, 2, 4, 1 });
    EXPECT_FALSE (rig.session->resolveTarget (kDelayTimeId, {}).enabled);
    EXPECT_FALSE (rig.session->resolveTarget (saturationKnob, {}).enabled);
    EXPECT_TRUE (rig.session->resolveTarget (lofiKnob, {}).enabled);

    // Rebuilds the projection for the live order without loading anything, which enables the moved
    // controls again.
    rig.session->followProjectedPlacement();
    EXPECT_EQ (rig.session->getProjectedPlacement(), rig.session->nativePlacement());
    // The views stay at the loaded order while the native frames follow the live modules.
    EXPECT_EQ (rig.session->effectivePlacement(), kDefaultPedalPlacement);
    auto* delayTime = rig.page->findComponentBySourceId (kDelayTimeId);
    const auto frame = controlWithSourceId (rig.session->projectionDocument(), kDelayTimeId)["frameNativeDocument"];
    EXPECT_EQ (int (frame["x"]), rig.page->getLocalArea (delayTime, delayTime->getLocalBounds()).getX());
    EXPECT_TRUE (rig.session->resolveTarget (kDelayTimeId, {}).enabled);
    EXPECT_TRUE (rig.session->resolveTarget (saturationKnob, {}).enabled);
}

TEST (NativeEffectsSkinSession, HidingDuringAGroundedDragCancelsItAndDisablingATranslatedPackageDoesNot)
{
    const ScopedWatchdog watchdog ("destination view loads", kLoadLimitMs);
    {
        // The block destroys the first rig and its grounded session before the second rig is
        // built.
        EffectsSessionRig rig;
        const auto grounded = rig.writeVersion3 (true, { kDefaultPedalPlacement });
        ASSERT_TRUE (rig.present (*grounded, true)) << rig.session->loadState().message;
        ASSERT_EQ (rig.session->package()->presentation, ReorderPresentation::groundedMarker);
        // Hiding and disabling are separate ways to lose the session during a drag, and with a
        // grounded package both must cancel it.
        for (const bool hide : { true, false })
        {
            SCOPED_TRACE (hide);
            auto mouse = rig.startPedalDrag (geometry::kSaturation, 300.0f);
            ASSERT_TRUE (rig.page->isPedalDragActive());
            // A grounded package presents where it was loaded during the drag.
            EXPECT_EQ (rig.session->effectivePlacement(), kDefaultPedalPlacement);
            hide ? rig.session->setVisible (false) : rig.session->setEnabled (false);
            EXPECT_FALSE (rig.page->isPedalDragActive());
            // Both are restored whichever was changed, so the next round can start a new drag.
            rig.session->setVisible (true);
            rig.session->setEnabled (true);
        }
    }
    EffectsSessionRig rig;
    const auto v1 = rig.writeVersion1();
    ASSERT_TRUE (rig.present (*v1)) << rig.session->loadState().message;
    auto mouse = rig.startPedalDrag (geometry::kSaturation, 300.0f);
    ASSERT_TRUE (rig.page->isPedalDragActive());
    // Translated pedals follow the native modules during the drag.
    EXPECT_EQ (rig.session->effectivePlacement(), rig.session->nativePlacement());
    // With translated pedals the drag belongs to the page and outlives the session being disabled,
    // so the test has to cancel it itself.
    rig.session->setEnabled (false);
    EXPECT_TRUE (rig.page->isPedalDragActive());
    rig.page->cancelPedalDrag();
    rig.session->setEnabled (true);

    // A projected gesture on a rail knob.
    const auto& knob = rig.measurement.chassis.front().control;
    ui::test::SyntheticMouse projected (*rig.session->getInteraction());
    // The knob's measured page bounds are mapped to the canvas, because the interaction receives
    // the press in canvas coordinates.
    projected.press ({}, kit::tinyProfile().toCanvas (knob.pageBounds).getCentre().toFloat());
    // Makes sure that a gesture has really begun. Without it the empty id expected at the end
    // would be true from the start.
    ASSERT_EQ (rig.session->getInteraction()->activeGestureSourceId(), knob.sourceId);
    // The session leaves it to the interaction, which ends its own gesture once disabled with it.
    rig.session->setEnabled (false);
    EXPECT_TRUE (rig.session->getInteraction()->activeGestureSourceId().isEmpty());
}

TEST (NativeEffectsSkinSession, ACallOutBoxAreaWithHalfPixelEdgesRoundsThemToEven)
{
    const ScopedWatchdog watchdog ("effects loads", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto v1 = rig.writeVersion1();
    ASSERT_TRUE (rig.present (*v1)) << rig.session->loadState().message;
    // Declared before the box, which refers to it, so that it is destroyed after the box.
    juce::Component content;
    content.setSize (40, 20);
    juce::CallOutBox box (content, { 10, 10, 4, 4 }, &rig.editor);
    const auto placedAt = [&] (float x, float y) {
        rig.session->placePopupNearArea (box, { x, y, 20.0f, 10.0f });
        return box.getBounds();
    };
    // On the interaction, which sits at the editor's origin: halves go to the even neighbour.
    EXPECT_EQ (placedAt (200.5f, 180.5f), placedAt (200.0f, 180.0f));
    EXPECT_EQ (placedAt (201.5f, 181.5f), placedAt (202.0f, 182.0f));
    EXPECT_NE (placedAt (200.5f, 180.5f), placedAt (201.0f, 181.0f));
    // The last child is the frontmost one, so the box must lie above the other children of the
    // editor.
    EXPECT_EQ (rig.editor.getIndexOfChildComponent (&box), rig.editor.getNumChildComponents() - 1);
}

TEST (NativeEffectsSkinSession, DestroyedDuringALoadTheJobEndsAtItsNextCheckAndPublishesNothing)
{
    const ScopedWatchdog watchdog ("an effects load", kLoadLimitMs);
    EffectsSessionRig rig;
    const auto v1 = rig.writeVersion1();
    tarvelo::test::PackageHookRecord loads (Package::HookEvent::load);
    // Set before the load, so that the job is stopped inside its first package read and cannot
    // finish early.
    tarvelo::test::PackageHookRecord::hold (true);
    rig.load (*v1);
    // Once a read has been reached the job is certainly running when the session goes.
    ASSERT_TRUE (tarvelo::test::PackageHookRecord::waitFor (1));
    // Has to be taken before the reset, as the session cannot be asked afterwards. It does not
    // keep the state alive, so it can show whether something else does.
    const auto worker = rig.session->workerState();
    // The job is still held here. A destructor that waited for it would never return, and the
    // watchdog would report it.
    rig.session.reset();
    tarvelo::test::PackageHookRecord::hold (false);
    EffectsSessionRig::waitForIdlePool();
    // Checked only after the pool is idle, since a running job may hold the state until it ends.
    EXPECT_TRUE (worker.expired());
}
} // namespace tarvelo::skin::native
