/*
 * Runs three LFOs through blocks of samples, splitting time into control periods whose position is
 * shared by the three. A built-in shape is evaluated at both ends of a period and joined by a
 * straight line, while an editable shape is evaluated from its phase at the wanted sample.
 * Settings, transport, route masks and retriggers are set before processBlock, which aligns phases
 * to the host, cuts the block into segments at period ends and retriggers, and leaves one output
 * per LFO. valueAt then reads single samples from those segments.
 */
#include "engine/modulation/LfoEngine.h"

#include "engine/Random.h"
#include "engine/modulation/LfoShapes.h"
#include "parameters/ModulationDestinations.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
// Largest distance in cycles between running and host phase that lockToHost leaves alone once
// locked.
constexpr double kLockTolerance = 0.002;
constexpr std::array<std::uint64_t, 3> kStartPhaseOffsets { 0x6FECC3EC50DD6918ull, 0x41A20E1F2270561Bull, 0x13575851F403431Eull };

// Seed 0 starts at phase 0. Otherwise the top 53 bits of the hash are scaled by 2^-53, giving a
// value from 0 up to but not including 1, with a separate offset for each LFO.
double startPhase (std::uint64_t seed, std::size_t lfo) noexcept
{
    if (seed == 0)
        return 0.0;
    return static_cast<double> (splitMix64Finalise (seed + kStartPhaseOffsets[lfo]) >> 11) * 0x1p-53;
}

template <typename T>
T clampOr (T value, T fallback, T low, T high) noexcept
{
    return std::isfinite (value) ? std::clamp (value, low, high) : fallback;
}
} // namespace

LfoEngine::LfoEngine() noexcept
{
    reset (0);
}

// A rejected rate keeps the former sampleRate and leaves prepared false.
bool LfoEngine::prepare (double newSampleRate) noexcept
{
    prepared = false;
    if (! std::isfinite (newSampleRate) || newSampleRate < 8000.0 || newSampleRate > 768000.0)
        return false;
    sampleRate = newSampleRate;
    samplesPerMs = std::max (1.0, newSampleRate * 0.001);
    reset (0);
    prepared = true;
    return true;
}

void LfoEngine::reset (std::uint64_t seed) noexcept
{
    segments.clear();
    samplesDone = 0;
    retriggersQueued = retriggerRead = 0;
    totalSamples = 0;
    periodPosition = 0;
    for (std::size_t k = 0; k < lfos.size(); ++k)
    {
        auto& lfo = lfos[k];
        lfo.phase = startPhase (seed, k);
        lfo.periodStart = { lfo.phase, 0 };
        lfo.pending = false;
        lfo.retriggers = 0;
        lfo.lastRetriggerSample = 0;
        lfo.sum = 0.0;
    }
    // The order matters: the period end computed in refreshControlValues needs the increments, and
    // the outputs need the refreshed values.
    updateIncrements();
    refreshControlValues();
    setOutputsToCurrent();
}

