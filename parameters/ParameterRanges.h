#pragma once

#include <juce_core/juce_core.h>

// The value ranges of the parameters that are not plain linear: centred skews and the three
// functional ranges (envelope time, envelope amount, log frequency). The mappings are pure and
// may run on any thread. NaN counts as 0 before clamping; infinities clamp, except in envelope
// time, where every non-finite position or value counts as 0.
namespace tarvelo::state
{
// Skewed so that position 0.5 maps to centre (start < centre < end).
juce::NormalisableRange<float> makeCentredRange (float start, float end, float interval, float centre);

// 0..10 with v = 10 (10000^p - 1) / 9999; the bounds given are ignored.
juce::NormalisableRange<float> makeEnvelopeTimeRange (float minimum, float maximum);

// minimum..maximum (-100..100) linear around an exact 0 at p = 0.5, snapping to 0.1.
juce::NormalisableRange<float> makeEnvelopeAmountRange (float minimum, float maximum);

// minimum..maximum in equal ratios per position step.
juce::NormalisableRange<float> makeLogHzRange (float minimum, float maximum);
} // namespace tarvelo::state
