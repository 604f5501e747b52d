#pragma once

#include "engine/voice/SovietFilter.h"
#include "engine/voice/Voice.h"

#include <array>
#include <cstddef>

// One steady voice's run of a chunk: its control, mix, filter inputs and outputs per sample.
namespace tarvelo::dsp
{
struct Voice::SteadyVoice
{
    static constexpr std::size_t kChunk = SawRuns::kChunk;
    static constexpr int kModelPaths = 2;
    static constexpr int kPaths = VoiceFilterSection::kPaths;

    Voice* voice = nullptr;
    std::size_t index = 0;   // in the voices of the call
    std::size_t samples = 0; // control steps taken
    bool ends = false;       // the amp envelope finished at the last of them
    std::size_t written = 0; // samples of output to write
    bool stops = false;      // the voice stops at sample `written` (deactivated, nothing written there)
    std::array<std::array<bool, kPaths>, kMaxBuses> fed {};
    std::array<std::array<std::array<std::size_t, 2>, kModelPaths>, kMaxBuses> lane {}; // held ladder lanes
    std::array<std::array<int, kModelPaths>, kMaxBuses> channels {};
    double input[kMaxBuses][kPaths][2][kChunk]; // bus, path, channel, sample
    double gain[kChunk];
    double cutoff[3][kChunk]; // path, sample
    // Rows the filters and the write do not read; past sample repeatsFrom they repeat it unwritten.
    std::size_t repeatsFrom = kChunk;
    float envelopeValue[3][kChunk];
    float velocity[kChunk]; // the velocity ramp
    double velocityStep[kChunk];
    double outL[kMaxBuses][kChunk]; // the output before the gain
    double outR[kMaxBuses][kChunk];
    // Soviet channels run ahead of the batch: their paths, outputs and the first sample one faulted at.
    std::array<ModelFilterPath*, kMaxBuses * kModelPaths> aheadPaths {};
    std::array<int, kMaxBuses * kModelPaths> aheadChannels {};
    std::size_t aheadCount = 0;
    std::size_t aheadFault = kChunk;
    double sovietCutoff[kModelPaths][kChunk]; // the cutoffs the Soviet filters take
    double sovietOut[kMaxBuses * kModelPaths][2][kChunk];
};
} // namespace tarvelo::dsp
