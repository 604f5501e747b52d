#pragma once

#include <complex>
#include <vector>

// In-place iterative radix-2 complex FFT in double precision. [any, allocates nothing]
namespace tarvelo::dsp
{
// `bins.size()` must be a power of two. Forward uses the kernel e^(-2πi·nk/N) without scaling;
// inverse uses e^(+2πi·nk/N) and scales by 1/N.
void transformRadixTwo (std::vector<std::complex<double>>& bins, bool inverse);
} // namespace tarvelo::dsp
