/*
 * Decodes audio files, most of them written on the spot, and checks the samples, root notes, slot
 * names and wavetables made from them. The fixture fills a folder that lives for one test, using
 * JUCE's own writers or a sparse file where the content does not matter. Decoding gives a sample,
 * or null with a fixed message, and a missing file gives the same message when prepared as a slot.
 * A wavetable is attached from a lane whose head slot was prepared first.
 */
#include "presets/format/CustomWavetableAttach.h"
#include "presets/OneShotAudioFile.h"
#include "support/OneShotWavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>

namespace tarvelo::state
{
namespace
{
const juce::String kUnreadable = "Choose a readable audio file no larger than 64 MiB.";
// Two channels of 4-byte floats at 2097152 frames fill the 16 MiB exactly, which at 48 kHz lasts
// 43.7 seconds.
const juce::String kShape =
    "Use mono or stereo audio within the 16 MiB decoded One-Shot limit (about 43 seconds stereo at 48 kHz).";
const juce::String kNotFinite = "The One-Shot file could not be decoded into finite audio.";
const juce::String kNotPrepared = "The One-Shot audio could not be prepared.";

class OneShotAudioFileTest : public ::testing::Test
{
protected:
    // TemporaryFile only picks a free name and creates nothing, so SetUp makes the folder. It must
    // be declared before the member that reads its name.
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }

    // Writes `frames` of a quiet ramp with JUCE's writer of `format`.
    juce::File write (juce::AudioFormat& format, const juce::String& name, int channels, int frames, double rate = 48000.0,
                      const juce::StringPairArray& metadata = {}, int bits = 16, float poison = 0.0f)
    {
        const auto file = folder.getChildFile (name);
        // JUCE's file stream appends to an existing file, so a name used again, such as plain.wav,
        // would otherwise keep its old bytes in front.
        EXPECT_TRUE (file.deleteFile());
        juce::AudioBuffer<float> buffer (channels, frames);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                buffer.setSample (c, i, 0.5f * float (std::sin (0.05 * i + c)));
        // Zero means no poisoned sample. NaN compares unequal to zero, so it is written too; with
        // 64 frames it lands at frame 32 of the first channel.
        if (poison != 0.0f)
            buffer.setSample (0, frames / 2, poison);
        {
            // The stream keeps this owner until a writer exists, so it is freed when creation
            // fails. On success the writer owns it, and release() below prevents a double delete.
            // The inner block destroys the writer, which completes the header, before the file is
            // returned.
            std::unique_ptr<juce::OutputStream> stream (file.createOutputStream().release());
            std::unique_ptr<juce::AudioFormatWriter> writer (
                format.createWriterFor (stream.get(), rate, unsigned (channels), bits, metadata, format.getQualityOptions().size() > 0 ? 5 : 0));
            EXPECT_NE (writer, nullptr) << name;
            if (writer == nullptr)
                return file;
            stream.release();
            EXPECT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, frames));
        }
        return file;
    }

    juce::File wav (const juce::String& name, int channels, int frames, double rate = 48000.0)
    {
        juce::WavAudioFormat format;
        return write (format, name, channels, frames, rate);
    }

    // A 16-bit stereo WAV header claiming `frames`, its data left sparse.
    juce::File sparseStereoWav (std::int64_t frames) { return test::writeSilentStereoWav (folder.getChildFile ("long.wav"), frames); }

    juce::File sparse (const juce::String& name, std::uintmax_t bytes)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (file.create());
        std::filesystem::resize_file (file.getFullPathName().toStdString(), bytes);
        return file;
    }
};

juce::StringPairArray unityNote (const juce::String& note)
{
    juce::StringPairArray metadata;
    metadata.set ("MidiUnityNote", note);
    return metadata;
}
} // namespace

