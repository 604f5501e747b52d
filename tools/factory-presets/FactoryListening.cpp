/*
 * Plays a fixed chord with a preset's sound and reduces the recording to figures for level,
 * spectrum, envelope and motion. listen renders once and takes its measurements from that audio;
 * distinctness compares two results, and nearestInCategory uses it to search a list. Bands are
 * relative to the total power and envelopes to the preset's own level, so plain loudness does not
 * make two presets distinct. A sound that cannot be applied or gives a non-finite sample keeps its
 * name and category but gets no measurements.
 */
#include "FactoryListening.h"

#include "FactorySound.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace tarvelo::factory
{
namespace
{
constexpr int kBlock = 512;
constexpr int kWindow = 4410; // 100 ms
constexpr int kFftOrder = 12;
constexpr int kFftSize = 1 << kFftOrder;
// Lower edge of band 0. Bands are octaves, so band 1 starts at 62.5 Hz and band 2 at 125 Hz.
constexpr double kLowestBandHz = 31.25;
constexpr float kFloorDb = -60.0f;
constexpr float kBandPresenceDb = -30.0f;
constexpr double kResonanceFromHz = 500.0;
const int kChord[] { 48, 52, 55 }; // C3, E3, G3

struct Audio
{
    std::vector<float> left, right;
    bool finite = true;
};

Audio render (const state::PresetData& data)
{
    TarveloAudioProcessor processor;
    Audio out;
    if (! applySound (processor, data.parameterValues, data.arpeggiator, data.oneNoteRoleRouting))
    {
        out.finite = false;
        return out;
    }
    processor.prepareToPlay (kListenRate, kBlock);
    juce::AudioBuffer<float> buffer (2, kBlock);
    const int total = int (kRenderSeconds * kListenRate);
    const int release = int (kHeldSeconds * kListenRate);
    // Renders whole blocks, so the audio can run up to 511 samples past total.
    for (int start = 0; start < total; start += kBlock)
    {
        juce::MidiBuffer midi;
        for (const int note : kChord)
        {
            if (start == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, juce::uint8 (100)), 0);
            // True for one block only, and the event is placed at its offset there: a release at
            // sample 1000 falls in the block from 512, at offset 488.
            if (release >= start && release < start + kBlock)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), release - start);
        }
        buffer.clear();
        processor.processBlock (buffer, midi);
        for (int i = 0; i < kBlock; ++i)
        {
            out.left.push_back (buffer.getSample (0, i));
            out.right.push_back (buffer.getSample (1, i));
            out.finite = out.finite && std::isfinite (out.left.back()) && std::isfinite (out.right.back());
        }
    }
    return out;
}

// Takes power, not amplitude, hence the factor 10. The lower limit turns silence into -120 dB
// instead of minus infinity.
float decibels (double power) { return float (10.0 * std::log10 (std::max (power, 1e-12))); }

double meanPower (const Audio& a, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (auto i = from; i < to; ++i)
        sum += double (a.left[i]) * a.left[i] + double (a.right[i]) * a.right[i];
    return sum / double (2 * std::max<std::size_t> (1, to - from));
}

// The mean power spectrum of the mono mix over [from, to), Hann frames overlapping by half.
std::vector<double> powerSpectrum (const Audio& a, int from, int to)
{
    juce::dsp::FFT fft (kFftOrder);
    std::vector<double> power (kFftSize / 2, 0.0);
    // Twice the transform size, because JUCE's frequency-only transform uses the second half as
    // working room.
    std::vector<float> frame (kFftSize * 2);
    // An incomplete last frame is left out, so a range shorter than 4096 samples gives zeros.
    for (int start = from; start + kFftSize <= to; start += kFftSize / 2)
    {
        std::fill (frame.begin(), frame.end(), 0.0f);
        for (int i = 0; i < kFftSize; ++i)
            frame[size_t (i)] = 0.5f * (a.left[size_t (start + i)] + a.right[size_t (start + i)])
                              * float (0.5 - 0.5 * std::cos (2.0 * M_PI * i / kFftSize));
        fft.performFrequencyOnlyForwardTransform (frame.data());
        for (int k = 0; k < kFftSize / 2; ++k)
            power[size_t (k)] += double (frame[size_t (k)]) * frame[size_t (k)];
    }
    return power;
}

