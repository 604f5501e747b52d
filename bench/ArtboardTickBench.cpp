#include "editor/artboard/EditorArtboard.h"
#include "editor/artboard/MatrixCache.h"
#include "editor/controls/ParameterRotary.h"
#include "processor/TarveloAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kControls = 300;

TarveloAudioProcessor& processorWithFullMatrix()
{
    static TarveloAudioProcessor instance;
    static const bool filled = []
    {
        for (int row = 0; row < tarvelo::preview::ModMatrixModel::kNumRows; ++row)
            instance.setRow (row, { 1 + row % 18, (row * 7) % 110, 25.0f, false });
        return true;
    }();
    juce::ignoreUnused (filled);
    return instance;
}

// An artboard bound to the processor with 300 knobs in its refresh list and all 24 rows in use,
// no page open: the tick refreshes every control and keeps the rings.
struct TickingArtboard
{
    TickingArtboard()
    {
        artboard.stopTimer();
        artboard.setUiModel (&processor);
        for (int i = 0; i < kControls; ++i)
        {
            knobs.push_back (std::make_unique<tarvelo::ui::ParameterRotary> (artboard.getEnvironment(), (std::uint16_t) i));
            knobs.back()->setBounds (10 + (i % 30) * 60, 10 + (i / 30) * 60, 36, 36);
            artboard.addAndMakeVisible (*knobs.back());
        }
        artboard.refreshTick();
    }

    TarveloAudioProcessor& processor = processorWithFullMatrix();
    tarvelo::ui::EditorArtboard artboard { processor, false };
    std::vector<std::unique_ptr<tarvelo::ui::ParameterRotary>> knobs;
};

// The tick when nothing changed since the last one.
void artboardTickUnchanged (benchmark::State& state)
{
    TickingArtboard rig;
    for (auto _ : state)
        rig.artboard.refreshTick();
}

// The tick after a new modulation source was selected: the matrix tables are rebuilt.
void artboardTickWithRebuild (benchmark::State& state)
{
    TickingArtboard rig;
    int source = 1;
    for (auto _ : state)
    {
        source = source == 1 ? 2 : 1;
        rig.artboard.selectModSource (source);
        rig.artboard.refreshTick();
    }
}

// The matrix cache alone: the rows taken, the 506-entry tables rebuilt and the live values read.
void matrixCacheRebuild (benchmark::State& state)
{
    auto& processor = processorWithFullMatrix();
    juce::Component root;
    tarvelo::ui::RotaryIndex knobs;
    knobs.collectRotaries (root, &processor);
    tarvelo::ui::MatrixCache cache (knobs);
    for (auto _ : state)
    {
        cache.markDirty();
        cache.refresh (processor, 1);
    }
    benchmark::DoNotOptimize (cache.rebuildCount());
}

BENCHMARK (artboardTickUnchanged)->Unit (benchmark::kMicrosecond);
BENCHMARK (artboardTickWithRebuild)->Unit (benchmark::kMicrosecond);
BENCHMARK (matrixCacheRebuild)->Unit (benchmark::kMicrosecond);
} // namespace
