/*
 * Produces three slowly wandering pitch offsets in cents from random lanes, scaled by a depth that
 * follows a ramped amount. step handles one sample and advance a block; both draw the lanes' first
 * targets on demand, move the ramp and derive the cents. stepTogether does step's work for many
 * generators by copying their lanes into columns, running one kernel per sample and copying the
 * lanes back. The kernel repeats the arithmetic of computeCents and Lane::advance, so a change to
 * one has to be made in the other too. While the amount is 0, step and advance leave lanes and
 * ramp frozen.
 */
#include "engine/voice/DriftGenerator.h"

#include "engine/Random.h"
#include "engine/voice/LaneKernels.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// One constant per lane, mixed into the seed so that the four lanes start from different random
// states.
constexpr std::array<std::uint64_t, 4> kLaneTags { seedTag ("MORLANV2"), seedTag ("DRIFT001"),
                                                   seedTag ("DRIFT002"), seedTag ("DRIFT003") };
constexpr std::uint64_t kCopyTag = seedTag ("COPYDRFT");

std::uint64_t nonZeroOr (std::uint64_t value, std::uint64_t fallback) noexcept
{
    return value != 0 ? value : fallback;
}

double smootherstep (double x) noexcept
{
    // Slope and curvature are zero at x = 0 and x = 1, so a lane passes from one glide to the next
    // without a corner. At x = 0.5 it gives 0.125 * (10 - 7.5 + 1.5) = 0.5.
    return x * x * x * (10.0 - 15.0 * x + 6.0 * x * x);
}
} // namespace

double DriftGenerator::Lane::value() const noexcept
{
    return from + (to - from) * smootherstep (std::clamp (phase, 0.0, 1.0));
}

void DriftGenerator::Lane::draw() noexcept
{
    // The old target becomes the new start, which keeps the value continuous when the phase wraps.
    from = to;
    to = bipolarDraw (splitMix64Next (state));
}

void DriftGenerator::Lane::advance (std::uint64_t samples, double increment) noexcept
{
    phase += static_cast<double> (samples) * increment;
    // A large block can pass several targets, and each takes its own draw. A phase of 0.9 advanced
    // by 2.3 draws three times and ends near 0.2.
    while (phase >= 1.0)
    {
        draw();
        phase -= 1.0;
    }
}

double DriftGenerator::driftDepthCents (double amountValue) noexcept
{
    if (! std::isfinite (amountValue))
        return 0.0;
    const auto a = std::clamp (amountValue, 0.0, 1.0);
    const auto a2 = a * a;
    // Half amount gives 50 / 64 + 25 / 4, about 7 cents, so the lower half of the range stays
    // subtle.
    return 50.0 * a2 * a2 * a2 + 25.0 * a2;
}

void DriftGenerator::setSampleRate (double newRate) noexcept
{
    // Runs before sampleRate is overwritten, because the samples left are turned into seconds at
    // the old rate: 1200 left at 48000 become 2400 at 96000. At least one sample is kept so that
    // the ramp still reaches its target.
    if (amountRampLeft > 0)
    {
        const auto scaled = std::llround (static_cast<double> (amountRampLeft) / sampleRate * newRate);
        amountRampLeft = static_cast<std::uint64_t> (std::max<long long> (1, scaled));
        amountStep = (amountTarget - amountCurrent) / static_cast<double> (amountRampLeft);
    }
    sampleRate = newRate;
    laneIncrement = rate / (12.0 * sampleRate);
}

void DriftGenerator::seed (std::uint64_t seedValue, std::uint64_t copySeed, double copyAmountValue) noexcept
{
    // Seed 0 leaves c at 0, and the lanes then start from their tags alone.
    const auto c = seedValue == 0 ? 0 : splitMix64 (seedValue);
    // Phases start at 0, 0.25, 0.5 and 0.75, so the lanes do not all change target at once. Their
    // first targets are left to initialiseLanes.
    for (std::size_t i = 0; i < lane.size(); ++i)
        lane[i] = Lane { nonZeroOr (c ^ kLaneTags[i], kLaneTags[i]), 0.0, 0.0, 0.25 * static_cast<double> (i), false };

    const auto copyState = copySeed == 0
                               ? kCopyTag
                               : nonZeroOr (splitMix64 (copySeed ^ kCopyTag), kCopyTag);
    // The phase is hashed from the copy's own state, so copies with different seeds also turn at
    // different times.
    copyLane = Lane { copyState, 0.0, 0.0, unitDraw (splitMix64 (copyState)), false };

    copyAmount = std::isfinite (copyAmountValue) ? std::clamp (copyAmountValue, 0.0, kMaxCopyAmount) : 0.0;
    // A seeded generator starts without drift and fades in to the amount already set.
    amountCurrent = 0.0;
    depth = 0.0;
    amountTarget = amount;
    amountRampLeft = 0;
    amountStep = 0.0;
    if (amount != 0.0)
        startRamp();
    cents = {};
}

