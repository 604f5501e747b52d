#pragma once

#include <juce_core/juce_core.h>

// The fixed text lists of the choice parameters, in index order, and the lookup of a parameter's
// own list. Texts are the user's and the state's vocabulary: never reorder or rename them.
namespace tarvelo::state
{
enum class ChoiceList
{
    oscillatorWaveform,
    delayDivision,
    delayFreeSync,
    lfoDivision,
    lfoFreeSync,
    lfoShape,
    fluxLfoShape,
    voiceMode,
    reverbMode,
    saturationType,
    modType,
    fluxRange,
    fluxStereo,
    matrixSource,
    destination,
    matrixMode,
    glideMode,
    oscillatorFilter,
    lfoPhaseMode,
    oscillatorMode,
    builtInWavetable,
    pitchSnap,
    wavetableExtension,
    filterCExtension,
    semitoneExtension,
    modulatorExtension,
    matrixSourceExtension,
    filterCMode,
    filterEnvelopeSource,
    filterEnvelopeSourceWithLegacy
};

juce::StringArray choiceTexts (ChoiceList list);
} // namespace tarvelo::state
