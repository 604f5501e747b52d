#pragma once

#include "SkinEditorFixture.h"
#include "SkinReloadFixture.h"

#include "editor/looks/UiPalette.h"
#include "editor/skins/RetainedSkinArt.h"
#include "editor/window/LoadingStatusLabel.h"

#include "support/ArtworkReleaseRecord.h"
#include "support/FakeSkinSessions.h"

#include <memory>
#include <utility>
#include <vector>

namespace tarvelo::test
{
// Holds every reload the editors request, for one scope, until the test releases it.
class HeldSkinReloads
{
public:
    struct Held
    {
        skin::SkinReloadRequest request;
        skin::SkinReloadResultHandler handler;
    };

    HeldSkinReloads()
        : previous (skin::replaceSkinReloadQueue ([this] (skin::SkinReloadRequest request, skin::SkinReloadResultHandler handler)
                                                  { held.push_back ({ std::move (request), std::move (handler) }); }))
    {
    }
    ~HeldSkinReloads() { skin::replaceSkinReloadQueue (std::move (previous)); }
    HeldSkinReloads (const HeldSkinReloads&) = delete;
    HeldSkinReloads& operator= (const HeldSkinReloads&) = delete;

    // Runs the held request on the reload worker, then the message it posts (none for a stale one).
    void release (std::size_t index)
    {
        skin::queueSkinReload (held.at (index).request, held.at (index).handler);
        drainReloadWorker();
    }

    // What the job decides for the held request, made on the calling thread.
    [[nodiscard]] skin::SkinReloadResult resultOf (std::size_t index) const
    {
        auto result = skin::resolveSkinArtwork (held.at (index).request);
        if (! result)
            throw std::logic_error ("no result for the held request");
        return std::move (*result);
    }

    std::vector<Held> held;

private:
    skin::SkinReloadQueue previous;
};

// Editors over fake skin sessions on the artboard's stand-in pages, a generated built-in skin root
// and held reloads; the retained artwork and the palette start and end empty.
class SkinMountingFixture : public SkinEditorFixture
{
protected:
    void SetUp() override
    {
        writeAllBuiltInSkins (rig.skinRootFolder);
        skin::RetainedSkinArt::releaseAll();
    }

    void TearDown() override
    {
        SkinEditorFixture::TearDown();
        editor.reset();
        secondEditor.reset();
        skin::RetainedSkinArt::releaseAll();
        ui::applyUiPalette (ui::UiPalette());
    }

    // The processor's editor in the production layout on its r73 main page, its sessions logged.
    static std::unique_ptr<TarveloAudioProcessorEditor> openOn (TarveloAudioProcessor& owner, std::shared_ptr<FakeSkinSessionLog> sessionLog)
    {
        auto made = std::make_unique<TarveloAudioProcessorEditor> (owner, TarveloAudioProcessorEditor::standardLayout);
        made->setSkinSessions (std::make_unique<FakeSkinSessions> (std::move (sessionLog)));
        made->setUiModel (&owner);
        made->restoreViewState();
        return made;
    }

    TarveloAudioProcessorEditor& openWithSessions()
    {
        editor = openOn (processor, log);
        return *editor;
    }

    TarveloAudioProcessorEditor& openSecondWithSessions()
    {
        secondProcessor = std::make_unique<TarveloAudioProcessor>();
        secondEditor = openOn (*secondProcessor, secondLog);
        return *secondEditor;
    }

    // Releases the mount's reload and ends the session's load showing a package.
    void showFirstSkin()
    {
        reloads.release (reloads.held.size() - 1);
        log->finish (record->mainPackage());
    }

    static ui::LoadingStatusLabel& loadingLabelOf (juce::Component& e)
    {
        if (auto* label = dynamic_cast<ui::LoadingStatusLabel*> (e.findChildWithID ("quorvane.artwork.status")))
            return *label;
        throw std::logic_error ("no loading label");
    }

    static std::shared_ptr<skin::SkinPreference> preference() { return skin::SkinPreference::shared(); }

    SkinReloadRig rig { temp.file ("skins") };
    HeldSkinReloads reloads;
    std::shared_ptr<FakeSkinSessionLog> log = std::make_shared<FakeSkinSessionLog>();
    std::shared_ptr<FakeSkinSessionLog> secondLog = std::make_shared<FakeSkinSessionLog>();
    std::shared_ptr<ArtworkReleaseRecord> record = ArtworkReleaseRecord::make();
};
} // namespace tarvelo::test
