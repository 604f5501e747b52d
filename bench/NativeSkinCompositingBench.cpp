/*
 * Builds a main page, measures it, writes a demo skin from the measurement and mounts that skin in
 * a session laid over the page, then times the session's compositing polls. The rig does all of
 * this in its constructor and waits for any compositing job, so neither loading nor set-up work
 * falls into the timed loops. One benchmark leaves the page alone and checks that nothing was
 * posted; the other changes a label before each poll.
 */
#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/DetachedUiModel.h"
#include "editor/text/DefaultTypeface.h"
#include "pages/r73/MainPage.h"
#include "skin/session/NativeSkinSession.h"
#include "support/ParameterTreeHost.h"
#include "support/ScopedShowingOverride.h"
#include "tools/skinkit/KitDigests.h"
#include "tools/skinkit/PageMeasurer.h"
#include "tools/skinkit/PageProjection.h"

#include <benchmark/benchmark.h>

#include <thread>

// One compositing poll of a mounted skin over the real r73 main page, on the message thread: the
// signature of every projected control with nothing changed, and with the preset label's text
// changed each time (its snapshot and the post; the job runs between polls, not timed). The demo
// skin measured from the page, production-shaped. Goal: under 2 ms with nothing changed.
namespace
{
using tarvelo::skin::native::NativeSkinSession;
using tarvelo::skin::native::NativeSkinSurface;

struct CompositingRig
{
    CompositingRig()
    {
        tarvelo::ui::useEmbeddedDefaultTypefaceOnDefaultLook();
        environment.model = &model;
        environment.parameters = &tree.tree;
        page = std::make_unique<tarvelo::ui::r73::MainPage> (environment);
        editor.setSize (tarvelo::ui::r73::MainPage::kWidth, tarvelo::ui::r73::MainPage::kHeight);
        editor.addAndMakeVisible (*page);
        const auto measurement = tarvelo::skin::kit::measurePage (*page, tree.tree);
        // The projection takes its profile from the writer that also writes the skin, so both
        // describe the page under the same one.
        const auto projection = tarvelo::skin::kit::measuredProjection (measurement, writer.profile());
        tarvelo::skin::kit::drawDemoSkin (writer, measurement);
        const auto written = writer.write (folder.getFile());

        session = std::make_unique<NativeSkinSession> (*page, tree.tree, &editor);
        session->setBounds (editor.getLocalBounds());
        editor.addAndMakeVisible (*session);
        session->loadAsync (written.manifest, tarvelo::skin::kit::sha256OfFile (written.manifest), projection, false, nullptr);
        auto& surface = *dynamic_cast<NativeSkinSurface*> (session->findChildWithID (NativeSkinSurface::kComponentId));
        // The load finishes on the loader's side, but the session learns of it through pollLoader.
        // No message loop runs here to call it, so without this call the wait would not end.
        while (session->loadState().loading)
        {
            std::this_thread::yield();
            surface.pollLoader();
        }
        label = dynamic_cast<juce::Label*> (page->findVisibleComponentByRef ("VAL-002"));
        // Each of these polls waits for the job it may start, so the first compositing is finished
        // before a benchmark takes its counts or its time.
        poll();
        poll();
    }

    ~CompositingRig()
    {
        // The session goes before the folder it loaded from is deleted, and before the page and
        // tree it was built on are destroyed.
        session.reset();
        folder.getFile().deleteRecursively();
    }

    // One poll, then the wait for the job it may have started.
    void poll()
    {
        session->pollCompositing();
        settle();
    }

    void settle() const
    {
        while (session->isCompositing())
            std::this_thread::yield();
    }

    // The label is null when the page has no such component or it is not a juce::Label, so check
    // this before using it.
    [[nodiscard]] bool mounted() const { return session->hasInteraction() && label != nullptr; }

    // Members are built in this order and destroyed in reverse: the override covers the page's
    // whole life, and the tree and model outlive the environment that points to them.
    tarvelo::test::ScopedShowingOverride showing { true };
    tarvelo::state::test::ParameterTreeHost tree;
    tarvelo::ui::DetachedUiModel model;
    tarvelo::ui::ControlEnvironment environment;
    juce::Component editor;
    std::unique_ptr<tarvelo::ui::r73::MainPage> page;
    juce::TemporaryFile folder;
    tarvelo::skin::kit::SkinManifestWriter writer { tarvelo::skin::kit::productionProfile() };
    std::unique_ptr<NativeSkinSession> session;
    juce::Label* label = nullptr;
};

void pollWithNothingChanged (benchmark::State& state)
{
    CompositingRig rig;
    if (! rig.mounted())
    {
        state.SkipWithError ("the skin did not mount");
        return;
    }
    // Taken after set-up, so posts made by the constructor's polls do not count against the loop.
    const auto posts = rig.session->compositeCounts().posts;
    for (auto _ : state)
        rig.session->pollCompositing();
    if (rig.session->compositeCounts().posts != posts)
        state.SkipWithError ("a poll with nothing changed posted");
    state.counters["items"] = double (rig.session->compositeCounts().items);
}

void pollWithOneLabelChanged (benchmark::State& state)
{
    CompositingRig rig;
    if (! rig.mounted())
    {
        state.SkipWithError ("the skin did not mount");
        return;
    }
    int text = 0;
    for (auto _ : state)
    {
        // With the clock stopped, the last poll's job is waited for and the text moves on, as from
        // PRESET 1 to PRESET 2. Without the wait, a poll could be timed while the previous job
        // still runs.
        state.PauseTiming();
        rig.settle();
        rig.label->setText ("PRESET " + juce::String (++text), juce::dontSendNotification);
        state.ResumeTiming();
        rig.session->pollCompositing();
    }
    // The last timed poll may have left a job running; let it end before the counts are read.
    rig.settle();
    state.counters["posts"] = double (rig.session->compositeCounts().posts);
}
} // namespace

BENCHMARK (pollWithNothingChanged)->Unit (benchmark::kMicrosecond);
BENCHMARK (pollWithOneLabelChanged)->Unit (benchmark::kMicrosecond);
