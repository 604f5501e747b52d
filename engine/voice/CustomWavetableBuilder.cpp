/*
 * Builds the levels of each frame from one forward transform and one inverse transform per level,
 * each level cut to fewer harmonics than the one before. The frames share two work buffers. The
 * largest sample over all frames and levels sets a single gain at the end, so loudness differences
 * between frames survive.
 */
#include "engine/voice/CustomWavetableBuilder.h"

#include "engine/voice/RadixTwoFft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace tarvelo::dsp
{
namespace
{
constexpr std::size_t kCycle = CustomWavetable::kCycleLength;
constexpr double kSilence = 1.0e-12;
constexpr double kPeak = 0.98;

using Spectrum = std::vector<std::complex<double>>;

bool isUsableSource (const float* samples, std::size_t count)
{
    if (samples == nullptr || count == 0 || count % kCycle != 0 || count / kCycle > std::size_t (CustomWavetable::kMaxFrames))
        return false;
    // The isfinite test comes first, so a NaN or an infinity refuses the whole source.
    return std::all_of (samples, samples + count, [] (float v) { return std::isfinite (v) && std::abs (v) <= 64.0f; });
}

// Level `level` of one frame: harmonics 1 .. 512 >> level of `spectrum`, written to `out` with
// the wrap value; returns the largest magnitude written.
double writeLevel (const Spectrum& spectrum, int level, Spectrum& work, float* out)
{
    // Level 0 keeps 512 harmonics, level 3 keeps 64 and level 9 only the fundamental.
    const std::size_t highest = std::size_t (512 >> level);
    std::fill (work.begin(), work.end(), std::complex<double>());
    for (std::size_t bin = 1; bin <= highest; ++bin)
    {
        // A bin and its mirror are copied together. The spectrum of a real signal is conjugate
        // symmetric, and keeping both halves makes the inverse real, so taking real() below drops
        // only rounding.
        work[bin] = spectrum[bin];
        work[kCycle - bin] = spectrum[kCycle - bin];
    }
    transformRadixTwo (work, true);
    double peak = 0.0;
    for (std::size_t i = 0; i < kCycle; ++i)
    {
        out[i] = float (work[i].real());
        peak = std::max (peak, double (std::abs (out[i])));
    }
    out[kCycle] = out[0];
    return peak;
}
} // namespace

std::shared_ptr<const CustomWavetable> buildCustomWavetable (const float* samples, std::size_t count)
{
    if (! isUsableSource (samples, count))
        return nullptr;
    auto table = std::make_shared<CustomWavetable>();
    table->frameCount = std::int64_t (count / kCycle);
    table->tables.assign (std::size_t (table->frameCount * CustomWavetable::kFrameStride), 0.0f);

    Spectrum spectrum (kCycle), work (kCycle);
    double peak = 0.0;
    for (std::int64_t frame = 0; frame < table->frameCount; ++frame)
    {
        const float* source = samples + std::size_t (frame) * kCycle;
        for (std::size_t i = 0; i < kCycle; ++i)
            spectrum[i] = { double (source[i]), 0.0 };
        transformRadixTwo (spectrum, false);
        float* frameOut = table->tables.data() + frame * CustomWavetable::kFrameStride;
        for (int level = 0; level < CustomWavetable::kNumLevels; ++level)
            peak = std::max (peak, writeLevel (spectrum, level, work, frameOut + level * CustomWavetable::kLevelStride));
    }
    // A source of constant frames ends here, since bin 0 was left out. The return also keeps the
    // division below away from zero.
    if (peak <= kSilence)
        return nullptr;

    // A peak of 0.49 gives a scale of 2, applied to every frame and level alike.
    const auto scale = float (kPeak / peak);
    for (auto& v : table->tables)
        v *= scale;
    return table;
}
} // namespace tarvelo::dsp
