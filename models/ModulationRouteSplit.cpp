/*
 * Spreads one destination or source index over several choice parameters, of which a
 * higher-ranking one overrides those below it. The LFO and matrix entry points only look up their
 * parameter set and share the destination split, while sources have their own. Overriding parts
 * are cleared after the new choice is written, so the old route holds until the new one is
 * complete.
 */
#include "models/ModulationRouteSplit.h"

#include "parameters/ModulationDestinations.h"
#include "parameters/ModulationSources.h"

namespace tarvelo::state
{
namespace
{
void writeIndex (const ParameterObjects& parameters, int parameterIndex, int value)
{
    if (auto* parameter = parameters[(size_t) parameterIndex])
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) value));
}
} // namespace

void splitRouteDestination (const ParameterObjects& parameters, const RouteDestinationParameters& route, int destination)
{
    const int d = juce::jlimit (0, kAftertouchDestination, destination);
    if (d == kAftertouchDestination)
    {
        // The aftertouch flag is enough by itself, so the other parts keep their values.
        writeIndex (parameters, route.aftertouch, 1);
        return;
    }

    // Parts in rising precedence with the first destination each addresses; an extension's
    // choice 0 is its legacy entry, so its destinations start at choice 1.
    const std::array<int, 5> parts { route.base, route.extended, route.filter3, route.semitone, route.modulator };
    const std::array<int, 5> firstDestination { 0, kFirstWavetableDestination, kFirstFilterCDestination,
                                                kFirstSemitoneDestination, kFirstModulatorDestination };
    // Searches from the highest part down. It stops at part 0 at the latest, because d is at least
    // 0 and so is that part's first destination.
    size_t part = parts.size() - 1;
    while (d < firstDestination[part])
        --part;

    // For d = kFirstSemitoneDestination + 2 the semitone part gets choice 3, then the modulator
    // part and aftertouch go to 0. Lower parts stay as they are, since they are overridden.
    writeIndex (parameters, parts[part], d - firstDestination[part] + (part == 0 ? 0 : 1));
    for (size_t higher = part + 1; higher < parts.size(); ++higher)
        writeIndex (parameters, parts[higher], 0);
    writeIndex (parameters, route.aftertouch, 0);
}

void splitDestinationIndex (const ParameterObjects& parameters, int lfo, int destination)
{
    splitRouteDestination (parameters, lfoDestinationParameters (lfo), destination);
}

void splitMatrixDestination (const ParameterObjects& parameters, int row, int destination)
{
    splitRouteDestination (parameters, matrixDestinationParameters (row), destination);
}

void splitMatrixSource (const ParameterObjects& parameters, int row, int source)
{
    const auto parts = matrixSourceParameters (row);
    if (source >= kFirstExtendedSource)
    {
        // The first extended source is written as 1, because 0 means that this part is not in use.
        writeIndex (parameters, parts.extended046, juce::jmin (source, kNumModulationSources - 1) - kFirstExtendedSource + 1);
        return;
    }
    if (source == kFilterEnvelope2Source)
    {
        writeIndex (parameters, parts.filterB, 1);
    }
    else
    {
        writeIndex (parameters, parts.base, juce::jlimit (0, kNumMatrixSourceLabels - 1, source));
        writeIndex (parameters, parts.filterB, 0);
    }
    writeIndex (parameters, parts.extended046, 0);
}
} // namespace tarvelo::state
