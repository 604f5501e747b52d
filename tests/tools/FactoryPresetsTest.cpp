#include "FactoryPresetTable.h"
#include "FactorySound.h"

#include "content/FactoryIndex.h"
#include "support/CatalogueTestSupport.h"
#include "presets/PresetDocument.h"
#include "state/ArpeggiatorStateText.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tarvelo::factory
{
namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 512;
constexpr double kHeldSeconds = 1.0;
constexpr double kRenderSeconds = 1.6;
constexpr int kWindow = 4410; // 100 ms
constexpr int kNumBands = 10; // octaves from 31.25 Hz
const int kChord[] { 48, 55, 60, 64 };

struct Rendered
{
    std::vector<float> mono;
    float peak = 0.0f;
    bool finite = true;
};

// The factory presets committed in the source tree, by file name.
std::map<juce::String, juce::String> committedPresets()
{
    std::map<juce::String, juce::String> texts;
    const juce::File folder (QUORVANE_TEST_FIXTURES "/../../factory/presets");
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.quorvanepreset"))
        texts[file.getFileName()] = file.loadFileAsString();
    return texts;
}

state::PresetData readCommitted (const juce::String& text)
{
    state::PresetData data;
    juce::String error;
    EXPECT_TRUE (state::readPresetFile (text, data, error)) << error;
    return data;
}

Rendered renderChord (const state::PresetData& data)
{
    TarveloAudioProcessor processor;
    EXPECT_TRUE (applySound (processor, data.parameterValues, data.arpeggiator, data.oneNoteRoleRouting)) << data.name;
    processor.prepareToPlay (kRate, kBlock);
    juce::AudioBuffer<float> buffer (2, kBlock);
    Rendered out;
    const int total = int (kRenderSeconds * kRate);
    const int release = int (kHeldSeconds * kRate);
    for (int start = 0; start < total; start += kBlock)
    {
        juce::MidiBuffer midi;
        for (const int note : kChord)
        {
            if (start == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, juce::uint8 (100)), 0);
            if (release >= start && release < start + kBlock)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), release - start);
        }
        buffer.clear();
        processor.processBlock (buffer, midi);
        for (int i = 0; i < kBlock; ++i)
        {
            const float l = buffer.getSample (0, i), r = buffer.getSample (1, i);
            out.finite = out.finite && std::isfinite (l) && std::isfinite (r);
            out.peak = std::max ({ out.peak, std::abs (l), std::abs (r) });
            out.mono.push_back (0.5f * (l + r));
        }
    }
    return out;
}

float decibels (double power) { return float (10.0 * std::log10 (std::max (power, 1e-12))); }

// RMS level in dB of each 100 ms window.
std::vector<float> envelope (const Rendered& r)
{
    std::vector<float> levels;
    for (std::size_t start = 0; start + kWindow <= r.mono.size(); start += kWindow)
    {
        double sum = 0.0;
        for (int i = 0; i < kWindow; ++i)
            sum += double (r.mono[start + size_t (i)]) * r.mono[start + size_t (i)];
        levels.push_back (decibels (sum / kWindow));
    }
    return levels;
}

// Power of the held part in octave bands, dB relative to the whole; and the spectral centroid.
struct Spectrum
{
    std::array<float, kNumBands> bands {};
    double centroidHz = 0.0;
};

Spectrum spectrum (const Rendered& r)
{
    constexpr int order = 14;
    constexpr int size = 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<double> power (size / 2, 0.0);
    std::vector<float> frame (size * 2);
    const int from = int (0.1 * kRate);
    int frames = 0;
    for (int start = from; start + size <= int (kHeldSeconds * kRate); start += size / 2, ++frames)
    {
        std::fill (frame.begin(), frame.end(), 0.0f);
        for (int i = 0; i < size; ++i)
            frame[size_t (i)] = r.mono[size_t (start + i)] * float (0.5 - 0.5 * std::cos (2.0 * M_PI * i / size));
        fft.performFrequencyOnlyForwardTransform (frame.data());
        for (int k = 0; k < size / 2; ++k)
            power[size_t (k)] += double (frame[size_t (k)]) * frame[size_t (k)];
    }
    Spectrum s;
    double total = 1e-30, weighted = 0.0;
    std::array<double, kNumBands> bands {};
    for (int k = 1; k < size / 2; ++k)
    {
        const double hz = k * kRate / size;
        total += power[size_t (k)];
        weighted += hz * power[size_t (k)];
        const int band = int (std::floor (std::log2 (hz / 31.25)));
        if (band >= 0 && band < kNumBands)
            bands[size_t (band)] += power[size_t (k)];
    }
    for (int b = 0; b < kNumBands; ++b)
        s.bands[size_t (b)] = std::max (-60.0f, decibels (bands[size_t (b)] / total));
    s.centroidHz = weighted / total;
    return s;
}

// The largest difference in dB between two sounds' envelopes or band spectra.
float largestDifference (const std::vector<float>& envA, const Spectrum& a, const std::vector<float>& envB, const Spectrum& b)
{
    float most = 0.0f;
    for (std::size_t i = 0; i < std::min (envA.size(), envB.size()); ++i)
        most = std::max (most, std::abs (std::max (-80.0f, envA[i]) - std::max (-80.0f, envB[i])));
    for (int k = 0; k < kNumBands; ++k)
        most = std::max (most, std::abs (a.bands[size_t (k)] - b.bands[size_t (k)]));
    return most;
}

