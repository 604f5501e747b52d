/*
 * Runs the editor with its native skin sessions and checks where they lie, how a load ends and
 * what the loading label shows. Opening a page mounts a session in that page's slot and asks for a
 * skin reload, which the fixture holds back until a test releases it or applies a result by hand.
 * The effects load finishes on another thread, so the test pumps messages until the session no
 * longer reports loading. Failures reach the user through the settings button's status and the
 * label.
 */
#include "editor/NativeSkinViews.h"

#include "editor/ProductionOverlay.h"
#include "editor/skins/NativeSkinStatus.h"
#include "editor/skins/SkinMountingFixture.h"
#include "skin/effects/NativeEffectsSkinSession.h"
#include "skin/session/NativeSkinSession.h"
#include "tools/skinkit/EffectsPageMeasurer.h"

#include "support/EffectsV1Fixture.h"
#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"
#include "support/ScopedWatchdog.h"

namespace tarvelo::test
{
namespace
{
using skin::native::NativeEffectsSkinSession;
using skin::native::NativeSkinSession;

// The real editor with its real sessions over the real r73 pages.
class NativeSkinViews : public SkinMountingFixture
{
protected:
    // Null when the slot has no page or the page has no child with that id, so a test can use it
    // to show that a session is absent.
    static juce::Component* sessionOver (TarveloAudioProcessorEditor& e, ui::ArtboardPage slot, const char* id)
    {
        auto* page = e.getArtboard().pageIn (slot);
        return page != nullptr ? page->findChildWithID (id) : nullptr;
    }

    // Scale 1 makes one image pixel equal one component unit, which lets the tests use component
    // coordinates to pick pixels.
    static juce::Image snapshot (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }
};

TEST_F (NativeSkinViews, TheMainPagesSessionLiesAboveThePageInItsSlot)
{
    const ScopedWatchdog watchdog ("a real main session", 60000);
    auto& e = open();
    auto* slot = dynamic_cast<ui::ProductionOverlay*> (e.getArtboard().pageIn (ui::ArtboardPage::productionMain));
    ASSERT_NE (slot, nullptr);
    auto* session = dynamic_cast<NativeSkinSession*> (slot->findChildWithID (NativeSkinSession::kComponentId));
    ASSERT_NE (session, nullptr);
    // JUCE paints children in index order, so the higher index puts the session in front of the
    // page.
    EXPECT_GT (slot->getIndexOfChildComponent (session), slot->getIndexOfChildComponent (&slot->getPage()));
    // Session and page are siblings in the slot, so their bounds share one coordinate system and
    // can be compared directly.
    EXPECT_EQ (session->getBounds(), slot->getPage().getBounds());
    EXPECT_TRUE (session->isVisible());
    // Opening the editor has asked for one reload, for the main page, and it is still held.
    ASSERT_EQ (reloads.held.size(), 1u);
    EXPECT_EQ (reloads.held[0].request.pageKind, skin::SkinPageKind::main);

    e.getArtboard().openProductionEffects();
    // The main session must not turn up in the effects slot; that page has a session type of its
    // own.
    EXPECT_EQ (sessionOver (e, ui::ArtboardPage::productionEffects, NativeSkinSession::kComponentId), nullptr);
    auto* effectsSlot = dynamic_cast<ui::ProductionEffectsOverlay*> (e.getArtboard().pageIn (ui::ArtboardPage::productionEffects));
    ASSERT_NE (effectsSlot, nullptr);
    auto* effects = dynamic_cast<NativeEffectsSkinSession*> (effectsSlot->findChildWithID (NativeEffectsSkinSession::kComponentId));
    ASSERT_NE (effects, nullptr);
    EXPECT_GT (effectsSlot->getIndexOfChildComponent (effects), effectsSlot->getIndexOfChildComponent (&effectsSlot->getPage()));
    // The newest request is the one made by opening the effects page.
    EXPECT_EQ (reloads.held.back().request.pageKind, skin::SkinPageKind::effects);

    // The routing page has no skin session to wait for, so the label must not cover it even though
    // reloads are still held.
    e.getArtboard().openRoutingPage();
    EXPECT_FALSE (loadingLabelOf (e).isVisible());
}

TEST_F (NativeSkinViews, TheEffectsSessionLoadsOnThePoolAndShowsItsFailureOrItsPackage)
{
    const ScopedWatchdog watchdog ("an effects session load", 60000);
    auto& e = open();
    e.getArtboard().openProductionEffects();
    // Releases the last held request, which belongs to the effects page. The one for the main page
    // stays held.
    reloads.release (reloads.held.size() - 1);
    auto* effects = dynamic_cast<NativeEffectsSkinSession*> (
        sessionOver (e, ui::ArtboardPage::productionEffects, NativeEffectsSkinSession::kComponentId));
    ASSERT_NE (effects, nullptr);
    EXPECT_TRUE (effects->getDescriptorFile().getFullPathName().endsWith ("silver-console/effects/effects.json"));
    // The test root's effects manifest is no effects package: its load fails on the pool.
    ASSERT_TRUE (pumpMessagesUntil ([effects] { return ! effects->loadState().loading; }, 30000));
    // Kept so that the session's own message can be found again inside the status text of the
    // settings button.
    const auto refused = effects->loadState().message;
    EXPECT_FALSE (refused.isEmpty());
    EXPECT_EQ (settingsButtonOf (e).getStatusText(), "Skin unavailable: " + refused + "; loading screen shown");
    EXPECT_EQ (loadingLabelOf (e).getText(), skin::kArtworkUnavailableLabelText);

    // A package the kit measured from the live page is presented and recorded for the skin.
    auto* slot = dynamic_cast<ui::ProductionEffectsOverlay*> (e.getArtboard().pageIn (ui::ArtboardPage::productionEffects));
    ASSERT_NE (slot, nullptr);
    // Measuring the live page gives the package the geometry and parameters that the session will
    // compare it with, so this load can succeed where the first one failed.
    EffectsV1Fixture kit (skin::kit::measureEffectsPage (slot->getPage(), processor.parameters));
    kit.write();
    // The digest belongs to the descriptor just written, so the kit must be written before this
    // call.
    effects->loadAsync (kit.written.descriptor, kit.written.sha256, false, nullptr);
    ASSERT_TRUE (pumpMessagesUntil ([effects] { return ! effects->loadState().loading; }, 30000));
    ASSERT_TRUE (effects->loadState().message.isEmpty()) << effects->loadState().message;
    const auto package = effects->package();
    ASSERT_NE (package, nullptr);
    EXPECT_TRUE (effects->loadState().ready);
    ASSERT_NE (e.getNativeArtwork().findEffects ("silver-console"), nullptr);
    // Compares pointers: the record must hold the very package the session presents, not a second
    // copy.
    EXPECT_EQ (e.getNativeArtwork().findEffects ("silver-console")->package, package);
    EXPECT_EQ (e.getNativeSkinState().shownSkinId, "silver-console");
}

// Two void values stand for the broken documents. The refusal must carry a text of its own,
// neither empty nor the general one about a required layout.
TEST_F (NativeSkinViews, AFasciaInteractionFromBrokenDocumentsIsRefusedWithTheRoutesText)
{
    // This test builds the editor itself and does not call open, so it also has to install the
    // skin views before it sets the model.
    editor = std::make_unique<TarveloAudioProcessorEditor> (processor, TarveloAudioProcessorEditor::standardLayout);
    ui::installNativeSkinViews (*editor, processor);
    editor->setUiModel (&processor);
    const auto refused = editor->installProjectedInteraction (juce::var(), juce::var());
    EXPECT_TRUE (refused.failed());
    EXPECT_NE (refused.getErrorMessage(), skin::kFasciaLayoutRequired);
    EXPECT_FALSE (refused.getErrorMessage().isEmpty());
    // A refused interaction must leave no component behind on the artboard.
    EXPECT_EQ (editor->getArtboard().findChildWithID (skin::r27::ProjectedInteraction::kComponentId), nullptr);
}

TEST_F (NativeSkinViews, TheLoadingLabelCoversTheMainPageWhileTheSkinLoads)
{
    const ScopedWatchdog watchdog ("the loading screen", 60000);
    auto& e = open();
    auto& label = loadingLabelOf (e);
    ASSERT_TRUE (label.isVisible());
    EXPECT_EQ (label.getText(), skin::kLoadingLabelText);
    EXPECT_TRUE (label.isTimerRunning());
    // The label starts below a strip at the top of the editor and reaches from there to the bottom
    // over the full width.
    const auto band = label.getY();
    EXPECT_GT (band, 0);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (0, band, e.getWidth(), e.getHeight() - band));

