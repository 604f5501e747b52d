#include "pages/oneshot/OneShotRangeRules.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::ui
{
namespace
{
constexpr double kMinimumGap = 0.00001;

using Settings = dsp::oneshot::PlaybackSettings;

// The three steps of a move: the range end moved, the loop kept inside the range, the loop point
// moved. Each is a clamp between the neighbours and the gap; the clamps to start, end and 1 change
// nothing in exact arithmetic and hold a result inside its bounds when a sum or difference with
// the gap rounds past them.
void moveRange (Settings& s, OneShotMarker marker, double value, double gap)
{
    if (marker == OneShotMarker::start)
        s.start = std::min (value, s.end - gap);
    else if (marker == OneShotMarker::end)
        s.end = std::min (std::max (value, s.start + gap), 1.0);
}

void keepLoopInsideRange (Settings& s, double gap)
{
    s.loopStart = std::max (s.start, std::min (s.loopStart, s.end - gap));
    s.loopEnd = std::min (std::max (s.loopEnd, s.loopStart + gap), s.end);
}

void moveLoop (Settings& s, OneShotMarker marker, double value, double gap)
{
    if (marker == OneShotMarker::loopIn)
        s.loopStart = std::max (s.start, std::min (value, s.loopEnd - gap));
    else if (marker == OneShotMarker::loopOut)
        s.loopEnd = std::min (std::max (value, s.loopStart + gap), s.end);
}
} // namespace

double markerValue (const Settings& settings, OneShotMarker marker) noexcept
{
    switch (marker)
    {
        case OneShotMarker::start: return settings.start;
        case OneShotMarker::end: return settings.end;
        case OneShotMarker::loopIn: return settings.loopStart;
        case OneShotMarker::loopOut: return settings.loopEnd;
    }
    return settings.start;
}

Settings moveOneShotMarker (Settings settings, OneShotMarker marker, double value) noexcept
{
    if (std::isnan (value))
        return settings;
    const auto v = std::clamp (value, 0.0, 1.0);
    const auto gap = std::min ({ kMinimumGap, settings.end - settings.start, settings.loopEnd - settings.loopStart });
    moveRange (settings, marker, v, gap);
    keepLoopInsideRange (settings, gap);
    moveLoop (settings, marker, v, gap);
    return settings;
}
} // namespace tarvelo::ui
