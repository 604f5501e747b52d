/*
 * Handles whole runs of samples on a ring buffer. readAhead computes a run's reads without moving
 * the write position, and a writeRun of the same count then stores the samples and moves it on.
 * writePos and wrapped together tell which slots have been written since the last clear, so old
 * contents may stay in the buffer. allocate has to come before any read or write, because the ring
 * starts out empty.
 */
#include "engine/effects/ReverbLine.h"

#include "engine/voice/LaneKernels.h"

#include <algorithm>
#include <immintrin.h>

namespace tarvelo::dsp
{
void ReverbLine::allocate (std::size_t size)
{
    // With at least 4 slots the delay range 1 to size - 2 is never inverted, as std::clamp
    // requires. The position is reset because the old one may lie beyond a smaller ring.
    buffer.assign (std::max<std::size_t> (size, 4), 0.0f);
    clear();
}

void ReverbLine::readAhead (const float* delays, std::size_t count, float* out, std::size_t stride) const noexcept
{
    if (lanes::hasAvx2())
        readAheadAvx2 (delays, count, out, stride);
    else
        readAheadFrom (0, delays, count, out, stride);
}

void ReverbLine::readAheadFrom (std::size_t first, const float* delays, std::size_t count, float* out,
                                std::size_t stride) const noexcept
{
    // Starts where the write position will be after first more writes, with the full flag it will
    // have by then. One subtraction is enough, since readsAhead keeps count below the ring size.
    auto position = writePos + first;
    bool full = wrapped || position >= buffer.size();
    if (position >= buffer.size())
        position -= buffer.size();
    for (std::size_t i = first; i < count; ++i)
    {
        out[i * stride] = readFrom (position, full, delays[i]);
        if (++position == buffer.size())
        {
            position = 0;
            full = true;
        }
    }
}

// readFrom for eight samples at a time: positions, clamped delays, indices and fractions in vectors
// as the scalar steps compute them, the two neighbours loaded side by side where the eight indices
// follow each other, gathered where they do not, and cleared where the ring holds no sample yet.
QUORVANE_LANES_AVX2 void ReverbLine::readAheadAvx2 (const float* delays, std::size_t count, float* out,
                                                        std::size_t stride) const noexcept
{
    const auto size = static_cast<int> (buffer.size());
    const float* data = buffer.data();
    const __m256 sizeF = _mm256_set1_ps (static_cast<float> (size));
    const __m256 lowest = _mm256_set1_ps (1.0f);
    const __m256 highest = _mm256_set1_ps (static_cast<float> (size) - 2.0f);
    const __m256i sizes = _mm256_set1_epi32 (size);
    const __m256i last = _mm256_set1_epi32 (size - 1);
    const __m256i steps = _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        // Write positions before wrapping: from the ring's size on, the ring is full.
        const __m256i unwrapped = _mm256_add_epi32 (_mm256_set1_epi32 (static_cast<int> (writePos + i)), steps);
        // With 100 slots and a write position of 95, the lanes hold 95 to 102; the last three are
        // beyond the end and become 0, 1 and 2.
        const __m256i beyond = _mm256_cmpgt_epi32 (unwrapped, last);
        const __m256i position = _mm256_sub_epi32 (unwrapped, _mm256_and_si256 (beyond, sizes));
        __m256 delay = _mm256_loadu_ps (delays + i);
        delay = _mm256_blendv_ps (delay, lowest, _mm256_cmp_ps (delay, lowest, _CMP_LT_OQ));
        delay = _mm256_blendv_ps (delay, highest, _mm256_cmp_ps (highest, delay, _CMP_LT_OQ));
        __m256 at = _mm256_sub_ps (_mm256_cvtepi32_ps (position), delay);
        // Position 2 with a delay of 5.25 gives -3.25, which becomes 96.75 in a ring of 100: index
        // 96, fraction 0.75.
        at = _mm256_blendv_ps (at, _mm256_add_ps (at, sizeF), _mm256_cmp_ps (at, _mm256_setzero_ps(), _CMP_LT_OQ));
        __m256i index = _mm256_cvttps_epi32 (at);
        const __m256 fraction = _mm256_sub_ps (at, _mm256_cvtepi32_ps (index));
        // A tiny negative value plus the size can round up to the size itself, so such an index
        // goes back to 0.
        index = _mm256_sub_epi32 (index, _mm256_and_si256 (_mm256_cmpgt_epi32 (index, last), sizes));
        // The second load reaches slot start + 8, which must still lie inside the buffer.
        const int start = _mm256_cvtsi256_si32 (index);
        const bool together = start + 8 < size
                              && _mm256_movemask_epi8 (_mm256_cmpeq_epi32 (index, _mm256_add_epi32 (_mm256_set1_epi32 (start), steps))) == -1;
        __m256i next = _mm256_add_epi32 (index, _mm256_set1_epi32 (1));
        next = _mm256_andnot_si256 (_mm256_cmpeq_epi32 (next, sizes), next);
        __m256 a, b;
        if (together)
        {
            a = _mm256_loadu_ps (data + start);
            b = _mm256_loadu_ps (data + start + 1);
        }
        else
        {
            a = _mm256_i32gather_ps (data, index, 4);
            b = _mm256_i32gather_ps (data, next, 4);
        }
        // Once the ring has wrapped every slot holds a sample and the masks are not needed.
        if (! wrapped)
        {
            // A slot holds a sample once the ring is full or the write position has passed it.
            a = _mm256_and_ps (a, _mm256_castsi256_ps (_mm256_or_si256 (beyond, _mm256_cmpgt_epi32 (position, index))));
            b = _mm256_and_ps (b, _mm256_castsi256_ps (_mm256_or_si256 (beyond, _mm256_cmpgt_epi32 (position, next))));
        }
        // Multiply and add stay separate, in the order of readFrom; a fused step would round once
        // and could change the last bit.
        const __m256 value = _mm256_add_ps (a, _mm256_mul_ps (_mm256_sub_ps (b, a), fraction));
        if (stride == 1)
        {
            _mm256_storeu_ps (out + i, value);
            continue;
        }
        alignas (32) float values[8];
        _mm256_store_ps (values, value);
        for (std::size_t j = 0; j < 8; ++j)
            out[(i + j) * stride] = values[j];
    }
    // Finishes what does not fill a vector: of 20 samples, the last 4.
    readAheadFrom (i, delays, count, out, stride);
}

void ReverbLine::writeRun (const float* samples, std::size_t count) noexcept
{
    while (count > 0)
    {
        // Copies up to the end of the ring, then goes on from slot 0: 12 samples at position 95 of
        // 100 go in as 5 and 7. writePos stays below the size, so each pass copies at least one
        // sample.
        const auto n = std::min (count, buffer.size() - writePos);
        std::copy (samples, samples + n, buffer.begin() + static_cast<std::ptrdiff_t> (writePos));
        samples += n;
        count -= n;
        writePos += n;
        if (writePos == buffer.size())
        {
            writePos = 0;
            wrapped = true;
        }
    }
}

void ReverbLine::clear() noexcept
{
    writePos = 0;
    wrapped = false;
}
} // namespace tarvelo::dsp
