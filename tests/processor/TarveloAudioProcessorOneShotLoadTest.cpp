/*
 * Loads one-shots and wavetables through the processor's file and library calls and checks the
 * switches, names and undo steps, then the sound itself. Loading runs as jobs, so each test calls
 * finishJobs() before it looks at a result. play() renders one oscillator alone, and the signal is
 * judged by its strongest frequency or its energy.
 */
#include "processor/TarveloAudioProcessor.h"

#include "engine/voice/AliasProbe.h"
#include "presets/FactoryOneShotCatalogue.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "support/OneShotJobSupport.h"
#include "support/OneShotProcessorFixture.h"
#include "support/OneShotWavFiles.h"

#include <gtest/gtest.h>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// Loads through the UiModel slots with the built factory one-shots as the library.
struct TarveloAudioProcessorOneShotLoad : ::testing::Test, tarvelo::test::OneShotProcessorFixture
{
    float plain (const char* id) { return p.parameters.getRawParameterValue (id)->load(); }

    // Every job has run and the oscillator pass has taken the results.
    void finishJobs()
    {
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE (tarvelo::test::waitForOneShotJobs());
        // The returned history is not used. The call matters because it lets the oscillator pass
        // take the results first.
        p.getEditHistory();
    }

    // Only oscillator `osc` (1-based) sounds; the left channel of one held note.
    std::vector<float> play (int osc, int note)
    {
        // The other two oscillators are silenced so that they cannot add peaks or energy of their
        // own.
        for (int o = 1; o <= 3; ++o)
            if (o != osc)
                p.parameters.getRawParameterValue ("osc" + juce::String (o) + ".level")->store (0.0f);
        p.prepareToPlay (kRate, kBlock);
        juce::AudioBuffer<float> buffer (2, kBlock);
        juce::MidiBuffer midi;
        std::vector<float> left;
        // Nothing is collected in the first four blocks, so the loop runs until the blocks after
        // the attack fill one spectrum plus 1024 samples.
        for (int b = 0; left.size() < size_t (tarvelo::dsp::spectrum::kSpectrumSize + 4 * kBlock); ++b)
        {
            midi.clear();
            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
            p.processBlock (buffer, midi);
            if (b >= 4) // past the attack
                left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }
        return left;
    }

    static double peakHz (const std::vector<float>& signal)
    {
        const auto power = tarvelo::dsp::spectrum::powerSpectrum (signal);
        const auto binHz = kRate / tarvelo::dsp::spectrum::kSpectrumSize;
        std::size_t best = 0;
        // The search covers 40 to 5000 Hz, which leaves out any offset near 0 Hz. The answer is
        // exact only to one bin, hence the tolerances in the tests.
        for (std::size_t i = std::size_t (40.0 / binHz); i < std::size_t (5000.0 / binHz); ++i)
            best = power[i] > power[best] ? i : best;
        return double (best) * binHz;
    }

    static double energy (const std::vector<float>& signal)
    {
        double sum = 0.0;
        for (const auto v : signal)
            sum += double (v) * v;
        return sum;
    }
};
} // namespace

TEST_F (TarveloAudioProcessorOneShotLoad, AWavInOscillatorOneSwitchesItOnSoundsAtItsRootAndUndoesAsOneStep)
{
    // 300 Hz with root C4: played at C4 it sounds at 300 Hz, not at the note's 261.6 Hz.
    const auto file = tarvelo::test::writeOneShotWav (folder.file ("tone.wav"), 1, 48000, kRate, 300.0, 60);
    // Lane 0 is oscillator 1: the load calls count from 0, while the parameter names and play()
    // count from 1.
    p.loadOneShotFile (0, file.getFullPathName().toStdString(), {});
    finishJobs();
    EXPECT_EQ (plain ("osc1.oneshot.enabled"), 1.0f);
    EXPECT_EQ (p.getOneShotPreview (0)->name, "tone.wav");
    EXPECT_EQ (p.getEditHistory().undoSize(), 1u);
    // A tolerance of 6 Hz keeps the note's own 261.6 Hz well outside.
    EXPECT_NEAR (peakHz (play (1, 60)), 300.0, 6.0);

    EXPECT_TRUE (p.undo());
    EXPECT_EQ (plain ("osc1.oneshot.enabled"), 0.0f);
    // One undo takes back both the switch and the sample, leaving the shared empty bundle.
    EXPECT_EQ (p.getOneShotState().getBundle(), tarvelo::state::emptyOneShotBundle());
    EXPECT_TRUE (p.redo());
    EXPECT_EQ (plain ("osc1.oneshot.enabled"), 1.0f);
    EXPECT_EQ (p.getOneShotState().getBundle()->lanes[0].head.name, "tone.wav");
}

TEST_F (TarveloAudioProcessorOneShotLoad, AFactoryOneShotFromTheLibraryPlaysUnderItsCatalogueName)
{
    const auto& row = tarvelo::state::kFactoryOneShots[0];
    // The library entry is addressed by its hash, which comes back below as the factory id, while
    // the shown name is the one in the catalogue.
    p.loadOneShotFromLibrary (1, std::string (row.sha256), {});
    finishJobs();
    const auto shown = p.getOneShotPreview (1);
    EXPECT_EQ (shown->name, std::string (row.name));
    EXPECT_EQ (shown->factoryId, std::string (row.sha256));
    EXPECT_TRUE (shown->message.empty());
    EXPECT_EQ (plain ("osc2.oneshot.enabled"), 1.0f);
    // Plays the sample at its own root note; the energy is a plain sum of squares, so the limit
    // only tells sound from silence.
    EXPECT_GT (energy (play (2, shown->rootNote)), 1.0e-3);
}

TEST_F (TarveloAudioProcessorOneShotLoad, AWavetableFileInOscillatorTwoSwitchesItsModeAndPlaysTheTable)
{
    // Two frames of one cycle of the third harmonic: A4 sounds at 1320 Hz.
    const auto file = tarvelo::test::writeOneShotWav (folder.file ("third.wav"), 1, 4096, kRate, 3.0 * kRate / 2048.0);
    // The file holds 4096 samples at 3 * 48000 / 2048 = 70.3 Hz, so each frame of 2048 samples
    // contains exactly three cycles.
    p.loadWavetableFile (1, file.getFullPathName().toStdString());
    finishJobs();
    EXPECT_EQ (plain ("osc2.mode"), 1.0f);
    EXPECT_EQ (plain ("osc2.oneshot.enabled"), 0.0f);
    ASSERT_NE (p.getWavetableSnapshot (1), nullptr);
    // As a table, one frame lasts one period of the note, so A4 gives 3 * 440 = 1320 Hz whatever
    // the file's own pitch.
    EXPECT_NEAR (peakHz (play (2, 69)), 1320.0, 12.0);
}