    const auto image = snapshot (e);
    saveSnapshotIfAsked (image, "QUORVANE_SNAPSHOT_DIR", "skin-loading-label.png");
    // The page is hidden under the label's dark fill; the title and the ring are drawn in the accent.
    EXPECT_EQ (image.getPixelAt (20, band + 20), juce::Colour (0xff121211));
    // The lower bound shows that the title and ring were drawn. The upper one, 40 rows' worth of
    // pixels, shows that the page does not shine through the label.
    EXPECT_GT (inkPixels (image, { 0, band, e.getWidth(), e.getHeight() - band }, 0.3f), 200);
    EXPECT_LT (inkPixels (image, { 0, band, e.getWidth(), e.getHeight() - band }, 0.3f), e.getWidth() * 40);

    // A failed reload: the plain label with its text, no ring.
    auto failed = reloads.resultOf (0);
    // Takes the result of the first held request and turns it into a failure, so everything but
    // the error text fits what the editor asked for.
    failed.errorText = "Artwork is still a proof";
    e.applySkinReload (std::move (failed));
    EXPECT_EQ (label.getText(), skin::kArtworkUnavailableLabelText);
    // The timer drives the ring, so a plain label must have stopped it.
    EXPECT_FALSE (label.isTimerRunning());
    const auto unavailable = snapshot (e);
    saveSnapshotIfAsked (unavailable, "QUORVANE_SNAPSHOT_DIR", "skin-artwork-unavailable.png");
    // A box 120 wide and 80 high, centred across the editor and starting 20 below the label's
    // middle, where the ring stands during loading. No ink may be left in it.
    const auto ringArea = juce::Rectangle<int> (e.getWidth() / 2 - 60, label.getBounds().getCentreY() + 20, 120, 80);
    EXPECT_EQ (inkPixels (unavailable, ringArea, 0.1f), 0);
    // The text itself must still be drawn, so an empty label would not pass.
    EXPECT_GT (inkPixels (unavailable, { 0, band, e.getWidth(), e.getHeight() - band }, 0.3f), 50);
}
} // namespace
} // namespace tarvelo::test
