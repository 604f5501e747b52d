#include "window/WindowTestSupport.h"

#include "content/integrity/Sha256Digests.h"
#include "editor/text/DefaultTypeface.h"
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

// The bundle's built-in effects descriptor, written beside the test executable at build time.
juce::File builtInDescriptor()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getSiblingFile ("Resources/QUORVANE/skins/silver-console/effects/effects.json");
}

// Shows the rig in a window, loads the descriptor and pumps until the live controls are composited.
void showBoard (test::EffectsSessionRig& rig, const juce::File& descriptor, const juce::String& sha256)
{
    const auto& profile = kit::productionProfile();
    rig.session->setSize (profile.canvasWidth(), profile.canvasHeight());
    rig.editor.setTopLeftPosition (40, 40);
    rig.editor.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    rig.editor.setVisible (true);
    rig.session->loadAsync (descriptor, sha256, true, nullptr);
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! rig.session->loadState().loading; }, kTimeoutMs));
    ASSERT_NE (rig.session->package(), nullptr) << rig.session->loadState().message;
    ASSERT_TRUE (tarvelo::test::pumpMessagesUntil ([&] { return ! rig.session->widgetImages().empty(); }, kTimeoutMs));
    tarvelo::test::pumpPendingMessages();
}
} // namespace

TEST_F (EffectsPedalBoardWindow, TheBuiltInPedalBoardPaintsOverThePage)
{
    const tarvelo::test::ScopedWatchdog watchdog ("the built-in pedal board", 180'000);
    ui::useEmbeddedDefaultTypefaceOnDefaultLook();
    const auto descriptor = builtInDescriptor();
    ASSERT_TRUE (descriptor.existsAsFile()) << descriptor.getFullPathName();
    test::EffectsSessionRig rig;
    showBoard (rig, descriptor, state::sha256HexOfFile (descriptor));
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
    EXPECT_TRUE (rig.session->bakedBackdropUsable());
    const auto image = rig.session->createComponentSnapshot (rig.session->getLocalBounds(), false);
    tarvelo::test::saveSnapshotIfAsked (image, kSnapshotFolder, "silver-console-pedal-board.png");

    // Saturation dragged through the artwork (canvas and page pixels are the same here) towards the
    // third position: a grounded board shows that position's marker.
    const auto engine = ui::r73::geometry::kSaturation;
    const auto start = rig.page->getLocalPoint (&rig.dragFace (engine), test::EffectsSessionRig::kFreeSurface);
    ui::test::SyntheticMouse mouse (*rig.session->getInteraction());
    mouse.press ({}, start);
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
    tarvelo::test::DestinationDescriptorFixture fixture (rig.measurement, 3, kit::productionProfile());
    fixture.write ({ kDefaultPedalPlacement });
    showBoard (rig, fixture.written.descriptor, fixture.written.sha256);
    EXPECT_TRUE (rig.session->loadState().message.isEmpty()) << rig.session->loadState().message;
    const auto still = rig.session->createComponentSnapshot (rig.session->getLocalBounds(), false);
    tarvelo::test::saveSnapshotIfAsked (still, kSnapshotFolder, "kit-pedal-board.png");

    auto mouse = rig.startPedalDrag (ui::r73::geometry::kSaturation, 130.0f);
    ASSERT_TRUE (rig.page->isPedalDragActive());
    tarvelo::test::pumpPendingMessages();
    const auto dragged = rig.session->createComponentSnapshot (rig.session->getLocalBounds(), false);
    EXPECT_NE (rig.session->effectivePlacement(), kDefaultPedalPlacement);
    tarvelo::test::saveSnapshotIfAsked (dragged, kSnapshotFolder, "kit-pedal-board-dragging.png");
    test::EffectsSessionRig::releasePedalDrag (*mouse);
}
} // namespace tarvelo::skin::native
