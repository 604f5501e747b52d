#pragma once

#include "models/UiModel.h"

#include <juce_core/juce_core.h>

// Which of the selectors with their own texts, items and results a control is, and the switches
// and companions each one reads beside its own parameter. [any]
namespace tarvelo::ui
{
enum class ChoiceSelectorKind
{
    plain,
    filterMode,
    oscillatorMode,
    wavetable,
    lfoDestination,
    glideMode,
    lfoPhaseMode
};

struct ChoiceSelectorRole
{
    ChoiceSelectorKind kind = ChoiceSelectorKind::plain;
    // The oscillator 0..2 of an oscillator-mode or wavetable selector, else -1.
    int oscillator = -1;
    // Filter modes: the filter's vintage switch; oscillator modes: the one-shot switch.
    preview::Control companion = 0;
    // Filter modes: the other filter's mode.
    preview::Control otherFilterMode = 0;
};

[[nodiscard]] ChoiceSelectorRole choiceSelectorRoleOf (preview::Control control);

// The item texts a selector kind puts in place of the parameter's choices; empty for those that
// use the choices as they are (plain and wavetable selectors). Filter modes append "VINTAGE".
[[nodiscard]] juce::StringArray replacementItems (ChoiceSelectorKind kind);
} // namespace tarvelo::ui
