#pragma once

#include "editor/artboard/PianoKey.h"
#include "editor/controls/BinaryChoiceButton.h"
#include "editor/controls/ControlEnvironment.h"
#include "editor/controls/ParameterRotary.h"
#include "editor/envelope/EnvelopePanel.h"
#include "editor/lfo/LfoPanel.h"
#include "pages/rack/EffectStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class TarveloAudioProcessor;

// A small fascia of real widgets laid out with the artboard's component ids, for measuring a
// surface inventory and binding component routes to it: the title bar with the preset buttons,
// the matrix button, three oscillator previews, a filter-route button, five knobs, twelve keys,
// the envelope and LFO panels, the output scope and the five effect strips at their home cards.
// Filler components (7 × 5, bound to nothing) make the tree as large as a caller needs.
// The envelope panel shows a filter family, so all four tab strips show. [message]
namespace tarvelo::skin::kit
{
class RouteFascia : public juce::Component
{
public:
    static constexpr int kWidth = 2000, kHeight = 1300;
    static constexpr int kFirstKey = 48, kNumKeys = 12;
    static constexpr std::array<const char*, 5> kKnobIds { "osc1.level", "osc2.level", "osc3.level",
                                                           "filter.frequency", "filter.resonance" };

    RouteFascia (ui::ControlEnvironment& environment, TarveloAudioProcessor& processor);
    ~RouteFascia() override;

    // Adds fillers until the tree holds that many components.
    void fillTo (int componentCount);

    // Every component under the root, the root included.
    [[nodiscard]] int countComponents();
    // The strip whose rack name is given ("DELAY").
    [[nodiscard]] ui::EffectStrip& strip (const char* name);

    juce::Component titleBar, modMatrix, scope, filler;
    std::array<juce::Component, 5> presetControls; // previous, next, save, display, plug-in menu
    std::array<juce::Component, 3> previews;
    std::vector<std::unique_ptr<ui::ParameterRotary>> knobs;
    std::unique_ptr<ui044::BinaryChoiceButton> filterRoute;
    juce::Component keyboard;
    std::vector<std::unique_ptr<ui::PianoKey>> keys;
    std::unique_ptr<ui044::EnvelopePanel> envelope;
    std::unique_ptr<ui044::LfoPanel> lfo;
    std::vector<std::unique_ptr<ui::EffectStrip>> strips;
    std::vector<std::unique_ptr<juce::Component>> fillers;

private:
    void addPresetBar();
    void addControls (ui::ControlEnvironment& environment);
    void addKeyboard (ui::ControlEnvironment& environment);
};
} // namespace tarvelo::skin::kit
