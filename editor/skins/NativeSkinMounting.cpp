// The editor's native skin sessions over its r73 pages: mounting, unmounting, the retained
// artwork, the session loads and their status callbacks, placement, the projected fascia input
// and the artboard's rebuild.
#include "editor/window/TarveloAudioProcessorEditor.h"

#include "editor/settings/SkinPreference.h"
#include "editor/skins/RetainedSkinArt.h"
#include "editor/window/EditorGeometry.h"

#include <algorithm>
#include <utility>

using namespace tarvelo;
using skin::SkinPageKind;

namespace
{
ui::ArtboardPage slotOf (SkinPageKind kind)
{
    return kind == SkinPageKind::effects ? ui::ArtboardPage::productionEffects : ui::ArtboardPage::productionMain;
}
} // namespace

// Unmounting has to come first: it destroys the mounted session through the object still held here
// and outdates a running reload. Null is accepted and leaves the editor without native skins,
// since the users of skinSessions test for it.
void TarveloAudioProcessorEditor::setSkinSessions (std::unique_ptr<skin::SkinSessions> sessions)
{
    unmountNativeSkin();
    skinSessions = std::move (sessions);
}

// The installer is kept because rebuildArtboard runs it again on the new artboard; here it also
// runs at once on the current one. An empty function only stops later runs.
void TarveloAudioProcessorEditor::setArtboardInstaller (std::function<void (Artboard&)> installer)
{
    artboardInstaller = std::move (installer);
    if (artboardInstaller)
        artboardInstaller (*artboard);
}

bool TarveloAudioProcessorEditor::hasNativeSkinSession() const noexcept
{
    return skinSessions != nullptr && skinSessions->current().has_value();
}

bool TarveloAudioProcessorEditor::isR73PageOpen() const noexcept
{
    return artboard->isOpen (ui::ArtboardPage::productionMain) || artboard->isOpen (ui::ArtboardPage::productionEffects);
}

void TarveloAudioProcessorEditor::mountNativeSkin() { mountSkinSession (SkinPageKind::main); }
void TarveloAudioProcessorEditor::mountNativeEffectsSkin() { mountSkinSession (SkinPageKind::effects); }

// Unmounts any earlier session, then creates the new one, places it, fills it from retained
// artwork where possible and requests a reload. Without sessions, without the page, or when
// creation fails, the editor stays unmounted.
void TarveloAudioProcessorEditor::mountSkinSession (SkinPageKind kind)
{
    unmountNativeSkin();
    auto* page = artboard->pageIn (slotOf (kind));
    if (skinSessions == nullptr || page == nullptr
        || ! skinSessions->create (kind, *page, [this, kind] { onSkinSessionStatus (kind); }))
        return;
    artboard->setMenuAreaProvider ([this] (juce::Component& component)
                                   { return skinSessions != nullptr ? skinSessions->projectedBoundsOf (component) : juce::Rectangle<int>(); });
    placeSkinSessions();
    // A skin under removal gets no artwork here, and the reload below unmounts the session again
    // for the same reason.
    if (nativeSkin.removingSkinId != skinPreference->getSkinId())
        mountRetainedArtwork (kind == SkinPageKind::effects);
    reloadNativeSkin();
}

// The generation moves on first, so applySkinReload drops the result of a job still running.
// lastVerifiedKey is not cleared, and the next request carries it.
void TarveloAudioProcessorEditor::unmountNativeSkin()
{
    nativeSkin.bumpGeneration();
    nativeSkin.loading = false;
    if (skinSessions != nullptr)
        skinSessions->destroy();
    nativeSkin.shownSkinId.clear();
    nativeSkin.mounted = {};
    nativeSkin.skinError.clear();
    loadingLabel.setVisible (false);
    artboard->setMenuAreaProvider ({});
}

void TarveloAudioProcessorEditor::placeSkinSessions()
{
    if (skinSessions != nullptr)
        skinSessions->place();
    // In the production layout the label leaves the band at the top free. The lower bound matters
    // in a short window: a band of 60 in a height of 50 would give a label height of -10, and max
    // makes it 0.
    const auto top = productionLayout ? ui::chromeMetricsFor (getWidth(), getHeight()).bandHeight : 0;
    loadingLabel.setBounds (0, top, getWidth(), std::max (getHeight() - top, 0));
    loadingLabel.toFront (false);
}

bool TarveloAudioProcessorEditor::mountRetainedArtwork (bool effectsPage)
{
    nativeSkin.retainedSignature.clear();
    adoptRetainedArtwork();
    const auto& family = nativeArtwork.lastShownFamily;
    const auto kind = effectsPage ? SkinPageKind::effects : SkinPageKind::main;
    // The check is on the choice made when the family was shown, not on the family: if choice A
    // fell back to B, B's artwork comes back as long as A is still chosen. False means nothing was
    // loaded and the session waits for the reload.
    if (family.isEmpty() || nativeArtwork.chosenAtShow != skinPreference->getSkinId() || skinSessions == nullptr
        || skinSessions->current() != kind)
        return false;

    skin::SkinSelection selection;
    if (effectsPage)
    {
        const auto* entry = nativeArtwork.findEffects (family);
        if (entry == nullptr || entry->package == nullptr)
            return false;
        selection = { family, entry->signature, juce::File (entry->manifestPath), entry->manifestSha256, {}, entry->proofAllowed, {} };
    }
    else
    {
        const auto* entry = nativeArtwork.findMain (family);
        if (entry == nullptr || entry->package == nullptr)
            return false;
        selection = { family, entry->signature, juce::File (entry->manifestPath), entry->manifestSha256, entry->projection,
                      entry->proofAllowed, {} };
    }
    applySkinSelection (selection);
    nativeSkin.retainedSignature = selection.signature;
    ++nativeSkin.retainedMountCount;
    return true;
}

