#pragma once

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Test helper: how much of a rendered tone's energy lies below its fundamental, where only
// aliased partials can land. Blackman-Harris window, so leakage stays near -90 dB.
namespace tarvelo::dsp::spectrum
{
constexpr int kSpectrumOrder = 14;
constexpr int kSpectrumSize = 1 << kSpectrumOrder;

inline std::vector<float> powerSpectrum (const std::vector<float>& signal)
{
    juce::dsp::FFT fft (kSpectrumOrder);
    std::vector<float> data (2 * kSpectrumSize, 0.0f);
    for (int n = 0; n < kSpectrumSize; ++n)
    {
        const auto x = 2.0 * M_PI * n / kSpectrumSize;
        const auto w = 0.35875 - 0.48829 * std::cos (x) + 0.14128 * std::cos (2 * x) - 0.01168 * std::cos (3 * x);
        data[static_cast<std::size_t> (n)] = static_cast<float> (signal[static_cast<std::size_t> (n)] * w);
    }
    fft.performFrequencyOnlyForwardTransform (data.data());
    std::vector<float> power (kSpectrumSize / 2);
    for (std::size_t i = 0; i < power.size(); ++i)
        power[i] = data[i] * data[i];
    return power;
}

// Energy between 50 Hz and just below the fundamental relative to the total, in dB.
inline double foldedBelowFundamentalDb (const std::vector<float>& signal, double fundamentalHz, double sampleRate)
{
    const auto power = powerSpectrum (signal);
    const auto binHz = sampleRate / kSpectrumSize;
    const auto low = static_cast<std::size_t> (std::ceil (50.0 / binHz));
    const auto high = static_cast<std::size_t> ((fundamentalHz - 100.0) / binHz);
    double folded = 0.0;
    double total = 0.0;
    for (std::size_t i = 0; i < power.size(); ++i)
    {
        total += power[i];
        if (i >= low && i <= high)
            folded += power[i];
    }
    return 10.0 * std::log10 (std::max (folded, 1.0e-30) / total);
}

// Energy away from every harmonic of the fundamental (outside +-4 bins) relative to the total,
// in dB: all aliasing that does not land on a harmonic, above or below the fundamental.
inline double inharmonicDb (const std::vector<float>& signal, double fundamentalHz, double sampleRate)
{
    const auto power = powerSpectrum (signal);
    const auto binHz = sampleRate / kSpectrumSize;
    const auto low = static_cast<std::size_t> (std::ceil (50.0 / binHz));
    double inharmonic = 0.0;
    double total = 0.0;
    for (std::size_t i = 0; i < power.size(); ++i)
    {
        total += power[i];
        const auto harmonic = std::round (i * binHz / fundamentalHz) * fundamentalHz;
        if (i >= low && std::abs (i * binHz - harmonic) > 4.0 * binHz)
            inharmonic += power[i];
    }
    return 10.0 * std::log10 (std::max (inharmonic, 1.0e-30) / total);
}

// Amplitude of the partial nearest frequencyHz relative to the strongest partial, in dB.
inline double partialLevelDb (const std::vector<float>& signal, double frequencyHz, double sampleRate)
{
    const auto power = powerSpectrum (signal);
    const auto bin = static_cast<std::size_t> (std::lround (frequencyHz * kSpectrumSize / sampleRate));
    double local = 0.0;
    for (std::size_t i = bin - 3; i <= bin + 3; ++i)
        local += power[i];
    double peakSum = 0.0;
    const auto peakBin = static_cast<std::size_t> (std::max_element (power.begin(), power.end()) - power.begin());
    for (std::size_t i = peakBin - 3; i <= peakBin + 3; ++i)
        peakSum += power[i];
    return 10.0 * std::log10 (std::max (local, 1.0e-30) / peakSum);
}
} // namespace tarvelo::dsp::spectrum
