/*
 * Plays MIDI through a plug-in instance block by block, keeps the stereo output and measures the
 * CPU time and page faults of the calls. A sequence timed in seconds, read from a file or built
 * here, goes into the render loop, which prepares the instance, feeds it events and audio blocks,
 * releases it and returns the audio with its statistics. Other helpers convert saved states
 * between the raw form and the XML wrapper of a hosted VST3 plug-in, and write a buffer as WAV.
 */
#include "RenderSession.h"

#include "processor/TarveloAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <sys/resource.h>

namespace tarvelo::tools
{
// Creates the first plug-in type found in the bundle and ignores further ones. When nothing is
// created the result is null, with the reason in error.
std::unique_ptr<juce::AudioPluginInstance> loadModule (const juce::String& bundlePath,
                                                       double sampleRate, int blockSize,
                                                       juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundlePath);
    if (types.isEmpty())
    {
        error = "No plug-in found in " + bundlePath;
        return {};
    }
    return format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
}

namespace
{
// CPU time of the calling thread: a block costs what it computed, not the time the thread
// spent preempted on a busy machine.
double threadCpuSeconds() noexcept
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + 1.0e-9 * static_cast<double> (t.tv_nsec);
}

// Page faults the calling thread has taken so far (minor and major).
long threadPageFaults() noexcept
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Peak is the largest magnitude of any channel; RMS pools the samples of all channels, so a stereo
// pair with 0.5 throughout on one side and silence on the other gives about 0.354. An empty buffer
// gives 0 rather than a division by zero.
void addStats (RenderResult& result)
{
    const auto& audio = result.audio;
    double sumSquares = 0.0;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        result.peak = std::max (result.peak, audio.getMagnitude (ch, 0, audio.getNumSamples()));
        const auto* samples = audio.getReadPointer (ch);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            sumSquares += double (samples[i]) * samples[i];
    }
    const auto count = double (audio.getNumChannels()) * audio.getNumSamples();
    result.rms = count > 0 ? float (std::sqrt (sumSquares / count)) : 0.0f;
}
} // namespace

// Event times must be in seconds and ascending. The instance is prepared and released here, so any
// state has to be set before the call.
RenderResult render (juce::AudioPluginInstance& instance, const juce::MidiMessageSequence& midi,
                     const RenderSettings& settings)
{
    const auto rate = settings.sampleRate;
    const auto blockSize = std::max (1, settings.blockSize);
    // Without a positive length the render runs 2 s past the last event, to catch release tails:
    // testPhrase ends at 7.95 s and so renders 9.95 s.
    const auto seconds = settings.seconds > 0.0 ? settings.seconds : midi.getEndTime() + 2.0;
    const auto totalSamples = int (std::ceil (seconds * rate));

    // The render's own buffers are made before prepare, so that their memory does not pass
    // through the caches between prepare and the first block.
    RenderResult result;
    result.audio.setSize (2, totalSamples);
    result.audio.clear();
    // Reserved up front so that push_back never reallocates between timed blocks; the extra one
    // covers a short last block.
    result.blockSeconds.reserve (size_t (totalSamples / blockSize + 1));

    instance.setPlayConfigDetails (0, 2, rate, blockSize);
    instance.enableAllBuses();
    // Sized after the buses are enabled, since they decide the channel count, and never below the
    // two channels copied out of each block.
    juce::AudioBuffer<float> block (std::max (2, instance.getTotalNumOutputChannels()), blockSize);
    instance.prepareToPlay (rate, blockSize);

    juce::MidiBuffer events;
    int nextEvent = 0;
    double processSeconds = 0.0;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        const auto n = std::min (blockSize, totalSamples - start);
        events.clear();
        while (nextEvent < midi.getNumEvents())
        {
            const auto& message = midi.getEventPointer (nextEvent)->message;
            // Offset of the event within this block: at 48000 Hz with blocks of 512, an event at
            // 0.5 s is sample 24000, which is offset 448 of the block starting at 23552.
            const auto position = int (std::llround (message.getTimeStamp() * rate)) - start;
            // This event belongs to a later block; nextEvent stays on it and the next pass resumes
            // there. Events at or past the end of the render are never sent.
            if (position >= n)
                break;
            events.addEvent (message, std::max (0, position));
            ++nextEvent;
        }

        // Shrinks for a short last block without reallocating, then clears the previous block's
        // output so the plug-in doesn't receive it as input.
        block.setSize (block.getNumChannels(), n, false, false, true);
        block.clear();
        // Faults are read outside the two clock readings, so the cost of counting them isn't
        // charged to the block.
        const auto faultsBefore = threadPageFaults();
        const auto before = threadCpuSeconds();
        instance.processBlock (block, events);
        const auto blockSeconds = threadCpuSeconds() - before;
        const auto faults = threadPageFaults() - faultsBefore;
        processSeconds += blockSeconds;
        result.blockSeconds.push_back (blockSeconds);
        // Strictly greater, so the earliest of equally slow blocks is kept, with the start and
        // faults that belong to it.
        if (blockSeconds > result.worstBlockSeconds)
        {
            result.worstBlockSeconds = blockSeconds;
            result.worstBlockStart = start;
            result.worstBlockPageFaults = faults;
        }

        for (int ch = 0; ch < 2; ++ch)
            result.audio.copyFrom (ch, start, block, ch, 0, n);
    }

    instance.releaseResources();
    // CPU load as a fraction of real time: 0.5 s of computing for 10 s of audio gives 0.05.
    result.cpuSecondsPerAudioSecond = processSeconds / std::max (1e-9, seconds);
    result.meanBlockSeconds = processSeconds / double (std::max<size_t> (1, result.blockSeconds.size()));
    result.firstBlockSeconds = result.blockSeconds.empty() ? 0.0 : result.blockSeconds.front();
    addStats (result);
    return result;
}

