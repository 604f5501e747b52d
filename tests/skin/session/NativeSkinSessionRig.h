#pragma once

#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/DetachedUiModel.h"
#include "pages/r73/MainPage.h"
#include "skin/session/NativeSkinSession.h"
#include "support/ParameterTreeHost.h"
#include "support/ScopedTempFolder.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/PageMeasurer.h"
#include "tools/skinkit/PageProjection.h"

#include <chrono>
#include <memory>
#include <thread>

// The real r73 main page on a detached model over a real parameter tree, a session over it, and a
// demo skin measured from that page, written by the kit at the tiny profile. [message thread]
namespace tarvelo::skin::native::test
{
struct NativeSkinSessionRig
{
    NativeSkinSessionRig()
    {
        environment.model = &model;
        environment.parameters = &tree.tree;
        environment.registeredControls = &registered;
        page = std::make_unique<ui::r73::MainPage> (environment);
        page->setVisible (true);
        editor.setSize (ui::r73::MainPage::kWidth, ui::r73::MainPage::kHeight);
        editor.addAndMakeVisible (*page);
        makeSession();
        measurement = kit::measurePage (*page, tree.tree);
        projection = kit::measuredProjection (measurement, writer.profile());
        kit::drawDemoSkin (writer, measurement);
    }

    void makeSession()
    {
        session = std::make_unique<NativeSkinSession> (*page, tree.tree, &editor);
        session->statusCallback = [this] { ++statusCalls; };
        editor.addAndMakeVisible (*session);
        // Sized to the canvas, so surface, interaction and canvas coordinates are the same.
        session->setBounds (0, 0, writer.profile().canvasWidth(), writer.profile().canvasHeight());
    }

    // Writes the skin into a new folder of its own.
    const kit::SkinManifestWriter::Written& writeSkin (const juce::String& name = "skin")
    {
        written = writer.write (folder.file (name));
        return written;
    }

    [[nodiscard]] NativeSkinSurface& surface() const
    {
        return *dynamic_cast<NativeSkinSurface*> (session->findChildWithID (NativeSkinSurface::kComponentId));
    }

    // Starts a load of the written skin with the document.
    void load (const juce::var& document, bool allowProof = false, std::shared_ptr<const Package> current = nullptr)
    {
        session->loadAsync (written.manifest, kit::sha256OfFile (written.manifest), document, allowProof, std::move (current));
    }

    // Writes the skin and starts loading it with the measured document; whether the load runs.
    bool startLoad()
    {
        writeSkin();
        load (projection);
        return session->loadState().loading;
    }

    // Polls the surface until the newest load is taken; false when it never was.
    bool finishLoad()
    {
        for (int i = 0; i < 20'000 && session->loadState().loading; ++i)
        {
            surface().pollLoader();
            if (session->loadState().loading)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return ! session->loadState().loading;
    }

    // Writes, loads and takes the skin with the measured document.
    bool mount (bool allowProof = false)
    {
        writeSkin();
        load (projection, allowProof);
        return finishLoad() && session->hasInteraction();
    }

    [[nodiscard]] juce::Component* byId (const char* sourceId) const { return page->findComponentBySourceId (sourceId); }

    [[nodiscard]] r27::ProjectedInteraction& interaction() const
    {
        return *dynamic_cast<r27::ProjectedInteraction*> (session->findChildWithID (r27::ProjectedInteraction::kComponentId));
    }

    // Where the interaction shows a page rectangle: the profile's canvas rectangle of it.
    [[nodiscard]] juce::Rectangle<int> onInteraction (juce::Rectangle<int> pageBounds) const
    {
        return writer.profile().toCanvas (pageBounds);
    }

    state::test::ParameterTreeHost tree;
    ui::DetachedUiModel model;
    std::vector<ui::RegisteredControl*> registered;
    ui::ControlEnvironment environment;
    juce::Component editor;
    std::unique_ptr<ui::r73::MainPage> page;
    std::unique_ptr<NativeSkinSession> session;
    int statusCalls = 0;
    kit::PageMeasurement measurement;
    juce::var projection;
    tarvelo::test::ScopedTempFolder folder;
    kit::SkinManifestWriter writer;
    kit::SkinManifestWriter::Written written;
};
} // namespace tarvelo::skin::native::test
