/*
 * Computes the transform in two phases: the bins are permuted into bit-reversed order, then
 * butterfly passes combine blocks of length 2, 4, 8 up to the full size.
 */
#include "engine/voice/RadixTwoFft.h"

#include "engine/MathConstants.h"

#include <cmath>
#include <utility>

namespace tarvelo::dsp
{
namespace
{
void reorderBitReversed (std::vector<std::complex<double>>& bins)
{
    const auto n = bins.size();
    for (std::size_t i = 1, j = 0; i < n; ++i)
    {
        // Adds one to j from the top bit down, so j stays the bit mirror of i: with 8 bins, i = 1,
        // 2, 3 gives j = 4, 2, 6.
        auto bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Each pair comes up twice; swapping only at i < j keeps the second visit from undoing the
        // first.
        if (i < j)
            std::swap (bins[i], bins[j]);
    }
}
} // namespace

void transformRadixTwo (std::vector<std::complex<double>>& bins, bool inverse)
{
    const auto n = bins.size();
    reorderBitReversed (bins);
    const double sign = inverse ? 1.0 : -1.0;
    for (std::size_t length = 2; length <= n; length <<= 1)
    {
        const auto half = length / 2;
        for (std::size_t k = 0; k < half; ++k)
        {
            const double angle = sign * kTwoPi * double (k) / double (length);
            const std::complex<double> twiddle (std::cos (angle), std::sin (angle));
            for (std::size_t start = 0; start < n; start += length)
            {
                const auto even = bins[start + k];
                const auto odd = bins[start + k + half] * twiddle;
                bins[start + k] = even + odd;
                bins[start + k + half] = even - odd;
            }
        }
    }
    if (inverse)
        for (auto& bin : bins)
            bin /= double (n);
}
} // namespace tarvelo::dsp
