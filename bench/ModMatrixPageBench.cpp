/*
 * Times how the matrix page takes a state snapshot, once with nothing changed and once with the
 * source levels swinging on each push. Both benchmarks use the same rig, whose constructor already
 * pushes the snapshot, so the first timed push meets a filled page. The repaint counts that
 * setMatrixState returns are summed and reported beside the time.
 */
#include "editor/controls/ControlEnvironment.h"
#include "pages/matrix/ModMatrixPage.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// The matrix page's per-tick state push: every row's change key, and the repaints it asks for.
namespace
{
using tarvelo::ui::ModMatrixPage;

struct PushedPage
{
    PushedPage()
    {
        for (int row = 0; row < tarvelo::preview::ModMatrixModel::kNumRows; ++row)
            snapshot.rows[(size_t) row] = { 1 + row % 18, row * 4, 10.0f + (float) row, row % 2 == 1 };
        snapshot.sourceValues.fill (0.5f);
        page.setBounds (0, 0, 1888, 796);
        page.setMatrixState (snapshot);
    }

    // Declared first, so JUCE is up before the page is built and shuts down after it is gone.
    juce::ScopedJuceInitialiser_GUI juce;
    tarvelo::ui::ControlEnvironment environment;
    ModMatrixPage page { environment, nullptr, false };
    ModMatrixPage::Snapshot snapshot {};
};

void unchangedPush (benchmark::State& state)
{
    PushedPage rig;
    std::int64_t repaints = 0;
    for (auto _ : state)
        repaints += rig.page.setMatrixState (rig.snapshot);
    state.counters["repaints"] = (double) repaints;
}
BENCHMARK (unchangedPush)->Unit (benchmark::kMicrosecond);

// All 18 levels move by a quarter every push, so every row repaints.
void movingLevelsPush (benchmark::State& state)
{
    PushedPage rig;
    std::int64_t repaints = 0, pushes = 0;
    for (auto _ : state)
    {
        // Pushes alternate 0.25 and 0.75, so none repeats the one before; the first differs from
        // the rig's 0.5.
        rig.snapshot.sourceValues.fill ((pushes++ % 2) == 0 ? 0.25f : 0.75f);
        repaints += rig.page.setMatrixState (rig.snapshot);
    }
    state.counters["repaintsPerPush"] = benchmark::Counter ((double) repaints / (double) std::max<std::int64_t> (pushes, 1));
}
BENCHMARK (movingLevelsPush)->Unit (benchmark::kMicrosecond);
} // namespace
