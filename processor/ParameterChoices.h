#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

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

// The texts of a choice or filter-mode parameter; null for every other kind (and for null).
const juce::StringArray* choiceListOf (const juce::RangedAudioParameter* parameter);
} // namespace tarvelo::state
