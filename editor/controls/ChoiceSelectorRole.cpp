/*
 * Finds which special selector, if any, a control is by comparing its parameter id text with a
 * constant table, and supplies the texts that replace its choices. The matched row's companion ids
 * are turned back into control indices, so callers work with indices only. A control without a row
 * gets the default role, which is plain.
 */
#include "editor/controls/ChoiceSelectorRole.h"

#include "editor/controls/ModulationDestinationNames.h"
#include "parameters/ModulationDestinations.h"
#include "parameters/ParameterLookup.h"

#include <array>
#include <string_view>

namespace tarvelo::ui
{
namespace
{
struct RoleRow
{
    std::string_view id;
    ChoiceSelectorKind kind;
    int oscillator;
    std::string_view companion;
    std::string_view otherFilterMode;
};

using Kind = ChoiceSelectorKind;

// The size is part of the type: an extra row fails to compile, but a removed one leaves a row with
// an empty id, so change the two together. The two filter rows name each other's mode.
constexpr std::array<RoleRow, 14> kRoles { {
    { "filter.mode", Kind::filterMode, -1, "filter.vintage", "filter2.mode" },
    { "filter2.mode", Kind::filterMode, -1, "filter2.vintage", "filter.mode" },
    { "osc1.mode", Kind::oscillatorMode, 0, "osc1.oneshot.enabled", {} },
    { "osc2.mode", Kind::oscillatorMode, 1, "osc2.oneshot.enabled", {} },
    { "osc3.mode", Kind::oscillatorMode, 2, "osc3.oneshot.enabled", {} },
    { "osc1.wavetable.table", Kind::wavetable, 0, {}, {} },
    { "osc2.wavetable.table", Kind::wavetable, 1, {}, {} },
    { "osc3.wavetable.table", Kind::wavetable, 2, {}, {} },
    { "lfo1.dest", Kind::lfoDestination, -1, {}, {} },
    { "lfo2.dest", Kind::lfoDestination, -1, {}, {} },
    { "lfo3.dest", Kind::lfoDestination, -1, {}, {} },
    { "voice.glide.mode", Kind::glideMode, -1, {}, {} },
    { "lfo1.phase.mode", Kind::lfoPhaseMode, -1, {}, {} },
    { "lfo2.phase.mode", Kind::lfoPhaseMode, -1, {}, {} },
} };

// An empty id gives 0, which is also a parameter index, so a reader must go by the role's kind
// before using a companion.
preview::Control controlOf (std::string_view id)
{
    return id.empty() ? preview::Control {} : (preview::Control) state::parameterIndexOf (id);
}

juce::StringArray destinationLabels()
{
    juce::StringArray labels;
    // Added in ascending order, so a label's position equals its destination number.
    for (int destination = 0; destination < state::kNumModulationDestinations; ++destination)
        labels.add (modulationDestinationLabel (destination));
    return labels;
}
} // namespace

ChoiceSelectorRole choiceSelectorRoleOf (preview::Control control)
{
    const auto id = state::parameterIdText (control);
    // For "osc2.mode" this gives oscillatorMode, oscillator 1, the index of "osc2.oneshot.enabled"
    // and 0.
    for (const auto& row : kRoles)
        if (id == juce::String (row.id.data(), row.id.size()))
            return { row.kind, row.oscillator, controlOf (row.companion), controlOf (row.otherFilterMode) };
    return {};
}

juce::StringArray replacementItems (ChoiceSelectorKind kind)
{
    switch (kind)
    {
        case Kind::oscillatorMode: return { "Analog", "Wavetable", "One-Shot" };
        case Kind::glideMode: return { "LINKED", "PER OSC" };
        case Kind::lfoPhaseMode: return { "UNLOCKED", "LOCKED" };
        case Kind::lfoDestination: return destinationLabels();
        case Kind::filterMode:
        case Kind::wavetable:
        case Kind::plain: break;
    }
    return {};
}
} // namespace tarvelo::ui
