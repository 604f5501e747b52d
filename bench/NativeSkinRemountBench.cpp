#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/DetachedUiModel.h"
#include "pages/r73/MainPage.h"
#include "skin/session/NativeSkinSession.h"
#include "support/ParameterTreeHost.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/PageMeasurer.h"
#include "tools/skinkit/PageProjection.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

// Remounting a skin whose package the editor still holds, as each time the editor opens: a new
// session over the live r73 main page proves the measured document against the page, takes the
// package back from the loader, builds the projection and interaction, and polls the values once.
// The demo skin measured from the page, production-shaped. Goal: under 50 ms on the message thread.
namespace
{
using tarvelo::skin::native::NativeSkinSession;
using tarvelo::skin::native::NativeSkinSurface;
using Clock = std::chrono::steady_clock;

struct RemountRig
{
    RemountRig()
    {
        environment.model = &model;
        environment.parameters = &tree.tree;
        page = std::make_unique<tarvelo::ui::r73::MainPage> (environment);
        editor.setSize (tarvelo::ui::r73::MainPage::kWidth, tarvelo::ui::r73::MainPage::kHeight);
        editor.addAndMakeVisible (*page);
        const auto measurement = tarvelo::skin::kit::measurePage (*page, tree.tree);
        projection = tarvelo::skin::kit::measuredProjection (measurement, writer.profile());
        tarvelo::skin::kit::drawDemoSkin (writer, measurement);
        written = writer.write (folder.getFile());
        sha256 = tarvelo::skin::kit::sha256OfFile (written.manifest);
        package = tarvelo::skin::native::Package::load (written.manifest, sha256, {});
    }

    ~RemountRig() { folder.getFile().deleteRecursively(); }

    // One remount; the time spent on the message thread, without the wait for the loader's thread.
    Clock::duration remount (bool& mounted)
    {
        auto start = Clock::now();
        auto session = std::make_unique<NativeSkinSession> (*page, tree.tree, &editor);
        session->setBounds (editor.getLocalBounds());
        editor.addAndMakeVisible (*session);
        session->loadAsync (written.manifest, sha256, projection, false, package);
        auto& surface = *dynamic_cast<NativeSkinSurface*> (session->findChildWithID (NativeSkinSurface::kComponentId));
        auto spent = Clock::now() - start;
        while (session->loadState().loading)
        {
            std::this_thread::yield();
            start = Clock::now();
            surface.pollLoader(); // takes the completion, mounts and polls the values once
            spent += Clock::now() - start;
        }
        mounted = session->hasInteraction();
        start = Clock::now();
        session.reset();
        return spent + (Clock::now() - start);
    }

    tarvelo::state::test::ParameterTreeHost tree;
    tarvelo::ui::DetachedUiModel model;
    tarvelo::ui::ControlEnvironment environment;
    juce::Component editor;
    std::unique_ptr<tarvelo::ui::r73::MainPage> page;
    juce::TemporaryFile folder;
    tarvelo::skin::kit::SkinManifestWriter writer { tarvelo::skin::kit::productionProfile() };
    tarvelo::skin::kit::SkinManifestWriter::Written written;
    juce::String sha256;
    juce::var projection;
    std::shared_ptr<const tarvelo::skin::native::Package> package;
};

void remountOnTheMessageThread (benchmark::State& state)
{
    RemountRig rig;
    for (auto _ : state)
    {
        bool mounted = false;
        state.SetIterationTime (std::chrono::duration<double> (rig.remount (mounted)).count());
        if (! mounted)
        {
            state.SkipWithError ("the skin did not mount");
            return;
        }
    }
    state.counters["controls"] = double (rig.projection["controls"].size());
}

void remountWallClock (benchmark::State& state)
{
    RemountRig rig;
    for (auto _ : state)
    {
        bool mounted = false;
        (void) rig.remount (mounted);
        if (! mounted)
        {
            state.SkipWithError ("the skin did not mount");
            return;
        }
    }
}
} // namespace

BENCHMARK (remountOnTheMessageThread)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (remountWallClock)->UseRealTime()->Unit (benchmark::kMillisecond);
