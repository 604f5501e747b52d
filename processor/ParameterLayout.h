#pragma once

#include "parameters/AtomicSinglePolivoksModes.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The 506 host parameter objects in index order, with their ranges, texts, defaults, labels and
// version hints. Built once per processor, before its parameter tree exists.
namespace tarvelo::state
{
// The two filter-mode parameters keep a reference to modes, which must outlive the layout's
// parameters. [message]
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (model::AtomicSinglePolivoksModes& filterModes);

// The texts of a choice or filter-mode parameter; null for every other kind (and for null).
const juce::StringArray* choiceListOf (const juce::RangedAudioParameter* parameter);
} // namespace tarvelo::state
