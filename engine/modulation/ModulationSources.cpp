/*
 * Computes the values of one source record: neutral defaults, smoothing coefficients for the
 * control rate, and the two sources that depend on the note. setNote and setKeyTrackCentre each
 * store their input first, so either order of calls ends in the same key tracking value.
 */
#include "engine/modulation/ModulationSources.h"

#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
constexpr double kControlPeriod = 16.0;

// Four octaves span the full range: note 72 with centre 60 gives 0.75, and 24 semitones either way
// reach the limit.
float keyTracking (int note, int centre) noexcept
{
    return std::clamp (static_cast<float> (note - centre) / 48.0f + 0.5f, 0.0f, 1.0f);
}
} // namespace

float ModulationSources::smoothingCoefficient (double seconds, double rate) noexcept
{
    // The negated comparisons also catch NaN, which yields 1, a jump straight to the target.
    if (! (seconds > 0.0) || ! (rate > 0.0))
        return 1.0f;
    return static_cast<float> (std::clamp (1.0 - std::exp (-1.0 / (seconds * rate)), 0.0, 1.0));
}

bool ModulationSources::prepare (double rate) noexcept
{
    // A refused rate leaves the earlier preparation and values as they were.
    if (! std::isfinite (rate) || rate < 8000.0 || rate > 768000.0)
        return false;
    sampleRate = rate;
    const double controlRate = rate / kControlPeriod;
    smoothingCoefficients = { smoothingCoefficient (0.02, controlRate), smoothingCoefficient (0.02, controlRate),
                              smoothingCoefficient (0.01, controlRate) };
    resetValues();
    prepared = true;
    return true;
}

void ModulationSources::resetValues() noexcept
{
    values.fill (0.0f);
    for (auto centred : { kLfo1, kLfo2, kLfo3, kKeyTrack, kRandom })
        values[centred] = 0.5f;
}

void ModulationSources::setNote (int newNote, std::uint64_t random) noexcept
{
    note = std::clamp (newNote, 0, 127);
    randomValue = random;
    values[kKeyTrack] = keyTracking (note, keyTrackCentre);
    std::uint64_t state = random;
    // The shift leaves 24 bits, which a float holds exactly, so the result stays below 1.
    values[kRandom] = static_cast<float> (static_cast<double> (splitMix64Next (state) >> 40) * 0x1p-24);
}

void ModulationSources::setKeyTrackCentre (int centre) noexcept
{
    keyTrackCentre = std::clamp (centre, 0, 127);
    values[kKeyTrack] = keyTracking (note, keyTrackCentre);
}
} // namespace tarvelo::dsp
