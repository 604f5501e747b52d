/*
 * Runs a phase through the built-in tables or a custom one and blends along three axes:
 * neighbouring frames for the position, neighbouring band-limited levels for the pitch, and old
 * and new tables during a fade. The setters only update state; nextSample() reads it, moves a fade
 * on and then advances the phase. Without a bank from prepare(), nextSample() returns 0. Bank and
 * custom tables are held as plain pointers, so they must outlive their use here.
 */
#include "engine/voice/WavetablePlayer.h"

#include "engine/voice/CustomWavetable.h"

#include <algorithm>
#include <cmath>

namespace tarvelo::dsp
{
void WavetablePlayer::prepare (const WavetableBank* newBank, double rate) noexcept
{
    bank = newBank;
    // Set before the lines below, which derive the fade length and the frequency cap from it. The
    // fade length is at least 1, so it can be divided by.
    sampleRate = (std::isfinite (rate) && rate >= 8000.0 && rate <= 768000.0) ? rate : 48000.0;
    fadeLength = static_cast<std::uint64_t> (std::max (1LL, std::llround (kFadeSeconds * sampleRate)));
    frequency = std::min (frequency, kMaxFrequencyRatio * sampleRate);
    phase = 0.0;
    resetTableWeights();
    fadeSource = nullptr;
    sourceFadeLeft = 0;
    updateLevel();
}

void WavetablePlayer::setFrequency (double hz) noexcept
{
    // Zero stands for silence. The cap, 21600 Hz at 48 kHz, leaves room for at least one harmonic
    // in updateLevel() and keeps the phase increment below 1.
    hz = (std::isfinite (hz) && hz > 0.0) ? std::min (hz, kMaxFrequencyRatio * sampleRate) : 0.0;
    if (hz == frequency)
        return;
    frequency = hz;
    updateLevel();
}

void WavetablePlayer::setPosition (float newPosition) noexcept
{
    newPosition = std::isfinite (newPosition) ? std::clamp (newPosition, 0.0f, 1.0f) : 0.0f;
    if (newPosition == position)
        return;
    position = newPosition;
    // Position 0.6 gives r = 2.4: frames 2 and 3 with fraction 0.4. Position 1 gives frame 4 twice
    // with fraction 0, so no frame past the last is read.
    const auto r = 4.0f * position;
    frameA = std::min (static_cast<int> (r), 4);
    frameB = frameA < 4 ? frameA + 1 : 4;
    frameFraction = r - static_cast<float> (frameA);
}

void WavetablePlayer::selectTable (int index) noexcept
{
    index = (index < 0 || index > 9) ? 0 : index;
    if (index == tableIndex)
        return;
    tableIndex = index;
    tableFadeLeft = fadeLength;
    // Steps start from the current weights, so a change in the middle of a fade does not jump.
    // With weights 0.5 and 0.5 and a fade of 100 samples, both old tables move by -0.005 and the
    // new one by 0.01, keeping the sum at 1.
    for (std::size_t i = 0; i < tableWeight.size(); ++i)
        tableStep[i] = ((static_cast<int> (i) == index ? 1.0 : 0.0) - tableWeight[i]) / static_cast<double> (fadeLength);
}

void WavetablePlayer::setCustomTable (const CustomWavetable* table, bool crossfade) noexcept
{
    if (table != nullptr && ! table->isValid()) // a malformed table would be read out of bounds
        table = nullptr;
    if (table == customTable)
        return;
    // A null source means the built-in tables. The previous custom table is still read until the
    // fade ends, so it must stay alive that long.
    fadeSource = crossfade ? customTable : nullptr;
    sourceFadeLeft = crossfade ? fadeLength : 0;
    customTable = table;
}

void WavetablePlayer::resetPhase (double newPhase) noexcept
{
    // Wraps negative phases too: -0.25 becomes 0.75. A tiny negative one can round to 1.0, which
    // the next check turns into 0.
    phase = std::isfinite (newPhase) ? newPhase - std::floor (newPhase) : 0.0;
    if (phase >= 1.0)
        phase = 0.0;
    resetTableWeights();
    fadeSource = nullptr;
    sourceFadeLeft = 0;
    updateLevel();
}

void WavetablePlayer::resetTableWeights() noexcept
{
    tableWeight.fill (0.0);
    tableWeight[static_cast<std::size_t> (tableIndex)] = 1.0;
    tableStep.fill (0.0);
    tableFadeLeft = 0;
}

// The first level whose harmonic count fits below 0.45 fs; its weight rises from 0 at b = c to 1
// at b = 2c, where the next level down (half the harmonics) takes the rest.
void WavetablePlayer::updateLevel() noexcept
{
    level = 9;
    levelFraction = 1.0f;
    increment = frequency / sampleRate;
    if (frequency <= 0.0)
        return;
    // The number of harmonics that fit. At 440 Hz and 48 kHz b is about 49.1, so level 4 (32
    // harmonics) gets weight 0.53 and level 5 the other 0.47.
    const auto b = kMaxFrequencyRatio * sampleRate / frequency;
    for (int candidate = 0; candidate < 9; ++candidate)
    {
        const auto c = static_cast<double> (512 >> candidate);
        if (b >= c)
        {
            level = candidate;
            levelFraction = static_cast<float> (std::clamp (b / c - 1.0, 0.0, 1.0));
            return;
        }
    }
}

// Same arithmetic as WavetableBank::readSample, with the phase's cycle point computed once.
float WavetablePlayer::frameSample (int table, int lvl, WavetableBank::CyclePoint point) const noexcept
{
    const auto a = WavetableBank::readCycle (bank->level (table, frameA, lvl), point);
    if (frameFraction == 0.0f)
        return a;
    return a + (WavetableBank::readCycle (bank->level (table, frameB, lvl), point) - a) * frameFraction;
}

float WavetablePlayer::levelSample (int table, WavetableBank::CyclePoint point) const noexcept
{
    auto v = levelFraction * frameSample (table, level, point);
    // level + 1 exists here, because level 9 is only ever set with fraction 1.
    if (levelFraction != 1.0f)
        v += (1.0f - levelFraction) * frameSample (table, level + 1, point);
    return v;
}

// Custom tables read the member phase, not the point, so both match only while the phase has not
// yet been advanced.
float WavetablePlayer::sourceSample (const CustomWavetable* table, WavetableBank::CyclePoint point) const noexcept
{
    if (table == nullptr)
        return levelSample (tableIndex, point);
    auto v = levelFraction * table->sampleAt (position, level, phase);
    if (levelFraction != 1.0f)
        v += (1.0f - levelFraction) * table->sampleAt (position, level + 1, phase);
    return v;
}

// Needs a running fade, as it counts tableFadeLeft down. Weights step before they are used, so the
// last sample of the fade is already at the target; the reset then clears the rounding error the
// steps built up.
float WavetablePlayer::mixedTables (WavetableBank::CyclePoint point) noexcept
{
    double v = 0.0;
    for (std::size_t i = 0; i < tableWeight.size(); ++i)
    {
        tableWeight[i] += tableStep[i];
        if (tableWeight[i] > 0.0)
            v += tableWeight[i] * levelSample (static_cast<int> (i), point);
    }
    if (--tableFadeLeft == 0)
        resetTableWeights();
    return static_cast<float> (v);
}

void WavetablePlayer::advancePhase() noexcept
{
    phase += increment;
    if (phase >= 1.0)
        phase -= 1.0;
}

float WavetablePlayer::nextSample() noexcept
{
    if (bank == nullptr)
        return 0.0f;
    const auto point = WavetableBank::cyclePoint (phase);
    float v = 0.0f;
    if (customTable != nullptr || sourceFadeLeft > 0)
    {
        v = sourceSample (customTable, point);
        if (sourceFadeLeft > 0)
        {
            const auto u = sourceSample (fadeSource, point);
            // The weight of the new source starts at 0 and ends one step short of 1: over 100
            // samples it runs from 0 to 0.99, and the next sample is the new source alone.
            const auto w = 1.0 - static_cast<double> (sourceFadeLeft) / static_cast<double> (fadeLength);
            v = static_cast<float> (u + w * (v - u));
            if (--sourceFadeLeft == 0)
                fadeSource = nullptr;
        }
    }
    else if (tableFadeLeft == 0)
    {
        if (frequency > 0.0)
            v = levelSample (tableIndex, point);
    }
    else
    {
        v = mixedTables (point);
    }
    advancePhase();
    // At frequency 0 the output is muted only here, after the fades have moved on.
    return frequency > 0.0 ? v : 0.0f;
}

void WavetablePlayer::skipSample() noexcept
{
    // The table weights move only while a sample is computed, so during their fade the sample is
    // computed and dropped. Otherwise moving the phase is enough and the table reads are saved.
    if (tableFadeLeft > 0)
        static_cast<void> (nextSample());
    else
        advancePhase();
}
} // namespace tarvelo::dsp