void LfoEngine::setSettings (const std::array<LfoSettings, kNumLfos>& settings) noexcept
{
    for (std::size_t k = 0; k < lfos.size(); ++k)
    {
        const auto& in = settings[k];
        auto& lfo = lfos[k];
        // A rate of 50 is limited to 20, and NaN becomes 0.02, the slowest rate.
        lfo.rateHz = clampOr (in.rateHz, 0.02f, 0.02f, 20.0f);
        lfo.depth = clampOr (in.depthPercent, 0.0f, 0.0f, 100.0f) / 100.0f;
        // hasRoute indexes the destination table with this value unchecked and relies on the
        // clamp.
        lfo.destination = std::clamp (in.destination, 0, state::kNumModulationDestinations - 1);

        const int newShape = std::clamp (in.shape, 0, static_cast<int> (kLfoEditable));
        if (newShape == kLfoEditable && lfo.shape != kLfoEditable)
            lfo.phase = lfo.periodStart.phase;
        else if (newShape != kLfoEditable && lfo.shape == kLfoEditable)
        {
            // An editable LFO's phase may lie outside 0..1 after a retrigger or a rate change, but
            // a built-in one needs a fraction plus a cycle number. Phase -0.25 becomes 0.75 with
            // the cycle lowered by 1.
            const double whole = std::floor (lfo.phase);
            lfo.periodStart.phase = LfoPhase::fraction (lfo.phase);
            if (std::isfinite (whole) && std::abs (whole) < LfoPhase::kMaxCycleStep)
                lfo.periodStart.cycle += static_cast<std::int64_t> (whole);
            lfo.pending = false;
        }
        lfo.shape = newShape;

        const int division = std::clamp (in.division, 0, static_cast<int> (kLfoDivisionBeats.size()) - 1);
        const int phaseMode = std::clamp (in.phaseMode, 0, 1);
        // Dropping the lock makes lockToHost take the next host position exactly, without the
        // tolerance.
        if (in.sync != lfo.sync || division != lfo.division || phaseMode != lfo.phaseMode)
            locked = false;
        lfo.sync = in.sync;
        lfo.division = division;
        lfo.phaseMode = phaseMode;
        const float degrees = in.phasePositionDegrees;
        // 90 degrees becomes 0.25. Values outside 0 up to but not including 360 become 0 and are
        // not wrapped.
        lfo.phasePosition = std::isfinite (degrees) && degrees >= 0.0f && degrees < 360.0f ? static_cast<double> (degrees) / 360.0 : 0.0;
    }
    updateIncrements();
}

void LfoEngine::setEditableShape (std::uint64_t lfo, const mod::EditableShape& shape) noexcept
{
    if (lfo <= 2)
        shapes[static_cast<std::size_t> (lfo)] = mod::EditableShape::sanitize (shape);
}

void LfoEngine::setTransport (double bpm, double position, bool isPlaying) noexcept
{
    // An unusable tempo is ignored and the last good one stays in force, so synced LFOs keep their
    // rate.
    if (std::isfinite (bpm) && bpm > 0.0)
    {
        if (std::abs (bpm - tempoBpm) > 1.0e-9)
            locked = false;
        tempoBpm = bpm;
        hasTempo = true;
    }
    if (isPlaying != playing)
        locked = false;
    playing = isPlaying;
    // The position is kept for one use by lockToHost. While stopped there is none, and the LFOs
    // run on freely.
    if (isPlaying && std::isfinite (position))
    {
        ppqPosition = position;
        newPosition = true;
    }
    else
    {
        locked = false;
        newPosition = false;
    }
    updateIncrements();
}

void LfoEngine::setRouteMasks (std::uint32_t voiceLevelMask, std::uint32_t globalLevelMask) noexcept
{
    // Keeps one bit for each of the three LFOs. The voice mask is passed on when looking for
    // control points; the global mask decides which editable shapes are averaged over the block.
    voiceMask = voiceLevelMask & 7u;
    globalMask = globalLevelMask & 7u;
}

// Positions count from the start of the coming block and must arrive in ascending order, since
// processBlock skips one that lies behind its current sample. Requests are dropped when the queue
// is full or no LFO restarts at note-on, so settings have to be in place first.
void LfoEngine::retrigger (std::uint64_t samplePosition) noexcept
{
    if (! anyRestartsAtNoteOn() || retriggersQueued >= kMaxRetriggers)
        return;
    // Several notes on the same sample cause one restart, so the retrigger counters rise once.
    if (retriggersQueued > 0 && retriggerPositions[retriggersQueued - 1] == samplePosition)
        return;
    retriggerPositions[retriggersQueued++] = samplePosition;
}

