#pragma once

#include "editor/controls/ControlEnvironment.h"

#include <array>

// The six envelopes the editor shows, their seven parameters and modulation sources, and the
// envelope source each filter reads. [message]
namespace tarvelo::ui044
{
inline constexpr int kNumEnvelopeViews = 6;
inline constexpr int kNumEnvelopeControls = 7;

// Control k of a view: 0 attack, 1 decay, 2 sustain, 3 release, 4..6 attack, decay, release curve.
enum EnvelopeControl
{
    attackControl,
    decayControl,
    sustainControl,
    releaseControl,
    attackCurveControl,
    decayCurveControl,
    releaseCurveControl
};

using EnvelopeControlRow = std::array<preview::Control, kNumEnvelopeControls>;

// Views 0 amplifier, 1 filter 1, 2 filter 2, 3 ENV1, 4 filter 3, 5 ENV2: parameter indices.
extern const std::array<EnvelopeControlRow, kNumEnvelopeViews> kEnvelopeControls;
// The modulation source each view's handle drags.
extern const std::array<int, kNumEnvelopeViews> kEnvelopeModSources;

// Source 0..5 of a filter's envelope.
extern const std::array<const char*, kNumEnvelopeViews> kEnvelopeSourceNames;

// The view that source 1..5 shows; source 0 (off) shows the filter's own envelope (ownEnvelopeView).
[[nodiscard]] int envelopeViewForSource (int source) noexcept;
// Filter 0..2's own envelope: 1, 2 or 4.
[[nodiscard]] int ownEnvelopeView (int filter) noexcept;

// The source 0..5 filter 0..2 reads. Filter 2's parameter has one step more: its step 0 is the
// older linked setting, FILTER ENV 1 while filter2.env.link is on, else FILTER ENV 2.
[[nodiscard]] int filterEnvelopeSource (const ui::ControlEnvironment& environment, int filter);
// Stores source 0..5 for filter 0..2: filter 2 as (source + 1) / 6 in one gesture, the others as
// source / 5.
void applyFilterEnvelopeSource (const ui::ControlEnvironment& environment, int filter, int source);
} // namespace tarvelo::ui044
