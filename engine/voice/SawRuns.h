#pragma once

#include "engine/voice/UnitChunk.h"

#include <cstddef>

// Units whose three oscillators are heard analog saws, with their drift at rest, in a voice that
// leaves its units alone, render the same step every sample: their samples are computed ahead, a
// chunk of samples at a time, with every oscillator of every such unit a lane, from copies of the
// phases. The units themselves are then advanced as a phase run (UnisonUnit::finishPhaseRuns) by
// the samples their voice rendered. The arithmetic is SawLanes', so the samples are bit for bit
// those of rendering each unit every sample. [audio]
namespace tarvelo::dsp
{
class UnisonUnit;

class SawRuns
{
public:
    using Chunk = UnitChunk;
    static constexpr std::size_t kMaxUnits = Chunk::kRows;
    static constexpr std::size_t kMaxLanes = 3 * kMaxUnits;
    static constexpr std::size_t kChunk = Chunk::kChunk;
    static constexpr std::size_t kRows = Chunk::kRows;

    // True when the unit can take a run: it renders saws only, its drift rests and its increments
    // are finite. It readies the increments its next sample would compute.
    static bool canRun (UnisonUnit& unit) noexcept;
    // Takes such a unit; its samples go to row (below kRows) of each chunk.
    void add (const UnisonUnit& unit, std::size_t row) noexcept;
    // The next samples (at most kChunk) of every unit taken, into the chunk's saw columns, its
    // rows mapped to them; other rows are left as they are.
    void render (Chunk& chunk, std::size_t samples) noexcept;

private:
    void computeBaseline (Chunk& chunk, std::size_t samples) noexcept;
    void computeAvx2 (Chunk& chunk, std::size_t samples) noexcept;
    void computeAvx512 (Chunk& chunk, std::size_t samples) noexcept;
    void compute (Chunk& chunk, std::size_t from, std::size_t to, std::size_t samples) noexcept;
    // The AVX2 builds: the lanes in registers through the chunk.
    template <std::size_t registers>
    void registerLanes (Chunk& chunk, std::size_t from, std::size_t samples) noexcept;
    void computeInRegisters (Chunk& chunk, std::size_t samples) noexcept;

    std::size_t rows[kMaxUnits];
    double phase[kMaxLanes], increment[kMaxLanes], level[kMaxLanes], value[kMaxLanes];
    std::size_t count = 0;
};
} // namespace tarvelo::dsp
