#pragma once

#include "engine/voice/SawRuns.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// Units that steady voices render a chunk ahead (UnisonUnit::canRenderAhead), all together: each
// unit's noise and pitch are stepped through the chunk first, then every oscillator of every unit
// is a lane, sorted by what it computes (its shape, or only its phase when it is not heard), and
// each shape's lanes run through the chunk in one loop the compiler vectorises (in the AVX2
// builds, the shapes with edges and the phase alone in registers of four lanes, each held through
// the chunk). The arithmetic is UnisonUnit's own, so the samples and the units' states are bit for
// bit those of renderNext sample by sample. [audio]
namespace tarvelo::dsp
{
class UnisonUnit;

class AheadLanes
{
public:
    static constexpr std::size_t kMaxUnits = SawRuns::kMaxUnits;
    static constexpr std::size_t kMaxLanes = 3 * kMaxUnits;
    static constexpr std::size_t kChunk = SawRuns::kChunk;

    // Takes a unit that canRenderAhead readied; row (below SawRuns::kRows) of each chunk reads its
    // samples. False when full or the row is out of range: the unit is not taken.
    bool add (UnisonUnit& unit, std::size_t row) noexcept;
    // The next samples (at most kChunk) of every unit taken, into the chunk's ahead columns in lane
    // order, each unit's row mapped to its lanes (an oscillator that moves only its phase to the
    // zeros), the units advanced as renderNext advances them; then empties.
    void render (SawRuns::Chunk& chunk, std::size_t samples) noexcept;

    // What a lane computes: the analog shapes in their order, then the phase alone.
    static constexpr std::size_t kKinds = 9;
    static constexpr std::size_t kPhaseOnly = kKinds - 1;

private:
    void sortLanes() noexcept;
    void stepControl (std::size_t samples) noexcept;
    void stepNoise (std::size_t samples) noexcept;
    void stepPitch (std::size_t samples) noexcept;
    void applyDrift (std::size_t samples) noexcept;
    void mapRows (SawRuns::Chunk& chunk) const noexcept;
    void writeBack() noexcept;
    void computeBaseline (SawRuns::Chunk& chunk, std::size_t samples) noexcept;
    void computeAvx2 (SawRuns::Chunk& chunk, std::size_t samples) noexcept;
    void computeAvx512 (SawRuns::Chunk& chunk, std::size_t samples) noexcept;
    void writeChunk (SawRuns::Chunk& chunk, std::size_t samples) const noexcept;
    template <std::size_t kind>
    void computeLanes (std::size_t from, std::size_t to, std::size_t samples) noexcept;
    template <std::size_t... kinds>
    void computeKinds (std::size_t samples, std::index_sequence<kinds...>) noexcept;
    // The AVX2 builds: the shapes with edges and the phase alone in registers, the others as
    // computeLanes takes them.
    template <std::size_t kind, std::size_t registers>
    void registerLanes (std::size_t from, std::size_t samples) noexcept;
    template <std::size_t kind>
    void registerKind (std::size_t samples) noexcept;
    template <std::size_t... kinds>
    void registerKinds (std::size_t samples, std::index_sequence<kinds...>) noexcept;
    void computeInRegisters (SawRuns::Chunk& chunk, std::size_t samples) noexcept;

    UnisonUnit* units[kMaxUnits];
    std::size_t rows[kMaxUnits];
    std::size_t count = 0;
    bool readsNoise[kMaxUnits];

    // Lanes sorted by kind: kind k holds lanes [kindBegin[k], kindBegin[k + 1]).
    std::size_t kindBegin[kKinds + 1];
    std::uint16_t laneOf[kMaxLanes];  // sorted lane of oscillator 3 * unit + k
    std::uint16_t unitOf[kMaxLanes];  // unit of a sorted lane
    double phase[kMaxLanes], level[kMaxLanes], triangle[kMaxLanes];
    double value[kChunk][kMaxLanes]; // a heard lane's samples
    double increments[kChunk][kMaxLanes]; // a drifting lane's cents until applyDrift
    double driftBase[kMaxLanes];     // a drifting lane's increment, 0 for the others
    double keepIncrement[kMaxLanes]; // 0 for a drifting lane, 1 for the others
    bool anyDrift = false;
    bool pitchRests = false; // no unit drifts: increments[0] holds every sample's increments
    double white[kChunk][kMaxUnits], pink[kChunk][kMaxUnits];
};
} // namespace tarvelo::dsp
