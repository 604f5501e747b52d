/*
 * Sends one-shot samples and custom wavetables through the host state of one processor into
 * another and compares the audio. The samples begin as WAV files in a temporary folder, are
 * decoded into slots, gathered in lanes and built into bundles that the source processor takes
 * over. The same state is then damaged, one payload at a time, to show that a processor refuses it
 * as a whole and keeps what it had.
 */
#include "support/StateTreeFixture.h"

#include "presets/format/CustomWavetableAttach.h"
#include "presets/OneShotAudioFile.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "state/StateStreamCheck.h"
#include "state/StateTreeParts.h"
#include "processor/TarveloAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace tarvelo::state
{
namespace
{
// A decoded slot of a WAV written with JUCE's writer: a ramp of `frames` frames.
OneShotSlot decodedSlot (const juce::File& folder, const juce::String& name, int channels, int frames)
{
    const auto file = folder.getChildFile (name);
    juce::AudioBuffer<float> buffer (channels, frames);
    // Each channel gets its own frequency, so swapped or duplicated channels would not compare
    // equal.
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            buffer.setSample (c, i, 0.4f * float (std::sin (0.01 * i * (c + 1))));
    {
        // The block destroys the writer before the file is decoded below. JUCE's WAV writer
        // completes the header and closes its stream only then.
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (file.createOutputStream().release(), 48000.0, unsigned (channels), 24, {}, 0));
        EXPECT_TRUE (writer != nullptr && writer->writeFromAudioSampleBuffer (buffer, 0, frames));
    }
    juce::String error;
    auto slot = prepareOneShotSample (file, 60, error);
    EXPECT_NE (slot.sample, nullptr) << error;
    return slot;
}

juce::MemoryBlock hostState (TarveloAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void expectSameAudio (const OneShotBundle& a, const OneShotBundle& b)
{
    EXPECT_EQ (a.identity, b.identity);
    for (int lane = 0; lane < OneShotBundle::kLanes; ++lane)
    {
        const auto& x = a.lanes[std::size_t (lane)];
        const auto& y = b.lanes[std::size_t (lane)];
        // Both sides must agree on being empty before either pointer is followed. ASSERT leaves
        // this function on a mismatch, so the lines below cannot dereference a null sample.
        ASSERT_EQ (x.head.sample == nullptr, y.head.sample == nullptr);
        if (x.head.sample != nullptr)
        {
            EXPECT_EQ (x.head.sample->audio->left, y.head.sample->audio->left);
            EXPECT_EQ (x.head.sample->audio->right, y.head.sample->audio->right);
            EXPECT_EQ (x.head.name, y.head.name);
        }
        ASSERT_EQ (x.wavetable == nullptr, y.wavetable == nullptr);
        if (x.wavetable != nullptr)
            EXPECT_EQ (x.wavetable->tables, y.wavetable->tables);
        // Round-robin slots are compared by number only; their audio is covered just as far as the
        // identity above reflects it.
        EXPECT_EQ (x.roundRobin.size(), y.roundRobin.size());
    }
}
} // namespace

TEST (OneShotStateTransfer, HostStateCarriesOneShotsAndCustomWavetables)
{
    // Declared first so that JUCE's message manager outlives the processors made below.
    juce::ScopedJuceInitialiser_GUI juce;
    // TemporaryFile only supplies an unused path here; the path becomes a folder, which the last
    // line deletes with its contents.
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());

    OneShotLanes oneShots;
    // Lane 0 holds a stereo head and a mono round robin, lane 2 a mono head, and lane 1 stays
    // empty, so the comparison meets both filled and empty lanes.
    oneShots[0].head = decodedSlot (folder, "Kick.wav", 2, 3000);
    oneShots[0].roundRobin.push_back (decodedSlot (folder, "Kick 2.wav", 1, 2000));
    oneShots[2].head = decodedSlot (folder, "Hat.wav", 1, 500);
    OneShotLanes tables;
    tables[1].head = decodedSlot (folder, "Table.wav", 1, 4096);
    juce::String error;
    ASSERT_TRUE (attachCustomWavetable (tables[1], error)) << error;

    TarveloAudioProcessor source, target, untouched;
    source.getOneShotState().replaceBundle (buildOneShotBundle (oneShots));
    source.getWavetableState().replaceBundle (buildOneShotBundle (tables));
    const auto state = hostState (source);
    target.setStateInformation (state.getData(), int (state.getSize()));
    expectSameAudio (*source.getOneShotState().getBundle(), *target.getOneShotState().getBundle());
    expectSameAudio (*source.getWavetableState().getBundle(), *target.getWavetableState().getBundle());
    // Two empty bundles would also compare equal, so this shows that something really arrived.
    EXPECT_FALSE (target.getOneShotState().getBundle()->identity.isEmpty());

    // A payload that does not read refuses the whole state.
    auto tree = readCheckedValueTree (state.getData(), state.getSize(), kStateTreeFormat);
    ASSERT_TRUE (tree.isValid());
    const auto before = hostState (untouched);
    // Each round damages one payload and leaves the other intact. Both bundles must still be empty
    // afterwards, so the good payload may not be applied on its own.
    for (const auto& id : { ids::oneShots, ids::customWavetables })
    {
        auto broken = tree.createCopy();
        // The old value moves to a new key: "version":1 would become "version":9,"x":1. The text
        // stays well-formed JSON, so the refusal comes from its content and not from a syntax
        // error.
        broken.setProperty (id, tree[id].toString().replace ("\"version\":", "\"version\":9,\"x\":"), nullptr);
        const auto bytes = test::bytesOf (broken);
        untouched.setStateInformation (bytes.getData(), int (bytes.getSize()));
        EXPECT_TRUE (untouched.getOneShotState().getBundle()->isEmpty());
        EXPECT_TRUE (untouched.getWavetableState().getBundle()->isEmpty());
        // Comparing the full state also catches a change outside the two bundles.
        EXPECT_EQ (hostState (untouched), before);
    }
    folder.deleteRecursively();
}
} // namespace tarvelo::state