double binHz (int k) { return k * kListenRate / kFftSize; }

double centroidOf (const std::vector<double>& power)
{
    // The tiny starting total makes silence come out as 0 Hz instead of dividing zero by zero. Bin
    // 0 is skipped, so a constant offset does not count.
    double total = 1e-30, weighted = 0.0;
    for (int k = 1; k < int (power.size()); ++k)
    {
        total += power[size_t (k)];
        weighted += binHz (k) * power[size_t (k)];
    }
    return weighted / total;
}

void measureSpectrum (const std::vector<double>& power, Listening& heard)
{
    double total = 1e-30;
    for (int k = 1; k < int (power.size()); ++k)
        total += power[size_t (k)];
    std::array<double, kNumBands> bands {};
    double below = 0.0;
    heard.rolloffHz = 0.0;
    for (int k = 1; k < int (power.size()); ++k)
    {
        below += power[size_t (k)];
        // The first bin where the running sum reaches 90 percent of the total. Zero can mark "not
        // found yet" because the loop starts above bin 0.
        if (heard.rolloffHz == 0.0 && below >= 0.9 * total)
            heard.rolloffHz = binHz (k);
        // 1000 Hz is 32 times the lowest edge, and log2 of 32 is 5, so it goes to band 5. Bins
        // outside the bands still count in total.
        const int band = int (std::floor (std::log2 (binHz (k) / kLowestBandHz)));
        if (band >= 0 && band < kNumBands)
            bands[size_t (band)] += power[size_t (k)];
    }
    for (int b = 0; b < kNumBands; ++b)
        heard.bands[size_t (b)] = std::max (kFloorDb, decibels (bands[size_t (b)] / total));
    heard.centroidHz = centroidOf (power);

    // Third-octave bands; a resonance stands above the bands a two-thirds octave either side.
    std::vector<double> thirds;
    // Starts two thirds of an octave below 500 Hz, near 315 Hz, so the first band with two lower
    // neighbours begins at 500 Hz.
    for (double low = kResonanceFromHz / std::pow (2.0, 2.0 / 3.0); low * std::pow (2.0, 1.0 / 3.0) < 16000.0;
         low *= std::pow (2.0, 1.0 / 3.0))
    {
        double sum = 1e-30;
        for (int k = 1; k < int (power.size()); ++k)
            if (binHz (k) >= low && binHz (k) < low * std::pow (2.0, 1.0 / 3.0))
                sum += power[size_t (k)];
        thirds.push_back (sum);
    }
    heard.resonanceDb = 0.0f;
    // Compared with the louder of the two outer bands, so a steady slope gives no resonance. The
    // result never falls below 0.
    for (std::size_t i = 2; i + 2 < thirds.size(); ++i)
        heard.resonanceDb = std::max (heard.resonanceDb,
                                      decibels (thirds[i]) - decibels (std::max (thirds[i - 2], thirds[i + 2])));
}

// The range, in octaves, of the centroid of 100 ms windows over the held part after 300 ms.
float motionOf (const Audio& a)
{
    double lowest = 1e9, highest = 0.0;
    // Windows start every 4410 samples, but one transform frame of 4096 is read from each. Silent
    // ones are skipped; if none remain, highest stays below lowest and the result is 0. A centroid
    // moving between 500 and 1000 Hz gives 1 octave.
    for (int start = int (0.3 * kListenRate); start + kFftSize <= int (kHeldSeconds * kListenRate); start += kWindow)
    {
        const auto power = powerSpectrum (a, start, start + kFftSize);
        double total = 0.0;
        for (const auto p : power)
            total += p;
        if (total < 1e-9)
            continue;
        const double centroid = centroidOf (power);
        lowest = std::min (lowest, centroid);
        highest = std::max (highest, centroid);
    }
    return highest > lowest ? float (std::log2 (highest / lowest)) : 0.0f;
}