// The record in mounted is filled in before the load starts, because onSkinSessionStatus reads it
// to learn which skin and signature the session now shows.
void TarveloAudioProcessorEditor::applySkinSelection (const skin::SkinSelection& selection)
{
    const auto kind = skinSessions != nullptr ? skinSessions->current() : std::nullopt;
    nativeSkin.mounted = selection;
    // A package kept in this record would stay alive through it, whatever the other owners
    // release.
    nativeSkin.mounted.preparedPackage = nullptr;
    if (kind != SkinPageKind::main)
        nativeSkin.mounted.projection = juce::var();
    if (kind == SkinPageKind::effects)
    {
        const auto* kept = nativeArtwork.findEffects (selection.skinId);
        skinSessions->loadEffects (selection.manifest, selection.manifestSha256, selection.proofAllowed,
                                   kept != nullptr && kept->signature == selection.signature ? kept->package : nullptr);
    }
    else if (kind == SkinPageKind::main)
    {
        // A kept package counts only under the same signature, since the skin id alone does not
        // tell changed artwork apart. Otherwise the package prepared by the job is passed, which
        // may be null; the effects page passes null in that case.
        const auto* kept = nativeArtwork.findMain (selection.skinId);
        skinSessions->loadMain (selection.manifest, selection.manifestSha256, selection.projection, selection.proofAllowed,
                                kept != nullptr && kept->signature == selection.signature ? kept->package
                                                                                        : selection.preparedPackage);
    }
}

// A report from a page that is no longer current records nothing and only refreshes the status.
// Artwork is recorded once loading has ended with ready set and no error, so a failed load does
// not replace an entry.
void TarveloAudioProcessorEditor::onSkinSessionStatus (SkinPageKind kind)
{
    if (skinSessions != nullptr && skinSessions->current() == kind)
    {
        const auto state = skinSessions->state();
        if (! state.loading && state.ready && state.error.isEmpty())
        {
            const auto& mounted = nativeSkin.mounted;
            const auto shown = nativeSkin.shownSkinId = mounted.skinId;
            const auto chosen = skinPreference->getSkinId();
            if (kind == SkinPageKind::main)
            {
                // The package comes from the session, as mounted is stored without one.
                const skin::MainArtworkEntry entry { mounted.signature, skinSessions->mainPackage(),
                                                     mounted.manifest.getFullPathName(), mounted.manifestSha256,
                                                     mounted.projection, mounted.proofAllowed };
                nativeArtwork.storeMain (shown, entry);
                skin::RetainedSkinArt::retainMain (shown, chosen, entry);
            }
            else
            {
                const skin::EffectsArtworkEntry entry { mounted.signature, skinSessions->effectsPackage(),
                                                        mounted.manifest.getFullPathName(), mounted.manifestSha256,
                                                        mounted.proofAllowed };
                nativeArtwork.storeEffects (shown, entry);
                skin::RetainedSkinArt::retainEffects (shown, chosen, entry);
            }
            retainNativeArtworkFamily (shown);
            settingsButton.currentSkinId = shown;
            nativeArtwork.lastShownFamily = shown;
            nativeArtwork.chosenAtShow = chosen;
        }
    }
    updateSkinStatus();
}

// On failure the fascia values already held stay as they are. On success the new ones are kept so
// that rebuildArtboard can install them on the next artboard.
juce::Result TarveloAudioProcessorEditor::installProjectedInteraction (const juce::var& inventory, const juce::var& projection)
{
    if (productionLayout || skinSessions == nullptr)
        return juce::Result::fail (skin::kFasciaLayoutRequired);
    auto installed = skinSessions->installInteraction (*artboard, inventory, projection);
    if (installed.failed())
        return installed;
    fasciaInventory = inventory;
    fasciaProjection = projection;
    // The bounds are in editor coordinates and the inverse transform leads into the artboard's: at
    // a scale of 2, an editor width of 800 is 400 there.
    skinSessions->placeInteraction (getLocalBounds(), artboard->getTransform().inverted());
    artboard->setMenuAreaProvider ([this] (juce::Component& component)
                                   { return skinSessions != nullptr ? skinSessions->fasciaBoundsOf (component) : juce::Rectangle<int>(); });
    return installed;
}

void TarveloAudioProcessorEditor::detachProjectedInteraction()
{
    artboard->setMenuAreaProvider ({});
    if (skinSessions != nullptr)
        skinSessions->removeInteraction();
    fasciaInventory = juce::var();
    fasciaProjection = juce::var();
}

void TarveloAudioProcessorEditor::rebuildArtboard()
{
    // Copied first, because detaching voids both members.
    const auto inventory = fasciaInventory, projection = fasciaProjection;
    detachProjectedInteraction();
    // The closing hooks unmount while the editor still holds the old artboard.
    artboard->closeProductionPanel();
    artboard->closeEffects();
    removeChildComponent (artboard.get());
    artboard.reset();

    artboard = std::make_unique<Artboard> (processor, layout == tallLayout);
    if (artboardInstaller)
        artboardInstaller (*artboard);
    artboard->setUiModel (uiModel);
    bindPageHooks();
    addChildComponent (*artboard, 0);
    artboard->setVisible (true);
    resized();
    if (productionLayout)
        artboard->openProductionPanel();
    // A void projection means no fascia input was installed. In the production layout the install
    // is refused and both members stay void.
    if (! projection.isVoid())
        installProjectedInteraction (inventory, projection);
    repaint();
}