std::uint64_t LfoEngine::processBlock (std::uint64_t n) noexcept
{
    segments.clear();
    samplesDone = 0;
    retriggerRead = 0;
    // An oversized block does not move the LFOs at all; its queued retriggers are discarded.
    if (n > kMaxBlock)
    {
        retriggersQueued = 0;
        setOutputsToCurrent();
        return 0;
    }

    // Must come before the segments begin, because a jump to the host phase sets the period
    // position back to 0.
    lockToHost();
    updateIncrements();
    std::array<double, kNumLfos> increments {};
    std::array<int, kNumLfos> shapeKinds {};
    for (std::size_t k = 0; k < lfos.size(); ++k)
    {
        increments[k] = lfos[k].increment;
        shapeKinds[k] = lfos[k].shape;
        lfos[k].sum = 0.0;
    }
    segments.begin (increments, shapeKinds);
    refreshControlValues();

    // An empty block still applies a retrigger at position 0, so the restart shows in the outputs
    // although no time passes.
    if (n == 0)
    {
        applyRetriggersAt (0);
        setOutputsToCurrent();
        retriggersQueued = 0;
        return 0;
    }

    // Each pass either applies a retrigger at the current sample or writes one segment, so a
    // retrigger takes effect before the sample it falls on.
    while (! segments.full() && samplesDone < n)
    {
        const std::uint64_t d = samplesDone;
        while (retriggerRead < retriggersQueued && retriggerPositions[retriggerRead] < d)
            ++retriggerRead;
        const bool retriggerHere = retriggerRead < retriggersQueued && retriggerPositions[retriggerRead] == d;
        if (retriggerHere)
        {
            if (periodPosition > 0) // the segments no longer follow the control periods
                segments.markRetriggered();
            applyRetrigger();
            ++retriggerRead;
            continue;
        }
        // A segment ends at the nearest of block end, period end and next retrigger. With 10
        // samples left in the period and a retrigger 4 samples ahead, it is 4 long.
        std::uint64_t count = std::min<std::uint64_t> (n - d, kControlPeriod - periodPosition);
        if (retriggerRead < retriggersQueued)
            count = std::min (count, retriggerPositions[retriggerRead] - d);

        writeSegment (static_cast<std::uint32_t> (count));
        periodPosition += static_cast<std::uint32_t> (count);
        samplesDone += count;
        if (periodPosition == kControlPeriod)
            endControlPeriod();
    }

    // The segment list filled up before the block's end. It is emptied rather than left partial,
    // so valueAt falls back to currentValue, and the outputs keep their earlier values.
    if (samplesDone < n)
    {
        segments.clear();
        retriggersQueued = 0;
        return 0;
    }

    // The loop stops before sample n, so a retrigger exactly at the end is applied here and shapes
    // the next block.
    applyRetriggersAt (n);
    for (std::size_t k = 0; k < lfos.size(); ++k)
    {
        auto& lfo = lfos[k];
        // The output is the block's mean value. An editable shape without a global route was not
        // summed in writeSegment, so it reports its value at the block's end instead.
        const bool summed = ! isEditable (k) || (globalMask & (1u << k)) != 0;
        lfo.output = summed ? static_cast<float> (lfo.sum / static_cast<double> (n)) : currentValue (k);
    }
    // Added after the end-of-block retrigger, whose time stamp already includes samplesDone;
    // adding it earlier would count the block twice.
    totalSamples += n;
    retriggersQueued = 0;
    return segments.size();
}

float LfoEngine::valueAt (std::uint64_t lfo, std::uint64_t sample) const noexcept
{
    const std::size_t k = index (lfo);
    return segments.size() == 0 ? currentValue (k) : segments.valueAt (k, sample, shapes);
}

float LfoEngine::currentValue (std::uint64_t lfo) const noexcept
{
    const std::size_t k = index (lfo);
    const auto& l = lfos[k];
    if (isEditable (k))
        return editableShapeAfter (shapes[k], l.phase, static_cast<double> (periodPosition), l.increment);
    return l.current + static_cast<float> (periodPosition) * l.slope;
}

std::uint64_t LfoEngine::samplesToNextControlPoint (std::uint64_t sample) const noexcept
{
    return segments.size() == 0 ? kControlPeriod : segments.samplesToNextControlPoint (sample, shapes, voiceMask);
}

