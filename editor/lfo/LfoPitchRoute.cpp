/*
 * Turns a modulation depth into the semitone range that a shape covers at its destination. The
 * destination is first classed as semitones, cents or no pitch; that class decides both which
 * route is followed and how depth scales. The resulting scale and offset satisfy semitones = scale
 * * value + offset, which the snapping code inverts. No state is kept between calls.
 */
#include "editor/lfo/LfoPitchRoute.h"

#include "parameters/ModulationDestinations.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui044
{
PitchDestination pitchDestinationOf (int destination)
{
    const auto& row = state::kModulationDestinations[static_cast<std::size_t> (
        std::clamp (destination, 0, state::kNumModulationDestinations - 1))];
    const bool cents = row.parameterId.size() > 4 && row.parameterId.find (".fine") != std::string_view::npos;
    const bool semitones = row.scaleKind == state::ScaleKind::pitch;
    // Scale kind pitch wins over a ".fine" id, so cents is set only when the row is not already in
    // semitones.
    return { semitones || cents, cents && ! semitones, row.span };
}

int choosePitchRoute (int selection, int directDestination, int source, const preview::ModMatrixModel::RowsView& rows)
{
    if (selection != kRouteNotChosen)
        return selection;
    if (pitchDestinationOf (directDestination).pitch)
        return kRouteDirect;
    // The first matching row wins, so with matches in rows 3 and 7 the result is 3.
    for (int r = 0; r < preview::ModMatrixModel::kNumRows; ++r)
    {
        const auto& row = rows.rows[static_cast<std::size_t> (r)];
        if (row.source == source && pitchDestinationOf (row.destination).pitch)
            return r;
    }
    return kRouteDirect;
}

LfoPitchReadout describePitchRoute (const PitchDestination& destination, float h, int route, bool bipolar, float step)
{
    if (! destination.pitch)
        return { 0.0f, 0.0f, 0.0f, "No pitch route selected" };

    // Cents are linear in depth and divided by 100; semitones use the squared depth with its sign
    // kept. With span 48, h = -0.5 gives 0.5 * -0.5 * 48 = -12 semitones.
    const float t = destination.cents ? h * destination.span * 0.01f : std::abs (h) * h * destination.span;
    const bool direct = route < 0;
    const float scale = direct ? t : t * 0.5f;
    // A unipolar matrix route shifts the range up by half: t = 12 gives scale 6 and offset 6, so
    // value -1 lands on 0 and value 1 on 12.
    const float offset = direct || bipolar ? 0.0f : t * 0.5f;
    const juce::String name = direct ? juce::String ("DIRECT") : "MATRIX " + juce::String (route + 1);
    const auto text = name + kLfoTextSeparator + juce::String (h * 100.0f, 1) + "%" + kLfoTextSeparator
                      + juce::String (offset - scale, 2) + " to " + juce::String (offset + scale, 2) + " st";
    return { scale, offset, step, text };
}

float pitchSnapStep (int choice) noexcept
{
    return choice == 1 ? 1.0f : choice == 2 ? 12.0f : 0.0f;
}
} // namespace tarvelo::ui044
