#include "state/StateMigration.h"

#include "parameters/ModulationDestinations.h"

#include <cmath>

namespace tarvelo::state
{
namespace
{
constexpr int kFilterEnvAmount = 49;
constexpr int kVoiceMode = 50;
constexpr int kLfo1Depth = 79, kLfo1Dest = 81;   // lfo1.depth, lfo1.dest
constexpr int kLfo2Depth = 85, kLfo2Dest = 87;   // lfo2.depth, lfo2.dest
constexpr int kFirstMatrixSource = 109;          // matrix01.source; dest +1, depth +2
constexpr int kNumMatrixRows = 24;
constexpr int kVoiceGlide = 91;
constexpr int kVoiceGlideMode = 205;
constexpr int kFirstOscGlide = 206;              // osc1.glide .. osc3.glide
constexpr int kPolyGlide = 221;
constexpr int kFilter3EnvSource = 388;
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
    if (storedCount > kVoiceGlideMode && v[kVoiceGlideMode] >= 0.5f)
        return v[kFirstOscGlide] > 0.0f || v[kFirstOscGlide + 1] > 0.0f || v[kFirstOscGlide + 2] > 0.0f;
    return v[kVoiceGlide] > 0.0f;
}

bool modulatesGlide (const ParameterValues& v, int storedCount) noexcept
{
    if ((v[kLfo1Depth] > 0.0f && isGlideDestination (v[kLfo1Dest]))
        || (v[kLfo2Depth] > 0.0f && isGlideDestination (v[kLfo2Dest])))
        return true;
    for (int row = 0; row < kNumMatrixRows; ++row)
    {
        const int source = kFirstMatrixSource + 4 * row;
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
        values[size_t (i)] = i == kFilter3EnvSource ? kMigratedFilter3EnvSource : kParameterDefaults[size_t (i)];
}

void applyFirstReleaseDefaults (ParameterValues& values, int version) noexcept
{
    if (version != 1)
        return;
    values[kFilterEnvAmount] = 100.0f;
    values[kVoiceMode] = 1.0f;
}

void derivePolyGlide (ParameterValues& values, int storedCount) noexcept
{
    if (storedCount > kPolyGlide || values[kVoiceMode] < 0.5f)
        return;
    values[kPolyGlide] = usesGlideTime (values, storedCount) || modulatesGlide (values, storedCount) ? 1.0f : 0.0f;
}

void migrateParameterValues (ParameterValues& values, int version, int storedCount) noexcept
{
    fillMissingParameters (values, storedCount);
    applyFirstReleaseDefaults (values, version);
    derivePolyGlide (values, storedCount);
}
} // namespace tarvelo::state