float LfoEngine::output (std::uint64_t lfo) const noexcept { return lfos[index (lfo)].output; }
bool LfoEngine::hasGlobalRoute() const noexcept { return hasRoute (false); }
bool LfoEngine::hasVoiceRoute() const noexcept { return hasRoute (true); }
float LfoEngine::depth (std::uint64_t lfo) const noexcept { return lfos[index (lfo)].depth; }
int LfoEngine::destination (std::uint64_t lfo) const noexcept { return lfos[index (lfo)].destination; }
int LfoEngine::shape (std::uint64_t lfo) const noexcept { return lfos[index (lfo)].shape; }
double LfoEngine::phaseIncrement (std::uint64_t lfo) const noexcept { return lfos[index (lfo)].increment; }
double LfoEngine::effectiveRateHz (std::uint64_t lfo) const noexcept { return phaseIncrement (lfo) * sampleRate; }
std::uint64_t LfoEngine::retriggerCount (std::uint64_t lfo) const noexcept { return lfos[index (lfo)].retriggers; }
std::uint64_t LfoEngine::lastRetriggerSample (std::uint64_t lfo) const noexcept { return lfos[index (lfo)].lastRetriggerSample; }

// Sample and hold depends on the cycle number alone, which is why cycles are tracked alongside the
// phase.
float LfoEngine::shapeValue (std::size_t k, LfoPhase at) const noexcept
{
    const double p = LfoPhase::clampFraction (at.phase);
    switch (lfos[k].shape)
    {
        case kLfoSampleAndHold: return sampleAndHoldValue (static_cast<int> (k), at.cycle);
        case kLfoEditable: return evaluateEditableShape (shapes[k], p);
        default: return builtInShapeValue (lfos[k].shape, p, lfos[k].squareWidth);
    }
}

bool LfoEngine::anyRestartsAtNoteOn() const noexcept
{
    return std::any_of (lfos.begin(), lfos.end(), [] (const Lfo& lfo) { return lfo.phaseMode == 1; });
}

bool LfoEngine::hasRoute (bool voiceLevel) const noexcept
{
    return std::any_of (lfos.begin(), lfos.end(), [voiceLevel] (const Lfo& lfo) {
        return lfo.depth > 0.0f && state::kModulationDestinations[static_cast<std::size_t> (lfo.destination)].voiceLevel == voiceLevel;
    });
}

void LfoEngine::updateIncrements() noexcept
{
    const double rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    for (auto& lfo : lfos)
    {
        double hz = lfo.rateHz;
        if (lfo.sync && hasTempo)
        {
            // At 120 bpm, a division of one beat gives 120 / 60 = 2 Hz. Without a known tempo the
            // free rate applies even when sync is on.
            const double synced = tempoBpm / (60.0 * kLfoDivisionBeats[static_cast<std::size_t> (lfo.division)]);
            if (std::isfinite (synced) && synced > 0.0)
                hz = synced;
        }
        double increment = hz / rate;
        increment = std::isfinite (increment) ? std::clamp (increment, 0.0, 0.25) : 0.0;
        // Shifts the period's start phase so that the phase at the current sample stays put. With
        // phase 0.2, position 8 and an increment going from 0.01 to 0.02, the start becomes 0.12,
        // and both give 0.28 now.
        if (lfo.shape == kLfoEditable && increment != lfo.increment)
            lfo.phase += (lfo.increment - increment) * static_cast<double> (periodPosition);
        lfo.increment = increment;
        // The share of a cycle that passes in one millisecond, about 0.002 at 2 Hz, kept above
        // zero and below half a cycle.
        lfo.squareWidth = std::clamp (increment * samplesPerMs, 1.0e-9, 0.49);
    }
}

void LfoEngine::refreshControlValues() noexcept
{
    for (std::size_t k = 0; k < lfos.size(); ++k)
    {
        auto& lfo = lfos[k];
        // A built-in LFO restarted inside this period is skipped: its line was fitted to the
        // restart, and recomputing it from the period start would lose that.
        if (isEditable (k))
            lfo.periodEnd = LfoPhase { lfo.phase, lfo.periodStart.cycle }.advanced (kControlPeriod, lfo.increment);
        else if (! (lfo.pending && periodPosition > 0))
            refreshBuiltIn (lfo, k);
    }
}

