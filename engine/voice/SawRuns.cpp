#include "engine/voice/SawRuns.h"

#include "engine/voice/LaneKernels.h"
#include "engine/voice/SawLanes.h"
#include "engine/voice/ShapeRegisters.h"
#include "engine/voice/UnisonUnit.h"

#include <cmath>
#include <cstdint>

namespace tarvelo::dsp
{
bool SawRuns::canRun (UnisonUnit& unit) noexcept
{
    if (! unit.rendersSawsOnly() || unit.drift.getAmount() != 0.0)
        return false;
    unit.updateIncrements();
    for (const auto dt : unit.increment)
        if (! std::isfinite (dt))
            return false;
    return true;
}

void SawRuns::add (const UnisonUnit& unit, std::size_t row) noexcept
{
    if (count == kMaxUnits || row >= kRows)
        return;
    const auto u = count++;
    rows[u] = row;
    for (std::size_t k = 0; k < 3; ++k)
    {
        phase[3 * u + k] = unit.oscillators[k].phase;
        increment[3 * u + k] = unit.increment[k];
        level[3 * u + k] = unit.oscillators[k].level;
    }
}

void SawRuns::render (Chunk& chunk, std::size_t samples) noexcept
{
    if (count == 0)
        return;
    samples = samples < kChunk ? samples : kChunk;
    for (std::size_t u = 0; u < count; ++u)
        for (std::size_t k = 0; k < 3; ++k)
            chunk.columns[rows[u]][k] = static_cast<std::uint16_t> (Chunk::kSawColumns + 3 * u + k);
    (this->*lanes::widest (&SawRuns::computeBaseline, &SawRuns::computeAvx2, &SawRuns::computeAvx512)) (chunk, samples);
}

// SawLanes' sample and phase step of lanes [from, to), the wrap as a subtracted 1 or 0 (phase -
// 0.0 is phase) so the step vectorises too; the samples side by side in lane order.
QUORVANE_LANES_INLINE void SawRuns::compute (Chunk& chunk, std::size_t from, std::size_t to, std::size_t samples) noexcept
{
    if (from == to)
        return;
    for (std::size_t t = 0; t < samples; ++t)
    {
        for (auto l = from; l < to; ++l)
        {
            value[l] = SawLanes::sample (phase[l], increment[l], level[l]);
            const auto next = phase[l] + increment[l];
            phase[l] = next - (next >= 1.0 ? 1.0 : 0.0);
        }
        // Apart from the loop above, which then keeps the width of its doubles.
        auto* out = chunk.samples[t] + Chunk::kSawColumns;
        for (auto l = from; l < to; ++l)
            out[l] = static_cast<float> (value[l]);
    }
}

// Registers of four lanes through the chunk, their phases held from the first sample to the
// last: compute's arithmetic lane by lane.
template <std::size_t registers>
QUORVANE_LANES_AVX2_INLINE void SawRuns::registerLanes (Chunk& chunk, std::size_t from, std::size_t samples) noexcept
{
    constexpr auto W = shaperegisters::kWidth;
    __m256d p[registers], dt[registers], lev[registers];
    shaperegisters::load (phase + from, p);
    shaperegisters::load (increment + from, dt);
    shaperegisters::load (level + from, lev);
    for (std::size_t t = 0; t < samples; ++t)
    {
        auto* out = chunk.samples[t] + Chunk::kSawColumns + from;
        for (std::size_t k = 0; k < registers; ++k)
        {
            const auto v = shaperegisters::scaled (lev[k], shaperegisters::saw (p[k], dt[k]), UnisonUnit::kOutputScale);
            _mm_storeu_ps (out + W * k, _mm256_cvtpd_ps (v));
            p[k] = shaperegisters::phaseStep (p[k], dt[k]);
        }
    }
    shaperegisters::store (phase + from, p);
}

// The lanes in pairs of registers, then one, and those left over as compute takes them.
QUORVANE_LANES_AVX2_INLINE void SawRuns::computeInRegisters (Chunk& chunk, std::size_t samples) noexcept
{
    constexpr auto W = shaperegisters::kWidth;
    const auto lanes = 3 * count;
    std::size_t from = 0;
    for (; from + 2 * W <= lanes; from += 2 * W)
        registerLanes<2> (chunk, from, samples);
    if (from + W <= lanes)
    {
        registerLanes<1> (chunk, from, samples);
        from += W;
    }
    compute (chunk, from, lanes, samples);
}

void SawRuns::computeBaseline (Chunk& chunk, std::size_t samples) noexcept
{
    compute (chunk, 0, 3 * count, samples);
}

QUORVANE_LANES_AVX2 void SawRuns::computeAvx2 (Chunk& chunk, std::size_t samples) noexcept
{
    computeInRegisters (chunk, samples);
}

QUORVANE_LANES_AVX512 void SawRuns::computeAvx512 (Chunk& chunk, std::size_t samples) noexcept
{
    computeInRegisters (chunk, samples);
}
} // namespace tarvelo::dsp
