#pragma once

#include <cmath>
#include <complex>

// Measures the steady-state response of a per-sample process to a sine: settle, then correlate
// over a window that must hold a whole number of cycles (one second fits every whole-hertz tone).
namespace tarvelo::test
{
template <typename Process>
std::complex<double> sineResponse (Process&& process, double frequencyHz, double sampleRateHz,
                                   double amplitude = 1.0, double settleSeconds = 0.5, double windowSeconds = 1.0)
{
    constexpr double kTwoPi = 6.283185307179586476925;
    const auto settle = static_cast<long> (settleSeconds * sampleRateHz);
    const auto window = static_cast<long> (std::lround (windowSeconds * sampleRateHz));
    std::complex<double> sum;
    for (long n = 0; n < settle + window; ++n)
    {
        const double phase = kTwoPi * frequencyHz * static_cast<double> (n) / sampleRateHz;
        const double y = process (amplitude * std::sin (phase));
        if (n >= settle)
            sum += y * std::complex<double> (std::sin (phase), std::cos (phase));
    }
    return sum * (2.0 / (static_cast<double> (window) * amplitude));
}

template <typename Process>
double sineGain (Process&& process, double frequencyHz, double sampleRateHz, double amplitude = 1.0,
                 double settleSeconds = 0.5, double windowSeconds = 1.0)
{
    return std::abs (sineResponse (process, frequencyHz, sampleRateHz, amplitude, settleSeconds, windowSeconds));
}
} // namespace tarvelo::test
