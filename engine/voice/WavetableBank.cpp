/*
 * Additively synthesises the tables into one flat array of 16-bit samples, then serves reads from
 * it. A build makes one sine cycle and, for each table and frame, sums harmonics read from that
 * cycle, weighted by a blend of the table's two recipes. Each partial sum that completes a level
 * is centred, scaled to a common peak and stored. After that the samples are only read: level()
 * turns indices into a pointer and readSample() interpolates there at a wrapped phase.
 */
#include "engine/voice/WavetableBank.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvelo::dsp
{
namespace
{
struct RecipePair
{
    int a;
    int b;
};

// Each entry indexes the switch in harmonicAmplitude(): frame 0 is recipe a alone, frame 4 recipe
// b alone. The first four tables chain, so the last frame of table 0 holds the same wave as the
// first of table 1.
constexpr std::array<RecipePair, WavetableBank::kNumTables> kTableRecipes {
    { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 5, 6 }, { 7, 8 }, { 9, 10 }, { 11, 12 }, { 13, 14 }, { 15, 16 } }
};

constexpr std::array<double, 5> kWarmSubA { 1.0, 0.12, 0.08, 0.0, 0.025 };
constexpr std::array<double, 5> kWarmSubB { 1.0, 0.28, 0.2, 0.06, 0.08 };
constexpr std::array<double, 4> kPulseA { 1.0, 0.0, -1.0, 0.0 };
constexpr std::array<double, 5> kPulseB { 1.0, 0.62, 0.15, -0.35, -0.55 };
constexpr std::array<double, 5> kDualSawA { 1.0, 0.72, 0.18, -0.28, 0.44 };
constexpr std::array<double, 7> kDualSawB { 1.0, 0.78, 0.22, -0.46, -0.18, 0.56, 0.34 };

constexpr double kSineScale = 2147483647.0;

// Repeats a pattern over the harmonics, with harmonic 1 at entry 0: in the four entries of
// kPulseA, k = 7 reads entry 2, which is -1.
template <std::size_t N>
double cycle (const std::array<double, N>& c, int k) noexcept
{
    return c[static_cast<std::size_t> (k - 1) % N];
}

// Falls like 1/k at first and nearer 1/k^2 once slope * k passes 1: a = 1, slope = 0.12, k = 10
// gives 1 / (2.2 * 10), about 0.045.
double lowPassed (double a, double slope, int k) noexcept
{
    return a / ((1.0 + slope * k) * k);
}

// Rounding to whole steps makes the zero crossing at n = 1024 exact, where std::sin leaves a
// residue near 1e-16. buildFrame() divides the scale out again.
std::vector<double> makeSineTable()
{
    std::vector<double> table (WavetableBank::kCycleLength);
    constexpr double twoPi = 6.283185307179586476925286766559;
    for (int n = 0; n < WavetableBank::kCycleLength; ++n)
        table[static_cast<std::size_t> (n)] = std::round (std::sin (twoPi * n / WavetableBank::kCycleLength) * kSineScale);
    return table;
}

double wrapPhase (double phase) noexcept
{
    if (! std::isfinite (phase))
        return 0.0;
    const auto p = phase - std::floor (phase);
    // A tiny negative phase such as -1e-20 rounds to exactly 1.0 above, which is outside the range
    // cyclePoint() takes.
    return p < 1.0 ? p : 0.0;
}
} // namespace

double WavetableBank::harmonicAmplitude (int recipe, int k) noexcept
{
    const auto kd = static_cast<double> (k);
    const bool odd = (k % 2) == 1;
    switch (recipe)
    {
        case 0: return k == 1 ? 1.0 : 0.0;
        case 1: return odd ? ((k % 4) == 1 ? 1.0 : -1.0) / (kd * kd) : 0.0;
        case 2: return 1.0 / kd;
        case 3: return odd ? 1.0 / kd : 0.0;
        case 4: return (k % 3) != 0 ? 1.0 / kd : 0.0;
        // The bound keeps the index inside the five entries; higher harmonics are silent.
        case 5: return k <= 5 ? kWarmSubA[static_cast<std::size_t> (k - 1)] : 0.0;
        case 6: return k <= 5 ? kWarmSubB[static_cast<std::size_t> (k - 1)] : 0.0;
        case 7: return lowPassed (1.0, 0.12, k);
        case 8: return lowPassed (1.0, 0.025, k);
        case 9: return cycle (kPulseA, k) / kd;
        case 10: return cycle (kPulseB, k) / kd;
        case 11: return lowPassed (cycle (kDualSawA, k), 0.035, k);
        case 12: return lowPassed (cycle (kDualSawB, k), 0.012, k);
        case 13: return (1.6 / ((kd - 3.0) * (kd - 3.0) + 1.0) + 0.22) / kd;
        case 14: return (2.1 / (0.35 * (kd - 9.0) * (kd - 9.0) + 1.0) + 0.22) / kd;
        case 15: return lowPassed (odd ? 1.0 : 0.08, 0.08, k);
        case 16: return lowPassed (odd ? 1.0 : 0.12, 0.015, k);
        default: return 0.0;
    }
}