// The k-th largest of the values (k from 1); 0 when there are fewer.
float kthLargest (std::vector<float> values, std::size_t k)
{
    if (values.size() < k)
        return 0.0f;
    // Only position k - 1 has to be right, so a full sort is not needed. values is a copy, so the
    // caller's order is kept.
    std::nth_element (values.begin(), values.begin() + std::ptrdiff_t (k - 1), values.end(), std::greater<float>());
    return values[k - 1];
}
} // namespace

bool levelsOnAttack (const juce::String& category) { return category == "PLUCK" || category == "ARPS"; }

Listening listen (const state::PresetData& data)
{
    Listening heard;
    heard.name = data.name;
    heard.category = data.category;
    heard.shortLevel = levelsOnAttack (data.category);
    const auto audio = render (data);
    heard.finite = audio.finite;
    if (! audio.finite || audio.left.empty())
        return heard;

    // Sets the range for both the level and the spectrum, so the two describe the same stretch of
    // sound.
    const auto levelEnd = std::size_t ((heard.shortLevel ? kShortLevelSeconds : kHeldSeconds) * kListenRate);
    heard.levelDb = decibels (meanPower (audio, 0, levelEnd));
    float peak = 0.0f;
    for (std::size_t i = 0; i < audio.left.size(); ++i)
        peak = std::max ({ peak, std::abs (audio.left[i]), std::abs (audio.right[i]) });
    heard.peakDb = decibels (double (peak) * peak);
    measureSpectrum (powerSpectrum (audio, 0, int (levelEnd)), heard);
    heard.motionOctaves = motionOf (audio);

    for (std::size_t start = 0; start + kWindow <= audio.left.size(); start += kWindow)
        heard.envelope.push_back (std::max (kFloorDb, decibels (meanPower (audio, start, start + kWindow)) - heard.levelDb));
    // The last window wholly inside the held part: 88200 held samples would make 20 windows, so
    // index 19. The peak search includes it, so the difference cannot be negative.
    const auto last = std::size_t (kHeldSeconds * kListenRate) / kWindow - 1;
    heard.heldEndBelowPeakDb = *std::max_element (heard.envelope.begin(), heard.envelope.begin() + std::ptrdiff_t (last + 1))
                             - heard.envelope[last];
    return heard;
}

// Uses the second largest band difference and the third largest window difference, so one odd band
// or two odd windows do not set presets apart: band differences of 9, 4 and 1 dB count as 4. Bands
// below kBandPresenceDb in both presets are left out.
float distinctness (const Listening& a, const Listening& b)
{
    std::vector<float> bands, windows;
    for (int k = 0; k < kNumBands; ++k)
        if (std::max (a.bands[size_t (k)], b.bands[size_t (k)]) >= kBandPresenceDb)
            bands.push_back (std::abs (a.bands[size_t (k)] - b.bands[size_t (k)]));
    for (std::size_t i = 0; i < std::min (a.envelope.size(), b.envelope.size()); ++i)
        windows.push_back (std::abs (a.envelope[i] - b.envelope[i]));
    return std::max (kthLargest (bands, 2), kthLargest (windows, 3));
}

// Gives index -1 with distance 0 when the preset is alone in its category, so test the index
// before using the distance. On a tie the earlier entry stays.
std::pair<int, float> nearestInCategory (const std::vector<Listening>& all, std::size_t index)
{
    std::pair<int, float> nearest { -1, 0.0f };
    for (std::size_t j = 0; j < all.size(); ++j)
        if (j != index && all[j].category == all[index].category)
            if (const auto d = distinctness (all[index], all[j]); nearest.first < 0 || d < nearest.second)
                nearest = { int (j), d };
    return nearest;
}
} // namespace tarvelo::factory
