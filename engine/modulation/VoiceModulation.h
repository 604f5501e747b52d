#pragma once

#include "engine/modulation/LfoRoute.h"
#include "engine/modulation/ModulationMatrix.h"
#include "engine/modulation/ModulationSources.h"
#include "engine/modulation/ModulationValues.h"
#include "engine/voice/VoicePatch.h"

#include <array>
#include <cstdint>

// One voice's own patch with its per-voice modulation: the current patch (or a One Note layer's
// sound), moved by the LFO routes and the per-voice matrix rows from the voice's own sources.
// In light-CPU mode a voice moved only by simple free LFOs into interpolatable destinations uses
// its cached evaluation. [audio]
namespace tarvelo::dsp
{
// Flags of the per-block sync that the per-voice evaluation reads.
struct VoiceModulationFlags
{
    bool perVoiceModulationActive = false;
    bool lightCpuMode = false; // in force on every voice
    bool envelopeTimeModulated = false;
    bool octaveModulated = false;
    std::array<bool, 3> simpleFreeLfo {};
    std::array<bool, 3> oneShotEnabled {};
};

// What every voice's update of one block shares.
struct VoiceModulationContext
{
    const VoicePatch& current;
    const ModulationValues& base;
    ModulationMatrix& matrix;
    const VoiceModulationFlags& flags;
};

struct VoicePatchRequest
{
    int voice = 0;                         // 0..7
    const ModulationSources* sources = nullptr; // the voice's own record
    std::array<LfoRoute, 3> lfoRoutes {};
    bool allowCache = false;
    std::uint64_t sampleClock = 0;
    const VoicePatch* layerPatch = nullptr; // a One Note layer's own sound for this voice, if any
};

// Writes the voice's patch; returns true when the modulation was evaluated directly (uncached).
bool updateVoicePatch (VoicePatch& out, const VoiceModulationContext& context, const VoicePatchRequest& request) noexcept;

// Whether the cached evaluation may serve this voice (light-CPU mode, simple free LFOs only).
bool canUseCachedEvaluation (const VoiceModulationContext& context, const std::array<LfoRoute, 3>& lfoRoutes) noexcept;
} // namespace tarvelo::dsp