WavetableBank::WavetableBank() : samples (kNumSamples, 0) {}

std::shared_ptr<const WavetableBank> WavetableBank::build()
{
    std::shared_ptr<WavetableBank> bank (new WavetableBank());
    const auto sineTable = makeSineTable();
    for (int t = 0; t < kNumTables; ++t)
        for (int f = 0; f < kNumFrames; ++f)
            bank->buildFrame (t, f, sineTable);
    return bank;
}

// The levels share one running sum over ascending harmonics: level L is the partial sum up to
// harmonic 512 >> L, so all ten come from one pass of 512 harmonics.
void WavetableBank::buildFrame (int table, int frame, const std::vector<double>& sineTable)
{
    constexpr auto n = static_cast<std::size_t> (kCycleLength);
    std::vector<double> sum (n, 0.0);
    const auto recipes = kTableRecipes[static_cast<std::size_t> (table)];
    const auto morph = 0.25 * frame;
    // Kept across levels, so each one adds only its new harmonics: level 9 adds 1, level 8 adds 2,
    // level 7 adds 3 and 4.
    int harmonic = 1;
    for (int lvl = kNumLevels - 1; lvl >= 0; --lvl)
    {
        for (const int top = kMaxHarmonics >> lvl; harmonic <= top; ++harmonic)
        {
            const auto a = harmonicAmplitude (recipes.a, harmonic) * (1.0 - morph) + harmonicAmplitude (recipes.b, harmonic) * morph;
            if (a == 0.0)
                continue;
            // The mask wraps the index because the cycle length is a power of two: harmonic 3 at i
            // = 1000 reads 3000 & 2047 = 952.
            for (std::size_t i = 0; i < n; ++i)
                sum[i] += a * sineTable[(static_cast<std::size_t> (harmonic) * i) & (n - 1)] / kSineScale;
        }

        double mean = 0.0;
        for (const auto v : sum)
            mean += v;
        mean /= static_cast<double> (n);
        double peak = 0.0;
        for (const auto v : sum)
            peak = std::max (peak, std::abs (v - mean));
        // Mean and gain apply to the output only; sum stays raw for the next level to build on.
        // The peak lands at 0.98 of full scale, about 32112, and a practically silent sum gets
        // gain 0 instead of a huge one.
        const auto gain = peak > 0x1p-52 ? 0.98 / peak : 0.0;

        auto* out = samples.data() + indexOf (table, frame, lvl);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<std::int16_t> (std::clamp (std::round (gain * (sum[i] - mean) * 32767.0), -32767.0, 32767.0));
        // readCycle() also reads index + 1, so from sample 2047 it interpolates towards the start
        // of the cycle.
        out[n] = out[0];
    }
}

const std::int16_t* WavetableBank::level (int table, int frame, int lvl) const noexcept
{
    table = (table < 0 || table >= kNumTables) ? 0 : table;
    frame = std::clamp (frame, 0, kNumFrames - 1);
    lvl = std::clamp (lvl, 0, kNumLevels - 1);
    return samples.data() + indexOf (table, frame, lvl);
}

float WavetableBank::readSample (int table, int frame, int lvl, double phase) const noexcept
{
    return readCycle (level (table, frame, lvl), cyclePoint (wrapPhase (phase)));
}

std::shared_ptr<const WavetableBank> builtInWavetableBank()
{
    // If the build throws, the static stays uninitialised and the next call tries again.
    static const std::shared_ptr<const WavetableBank> bank = WavetableBank::build();
    return bank;
}
} // namespace tarvelo::dsp
