#include "engine/voice/AheadLanes.h"

#include "engine/voice/BandLimitedShapes.h"
#include "engine/voice/LaneKernels.h"
#include "engine/voice/ShapeRegisters.h"
#include "engine/voice/UnisonUnit.h"

#include <algorithm>
#include <utility>

namespace tarvelo::dsp
{
namespace
{
constexpr auto kOscillators = static_cast<std::size_t> (UnisonUnit::kNumOscillators);
static_assert (AheadLanes::kPhaseOnly == static_cast<std::size_t> (kNumOscillatorShapes));

template <std::size_t kind>
constexpr bool isShape (OscillatorShape shape) noexcept
{
    return kind == static_cast<std::size_t> (shape);
}

template <std::size_t kind>
constexpr bool isPulse() noexcept
{
    return isShape<kind> (OscillatorShape::square) || isShape<kind> (OscillatorShape::wide)
           || isShape<kind> (OscillatorShape::narrow);
}

template <std::size_t kind>
constexpr double pulseWidth() noexcept
{
    static_assert (isPulse<kind>());
    return isShape<kind> (OscillatorShape::square) ? 0.5 : isShape<kind> (OscillatorShape::wide) ? 0.29 : 0.15;
}

// UnisonUnit::shapeValue for one selected shape, phases in [0, 1); white and pink are the unit's
// noise after this sample's step.
template <std::size_t kind>
QUORVANE_LANES_INLINE double shapeAt (double t, double dt, double& triangle, double white, double pink) noexcept
{
    if constexpr (isShape<kind> (OscillatorShape::triangle))
    {
        const auto square = shapes::pulseWaveSelected (t, dt, 0.5, shapes::blepSelected (t, dt));
        const auto v = triangle + 4.0 * dt * square;
        triangle = v < -1.0 ? -1.0 : 1.0 < v ? 1.0 : v; // std::clamp (v, -1.0, 1.0)
        return triangle;
    }
    else if constexpr (isShape<kind> (OscillatorShape::saw))
        return -(2.0 * t - 1.0 - shapes::blepSelected (t, dt));
    else if constexpr (isPulse<kind>())
        return shapes::pulseWaveSelected (t, dt, pulseWidth<kind>(), shapes::blepSelected (t, dt));
    else if constexpr (isShape<kind> (OscillatorShape::whiteNoise))
        return white;
    else if constexpr (isShape<kind> (OscillatorShape::pinkNoise))
        return pink;
    else
    {
        static_assert (isShape<kind> (OscillatorShape::sine));
        return shapes::harmonicSine (t, dt);
    }
}

// The kinds the AVX2 builds hold in registers, and their shapes there.
template <std::size_t kind>
constexpr bool inRegisters() noexcept
{
    return kind == AheadLanes::kPhaseOnly || isPulse<kind>() || isShape<kind> (OscillatorShape::saw)
           || isShape<kind> (OscillatorShape::triangle);
}

template <std::size_t kind>
QUORVANE_LANES_AVX2_INLINE __m256d shapeInRegisters (__m256d t, __m256d dt, __m256d& triangle) noexcept
{
    if constexpr (isShape<kind> (OscillatorShape::triangle))
        return shaperegisters::triangleStep (t, dt, triangle);
    else if constexpr (isShape<kind> (OscillatorShape::saw))
        return shaperegisters::saw (t, dt);
    else
        return shaperegisters::pulse (t, dt, pulseWidth<kind>());
}
} // namespace

bool AheadLanes::add (UnisonUnit& unit, std::size_t row) noexcept
{
    if (count == kMaxUnits || row >= SawRuns::kRows)
        return false;
    rows[count] = row;
    units[count++] = &unit;
    return true;
}

void AheadLanes::render (SawRuns::Chunk& chunk, std::size_t samples) noexcept
{
    samples = std::min (samples, kChunk);
    if (count > 0 && samples > 0)
    {
        sortLanes();
        stepControl (samples);
        mapRows (chunk);
        (this->*lanes::widest (&AheadLanes::computeBaseline, &AheadLanes::computeAvx2, &AheadLanes::computeAvx512)) (chunk, samples);
        writeBack();
    }
    count = 0;
}

// A counting sort of the oscillators by kind; a silent unit's and an unheard oscillator's lanes
// move only their phase, as does a shape outside the table, which shapeValue renders as 0.
void AheadLanes::sortLanes() noexcept
{
    std::uint8_t kinds[kMaxLanes];
    std::size_t next[kKinds] {};
    for (std::size_t u = 0; u < count; ++u)
    {
        auto& unit = *units[u];
        unit.refreshStaleTriangles();
        readsNoise[u] = false;
        for (std::size_t k = 0; k < kOscillators; ++k)
        {
            const auto shape = static_cast<std::size_t> (unit.oscillators[k].shape);
            const auto kind = unit.silent || ! unit.isHeard (k) || shape >= kPhaseOnly ? kPhaseOnly : shape;
            kinds[kOscillators * u + k] = static_cast<std::uint8_t> (kind);
            ++next[kind];
            readsNoise[u] = readsNoise[u] || kind == static_cast<std::size_t> (OscillatorShape::whiteNoise)
                            || kind == static_cast<std::size_t> (OscillatorShape::pinkNoise);
        }
    }
    kindBegin[0] = 0;
    for (std::size_t k = 0; k < kKinds; ++k)
    {
        kindBegin[k + 1] = kindBegin[k] + next[k];
        next[k] = kindBegin[k];
    }
    for (std::size_t u = 0; u < count; ++u)
        for (std::size_t k = 0; k < kOscillators; ++k)
        {
            const auto l = next[kinds[kOscillators * u + k]]++;
            const auto& o = units[u]->oscillators[k];
            laneOf[kOscillators * u + k] = static_cast<std::uint16_t> (l);
            unitOf[l] = static_cast<std::uint16_t> (u);
            phase[l] = o.phase;
            level[l] = o.level;
            triangle[l] = o.triangle;
        }
}

// UnisonUnit::stepControl for every sample of the chunk.
void AheadLanes::stepControl (std::size_t samples) noexcept
{
    for (std::size_t u = 0; u < count; ++u)
        units[u]->updateIncrements();
    stepNoise (samples);
    stepPitch (samples);
}

// Noise a unit's oscillators read is kept per sample, other noise is stepped for all its units
// together.
void AheadLanes::stepNoise (std::size_t samples) noexcept
{
    static_assert (kMaxUnits <= NoiseSource::kMaxTogether);
    NoiseSource* unread[kMaxUnits];
    std::size_t unreadCount = 0;
    for (std::size_t u = 0; u < count; ++u)
    {
        auto& noise = units[u]->noise;
        if (readsNoise[u])
            for (std::size_t t = 0; t < samples; ++t)
            {
                noise.step();
                white[t][u] = noise.getWhite();
                pink[t][u] = noise.getPink();
            }
        else
            unread[unreadCount++] = &noise;
    }
    NoiseSource::stepTogether (unread, unreadCount, samples);
}

// The increments of every sample: drift at full rate stepped for all units together (its cents
// become increments in compute), light-CPU drift unit by unit, and a resting pitch taken once;
// while every unit's pitch rests, only the first sample's row is written and compute reads it
// for every sample.
void AheadLanes::stepPitch (std::size_t samples) noexcept
{
    static_assert (kMaxUnits <= DriftGenerator::kMaxTogether);
    DriftGenerator* drifting[kMaxUnits];
    std::uint16_t columns[kMaxLanes];
    std::size_t driftCount = 0;
    std::fill (driftBase, driftBase + kindBegin[kKinds], 0.0);
    std::fill (keepIncrement, keepIncrement + kindBegin[kKinds], 1.0);
    pitchRests = std::all_of (units, units + count, [] (const UnisonUnit* unit) { return unit->drift.getAmount() == 0.0; });
    if (pitchRests)
        samples = 1;
    for (std::size_t u = 0; u < count; ++u)
    {
        auto& unit = *units[u];
        const auto* lane = laneOf + kOscillators * u;
        if (unit.drift.getAmount() != 0.0 && ! unit.lightCpuMode)
        {
            drifting[driftCount] = &unit.drift;
            std::copy (lane, lane + kOscillators, columns + kOscillators * driftCount++);
            for (std::size_t k = 0; k < kOscillators; ++k)
            {
                driftBase[lane[k]] = unit.increment[k];
                keepIncrement[lane[k]] = 0.0;
            }
            continue;
        }
        const bool resting = unit.drift.getAmount() == 0.0;
        double dt[kOscillators];
        for (std::size_t t = 0; t < samples; ++t)
        {
            if (t == 0 || ! resting)
                unit.stepPitch (dt);
            for (std::size_t k = 0; k < kOscillators; ++k)
                increments[t][lane[k]] = dt[k];
        }
    }
    DriftGenerator::stepTogether (drifting, driftCount, samples, &increments[0][0], kMaxLanes, columns);
    anyDrift = driftCount > 0;
}

// UnisonUnit::stepPitch's increment times the drift ratio, for the lanes whose cents stepPitch left;
// as a sum, so the loop vectorises: a drifting lane adds 0 times its cents, another keeps its
// increment and adds 0 times a finite ratio.
QUORVANE_LANES_INLINE void AheadLanes::applyDrift (std::size_t samples) noexcept
{
    if (! anyDrift)
        return;
    const auto lanes = kindBegin[kKinds];
    for (std::size_t t = 0; t < samples; ++t)
        for (std::size_t l = 0; l < lanes; ++l)
        {
            const auto x = increments[t][l];
            increments[t][l] = driftBase[l] * DriftGenerator::ratioForCents (x) + keepIncrement[l] * x;
        }
}

void AheadLanes::mapRows (SawRuns::Chunk& chunk) const noexcept
{
    static_assert (SawRuns::Chunk::kLanes >= kMaxLanes);
    for (std::size_t u = 0; u < count; ++u)
        for (std::size_t k = 0; k < kOscillators; ++k)
        {
            const std::size_t l = laneOf[kOscillators * u + k];
            const auto column = l < kindBegin[kPhaseOnly] ? SawRuns::Chunk::kAheadColumns + l : SawRuns::Chunk::kZeroColumn;
            chunk.columns[rows[u]][k] = static_cast<std::uint16_t> (column);
        }
}

void AheadLanes::writeBack() noexcept
{
    for (std::size_t u = 0; u < count; ++u)
    {
        auto& unit = *units[u];
        for (std::size_t k = 0; k < kOscillators; ++k)
        {
            const auto l = laneOf[kOscillators * u + k];
            unit.oscillators[k].phase = phase[l];
            unit.oscillators[k].triangle = triangle[l];
        }
        unit.markRenderedAhead();
    }
}

// Lanes [from, to) of one kind through the chunk: the shape and the phase step of renderVariant
// (the wrap as a subtracted 1 or 0, phase - 0.0 being phase).
template <std::size_t kind>
QUORVANE_LANES_INLINE void AheadLanes::computeLanes (std::size_t from, std::size_t to, std::size_t samples) noexcept
{
    if (from == to)
        return;
    for (std::size_t t = 0; t < samples; ++t)
    {
        const auto* dt = increments[pitchRests ? 0 : t];
        for (std::size_t l = from; l < to; ++l)
        {
            const auto p = phase[l];
            if constexpr (kind != kPhaseOnly)
            {
                constexpr bool noise = isShape<kind> (OscillatorShape::whiteNoise) || isShape<kind> (OscillatorShape::pinkNoise);
                const auto w = noise ? white[t][unitOf[l]] : 0.0;
                const auto n = noise ? pink[t][unitOf[l]] : 0.0;
                value[t][l] = level[l] * shapeAt<kind> (p, dt[l], triangle[l], w, n) * UnisonUnit::kOutputScale;
            }
            const auto moved = p + dt[l];
            phase[l] = moved - (moved >= 1.0 ? 1.0 : 0.0);
        }
    }
}

// Registers of four lanes of one kind through the chunk, their phases (and triangles) held from
// the first sample to the last: the arithmetic of computeLanes lane by lane.
template <std::size_t kind, std::size_t registers>
QUORVANE_LANES_AVX2_INLINE void AheadLanes::registerLanes (std::size_t from, std::size_t samples) noexcept
{
    constexpr auto W = shaperegisters::kWidth;
    constexpr bool integrates = isShape<kind> (OscillatorShape::triangle);
    __m256d p[registers], tri[registers] {}, lev[registers] {};
    shaperegisters::load (phase + from, p);
    if constexpr (integrates)
        shaperegisters::load (triangle + from, tri);
    if constexpr (kind != kPhaseOnly)
        shaperegisters::load (level + from, lev);
    for (std::size_t t = 0; t < samples; ++t)
    {
        const auto* dt = increments[pitchRests ? 0 : t] + from;
        for (std::size_t k = 0; k < registers; ++k)
        {
            const auto d = _mm256_loadu_pd (dt + W * k);
            if constexpr (kind != kPhaseOnly)
            {
                const auto shape = shapeInRegisters<kind> (p[k], d, tri[k]);
                _mm256_storeu_pd (value[t] + from + W * k, shaperegisters::scaled (lev[k], shape, UnisonUnit::kOutputScale));
            }
            p[k] = shaperegisters::phaseStep (p[k], d);
        }
    }
    shaperegisters::store (phase + from, p);
    if constexpr (integrates)
        shaperegisters::store (triangle + from, tri);
}

// A kind in pairs of registers, then one, and the lanes left over as computeLanes takes them.
template <std::size_t kind>
QUORVANE_LANES_AVX2_INLINE void AheadLanes::registerKind (std::size_t samples) noexcept
{
    constexpr auto W = shaperegisters::kWidth;
    const auto end = kindBegin[kind + 1];
    auto from = kindBegin[kind];
    if constexpr (inRegisters<kind>())
    {
        for (; from + 2 * W <= end; from += 2 * W)
            registerLanes<kind, 2> (from, samples);
        if (from + W <= end)
        {
            registerLanes<kind, 1> (from, samples);
            from += W;
        }
    }
    computeLanes<kind> (from, end, samples);
}

template <std::size_t... kinds>
QUORVANE_LANES_AVX2_INLINE void AheadLanes::registerKinds (std::size_t samples, std::index_sequence<kinds...>) noexcept
{
    (registerKind<kinds> (samples), ...);
}

template <std::size_t... kinds>
QUORVANE_LANES_INLINE void AheadLanes::computeKinds (std::size_t samples, std::index_sequence<kinds...>) noexcept
{
    (computeLanes<kinds> (kindBegin[kinds], kindBegin[kinds + 1], samples), ...);
}

// The samples of the heard lanes into the chunk as floats once all kinds are computed: a loop of
// its own keeps the kinds' loops at the width of their doubles, and reads stores long since done.
QUORVANE_LANES_INLINE void AheadLanes::writeChunk (SawRuns::Chunk& chunk, std::size_t samples) const noexcept
{
    const auto heard = kindBegin[kPhaseOnly];
    for (std::size_t t = 0; t < samples; ++t)
    {
        auto* out = chunk.samples[t] + SawRuns::Chunk::kAheadColumns;
        for (std::size_t l = 0; l < heard; ++l)
            out[l] = static_cast<float> (value[t][l]);
    }
}

void AheadLanes::computeBaseline (SawRuns::Chunk& chunk, std::size_t samples) noexcept
{
    applyDrift (samples);
    computeKinds (samples, std::make_index_sequence<kKinds> {});
    writeChunk (chunk, samples);
}

QUORVANE_LANES_AVX2_INLINE void AheadLanes::computeInRegisters (SawRuns::Chunk& chunk, std::size_t samples) noexcept
{
    applyDrift (samples);
    registerKinds (samples, std::make_index_sequence<kKinds> {});
    writeChunk (chunk, samples);
}

QUORVANE_LANES_AVX2 void AheadLanes::computeAvx2 (SawRuns::Chunk& chunk, std::size_t samples) noexcept
{
    computeInRegisters (chunk, samples);
}

QUORVANE_LANES_AVX512 void AheadLanes::computeAvx512 (SawRuns::Chunk& chunk, std::size_t samples) noexcept
{
    computeInRegisters (chunk, samples);
}
} // namespace tarvelo::dsp