// Merges all tracks into one sequence timed in seconds, as render needs. On failure it returns
// false and leaves out untouched.
bool readMidiFile (const juce::File& file, juce::MidiMessageSequence& out)
{
    juce::FileInputStream stream (file);
    juce::MidiFile midiFile;
    if (! stream.openedOk() || ! midiFile.readFrom (stream))
        return false;
    // Must come before the merge: it applies the file's tempo events to every track's ticks.
    midiFile.convertTimestampTicksToSeconds();
    out.clear();
    for (int t = 0; t < midiFile.getNumTracks(); ++t)
        out.addSequence (*midiFile.getTrack (t), 0.0);
    out.updateMatchedPairs();
    return true;
}

juce::MidiMessageSequence testPhrase()
{
    // Four bars at 120 BPM: a chord per bar under an eighth-note melody.
    constexpr double beat = 0.5;
    const int chords[4][3] = { { 57, 60, 64 }, { 53, 57, 60 }, { 48, 52, 55 }, { 55, 59, 62 } };
    const int melody[16] = { 76, 74, 72, 74, 72, 69, 72, 74, 67, 69, 72, 76, 74, 71, 67, 71 };

    juce::MidiMessageSequence sequence;
    auto note = [&sequence] (int key, double start, double length, float velocity)
    {
        sequence.addEvent (juce::MidiMessage::noteOn (1, key, velocity), start);
        sequence.addEvent (juce::MidiMessage::noteOff (1, key), start + length);
    };
    // Chords last 1.9 s of each 2 s bar, so a key shared by neighbouring bars, such as 57, is
    // released before it is struck again. Chord keys stay at 64 or below and melody keys at 67 or
    // above, so neither part's note-offs end the other's notes.
    for (int bar = 0; bar < 4; ++bar)
        for (int key : chords[bar])
            note (key, bar * 4 * beat, 4 * beat * 0.95, 0.6f);
    for (int i = 0; i < 16; ++i)
        note (melody[i], i * beat, beat * 0.9, 0.8f);
    sequence.updateMatchedPairs();
    return sequence;
}

// Keys rise in steps of 4 from 48: three notes give 48, 52 and 56. The clamp to 16 keeps the top
// key at 108, within MIDI's range, and a count of 0 still plays one note.
juce::MidiMessageSequence heldChord (int notes, double seconds)
{
    juce::MidiMessageSequence sequence;
    for (int n = 0; n < std::clamp (notes, 1, 16); ++n)
    {
        sequence.addEvent (juce::MidiMessage::noteOn (1, 48 + 4 * n, 0.8f), 0.0);
        sequence.addEvent (juce::MidiMessage::noteOff (1, 48 + 4 * n), seconds);
    }
    sequence.updateMatchedPairs();
    return sequence;
}

namespace
{
constexpr const char* kHostStateTag = "VST3PluginState";
constexpr const char* kComponentTag = "IComponent";
} // namespace

// Wraps a raw component state as JUCE's VST3 host stores it; componentStateOf reverses this, and
// both use JUCE's own Base64 variant.
juce::MemoryBlock hostStateOf (const juce::MemoryBlock& componentState)
{
    juce::XmlElement xml (kHostStateTag);
    xml.createNewChildElement (kComponentTag)->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

// Gives an empty block when the data isn't JUCE's binary XML or has no component child.
juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;
    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), int (hostState.getSize())))
        if (const auto* child = xml->getChildByName (kComponentTag))
            component.fromBase64Encoding (child->getAllSubText());
    return component;
}

// An already wrapped state passes through unchanged, so applying this twice doesn't wrap twice.
juce::MemoryBlock asHostState (const juce::MemoryBlock& savedState)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (savedState.getData(), int (savedState.getSize()));
    return xml != nullptr && xml->hasTagName (kHostStateTag) ? savedState : hostStateOf (savedState);
}

// Uses a processor built in this process, not a loaded module; the phrase is restored and enabled
// before the state is saved, so both are in place by then.
juce::MemoryBlock oneNoteState (std::uint64_t seed)
{
    TarveloAudioProcessor processor;
    processor.oneNote.restorePerformance (onenote::Engine (seed).getPerformanceSnapshotJson());
    processor.oneNote.setEnabled (true);
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    return saved;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // JUCE's file output stream appends to an existing file, so the old one has to go first.
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
    if (stream == nullptr)
        return false;
    juce::WavAudioFormat wav;
    // At 32 bits JUCE writes float samples, so peaks above 1.0 are kept rather than clipped.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, unsigned (audio.getNumChannels()), 32, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}
} // namespace tarvelo::tools
