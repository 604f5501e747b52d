/*
 * Keeps a ring of stereo samples and reads it back at fractional delays. A caller writes the
 * current sample, reads, then advances; writeBlock does the writing and advancing for a whole run.
 * Slots whose tag differs from the current generation read as silence, so samples from before a
 * clear stay in memory unheard.
 */
#include "engine/effects/DriftDelayLine.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace tarvelo::dsp
{
bool DriftDelayLine::prepare (double sampleRate)
{
    if (! std::isfinite (sampleRate) || sampleRate < 1000.0 || sampleRate > 768000.0)
        return false;
    const auto newLength = static_cast<std::size_t> (std::ceil (sampleRate * 0.2));
    if (newLength < 8)
        return false;
    try
    {
        for (auto& row : rows)
            row.assign (newLength, 0.0f);
        tags.assign (newLength, 0);
    }
    catch (const std::bad_alloc&)
    {
        release();
        return false;
    }
    length = newLength;
    writePos = 0;
    generation = 1;
    return true;
}

void DriftDelayLine::release() noexcept
{
    for (auto& row : rows)
        row.clear();
    tags.clear();
    length = 0;
    writePos = 0;
    generation = 1;
}

void DriftDelayLine::clear() noexcept
{
    ++generation;
    writePos = 0;
    // After a wrap, old tags could match new counts, so the tags are swept to 0, which no live
    // generation uses.
    if (generation == 0)
    {
        generation = 1;
        std::fill (tags.begin(), tags.end(), std::uint64_t { 0 });
    }
}

void DriftDelayLine::write (float left, float right) noexcept
{
    if (length == 0)
        return;
    rows[0][writePos] = left;
    rows[1][writePos] = right;
    tags[writePos] = generation;
}

void DriftDelayLine::writeBlock (const float* left, const float* right, std::size_t n) noexcept
{
    if (length == 0)
        return;
    for (std::size_t done = 0; done < n;)
    {
        // A run stops at the ring's end: 64 samples with 10 slots left copy 10, then 54 from slot
        // 0.
        const auto run = std::min (n - done, length - writePos);
        std::copy_n (left + done, run, rows[0].data() + writePos);
        std::copy_n (right + done, run, rows[1].data() + writePos);
        std::fill_n (tags.data() + writePos, run, generation);
        writePos += run;
        writePos = writePos < length ? writePos : 0;
        done += run;
    }
}

float DriftDelayLine::read (int channel, double delaySamples) const noexcept
{
    if (length < 2 || ! std::isfinite (delaySamples))
        return 0.0f;
    const auto len = static_cast<double> (length);
    // With 9600 slots, -10 becomes 9590, and -1e-9 lands on the limit 9598.
    double x = delaySamples < 0.0 ? len + delaySamples : delaySamples;
    x = std::clamp (x, 0.0, len - 2.0);

    double q = static_cast<double> (writePos) - x;
    while (q < 0.0)
        q += len;
    // Adding len to a tiny negative q can round to len itself, one past the last slot.
    while (q >= len)
        q -= len;

    const auto i = static_cast<std::size_t> (q);
    const std::size_t j = i + 1 == length ? 0 : i + 1;
    const double f = q - static_cast<double> (i);
    const auto& row = rows[static_cast<std::size_t> (channel)];
    const double si = slot (row, i);
    const double sj = slot (row, j);
    return static_cast<float> (si + (sj - si) * f);
}
} // namespace tarvelo::dsp