TEST_F (OneShotAudioFileTest, RefusesFilesOutsideTheSizeAndShapeLimits)
{
    struct Case
    {
        juce::File file;
        juce::String message;
    };
    // The cases sit just outside the limits: 67108865 bytes is 64 MiB plus one, 2097153 frames is
    // one too many, 7999 Hz is one too slow, and a single frame is one too few.
    const Case cases[] = {
        { folder.getChildFile ("missing.wav"), kUnreadable },
        { folder, kUnreadable },
        { sparse ("empty.wav", 0), kUnreadable },
        { sparse ("over.wav", 67108865), kUnreadable },
        { sparse ("limit.wav", 67108864), kShape }, // passes the size step, no reader takes zeros
        { wav ("three.wav", 3, 100), kShape },
        { wav ("one.wav", 1, 1), kShape },
        { wav ("slow.wav", 1, 100, 7999.0), kShape },
        { sparseStereoWav (2097153), kShape },
    };
    for (const auto& c : cases)
    {
        // A leftover text makes sure the call sets the message itself, here to the refusal and
        // below to nothing on success.
        juce::String error = "stale";
        EXPECT_EQ (decodeOneShotAudioFile (c.file, 60, error), nullptr) << c.file.getFileName();
        EXPECT_EQ (error, c.message) << c.file.getFileName();
    }
    juce::String error = "stale";
    // This reuses the name long.wav, so it may run only after the loop has read the longer file.
    // The 16-bit stereo data is 2097152 * 4 bytes, or 8 MiB, well inside the file limit.
    const auto longest = decodeOneShotAudioFile (sparseStereoWav (2097152), 60, error);
    ASSERT_NE (longest, nullptr) << error;
    EXPECT_TRUE (error.isEmpty());
    EXPECT_EQ (longest->audio->frameCount(), 2097152u);
    EXPECT_TRUE (longest->audio->isStereo());
    const auto slowest = decodeOneShotAudioFile (wav ("rate.wav", 2, 2, 8000.0), 60, error);
    ASSERT_NE (slowest, nullptr) << error;
    EXPECT_EQ (slowest->rate, 8000.0);
}

TEST_F (OneShotAudioFileTest, RefusesNonFiniteAndOutOfRangeSamples)
{
    juce::WavAudioFormat format;
    // The files are written with 32 bits because JUCE stores those as floats; 16-bit integers
    // could hold none of these values. 65 is finite, so it shows that magnitude is checked as
    // well.
    for (const float poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 65.0f })
    {
        juce::String error;
        EXPECT_EQ (decodeOneShotAudioFile (write (format, "bad.wav", 1, 64, 48000.0, {}, 32, poison), 60, error), nullptr);
        EXPECT_EQ (error, kNotFinite) << poison;
    }
}

TEST_F (OneShotAudioFileTest, RootComesFromTheUnityNoteOrTheLimitedDefault)
{
    juce::WavAudioFormat wavFormat;
    juce::AiffAudioFormat aiffFormat;
    struct Case
    {
        juce::AudioFormat& format;
        juce::String name;
        juce::StringPairArray metadata;
        int defaultRoot;
        int root;
    };
    // A note in the file wins over the default, and 0 counts as a note: it beats the default 100.
    // 128 is out of range and falls back to the default 60. Without a note the default is limited
    // to 0 to 127, so -5 gives 0 and 200 gives 127.
    const Case cases[] = {
        { wavFormat, "note.wav", unityNote ("64"), 60, 64 },   { aiffFormat, "note.aif", unityNote ("64"), 60, 64 },
        { wavFormat, "high.wav", unityNote ("128"), 60, 60 },  { wavFormat, "zero.wav", unityNote ("0"), 100, 0 },
        { wavFormat, "plain.wav", {}, -5, 0 },                 { wavFormat, "plain.wav", {}, 200, 127 },
        { wavFormat, "plain.wav", {}, 72, 72 },
    };
    for (const auto& c : cases)
    {
        juce::String error;
        const auto sample = decodeOneShotAudioFile (write (c.format, c.name, 2, 200, 44100.0, c.metadata), c.defaultRoot, error);
        ASSERT_NE (sample, nullptr) << c.name << error;
        EXPECT_EQ (sample->root, c.root) << c.name << " " << c.defaultRoot;
        EXPECT_EQ (sample->rate, 44100.0);
        EXPECT_TRUE (sample->isValid());
    }
}

