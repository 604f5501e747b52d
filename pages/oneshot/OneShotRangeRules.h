#pragma once

#include "engine/voice/oneshot/PlaybackSettings.h"

#include <cstdint>

// How the one-shot editor's markers and sliders move a set's range and loop points, keeping
// start < end and start <= loopStart < loopEnd <= end. This is the drag rule of the editor, not
// the state's repair of arbitrary settings (sanitizePlaybackSettings). Message thread.
namespace tarvelo::ui
{
enum class OneShotMarker : std::int32_t
{
    start = 0,
    end = 1,
    loopIn = 2,
    loopOut = 3
};

// The setting a marker edits.
double markerValue (const dsp::oneshot::PlaybackSettings& settings, OneShotMarker marker) noexcept;

// The settings with the marker moved to `value` (clamped to 0..1; not a number leaves the marker
// where it is). The gap kept between start and end and between the loop points is 0.00001, or
// the smaller gap the settings already have; moving start or end drags the loop points along.
// The settings must be valid.
[[nodiscard]] dsp::oneshot::PlaybackSettings moveOneShotMarker (dsp::oneshot::PlaybackSettings settings,
                                                                OneShotMarker marker, double value) noexcept;
} // namespace tarvelo::ui
