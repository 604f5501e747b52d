#pragma once

#include "presets/format/OneShotPayload.h"

// The texts a bundle's identities are digests of: the JSON description of the lanes and the
// plain-set text of older releases. Both print numbers in the classic "C" form whatever the
// process locale. [any]
namespace tarvelo::state
{
// The playback object of the description and of the payload: "start", "end", "loopStart",
// "loopEnd", "loopFade", "reverse" and "loopMode", in this order.
juce::var describeOneShotPlayback (const dsp::oneshot::PlaybackSettings& playback);

// The description member of one lane: null when the slot has no sample, else its object.
juce::var describeOneShotLane (const OneShotSlot& slot);

// The one-line JSON text of the description array, as the identity digests it.
juce::String oneShotDescriptionText (const juce::var& description);

// The plain-set item of one lane: "-;" when empty, else "<sha256>:<rate>:<root>:<name>;".
juce::String plainOneShotLaneText (const OneShotSlot& slot);

// The sample rate as the plain-set text prints it: six significant digits, no trailing zeros.
juce::String plainOneShotRateText (double rate);
} // namespace tarvelo::state