TEST (OneShotUnityNote, AcceptsTrimmedDecimalDigitsUpTo127)
{
    struct Case
    {
        const char* text;
        std::optional<int> note;
    };
    // Spaces are dropped only at the ends; a sign, a point or an inner space refuses the text. The
    // long run of nines exceeds 64 bits and must be refused, not wrapped into range.
    const Case cases[] = {
        { " 64 ", 64 }, { "64", 64 },           { "0", 0 },           { "127", 127 },     { "0127", 127 },
        { "64.0", {} }, { "-3", {} },           { "128", {} },        { "", {} },         { "  ", {} },
        { "6 4", {} },  { "+64", {} },          { "99999999999999999999", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (unityNoteOf (c.text), c.note) << c.text;
    // The escape takes exactly four hex digits, so this is the minus sign U+2212 followed by a 3.
    // It needs fromUTF8 because JUCE's plain char constructor expects ASCII.
    EXPECT_EQ (unityNoteOf (juce::String::fromUTF8 ("\u22123")), std::nullopt);
}

TEST_F (OneShotAudioFileTest, SlotIsNamedAfterTheFile)
{
    struct Case
    {
        juce::String fileName;
        juce::String slotName;
    };
    // 196 letters and the extension make 200 characters, so the cut at 160 drops the extension
    // with the rest.
    const auto longName = juce::String::repeatedString ("n", 196) + ".wav";
    const Case cases[] = {
        { "Kick.wav", "Kick.wav" },
        { longName, longName.substring (0, 160) },
        { "Two\nLines\r.wav", "Two Lines .wav" },
    };
    for (const auto& c : cases)
    {
        juce::String error;
        const auto slot = prepareOneShotSample (wav (c.fileName, 1, 300), 60, error);
        ASSERT_NE (slot.sample, nullptr) << error;
        EXPECT_EQ (slot.name, c.slotName);
        // Line breaks are replaced one for one by spaces, so only the 160-character cut changes
        // the length.
        EXPECT_EQ (slot.name.length(), juce::jmin (160, c.fileName.length()));
        EXPECT_NE (slot.resource, nullptr);
    }
    juce::String error;
    const auto empty = prepareOneShotSample (folder.getChildFile ("missing.wav"), 60, error);
    EXPECT_EQ (empty.sample, nullptr);
    EXPECT_EQ (error, kUnreadable);
}

TEST_F (OneShotAudioFileTest, DecodesFlacAndOggVorbis)
{
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    for (auto* format : { static_cast<juce::AudioFormat*> (&flac), static_cast<juce::AudioFormat*> (&ogg) })
    {
        juce::String error;
        const auto sample = decodeOneShotAudioFile (write (*format, "clip" + format->getFileExtensions()[0], 2, 4800), 60, error);
        ASSERT_NE (sample, nullptr) << format->getFormatName() << error;
        EXPECT_TRUE (sample->audio->isStereo());
        // A tolerance of zero asks for the exact length, also from Ogg Vorbis, where the sample
        // values themselves are lossy.
        EXPECT_NEAR (double (sample->audio->frameCount()), 4800.0, 0.0) << format->getFormatName();
    }
}

TEST_F (OneShotAudioFileTest, DamagedFilesEndInADecodeMessage)
{
    juce::WavAudioFormat wavFormat;
    juce::AiffAudioFormat aiffFormat;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    const std::set<juce::String> messages { kUnreadable, kShape, kNotFinite, kNotPrepared };
    for (auto* format : { static_cast<juce::AudioFormat*> (&wavFormat), static_cast<juce::AudioFormat*> (&aiffFormat),
                          static_cast<juce::AudioFormat*> (&flac), static_cast<juce::AudioFormat*> (&ogg) })
    {
        juce::MemoryBlock original;
        ASSERT_TRUE (write (*format, "source" + format->getFileExtensions()[0], 2, 3000).loadFileAsData (original));
        const auto damaged = folder.getChildFile ("damaged" + format->getFileExtensions()[0]);
        // A fixed seed, restarted for each format, repeats the same damage in every run, so the
        // round number in a failure is enough to find the case again.
        juce::Random random (7);
        for (int round = 0; round < 120; ++round)
        {
            juce::MemoryBlock bytes (original);
            // Rounds 0 to 39 cut the file to a random length, possibly zero. The other 80 flip one
            // to four bits; round 43 flips four, since 43 % 4 is 3.
            if (round < 40)
                bytes.setSize (size_t (random.nextInt (int (original.getSize()))));
            else
                for (int flip = 0; flip < 1 + round % 4; ++flip)
                {
                    // Headers first: half of the flips land in the first 64 bytes.
                    const int range = (flip % 2 == 0) ? juce::jmin (64, int (bytes.getSize())) : int (bytes.getSize());
                    bytes[size_t (random.nextInt (range))] ^= char (1 << random.nextInt (8));
                }
            ASSERT_TRUE (damaged.replaceWithData (bytes.getData(), bytes.getSize()));
            juce::String error;
            const auto sample = decodeOneShotAudioFile (damaged, 60, error);
            if (sample == nullptr)
                EXPECT_EQ (messages.count (error), 1u) << format->getFormatName() << " " << round << ": " << error;
            else
                EXPECT_TRUE (sample->isValid() && error.isEmpty());
        }
    }
}

TEST (OneShotFactoryFiles, EveryGeneratedOneShotDecodes)
{
    const juce::File folder (QUORVANE_FACTORY_ONESHOTS);
    const auto files = folder.findChildFiles (juce::File::findFiles, true, "*.wav");
    // An empty folder would let the loop pass without a single decode; the count stops that and
    // has to follow when factory files are added or removed.
    EXPECT_EQ (files.size(), 105);
    for (const auto& file : files)
    {
        juce::String error;
        const auto slot = prepareOneShotSample (file, 60, error);
        EXPECT_NE (slot.sample, nullptr) << file.getFullPathName() << ": " << error;
    }
}

TEST_F (OneShotAudioFileTest, WavetableComesFromTheHeadSlotsMonoWholeFrames)
{
    struct Case
    {
        int channels;
        int frames;
        bool attached;
        juce::String message;
    };
    const auto frameMessage =
        juce::String::fromUTF8 ("Use 1\u2013256 complete mono frames of 2048 samples containing a finite, non-silent waveform.");
    // 4096 samples are two whole frames of 2048. 3000 leaves 952 over, and the stereo file fails
    // although its length would fit.
    const Case cases[] = {
        { 1, 4096, true, {} },
        { 2, 4096, false, "Wavetables must be mono, with complete 2048-sample frames." },
        { 1, 3000, false, frameMessage },
    };
    for (const auto& c : cases)
    {
        juce::String error;
        OneShotBundle::Lane lane;
        lane.head = prepareOneShotSample (wav ("table.wav", c.channels, c.frames), 60, error);
        ASSERT_NE (lane.head.sample, nullptr) << error;
        EXPECT_EQ (attachCustomWavetable (lane, error), c.attached) << c.channels << " " << c.frames;
        EXPECT_EQ (error, c.message);
        EXPECT_EQ (lane.wavetable != nullptr, c.attached);
        if (c.attached)
            EXPECT_EQ (lane.wavetable->frameCount, 2);
    }
    // A lane without a head sample is no error: the call succeeds and leaves the wavetable null.
    OneShotBundle::Lane empty;
    juce::String error;
    EXPECT_TRUE (attachCustomWavetable (empty, error));
    EXPECT_EQ (empty.wavetable, nullptr);
}
} // namespace tarvelo::state