struct Heard
{
    state::PresetData data;
    Rendered rendered;
    std::vector<float> levels;
    Spectrum spectrum;
};

std::vector<Heard> hearCategory (const juce::String& category)
{
    std::vector<Heard> heard;
    for (const auto& [file, text] : committedPresets())
        if (auto data = readCommitted (text); data.category == category)
        {
            auto rendered = renderChord (data);
            auto levels = envelope (rendered);
            auto spectral = spectrum (rendered);
            heard.push_back ({ std::move (data), std::move (rendered), std::move (levels), spectral });
        }
    return heard;
}

bool arpeggiatorEnabled (const state::PresetData& data)
{
    std::uint32_t word = 0;
    return state::readArpeggiatorState (data.arpeggiator, word) && dsp::ArpSettings::decode (word).enabled;
}

// The held part's last window against its loudest, in dB.
float heldEndBelowPeak (const std::vector<float>& levels)
{
    const int last = int (kHeldSeconds * kRate) / kWindow - 1;
    const float loudest = *std::max_element (levels.begin(), levels.begin() + last + 1);
    return loudest - levels[size_t (last)];
}
} // namespace

TEST (FactoryPresets, EveryRowIsCommittedAndEveryDocumentReads)
{
    const auto committed = committedPresets();
    EXPECT_EQ (committed.size(), factoryPresetRows().size());
    std::map<juce::String, int> perCategory;
    for (const auto& [file, text] : committed)
    {
        const auto data = readCommitted (text);
        ++perCategory[data.category];
        EXPECT_EQ (data.author, kFactoryAuthor) << file;
        EXPECT_TRUE (juce::StringArray ({ "Classic Analog", "Contemporary", "Experimental" }).contains (data.bank)) << file;
    }
    EXPECT_EQ (perCategory["INIT"], 1);
    for (const auto* category : { "ONE NOTE ENGINE", "BASS", "LEAD", "PAD", "PLUCK", "KEYS", "ARPS", "FX", "PIANO" })
        EXPECT_GE (perCategory[category], 6) << category;

    const auto init = readCommitted (committed.at ("init-init-poly.quorvanepreset"));
    EXPECT_EQ (init.name, "INIT - POLY");
    // The defaults as the host parameters hold them: through their normalised range and back.
    for (std::size_t i = 0; i < size_t (state::kNumParameters); ++i)
        EXPECT_NEAR (init.parameterValues[i], state::kParameterDefaults[i], 1e-5f * std::max (1.0f, std::abs (state::kParameterDefaults[i])))
            << i;
}

TEST (FactoryPresets, TheCommittedIndexListsInitPolyAsAFactoryPreset)
{
    test::ScopedFactoryFolder folder (QUORVANE_FACTORY_LIBRARY);
    const auto items = state::loadFactoryIndex();
    EXPECT_EQ (items.size(), factoryPresetRows().size());
    const auto init = std::find_if (items.begin(), items.end(), [] (const auto& item) { return item.name == "INIT - POLY"; });
    ASSERT_NE (init, items.end());
    EXPECT_EQ (init->category, "INIT");
    EXPECT_TRUE (init->factory);
    EXPECT_TRUE (init->isKind (state::ContentKind::presets));
    state::PresetData data;
    juce::String error;
    EXPECT_TRUE (state::readPresetFile (init->file.loadFileAsString(), data, error, init->sha256)) << error;
}

class FactoryCategory : public ::testing::TestWithParam<const char*>
{
};

TEST_P (FactoryCategory, PresetsPlayDistinctSoundsOfTheirKind)
{
    const juce::String category (GetParam());
    const auto heard = hearCategory (category);
    ASSERT_FALSE (heard.empty());
    for (std::size_t i = 0; i < heard.size(); ++i)
    {
        const auto& h = heard[i];
        const auto& name = h.data.name;
        EXPECT_TRUE (h.rendered.finite) << name;
        EXPECT_GT (h.rendered.peak, 0.01f) << name;
        EXPECT_LT (h.rendered.peak, 1.0f) << name;
        if (category == "BASS")
            EXPECT_LT (h.spectrum.centroidHz, 200.0) << name;
        if (category == "PAD")
            EXPECT_LT (heldEndBelowPeak (h.levels), 6.0f) << name;
        if (category == "PLUCK")
            EXPECT_GT (heldEndBelowPeak (h.levels), 12.0f) << name;
        EXPECT_EQ (arpeggiatorEnabled (h.data), category == "ARPS") << name;
        EXPECT_EQ (h.data.oneNoteRoleRouting, category == "ONE NOTE ENGINE") << name;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT (largestDifference (h.levels, h.spectrum, heard[j].levels, heard[j].spectrum), 6.0f)
                << name << " sounds like " << heard[j].data.name;
    }
}

INSTANTIATE_TEST_SUITE_P (Categories, FactoryCategory,
                          ::testing::Values ("INIT", "ONE NOTE ENGINE", "BASS", "LEAD", "PAD", "PLUCK", "KEYS", "ARPS",
                                             "FX", "PIANO"),
                          [] (const auto& info) { return juce::String (info.param).removeCharacters (" ").toStdString(); });
} // namespace tarvelo::factory
