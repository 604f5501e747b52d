#pragma once

#include "models/ModMatrixModel.h"
#include "models/UiModel.h"
#include "parameters/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarvelo::wireframe
{
class QuorvaneLookAndFeel;
} // namespace tarvelo::wireframe

// The record every page and bound control is built with: the model, the parameter store, the look,
// the refresh list, the value readout and the modulation state and callbacks of the artboard.
// Controls reach the sound only through it. Plain and copyable; every member defaults to empty or
// null, and every operation then reads neutral values and skips its writes. [message]
namespace tarvelo::ui
{
class RegisteredControl;

struct ControlEnvironment
{
    // For each parameter index the matrix row 0..23 its knob shows, -1 when no row targets it.
    using ModulationRows = std::array<std::int8_t, state::kNumParameters>;

    // The screen area in which a component's popup menus appear; an empty rectangle: no constraint.
    std::function<juce::Rectangle<int> (juce::Component&)> menuAreaFor;
    preview::UiModel* model = nullptr;
    juce::AudioProcessorValueTreeState* parameters = nullptr;
    wireframe::QuorvaneLookAndFeel* lookAndFeel = nullptr;
    // The refresh list; null: controls do not register.
    std::vector<RegisteredControl*>* registeredControls = nullptr;
    // Shows the value readout next to a component.
    std::function<void (juce::Component*, const juce::String&)> showValue;
    // Hides the readout when it belongs to the component.
    std::function<void (juce::Component*)> hideValue;
    // Null disables every modulation gesture.
    preview::ModMatrixModel* modMatrix = nullptr;
    const ModulationRows* modulationRowFor = nullptr;
    // The artboard's matrix snapshot of this tick.
    const preview::ModMatrixModel::RowsView* matrixRows = nullptr;
    // The source 0..18 selected in the editor.
    const int* selectedModSource = nullptr;
    std::function<void (int source)> selectModSource;
    // Opens the matrix page focused on a row, -1 for none.
    std::function<void (int row)> openModMatrix;

    // The model's value clamped to 0..1; 0 without a model or for a value that is not finite.
    [[nodiscard]] float normalisedValue (preview::Control ctl) const;
    // The choice 0..count-1 the value selects, halves to even; 0 when count <= 1.
    [[nodiscard]] int choiceIndex (preview::Control ctl, int count) const;
    // One whole gesture: begin, set (value clamped to 0..1, 0 when not finite), end. Nothing without
    // a model.
    void setNormalisedValue (preview::Control ctl, float value) const;

    // The store's parameter with ctl's id; null without a store or for an index outside the table.
    [[nodiscard]] juce::RangedAudioParameter* findParameter (preview::Control ctl) const;
    // The same parameter when it is a choice parameter, else null.
    [[nodiscard]] juce::AudioParameterChoice* findChoiceParameter (preview::Control ctl) const;

    // base aimed at target, and confined to menuAreaFor's area of the target when that area has a
    // positive width and height. menuAreaFor is not asked for a null target.
    [[nodiscard]] juce::PopupMenu::Options menuOptionsFor (juce::Component* target,
                                                           const juce::PopupMenu::Options& base = {}) const;
};
} // namespace tarvelo::ui
