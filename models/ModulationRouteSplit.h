#pragma once

#include "parameters/ModulationRouteJoin.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Writes a destination or source index back into the parts that ModulationRouteJoin reads, so
// that joining gives the index again. Each write sets the parameter's normalised value with host
// notification, in an order that leaves a valid destination between any two writes. [message]
namespace tarvelo::state
{
// Parameter objects by parameter index; null entries are skipped.
using ParameterObjects = std::array<juce::RangedAudioParameter*, kNumParameters>;

// destination is clamped to 0..109.
void splitRouteDestination (const ParameterObjects& parameters, const RouteDestinationParameters& route, int destination);
// lfo 0..2 (above 2 means LFO 3).
void splitDestinationIndex (const ParameterObjects& parameters, int lfo, int destination);
// row 0..23.
void splitMatrixDestination (const ParameterObjects& parameters, int row, int destination);
// source 0..18; 15 and above leave the base choice as it is.
void splitMatrixSource (const ParameterObjects& parameters, int row, int source);
} // namespace tarvelo::state
