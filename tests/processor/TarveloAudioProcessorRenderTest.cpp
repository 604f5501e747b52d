/*
 * Runs processBlock() on real audio buffers and checks its output, its real-time behaviour and the
 * peak meter. Every test prepares the processor at the same rate and block size before rendering,
 * and blockPeak() reduces each block to its loudest sample. The first test loads the engine with
 * random MIDI and parameter writes while a guard counts allocations, frees and locks; the others
 * follow a single note through release and metering.
 */
#include "parameters/ParameterTable.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// Returns the loudest absolute sample over all channels. finite is only ever turned false, so one
// flag can collect many blocks. It is needed beside the peak because std::max (peak, NaN) keeps
// peak, which would hide a NaN sample.
float blockPeak (const juce::AudioBuffer<float>& buffer, bool& finite)
{
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float s = buffer.getSample (c, i);
            finite = finite && std::isfinite (s);
            peak = std::max (peak, std::fabs (s));
        }
    return peak;
}
} // namespace

TEST (TarveloAudioProcessorRender, TenSecondsOfDenseMidiAndAutomationAllocateNothingAndStayInTheClamp)
{
    TarveloAudioProcessor p;
    p.prepareToPlay (kRate, kBlock);
    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    // Reserved ahead so that adding 32 short events per block does not make the buffer grow while
    // the guard is counting.
    midi.ensureSize (8192);
    // A fixed seed makes each run send the same notes and parameter values.
    std::mt19937 random (11);
    std::uniform_int_distribution<int> note (24, 108), position (0, kBlock - 1), parameter (0, tarvelo::state::kNumParameters - 1);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    // The atomics are looked up before the guard exists, as building the id strings can allocate.
    std::vector<std::atomic<float>*> values;
    for (int i = 0; i < tarvelo::state::kNumParameters; ++i)
        values.push_back (p.parameters.getRawParameterValue (juce::String (std::string (tarvelo::state::kParameterIds[size_t (i)]))));

    bool finite = true;
    float peak = 0.0f;
    bool midiLeft = false;
    tarvelo::test::RealtimeGuard guard;
    // 480000 samples in blocks of 256 make 1875 blocks.
    for (int b = 0; b < int (kRate * 10.0) / kBlock; ++b)
    {
        midi.clear();
        for (int e = 0; e < 32; ++e)
        {
            // Every third event is a note-off on channel 1; the rest are note-ons on channels 1 to
            // 4. For e = 5 the status is 0x90 | 1, a note-on for channel 2.
            const std::uint8_t bytes[3] { std::uint8_t (e % 3 == 0 ? 0x80 : 0x90 | (e % 4)), std::uint8_t (note (random)), 90 };
            midi.addEvent (bytes, 3, position (random));
        }
        for (int k = 0; k < 4; ++k)
        {
            const auto i = size_t (parameter (random));
            const float lo = tarvelo::state::kParameterMinima[i], hi = tarvelo::state::kParameterMaxima[i];
            // Writes the raw value directly, without telling the host or any listener, so that the
            // guard measures the processor and not the notification path.
            values[i]->store (lo + (hi - lo) * unit (random));
        }
        p.processBlock (buffer, midi);
        midiLeft = midiLeft || ! midi.isEmpty();
        peak = std::max (peak, blockPeak (buffer, finite));
    }
    EXPECT_EQ (guard.counts().allocations, 0u);
    EXPECT_EQ (guard.counts().frees, 0u);
    EXPECT_EQ (guard.counts().locks, 0u);
    EXPECT_TRUE (finite);
    EXPECT_LE (peak, 0.98f);
    EXPECT_FALSE (midiLeft);
}

TEST (TarveloAudioProcessorRender, PlaysANoteAndIsSilentOnceResourcesAreReleased)
{
    TarveloAudioProcessor p;
    p.prepareToPlay (kRate, kBlock);
    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    bool finite = true;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    float sounding = 0.0f;
    for (int b = 0; b < 20; ++b)
    {
        // The note-on is added once and midi is not cleared here; processBlock() empties it, as
        // the test above checks.
        p.processBlock (buffer, midi);
        sounding = std::max (sounding, blockPeak (buffer, finite));
    }
    EXPECT_GT (sounding, 0.01f);
    EXPECT_GT (p.getTailLengthSeconds(), 0.0);
    p.releaseResources();
    // The buffer goes in with the last sounding block still in it, so a peak of 0 needs
    // processBlock() to clear it even without resources.
    p.processBlock (buffer, midi);
    EXPECT_EQ (blockPeak (buffer, finite), 0.0f);
}

TEST (TarveloAudioProcessorRender, TheOutputPeakIsTakenOnceThenReadsZeroUntilTheNextBlock)
{
    TarveloAudioProcessor p;
    p.prepareToPlay (kRate, kBlock);
    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    float loudest = 0.0f;
    for (int b = 0; b < 8; ++b)
    {
        p.processBlock (buffer, midi);
        midi.clear();
        bool finite = true;
        loudest = std::max (loudest, blockPeak (buffer, finite));
    }
    ASSERT_GT (loudest, 0.0f);

    const auto left = p.takeOutputPeak (0);
    EXPECT_GT (left, 0.0f);
    // loudest covers both channels and all eight blocks, so it bounds the peak of either channel.
    EXPECT_LE (left, loudest + 1e-6f);
    EXPECT_EQ (p.takeOutputPeak (0), 0.0f);
    EXPECT_GT (p.takeOutputPeak (1), 0.0f); // each channel is taken on its own
    EXPECT_EQ (p.takeOutputPeak (1), 0.0f);

    // A new block fills the meter again while the note is still held.
    p.processBlock (buffer, midi);
    EXPECT_GT (p.takeOutputPeak (0), 0.0f);
    p.releaseResources();
}
