/*
 * Loads the built VST3 bundle through JUCE's hosting classes and checks what a host would see: its
 * description, parameter list, rendered audio and saved state. A typical test calls load, may pass
 * in a state, renders a note sequence and then measures the buffer. Pitch checks share
 * magnitudeSpectrum, on which spectralPeakHz and fundamentalsOf are built. State that a directly
 * created TarveloAudioProcessor writes or reads is converted with hostStateOf on the way into a
 * hosted instance and with componentStateOf on the way out.
 */
#include "RenderSession.h"
#include "parameters/ParameterLookup.h"
#include "parameters/ParameterTable.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "processor/TarveloAudioProcessor.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace tarvelo::tools
{
namespace
{
// Sample offsets below are seconds times this rate, so kRate * 0.1 is sample 4800.
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// A failed load records a test failure but still returns null, because gtest's ASSERT macros
// cannot be used in a function that returns a value. Callers therefore assert on the pointer
// before they use it.
std::unique_ptr<juce::AudioPluginInstance> load()
{
    juce::String error;
    auto instance = loadModule (QUORVANE_VST3_BUNDLE, kRate, kBlock, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

// The keys start together at time zero and are released together after the given number of
// seconds.
juce::MidiMessageSequence chord (std::initializer_list<int> keys, double seconds)
{
    juce::MidiMessageSequence sequence;
    for (int key : keys)
    {
        sequence.addEvent (juce::MidiMessage::noteOn (1, key, 0.8f), 0.0);
        sequence.addEvent (juce::MidiMessage::noteOff (1, key), seconds);
    }
    sequence.updateMatchedPairs();
    return sequence;
}

// 2^15 = 32768 samples, about 0.68 s at 48 kHz, which makes a bin about 1.46 Hz wide. A note must
// be held at least that long after the start sample for the window to see only its sustained part.
constexpr int kFftOrder = 15;
constexpr double kBinHz = kRate / (1 << kFftOrder);

// Magnitudes of the Hann-windowed FFT of the left channel from sample start on, bin k at k * kBinHz.
std::vector<float> magnitudeSpectrum (const juce::AudioBuffer<float>& audio, int start)
{
    constexpr int size = 1 << kFftOrder;
    // JUCE's frequency-only transform works in place and needs room for twice the FFT size.
    std::vector<float> data (size * 2, 0.0f);
    // Audio that ends early leaves the remaining samples at zero, so a short buffer is padded
    // rather than read past its end.
    for (int i = 0; i < size && start + i < audio.getNumSamples(); ++i)
    {
        // The window falls to zero at both ends, which keeps the cut edges from spreading a
        // partial over distant bins.
        const double window = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / (size - 1));
        data[size_t (i)] = float (audio.getSample (0, start + i) * window);
    }
    juce::dsp::FFT fft (kFftOrder);
    fft.performFrequencyOnlyForwardTransform (data.data());
    return data;
}

// Frequency of the strongest FFT bin between 40 Hz and 5 kHz of the left channel, from sample start on.
double spectralPeakHz (const juce::AudioBuffer<float>& audio, int start)
{
    const auto data = magnitudeSpectrum (audio, start);
    // The search covers bins 27 to 3412. With the strict comparison the lowest bin wins a tie, so
    // silence would report about 39.6 Hz; callers check the level first.
    int best = int (40.0 / kBinHz);
    for (int bin = best; bin < int (5000.0 / kBinHz); ++bin)
        if (data[size_t (bin)] > data[size_t (best)])
            best = bin;
    // The result is a bin centre without interpolation, so it can be off by about 0.7 Hz; the
    // tolerances of the tests are wider than that.
    return best * kBinHz;
}

// The VST3 wrapper publishes each parameter under the hash of its id.
juce::String wrapperIdOf (const juce::String& parameterId)
{
    // The mask clears the top bit, so a negative hash still gives a non-negative number: a hash of
    // -1 becomes 2147483647.
    return juce::String (int (juce::uint32 (parameterId.hashCode()) & 0x7fffffffu));
}
} // namespace

TEST (HostedModule, DescribesAStereoInstrumentWithNoInput)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, QUORVANE_VST3_BUNDLE);
    ASSERT_EQ (types.size(), 1);
    EXPECT_EQ (types[0]->name, "QUORVANE");
    EXPECT_EQ (types[0]->manufacturerName, "Corvo Audio");
    EXPECT_EQ (types[0]->version, "1.2.0");
    EXPECT_TRUE (types[0]->isInstrument);
    EXPECT_EQ (types[0]->category, "Instrument|Synth");

    auto instance = load();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "QUORVANE");
    EXPECT_EQ (instance->getTotalNumInputChannels(), 0);
    // The argument false selects output buses, here and in the next line.
    EXPECT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
}

TEST (HostedModule, ShowsTheParametersInIndexOrderBeforeTheWrappersOwn)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    const auto& parameters = instance->getParameters();
    // Strictly greater, because the wrapper's own parameters follow the plug-in's.
    ASSERT_GT (parameters.size(), state::kNumParameters);
    for (int i = 0; i < state::kNumParameters; ++i)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[i]);
        ASSERT_NE (hosted, nullptr);
        // Hosted position and state index must agree: the state test below uses the same index for
        // both.
        EXPECT_EQ (hosted->getParameterID(), wrapperIdOf (state::parameterIdText (i))) << "index " << i;
    }
}

