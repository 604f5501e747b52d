#pragma once

#include "editor/lfo/LfoPitchReadout.h"
#include "models/ModMatrixModel.h"

// How an LFO's route to a pitch destination turns shape values into semitones: the route the
// readout follows, the destination's pitch kind and the readout of one route. Pure. [message]
namespace tarvelo::ui044
{
// Values of an LFO panel's route selection besides the matrix rows 0..23.
inline constexpr int kRouteNotChosen = -2;
inline constexpr int kRouteDirect = -1;

struct PitchDestination
{
    bool pitch = false;
    // A cents destination (".fine"); otherwise a semitone destination.
    bool cents = false;
    float span = 0.0f;
};

// Destination 0..109 (clamped) as the readout sees it: scale kind pitch, or ".fine" in an id of
// more than four characters.
[[nodiscard]] PitchDestination pitchDestinationOf (int destination);

// The route the readout follows: a chosen route is kept; an unchosen one becomes the direct
// route, unless the direct destination is no pitch destination and a matrix row of this source
// has one, which then becomes the route.
[[nodiscard]] int choosePitchRoute (int selection, int directDestination, int source,
                                    const preview::ModMatrixModel::RowsView& rows);

// One route's readout at depth h (-1..1) through row 0..23, or kRouteDirect. A direct route covers
// -t..t; a matrix route 0..t, or -t/2..t/2 when bipolar. No pitch destination: step 0.
[[nodiscard]] LfoPitchReadout describePitchRoute (const PitchDestination& destination, float h, int route,
                                                  bool bipolar, float step);

// The snap step of pitch snap choice 0..2: none, a semitone or an octave.
[[nodiscard]] float pitchSnapStep (int choice) noexcept;
} // namespace tarvelo::ui044
