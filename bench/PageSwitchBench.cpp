#include "editor/EditorFactory.h"
#include "editor/looks/ProductionChromeLook.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace
{
TarveloAudioProcessor& switchedProcessor()
{
    static TarveloAudioProcessor instance;
    return instance;
}

void clickTab (juce::Component& editor, std::size_t tab)
{
    if (auto* button = dynamic_cast<juce::Button*> (editor.findChildWithID (tarvelo::ui::kNavigationButtonIds[tab])))
        if (button->onClick)
            button->onClick();
}

// SYNTH -> FX -> SYNTH through the navigation tabs of the editor the host opens: one switch per
// iteration, alternating; with painting, the window is drawn after each switch as the host would.
void switchPages (benchmark::State& state, bool paint)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (tarvelo::ui::createEditor (switchedProcessor()));
    juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    std::size_t next = 1; // the editor opens on SYNTH
    for (auto _ : state)
    {
        clickTab (*editor, next);
        next = 1 - next;
        if (paint)
        {
            juce::Graphics g (frame);
            editor->paintEntireComponent (g, false);
        }
        benchmark::ClobberMemory();
    }
}

BENCHMARK_CAPTURE (switchPages, synthEffectsSwitch, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (switchPages, synthEffectsSwitchPainted, true)->Unit (benchmark::kMillisecond);
} // namespace