void DriftGenerator::startRamp() noexcept
{
    amountRampLeft = static_cast<std::uint64_t> (std::max<long long> (1, std::llround (kRampSeconds * sampleRate)));
    amountStep = (amountTarget - amountCurrent) / static_cast<double> (amountRampLeft);
}

void DriftGenerator::setAmount (double newAmount) noexcept
{
    if (! std::isfinite (newAmount))
        return;
    amount = std::clamp (newAmount, 0.0, 1.0);
    // An amount of 0 leaves target and ramp as they are. Returning to the former amount therefore
    // resumes where the generator rested, without a new ramp.
    if (amount != 0.0 && amount != amountTarget)
    {
        amountTarget = amount;
        startRamp();
    }
}

void DriftGenerator::setRate (double newRate) noexcept
{
    newRate = std::isfinite (newRate) ? std::clamp (newRate, 0.25, 4.0) : 1.0;
    if (newRate == rate)
        return;
    rate = newRate;
    laneIncrement = rate / (12.0 * sampleRate);
}

void DriftGenerator::initialiseLanes() noexcept
{
    // The first lane's flag speaks for the copy lane too: copyAmount is set only in seed, which
    // clears every flag.
    if (lane[0].initialised)
        return;
    for (auto& l : lane)
    {
        // Two draws per lane: draw moves the first into from and takes the second as target, so
        // the first glide starts at a random value instead of 0.
        l.to = bipolarDraw (splitMix64Next (l.state));
        l.draw();
        l.initialised = true;
    }
    if (copyAmount > 0.0)
    {
        copyLane.to = bipolarDraw (splitMix64Next (copyLane.state));
        copyLane.draw();
        copyLane.initialised = true;
    }
}

// The depth follows the amount, so it changes only while the amount ramps.
void DriftGenerator::advanceRamp (std::uint64_t samples) noexcept
{
    if (amountRampLeft == 0)
        return;
    // A block longer than the rest of the ramp stops at its end instead of overshooting.
    const auto steps = std::min (samples, amountRampLeft);
    amountCurrent += amountStep * static_cast<double> (steps);
    amountRampLeft -= steps;
    if (amountRampLeft == 0)
    {
        // Lands exactly on the target, dropping the rounding that the repeated additions gathered.
        amountCurrent = amountTarget;
        amountStep = 0.0;
    }
    depth = driftDepthCents (amountCurrent);
}

void DriftGenerator::advanceLanes (std::uint64_t samples) noexcept
{
    for (auto& l : lane)
        l.advance (samples, laneIncrement);
    if (copyAmount > 0.0)
        copyLane.advance (samples, laneIncrement);
}

void DriftGenerator::computeCents() noexcept
{
    const auto common = lane[0].value();
    const auto copy = copyAmount > 0.0 ? depth * copyAmount * copyLane.value() : 0.0;
    // The weights 0.65 and 0.35 add up to 1, so the lanes alone stay within the depth. With a
    // depth of 75 and a copy amount of 0.1 the sum could reach 82.5, hence the clamp.
    for (std::size_t k = 0; k < cents.size(); ++k)
        cents[k] = std::clamp ((0.65 * lane[k + 1].value() + 0.35 * common) * depth + copy, -kMaxCents, kMaxCents);
}

void DriftGenerator::step() noexcept
{
    if (amount == 0.0)
    {
        cents = {};
        return;
    }
    initialiseLanes();
    advanceRamp (1);
    computeCents();
    advanceLanes (1);
}

void DriftGenerator::advance (std::uint64_t samples) noexcept
{
    if (amount == 0.0)
    {
        cents = {};
        return;
    }
    initialiseLanes();
    advanceRamp (samples);
    advanceLanes (samples);
    computeCents();
}

void DriftGenerator::stepTogether (DriftGenerator* const* generators, std::size_t count, std::size_t samples, double* out,
                                   std::size_t stride, const std::uint16_t* columns) noexcept
{
    count = std::min (count, kMaxTogether);
    if (count == 0 || samples == 0)
        return;
    Lanes l;
    std::size_t ramping[kMaxTogether];
    std::size_t rampCount = 0;
    for (std::size_t g = 0; g < count; ++g)
    {
        auto& d = *generators[g];
        d.initialiseLanes();
        d.loadLanes (l, g);
        // Only these need their depth refreshed per sample; for the others the value loaded once
        // stays right.
        if (d.amountRampLeft > 0)
            ramping[rampCount++] = g;
    }
    const auto stepLanesAtWidth = lanes::widest (&stepLanesBaseline, &stepLanesAvx2, &stepLanesAvx512);
    for (std::size_t t = 0; t < samples; ++t)
    {
        for (std::size_t i = 0; i < rampCount; ++i)
        {
            auto& d = *generators[ramping[i]];
            // The ramp moves before the kernel reads the depth, the same order as in step.
            d.advanceRamp (1);
            l.depth[ramping[i]] = d.depth;
        }
        const bool wrapped = stepLanesAtWidth (l, count);
        for (std::size_t g = 0; g < count; ++g)
            for (std::size_t k = 0; k < 3; ++k)
                out[t * stride + columns[3 * g + k]] = l.cents[k][g];
        // A lane wraps only once per glide of several seconds, so the random draws stay outside
        // the kernel and the columns are searched only after it reports a wrap.
        if (wrapped)
            for (std::size_t g = 0; g < count; ++g)
                generators[g]->drawWrappedLanes (l, g);
    }
    // Amount and ramp were advanced in the generators themselves; only lanes and cents have to
    // come back from the columns.
    for (std::size_t g = 0; g < count; ++g)
        generators[g]->storeLanes (l, g);
}

