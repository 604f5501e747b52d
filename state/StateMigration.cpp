/*
 * Upgrades an older tree's flat array of parameter values in place, guided by its schema version
 * and by how many leading slots were really read. Missing slots are filled first, version 1 values
 * are forced next, and the poly glide switch is derived last from the result. The stored count
 * lets the last step tell stored values from filled ones.
 */
#include "state/StateMigration.h"

#include "parameters/ModulationDestinations.h"
#include "parameters/ModulationRouteJoin.h"
#include "parameters/ParameterIndices.h"

#include <cmath>

namespace tarvelo::state
{
namespace
{
constexpr float kMigratedFilter3EnvSource = 1.0f;

bool isGlideDestination (float destinationValue) noexcept
{
    const auto index = std::lroundf (destinationValue);
    if (index < 0 || index >= kNumModulationDestinations)
        return false;
    const auto id = kModulationDestinations[size_t (index)].parameterId;
    constexpr std::string_view suffix = ".glide";
    return id.size() >= suffix.size() && id.substr (id.size() - suffix.size()) == suffix;
}

bool usesGlideTime (const ParameterValues& v, int storedCount) noexcept
{
    // Once the glide mode slot itself was stored, a mode of 0.5 or more makes the three oscillator
    // times decide; otherwise the voice time does.
    if (storedCount > kVoiceGlideModeIndex && v[kVoiceGlideModeIndex] >= 0.5f)
        return v[kFirstOscillatorGlideIndex] > 0.0f || v[kFirstOscillatorGlideIndex + 1] > 0.0f || v[kFirstOscillatorGlideIndex + 2] > 0.0f;
    return v[kVoiceGlideIndex] > 0.0f;
}

bool modulatesGlide (const ParameterValues& v, int storedCount) noexcept
{
    if ((v[kLfo1DepthIndex] > 0.0f && isGlideDestination (v[kLfo1DestIndex]))
        || (v[kLfo2DepthIndex] > 0.0f && isGlideDestination (v[kLfo2DestIndex])))
        return true;
    for (int row = 0; row < kNumMatrixRows; ++row)
    {
        // A row counts only if its source slot was stored; its third value may be negative and
        // still counts, unlike the LFO depths above.
        const int source = kFirstMatrixSourceIndex + kMatrixIndexStride * row;
        if (source < storedCount && v[size_t (source)] > 0.0f && v[size_t (source + 2)] != 0.0f
            && isGlideDestination (v[size_t (source + 1)]))
            return true;
    }
    return false;
}
} // namespace

void fillMissingParameters (ParameterValues& values, int storedCount) noexcept
{
    for (int i = storedCount; i < kNumParameters; ++i)
        values[size_t (i)] = i == kFilter3EnvSourceIndex ? kMigratedFilter3EnvSource : kParameterDefaults[size_t (i)];
}

void applyFirstReleaseDefaults (ParameterValues& values, int version) noexcept
{
    if (version != 1)
        return;
    values[kFilterEnvAmountIndex] = 100.0f;
    values[kVoiceModeIndex] = 1.0f;
}

void derivePolyGlide (ParameterValues& values, int storedCount) noexcept
{
    // A stored switch is kept, and a voice mode below 0.5 leaves the filled default.
    if (storedCount > kPolyGlideIndex || values[kVoiceModeIndex] < 0.5f)
        return;
    values[kPolyGlideIndex] = usesGlideTime (values, storedCount) || modulatesGlide (values, storedCount) ? 1.0f : 0.0f;
}

void migrateParameterValues (ParameterValues& values, int version, int storedCount) noexcept
{
    // Filling after the version 1 step could put defaults back over its values, and
    // derivePolyGlide reads the voice mode that step sets.
    fillMissingParameters (values, storedCount);
    applyFirstReleaseDefaults (values, version);
    derivePolyGlide (values, storedCount);
}
} // namespace tarvelo::state