void LfoEngine::refreshBuiltIn (Lfo& lfo, std::size_t k) noexcept
{
    lfo.phase = lfo.periodStart.phase;
    lfo.current = shapeValue (k, lfo.periodStart);
    lfo.periodEnd = lfo.periodStart.advanced (kControlPeriod, lfo.increment);
    lfo.next = shapeValue (k, lfo.periodEnd);
    // 0.0625 is 1/16, so the line reaches next after 16 samples. The literal does not follow
    // kControlPeriod and has to change together with it.
    lfo.slope = (lfo.next - lfo.current) * 0.0625f;
}

void LfoEngine::lockToHost() noexcept
{
    if (newPosition && hasTempo)
    {
        std::array<bool, kNumLfos> jumped {};
        for (std::size_t k = 0; k < lfos.size(); ++k)
        {
            auto& lfo = lfos[k];
            if (! lfo.sync || lfo.phaseMode != 0)
                continue;
            const double b = ppqPosition / kLfoDivisionBeats[static_cast<std::size_t> (lfo.division)];
            // Beyond this limit the conversion of the cycle count to an integer further down could
            // overflow.
            if (! std::isfinite (b) || std::abs (b) > LfoPhase::kMaxCycleStep)
                continue;
            // At beat 5 with a division of 4 beats, b is 1.25: phase 0.25 in cycle 1.
            const double target = LfoPhase::fraction (b);
            const LfoPhase start = isEditable (k) ? LfoPhase { lfo.phase, lfo.periodStart.cycle } : lfo.periodStart;
            const double running = LfoPhase::fraction (start.advanced (periodPosition, lfo.increment).phase);
            const double d = std::abs (target - running);
            // The distance is taken around the circle: 0.9995 and 0.0005 are 0.001 apart, not
            // 0.999, so no jump is made.
            if (locked && std::min (d, 1.0 - d) <= kLockTolerance)
                continue;
            lfo.periodStart = { target, static_cast<std::int64_t> (std::floor (b)) };
            lfo.phase = target;
            lfo.pending = false;
            jumped[k] = true;
        }
        if (std::any_of (jumped.begin(), jumped.end(), [] (bool j) { return j; }))
        {
            // The period position is shared, so setting it to 0 for one jump would pull the other
            // LFOs back. They are moved to the current sample first.
            for (std::size_t k = 0; k < lfos.size(); ++k)
                if (! jumped[k])
                    rebaseToCurrentPosition (lfos[k]);
            periodPosition = 0;
        }
        locked = true;
    }
    newPosition = false;
}

// Moves the control period's start to the current sample, keeping the phase.
void LfoEngine::rebaseToCurrentPosition (Lfo& lfo) noexcept
{
    if (lfo.shape == kLfoEditable)
    {
        // The phase may pass 1 here; an editable LFO's cycle number is left as it was.
        lfo.phase += static_cast<double> (periodPosition) * lfo.increment;
        return;
    }
    lfo.periodStart = lfo.periodStart.advanced (periodPosition, lfo.increment);
    lfo.phase = lfo.periodStart.phase;
    lfo.pending = false;
}

void LfoEngine::applyRetrigger() noexcept
{
    const auto q = static_cast<double> (periodPosition);
    for (std::size_t k = 0; k < lfos.size(); ++k)
    {
        auto& lfo = lfos[k];
        if (lfo.phaseMode != 1)
            continue;
        // The phase the period would have had to start from to be at phasePosition now. With
        // position 0, q 4 and increment 0.01 that is -0.04, stored for a built-in shape as 0.96 in
        // cycle -1.
        const double start = lfo.phasePosition - q * lfo.increment;
        if (isEditable (k))
        {
            lfo.phase = start;
            lfo.periodStart.cycle = 0;
            lfo.periodEnd = LfoPhase { start, 0 }.advanced (kControlPeriod, lfo.increment);
        }
        else
        {
            lfo.periodStart = { LfoPhase::fraction (start), static_cast<std::int64_t> (std::floor (start)) };
            lfo.phase = lfo.periodStart.phase;
            const LfoPhase restart { lfo.phasePosition, 0 };
            lfo.periodEnd = restart.advanced (kControlPeriod - q, lfo.increment);
            const float h = shapeValue (k, restart);
            const float l = shapeValue (k, lfo.periodEnd);
            lfo.next = l;
            // The line runs from the restart value to the period end over the remaining samples,
            // then is extended back to the period start. With h 0, l 1 and 6 of 16 samples done,
            // slope is 0.1 and current is -0.6, which gives 0 at sample 6. current may therefore
            // lie outside the shape's range.
            lfo.slope = (l - h) / static_cast<float> (kControlPeriod - periodPosition);
            lfo.current = h - lfo.slope * static_cast<float> (periodPosition);
            lfo.pending = periodPosition != 0;
        }
        ++lfo.retriggers;
        lfo.lastRetriggerSample = totalSamples + samplesDone;
    }
}