void DriftGenerator::loadLanes (Lanes& l, std::size_t g) noexcept
{
    l.depth[g] = depth;
    l.copyAmount[g] = copyAmount;
    for (std::size_t r = 0; r < kLaneRows; ++r)
    {
        const auto& source = laneRow (r);
        l.phase[r][g] = source.phase;
        l.from[r][g] = source.from;
        l.to[r][g] = source.to;
        // advance (1, increment) adds 1.0 * increment; a copy lane not in use adds 0 to a phase
        // in [0, 1) and never wraps.
        l.increment[r][g] = r < kLaneRows - 1 || copyAmount > 0.0 ? laneIncrement : 0.0;
    }
}

void DriftGenerator::storeLanes (const Lanes& l, std::size_t g) noexcept
{
    for (std::size_t r = 0; r < kLaneRows; ++r)
    {
        auto& target = laneRow (r);
        target.phase = l.phase[r][g];
        target.from = l.from[r][g];
        target.to = l.to[r][g];
    }
    for (std::size_t k = 0; k < cents.size(); ++k)
        cents[k] = l.cents[k][g];
}

// A lane that reached 1 draws its next target, as Lane::advance does.
void DriftGenerator::drawWrappedLanes (Lanes& l, std::size_t g) noexcept
{
    for (std::size_t r = 0; r < kLaneRows; ++r)
    {
        if (l.phase[r][g] < 1.0)
            continue;
        auto& wrapped = laneRow (r);
        // During the run the columns hold the current values and the Lane is stale except for its
        // random state. It is refreshed before draw, which needs both.
        wrapped.from = l.from[r][g];
        wrapped.to = l.to[r][g];
        wrapped.phase = l.phase[r][g];
        while (wrapped.phase >= 1.0)
        {
            wrapped.draw();
            wrapped.phase -= 1.0;
        }
        l.phase[r][g] = wrapped.phase;
        l.from[r][g] = wrapped.from;
        l.to[r][g] = wrapped.to;
    }
}

// computeCents, then the lanes' phase steps of advanceLanes (1), for every generator; true when a
// lane reached 1.
QUORVANE_LANES_INLINE bool DriftGenerator::stepLanes (Lanes& l, std::size_t count) noexcept
{
    // The generator index runs innermost, so each inner loop walks adjacent doubles of one row.
    for (std::size_t r = 0; r < kLaneRows; ++r)
        for (std::size_t g = 0; g < count; ++g)
        {
            const auto p = l.phase[r][g];
            const auto x = p < 0.0 ? 0.0 : 1.0 < p ? 1.0 : p; // std::clamp (p, 0.0, 1.0)
            l.value[r][g] = l.from[r][g] + (l.to[r][g] - l.from[r][g]) * smootherstep (x);
        }
    for (std::size_t g = 0; g < count; ++g)
    {
        const auto depth = l.depth[g];
        const auto copy = l.copyAmount[g] > 0.0 ? depth * l.copyAmount[g] * l.value[kLaneRows - 1][g] : 0.0;
        for (std::size_t k = 0; k < 3; ++k)
        {
            const auto c = (0.65 * l.value[k + 1][g] + 0.35 * l.value[0][g]) * depth + copy;
            l.cents[k][g] = c < -kMaxCents ? -kMaxCents : kMaxCents < c ? kMaxCents : c;
        }
    }
    // Wraps are counted rather than acted on, which keeps random draws and early exits out of the
    // loop.
    std::int64_t wraps = 0;
    for (std::size_t r = 0; r < kLaneRows; ++r)
        for (std::size_t g = 0; g < count; ++g)
        {
            const auto p = l.phase[r][g] + l.increment[r][g];
            l.phase[r][g] = p;
            wraps += p >= 1.0 ? 1 : 0;
        }
    return wraps != 0;
}

// The three variants share one body, so the arithmetic is changed in stepLanes alone.
bool DriftGenerator::stepLanesBaseline (Lanes& l, std::size_t count) noexcept
{
    return stepLanes (l, count);
}

QUORVANE_LANES_AVX2 bool DriftGenerator::stepLanesAvx2 (Lanes& l, std::size_t count) noexcept
{
    return stepLanes (l, count);
}

QUORVANE_LANES_AVX512 bool DriftGenerator::stepLanesAvx512 (Lanes& l, std::size_t count) noexcept
{
    return stepLanes (l, count);
}
} // namespace tarvelo::dsp
