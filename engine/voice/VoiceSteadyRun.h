#pragma once

#include "engine/voice/FilterBatch.h"
#include "engine/voice/LadderFilter.h"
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
    std::size_t velocityHeld = 0; // samples before this hold the velocity rows' first entry, unwritten
    double outL[kMaxBuses][kChunk]; // the output before the gain
    double outR[kMaxBuses][kChunk];
    // Model filters run ahead of the batch: each path's model, its channels and their outputs, and
    // the first sample one of them failed at (kChunk when none did).
    struct Ahead
    {
        ModelFilterPath* path = nullptr;
        bool soviet = false;
        int channels = 0;
    };
    static constexpr std::size_t kMaxAhead = 2 * kMaxBuses * kModelPaths;
    std::array<Ahead, kMaxAhead> ahead {};
    std::size_t aheadCount = 0;
    std::size_t aheadFault = kChunk;
    // Each fed model path's entry per model (ladder, Soviet), -1 for none; direct when every filter
    // of the voice ran ahead, so that its output needs no batch.
    std::array<std::array<std::array<int, 2>, kModelPaths>, kMaxBuses> aheadIndex;
    bool direct = false;
    double sovietCutoff[kModelPaths][kChunk]; // the cutoffs the Soviet filters take
    double aheadOut[kMaxAhead][2][kChunk];
};

// The filter runs of all steady voices that go ahead of the batch.
struct Voice::AheadRuns
{
    std::array<SovietRun, FilterBatch::kMaxJobs> soviets;
    std::array<LadderRun, FilterBatch::kMaxJobs> ladders;
    SovietRunRows sovietRows;
    std::size_t sovietCount = 0;
    std::size_t ladderCount = 0;
};
} // namespace tarvelo::dsp