void LfoEngine::applyRetriggersAt (std::uint64_t position) noexcept
{
    for (std::size_t i = retriggerRead; i < retriggersQueued; ++i)
        if (retriggerPositions[i] == position)
        {
            applyRetrigger();
            return;
        }
}

// count must be at least 1. The segment is filled in place and becomes part of the list with the
// push at the end.
void LfoEngine::writeSegment (std::uint32_t count) noexcept
{
    auto& seg = segments.next();
    auto& periodPhases = segments.nextPeriodPhases();
    seg.start = static_cast<std::uint32_t> (samplesDone);
    seg.length = count;
    seg.periodPosition = periodPosition;
    const auto position = static_cast<double> (periodPosition);
    for (std::size_t k = 0; k < lfos.size(); ++k)
    {
        auto& lfo = lfos[k];
        if (isEditable (k))
        {
            // Keeps the phase at the period's start, since an editable shape is stored without a
            // slope.
            periodPhases[k] = lfo.phase;
            const float value = editableShapeAfter (shapes[k], lfo.phase, position, lfo.increment);
            seg.value[k] = seg.base[k] = value;
            seg.increment[k] = 0.0f;
            if ((globalMask & (1u << k)) != 0)
            {
                // Averaging an editable shape costs one evaluation per sample, so it is done just
                // for LFOs in the global mask.
                lfo.sum += value;
                for (std::uint32_t j = 1; j < count; ++j)
                    lfo.sum += editableShapeAfter (shapes[k], lfo.phase, position + j, lfo.increment);
            }
            continue;
        }
        const float value = lfo.current + static_cast<float> (periodPosition) * lfo.slope;
        seg.value[k] = value;
        seg.increment[k] = lfo.slope;
        seg.base[k] = lfo.current;
        // Sum of an arithmetic series without a loop: value 0, slope 0.1 and count 4 give 4 * 0.15
        // = 0.6, the same as 0 + 0.1 + 0.2 + 0.3.
        lfo.sum += static_cast<double> (count) * (static_cast<double> (value) + static_cast<double> (lfo.slope) * (count - 1) * 0.5);
    }
    segments.push();
}

void LfoEngine::endControlPeriod() noexcept
{
    periodPosition = 0;
    for (std::size_t k = 0; k < lfos.size(); ++k)
    {
        auto& lfo = lfos[k];
        lfo.pending = false;
        if (isEditable (k))
        {
            lfo.phase = lfo.periodEnd.phase;
            lfo.periodStart.cycle = lfo.periodEnd.cycle;
            lfo.periodEnd = lfo.periodEnd.advanced (kControlPeriod, lfo.increment);
            continue;
        }
        // The old end point becomes the new start, and its value is reused rather than evaluated
        // again, so consecutive lines join without a step.
        lfo.periodStart = lfo.periodEnd;
        lfo.phase = lfo.periodStart.phase;
        lfo.current = lfo.next;
        lfo.periodEnd = lfo.periodStart.advanced (kControlPeriod, lfo.increment);
        lfo.next = shapeValue (k, lfo.periodEnd);
        lfo.slope = (lfo.next - lfo.current) * 0.0625f;
    }
}

// Used where no block mean exists: after a reset and for empty or oversized blocks.
void LfoEngine::setOutputsToCurrent() noexcept
{
    for (std::size_t k = 0; k < lfos.size(); ++k)
        lfos[k].output = currentValue (k);
}
} // namespace tarvelo::dsp