TEST (HostedModule, SeveralInstancesLiveAndDieSilentWithoutNotesAndSoundWithThem)
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    for (int i = 0; i < 3; ++i)
        instances.push_back (load());
    for (auto& instance : instances)
        ASSERT_NE (instance, nullptr);

    RenderSettings settings;
    settings.seconds = 0.5;
    // An empty sequence must give exact digital silence, not merely a low level.
    const auto silent = render (*instances[0], {}, settings);
    EXPECT_EQ (silent.audio.getNumSamples(), int (kRate * 0.5));
    EXPECT_EQ (silent.peak, 0.0f);
    const auto result = render (*instances[1], testPhrase(), settings);
    EXPECT_GT (result.peak, 0.01f);
    EXPECT_LE (result.peak, 0.98f);

    // One instance is destroyed while two others stay loaded, and then a new one is created. This
    // would expose a teardown that takes down something the instances share.
    instances.erase (instances.begin());
    auto again = load();
    ASSERT_NE (again, nullptr);
}

TEST (HostedModule, AChordSoundsAtThePitchOfItsNotes)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    RenderSettings settings;
    settings.seconds = 1.5;
    // A2 under E3 and A3: the strongest partial of the default patch is the root.
    const auto result = render (*instance, chord ({ 45, 52, 57 }, 1.2), settings);
    ASSERT_GT (result.rms, 0.001f);
    // The window covers about 0.1 s to 0.78 s, after the attack and well before the release at 1.2
    // s.
    const double peak = spectralPeakHz (result.audio, int (kRate * 0.1));
    const double expected[] { 110.0, 164.81, 220.0 };
    // Any of the three roots is accepted, with 2 % tolerance, about a third of a semitone. A peak
    // at 330 Hz would be compared with 220 Hz and fail, since only 4.4 Hz of deviation is allowed.
    const double nearest = *std::min_element (std::begin (expected), std::end (expected),
                                              [peak] (double a, double b) { return std::abs (a - peak) < std::abs (b - peak); });
    EXPECT_NEAR (peak, nearest, nearest * 0.02) << "peak at " << peak << " Hz";
}

TEST (HostedModule, StateSavedInOneInstanceRestoresIntoAnother)
{
    auto source = load();
    auto target = load();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);

    const auto& parameters = source->getParameters();
    const int changed[] { 0, 49, 300, 505 };
    // Jumps to the end of the range farther from the default, so the value is sure to change: a
    // default of 0.7 becomes 0, and one of 0.5 becomes 1.
    for (auto index : changed)
        parameters[index]->setValueNotifyingHost (parameters[index]->getDefaultValue() > 0.5f ? 0.0f : 1.0f);

    juce::MemoryBlock saved;
    source->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);
    target->setStateInformation (saved.getData(), int (saved.getSize()));

    // Compares the untouched parameters too, so a restore that disturbs a neighbour is caught.
    for (int i = 0; i < state::kNumParameters; ++i)
        EXPECT_NEAR (target->getParameters()[i]->getValue(), parameters[i]->getValue(), 1.0e-6f) << state::parameterIdText (i);
    juce::MemoryBlock again;
    target->getStateInformation (again);
    // Saving the restored instance must reproduce the same bytes, which also requires that
    // serialising is deterministic.
    EXPECT_EQ (again, saved);

    // Bytes that are no state leave the instance as it was.
    const char junk[] = "not a state at all";
    target->setStateInformation (junk, int (sizeof (junk)));
    juce::MemoryBlock afterJunk;
    target->getStateInformation (afterJunk);
    EXPECT_EQ (afterJunk, saved);
}

namespace
{
// A one-shot set of one 300 Hz sine with root C4 in oscillator 1, the only oscillator heard.
juce::MemoryBlock stateWithOneShot (state::SharedOneShotBundle& bundle)
{
    auto audio = std::make_shared<dsp::oneshot::AudioData>();
    audio->left.resize (size_t (kRate));
    for (std::size_t i = 0; i < audio->left.size(); ++i)
        audio->left[i] = 0.6f * float (std::sin (juce::MathConstants<double>::twoPi * 300.0 * double (i) / kRate));
    auto sample = std::make_shared<dsp::oneshot::Sample>();
    sample->audio = std::move (audio);
    sample->rate = kRate;
    // Key 60 plays the sample at its recorded pitch. That gives 300 Hz instead of the 261.63 Hz of
    // a tuned C4, so the test can tell the sample from an ordinary oscillator.
    sample->root = 60;
    state::OneShotLanes lanes;
    lanes[0].head.sample = std::move (sample);
    lanes[0].head.name = "Sine 300";
    bundle = state::buildOneShotBundle (lanes);

    TarveloAudioProcessor source;
    source.getOneShotState().replaceBundle (bundle);
    for (const auto* id : { "osc1.oneshot.enabled", "osc2.level", "osc3.level" })
    {
        auto* parameter = source.parameters.getParameter (id);
        // These are normalised values: the enable switch goes to 1, both levels to 0.
        parameter->setValueNotifyingHost (juce::String (id).contains ("enabled") ? 1.0f : 0.0f);
    }
    juce::MemoryBlock saved;
    source.getStateInformation (saved);
    return saved;
}
} // namespace

