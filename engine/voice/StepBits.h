#pragma once

#include <cstddef>
#include <cstdint>

// The samples of a held ladder's run that must be stepped one by one: bit s set where the cutoff
// of sample s differs from that of s - 1 (a NaN differs from everything) or input s is not
// finite. The AVX2 build compares four samples at a time. [audio]
namespace tarvelo::dsp::stepbits
{
// n samples, 1 to 64.
std::uint64_t scan (const double* cutoff, const double* input, std::size_t n) noexcept;
} // namespace tarvelo::dsp::stepbits
