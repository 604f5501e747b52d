#pragma once

#include "tools/skinkit/EffectsPageMeasurement.h"
#include "tools/skinkit/KitProfile.h"

#include "pages/r73/EffectsPage.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The skin kit's measurement of a live r73 effects page, from which every effects package shown
// over that page is written. [message]
namespace tarvelo::skin::kit
{
// Each pedal's controls grouped by the module `getModule` returns for its engine, with their
// parameter ids (a light's the one it shows), and its "PN-" housing, moved to the default order; the embedded section's knobs
// and sliders that the page's alias table names, with their main-page node ids. Throws
// std::runtime_error naming every pedal whose "KN-" controls are not its rotary count, each bound to
// one parameter, or that has not exactly one housing whose drop marker fits the profile's canvas
// at each rack position.
EffectsPageMeasurement measureEffectsPage (const ui::r73::EffectsPage& page, const juce::AudioProcessorValueTreeState& parameters,
                                           const Profile& profile = tinyProfile());
} // namespace tarvelo::skin::kit