TEST (HostedModule, ARestoredOneShotSetPlaysAndSavesBackTheSamePayload)
{
    state::SharedOneShotBundle bundle;
    const auto saved = stateWithOneShot (bundle);
    ASSERT_NE (bundle, nullptr);
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    const auto hosted = hostStateOf (saved);
    instance->setStateInformation (hosted.getData(), int (hosted.getSize()));

    RenderSettings settings;
    settings.seconds = 1.0;
    const auto result = render (*instance, chord ({ 60 }, 0.9), settings);
    ASSERT_GT (result.rms, 0.001f);
    // The window ends at about 0.73 s, before the release at 0.9 s, and the 6 Hz tolerance
    // excludes 261.63 Hz.
    EXPECT_NEAR (spectralPeakHz (result.audio, int (kRate * 0.05)), 300.0, 6.0);

    juce::MemoryBlock hostedAgain;
    instance->getStateInformation (hostedAgain);
    const auto again = componentStateOf (hostedAgain);
    TarveloAudioProcessor reader;
    reader.setStateInformation (again.getData(), int (again.getSize()));
    // The reader holds a bundle of its own, so the serialised contents are compared instead of the
    // pointers.
    EXPECT_EQ (state::writeOneShotPayload (reader.getOneShotState().getBundle()), state::writeOneShotPayload (bundle));
    EXPECT_EQ (reader.getOneShotState().getIdentity(), bundle->identity);
}

namespace
{
// The fundamentals among the strong spectral peaks (within 20 dB of the strongest, 60 Hz..2 kHz)
// of the left channel from sample start on: peaks that are no harmonic of a lower one.
std::vector<double> fundamentalsOf (const juce::AudioBuffer<float>& audio, int start)
{
    const auto data = magnitudeSpectrum (audio, start);
    // Bins 40 to 1364 are scanned, so reading the neighbours at bin - 1 and bin + 1 stays inside
    // the data.
    const int low = int (60.0 / kBinHz), high = int (2000.0 / kBinHz);
    const float strongest = *std::max_element (data.begin() + low, data.begin() + high);
    std::vector<double> fundamentals;
    for (int bin = low; bin < high; ++bin)
    {
        const float m = data[size_t (bin)];
        // A factor of 0.1 in magnitude is 20 dB. Equal neighbours both pass, but the second is
        // then dropped as ratio 1 of the first.
        if (m < strongest * 0.1f || m < data[size_t (bin - 1)] || m < data[size_t (bin + 1)])
            continue;
        const double hz = bin * kBinHz;
        // Bins rise, so lower fundamentals are already listed. With 130.8 Hz found, 262 Hz has
        // ratio 2.003 and is dropped, while 196 Hz has ratio 1.498 and is kept. The tolerance
        // grows with the harmonic number, and from the 17th on it accepts any ratio.
        const bool harmonic = std::any_of (fundamentals.begin(), fundamentals.end(), [hz] (double f) {
            const double ratio = hz / f;
            return std::abs (ratio - std::round (ratio)) < 0.03 * std::round (ratio);
        });
        if (! harmonic)
            fundamentals.push_back (hz);
    }
    return fundamentals;
}
} // namespace

TEST (HostedModule, OneHeldKeyPlaysTheOneNoteLayersUntilItIsReleased)
{
    auto plain = load();
    auto oneNote = load();
    ASSERT_NE (plain, nullptr);
    ASSERT_NE (oneNote, nullptr);
    const auto hosted = hostStateOf (oneNoteState (1));
    oneNote->setStateInformation (hosted.getData(), int (hosted.getSize()));

    RenderSettings settings;
    // The key is held for 3 s, which leaves 6 s for the releases; the tail check reads the last
    // second.
    settings.seconds = 9.0;
    const auto key = chord ({ 48 }, 3.0);
    const auto single = render (*plain, key, settings);
    const auto layered = render (*oneNote, key, settings);
    ASSERT_GT (layered.rms, 0.001f);
    // Both spectra are taken from 1.0 s to about 1.68 s, while the key is still down.
    EXPECT_EQ (fundamentalsOf (single.audio, int (kRate * 1.0)).size(), 1u) << "one key, one pitch";
    EXPECT_GE (fundamentalsOf (layered.audio, int (kRate * 1.0)).size(), 3u) << "the layers sound together";

    float tail = 0.0f;
    for (int c = 0; c < 2; ++c)
        tail = std::max (tail, layered.audio.getMagnitude (c, int (kRate * 8.0), int (kRate * 1.0)));
    // 1.0e-4 is -80 dB relative to full scale, measured on the louder of the two channels.
    EXPECT_LT (tail, 1.0e-4f) << "silent once the key and the releases are over";
}
} // namespace tarvelo::tools
