#include "pages/r30/EffectsPage.h"
#include "pages/r34/MainPage.h"
#include "pages/r73/EffectsPage.h"
#include "pages/r73/MainPage.h"
#include "parameters/ParameterLookup.h"
#include "support/CountingUiModel.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace
{
// A page over the counting fake model, with the control list an editor gives it.
struct BenchPage
{
    BenchPage()
    {
        environment.model = &model;
        environment.registeredControls = &registered;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    tarvelo::ui::test::CountingUiModel model;
    std::vector<tarvelo::ui::RegisteredControl*> registered;
    tarvelo::ui::ControlEnvironment environment;
};

template <typename Page>
void MainPageConstruction (benchmark::State& state)
{
    BenchPage bench;
    for (auto _ : state)
    {
        auto page = std::make_unique<Page> (bench.environment);
        benchmark::DoNotOptimize (page.get());
    }
}
BENCHMARK_TEMPLATE (MainPageConstruction, tarvelo::ui::r73::MainPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (MainPageConstruction, tarvelo::ui::r34::MainPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (MainPageConstruction, tarvelo::ui::r73::EffectsPage)->Unit (benchmark::kMillisecond);

template <typename Page>
void MainPageUnchangedRefresh (benchmark::State& state)
{
    BenchPage bench;
    Page page (bench.environment);
    for (auto _ : state)
        page.refresh();
}
BENCHMARK_TEMPLATE (MainPageUnchangedRefresh, tarvelo::ui::r73::MainPage)->Unit (benchmark::kMicrosecond);
BENCHMARK_TEMPLATE (MainPageUnchangedRefresh, tarvelo::ui::r34::MainPage)->Unit (benchmark::kMicrosecond);
// The embedded main page included.
BENCHMARK_TEMPLATE (MainPageUnchangedRefresh, tarvelo::ui::r73::EffectsPage)->Unit (benchmark::kMicrosecond);

// The editor's tick on the r73 page: the LFO shape and pitch readout, the sample rate, the wheels,
// the preset name and the refresh; its timer's meters, One Note status and scope frame. The values
// move a little each tick, as a playing synth's do.
void MainPageTickWithDisplaySetters (benchmark::State& state)
{
    BenchPage bench;
    tarvelo::ui::r73::MainPage page (bench.environment);
    page.onPitchWheel = [] (float) {};
    page.onModWheel = [] (float) {};
    page.onOneNoteAction = [] (const juce::String&, juce::Component*) {};
    page.onPresetAction = [] (const juce::String&, juce::Component*) {};
    tarvelo::dsp::mod::EditableShape shape;
    tarvelo::ui044::LfoPitchReadout readout { 12.0f, 0.0f, 1.0f, "+12 st" };
    tarvelo::dsp::ScopeFrame frame;
    frame.count = frame.left.size();
    const juce::String presetName ("BASS / DEEP"), mood ("DARK"), key ("C MINOR");
    int tick = 0;
    for (auto _ : state)
    {
        const auto phase = (float) (++tick % 64) / 64.0f;
        page.setLfoShape (0, shape);
        page.setLfoPitchReadout (readout);
        page.setSampleRate (48000.0);
        page.setWheelPositions (0.5f, phase);
        page.setPresetName (presetName);
        page.refresh();
        page.setMeterLevels (phase, 1.0f - phase);
        page.setOneNoteStatus (true, mood, key);
        page.setOutputScopeSnapshot (frame);
    }
}
BENCHMARK (MainPageTickWithDisplaySetters)->Unit (benchmark::kMicrosecond);

// Every parameter flips between two values, so every alternative switches and rebuilds too.
void MainPageChangingRefresh (benchmark::State& state)
{
    BenchPage bench;
    tarvelo::ui::r73::MainPage page (bench.environment);
    bool high = false;
    for (auto _ : state)
    {
        high = ! high;
        bench.model.values.fill (high ? 0.75f : 0.25f);
        page.refresh();
    }
}
BENCHMARK (MainPageChangingRefresh)->Unit (benchmark::kMicrosecond);

void R30EffectsPageConstruction (benchmark::State& state)
{
    BenchPage bench;
    for (auto _ : state)
    {
        auto page = std::make_unique<tarvelo::ui::r30::EffectsPage> (bench.environment);
        benchmark::DoNotOptimize (page.get());
    }
}
BENCHMARK (R30EffectsPageConstruction)->Unit (benchmark::kMillisecond);

void R30EffectsPageUnchangedRefresh (benchmark::State& state)
{
    BenchPage bench;
    tarvelo::ui::r30::EffectsPage page (bench.environment);
    for (auto _ : state)
        page.refresh();
}
BENCHMARK (R30EffectsPageUnchangedRefresh)->Unit (benchmark::kMicrosecond);

// mod.type flips between FLUX and PHASER, so the flux controls show and hide on every refresh.
void R30EffectsPageFluxFlipRefresh (benchmark::State& state)
{
    BenchPage bench;
    tarvelo::ui::r30::EffectsPage page (bench.environment);
    const auto modType = (std::size_t) tarvelo::state::parameterIndexOf (juce::String ("mod.type"));
    bool phaser = false;
    for (auto _ : state)
    {
        phaser = ! phaser;
        bench.model.values[modType] = phaser ? 1.0f : 0.0f;
        page.refresh();
    }
}
BENCHMARK (R30EffectsPageFluxFlipRefresh)->Unit (benchmark::kMicrosecond);
} // namespace
