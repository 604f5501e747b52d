#include "presets/OneShotAudioFile.h"

#include "support/HostileAudioFiles.h"
#include "support/ScopedTempFolder.h"
#include "support/TestChildProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>

// Hostile audio files decoded in a child run of this binary under a watchdog: a file that crashes
// the decoder or never lets it return fails its case instead of taking the tests down or hanging
// them, and every decode must end within a second.
namespace tarvelo::state
{
namespace
{
using namespace test::hostile;

const juce::String kUnreadable = "Choose a readable audio file no larger than 64 MiB.";
const juce::String kShape =
    "Use mono or stereo audio within the 16 MiB decoded One-Shot limit (about 43 seconds stereo at 48 kHz).";
const juce::String kNotFinite = "The One-Shot file could not be decoded into finite audio.";
const juce::String kNotPrepared = "The One-Shot audio could not be prepared.";

constexpr double kDeadlineMs = 1000.0;
constexpr double kStallMs = 10000.0;   // no new case started: the decoder hangs
constexpr double kStartupMs = 60000.0; // the child's start, slow under the sanitizers
constexpr const char* kCaseList = "cases.txt";

// "ok <channels> <frames> <root>" for a valid sample, else the error text.
juce::String outcomeOf (const SharedSample& sample, const juce::String& error)
{
    if (sample == nullptr)
        return error;
    if (! sample->isValid() || error.isNotEmpty())
        return "invalid sample";
    return "ok " + juce::String (int (sample->audio->channelCount())) + " " + juce::String (juce::int64 (sample->audio->frameCount()))
           + " " + juce::String (sample->root);
}

// Decodes each file the case list names; posts "current" before each, then "decoded" with one
// line "<name>\t<milliseconds>\t<outcome>" per case.
const test::ChildRole decodeOneShotCases { "decodeOneShotCases", [] (const juce::StringArray& args, const test::Mailbox& mailbox) {
    const juce::File folder (args[0]);
    juce::StringArray lines;
    for (const auto& name : juce::StringArray::fromLines (folder.getChildFile (kCaseList).loadFileAsString()))
    {
        if (name.isEmpty())
            continue;
        mailbox.post ("current", name);
        juce::String error;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto sample = decodeOneShotAudioFile (folder.getChildFile (name), 60, error);
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
        lines.add (name + "\t" + juce::String (elapsed, 1) + "\t" + outcomeOf (sample, error));
    }
    mailbox.post ("decoded", lines.joinIntoString ("\n"));
    return 0;
} };

struct Outcome
{
    double milliseconds = 0.0;
    juce::String text;
};

// The outcome of every named file of the folder, decoded in a child; empty, with the case named in
// a failure, when the child crashes or stalls.
std::map<juce::String, Outcome> decodeUnderWatchdog (const juce::File& folder, const juce::StringArray& names)
{
    folder.getChildFile (kCaseList).replaceWithText (names.joinIntoString ("\n"));
    test::TestChildProcess child ("decodeOneShotCases", { folder.getFullPathName() });
    if (! child.started())
    {
        ADD_FAILURE() << "the child did not start";
        return {};
    }
    const auto current = child.mailbox().folder.getChildFile ("current");
    juce::String lastCase;
    auto lastProgress = juce::Time::getMillisecondCounterHiRes();
    for (;;)
    {
        if (const auto decoded = child.waitFor ("decoded", 50))
        {
            std::map<juce::String, Outcome> outcomes;
            for (const auto& line : juce::StringArray::fromLines (*decoded))
            {
                const auto fields = juce::StringArray::fromTokens (line, "\t", {});
                if (fields.size() == 3)
                    outcomes[fields[0]] = { fields[1].getDoubleValue(), fields[2] };
            }
            // A leak or a sanitizer report at the child's exit fails here too.
            EXPECT_EQ (child.waitForExit (kStallMs), std::optional<juce::uint32> (0)) << child.output();
            return outcomes;
        }
        const auto now = juce::Time::getMillisecondCounterHiRes();
        const auto at = current.existsAsFile() ? current.loadFileAsString() : juce::String();
        if (at != lastCase)
        {
            lastCase = at;
            lastProgress = now;
        }
        if (child.waitForExit (0).has_value())
        {
            ADD_FAILURE() << "the decoder crashed on " << lastCase << ":\n" << child.output();
            return {};
        }
        if (now - lastProgress > (lastCase.isEmpty() ? kStartupMs : kStallMs))
        {
            child.kill();
            ADD_FAILURE() << "the decoder did not return on " << (lastCase.isEmpty() ? juce::String ("its start") : lastCase);
            return {};
        }
    }
}

void writeCase (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& bytes)
{
    ASSERT_TRUE (folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize())) << name;
}

juce::MemoryBlock floatWav()
{
    return wav (bytesOf ([] (auto& out) {
        riffChunk (out, "fmt ", wavFormat (32, 3));
        riffChunk (out, "data", bytesOf ([] (auto& data) {
                       for (int i = 0; i < 300; ++i)
                           data.writeFloat (0.25f * float (i % 7));
                   }));
    }));
}

juce::MemoryBlock muLawWav()
{
    return wav (bytesOf ([] (auto& out) {
        riffChunk (out, "fmt ", wavFormat (8, 7));
        riffChunk (out, "data", juce::MemoryBlock (300, true));
    }));
}
} // namespace

TEST (OneShotHostileFiles, EveryContainerEndsInAPartMessageOrAValidSampleWithinASecond)
{
    struct Case
    {
        juce::String name;
        juce::MemoryBlock bytes;
        juce::String outcome;
    };
    const Case cases[] = {
        // The framework's readers crashed or never returned on these.
        { "chained.ogg", chainedOgg (1), kShape }, // a stereo link, then a mono one
        { "chained-alike.ogg", chainedOgg (2), "ok 2 8000 60" },
        { "common-size-0.aiff", aiffCommonOnly (0), kShape },
        { "common-size-65535.aiff", aiffCommonOnly (0xffff), kShape },
        { "cut-34.aiff", prefix (aiffWithSound (200, 200, 200), 34), kShape },
        { "cue-labels-cut.wav", wavWithCutCueLabels(), "ok 1 200 60" },
        { "adtl-past-end.wav", wavWithAdtlPastTheEnd(), "ok 1 200 60" },
        { "sampler-4-gib.wav", wavWithHugeSamplerChunk(), "ok 1 116 64" },
        // A data chunk that ends before its declared length is a failed read, not silence.
        { "header-only.wav", wavWithData (4800, 0), kNotFinite },
        { "data-cut.wav", wavWithData (4800, 1000), kNotFinite },
        { "sound-cut.aiff", aiffWithSound (4800, 4800, 1000), kNotFinite },
        { "whole.wav", wavWithData (200, 200), "ok 1 200 60" },
        { "whole.aiff", aiffWithSound (200, 200, 200), "ok 1 200 60" },
        { "common-shorter.aiff", aiffWithSound (100, 200, 200), "ok 1 100 60" },
        // Only the container the extension names, with integer or float frames.
        { "wav-inside.aiff", wavWithData (200, 200), kShape },
        { "mu-law.wav", muLawWav(), kShape },
        { "float.wav", floatWav(), "ok 1 300 60" },
        { "empty.wav", {}, kUnreadable },
    };
    EXPECT_EQ (wavWithHugeSamplerChunk().getSize(), 312u);
    EXPECT_EQ (wavWithData (4800, 0).getSize(), 44u);
    EXPECT_EQ (aiffCommonOnly (0).getSize(), 38u);

    const test::ScopedTempFolder temp;
    const auto folder = temp.root;
    juce::StringArray names;
    std::map<juce::String, juce::String> expected;
    for (const auto& c : cases)
    {
        writeCase (folder, c.name, c.bytes);
        names.add (c.name);
        expected[c.name] = c.outcome;
    }
    // Never opened: a FIFO would block the open, a link may be swapped for one.
    ASSERT_EQ (::mkfifo (folder.getChildFile ("fifo.wav").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (juce::File::createSymbolicLink (folder.getChildFile ("link.wav"), folder.getChildFile ("whole.wav").getFullPathName(), false));
    for (const auto* name : { "fifo.wav", "link.wav" })
    {
        names.add (name);
        expected[name] = kUnreadable;
    }

    const auto outcomes = decodeUnderWatchdog (folder, names);
    ASSERT_EQ (outcomes.size(), expected.size());
    for (const auto& [name, outcome] : expected)
    {
        const auto& got = outcomes.at (name);
        EXPECT_EQ (got.text, outcome) << name;
        EXPECT_LT (got.milliseconds, kDeadlineMs) << name;
    }
}

// Cuts and bit flips of files of every format, with the chunks the framework's readers mishandled.
TEST (OneShotHostileFiles, DamagedContainersEndInAPartMessageWithinASecond)
{
    const auto withChunks = wav (bytesOf ([] (auto& out) {
        riffChunk (out, "fmt ", wavFormat());
        riffChunk (out, "data", pcm16 (300));
        riffChunk (out, "smpl", juce::MemoryBlock (36, true));
        riffChunk (out, "LIST", bytesOf ([] (auto& list) {
                       tag (list, "adtl");
                       riffChunk (list, "labl", label (1, "first"));
                   }));
    }));
    juce::MemoryBlock flac;
    {
        juce::AudioBuffer<float> buffer (2, 3000);
        for (int i = 0; i < 3000; ++i)
        {
            buffer.setSample (0, i, 0.3f * float (std::sin (0.05 * i)));
            buffer.setSample (1, i, 0.2f);
        }
        juce::FlacAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::MemoryOutputStream (flac, false), 44100.0, 2, 16, {}, 5));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (buffer, 0, 3000);
    }
    struct Source
    {
        const char* extension;
        juce::MemoryBlock bytes;
    };
    const Source sources[] = {
        { ".wav", withChunks },
        { ".aiff", aiffWithSound (300, 300, 300) },
        { ".flac", flac },
        { ".ogg", oggVorbis (2, 30000) },
    };
    const test::ScopedTempFolder temp;
    juce::StringArray names;
    for (const auto& source : sources)
    {
        ASSERT_GT (source.bytes.getSize(), 64u) << source.extension;
        juce::Random random (76);
        for (int round = 0; round < 250; ++round)
        {
            juce::MemoryBlock bytes (source.bytes);
            if (round < 80)
                bytes.setSize (std::size_t (random.nextInt (int (source.bytes.getSize()))));
            else
                for (int flip = 0; flip < 1 + round % 4; ++flip)
                {
                    // Even rounds flip bits in the first 64 bytes, where the headers are, odd rounds anywhere.
                    const int range = round % 2 == 0 ? 64 : int (bytes.getSize());
                    bytes[std::size_t (random.nextInt (range))] ^= char (1 << random.nextInt (8));
                }
            const auto name = juce::String (round).paddedLeft ('0', 3) + source.extension;
            writeCase (temp.root, name, bytes);
            names.add (name);
        }
    }
    const std::set<juce::String> messages { kUnreadable, kShape, kNotFinite, kNotPrepared };
    const auto outcomes = decodeUnderWatchdog (temp.root, names);
    ASSERT_EQ (outcomes.size(), std::size_t (names.size()));
    for (const auto& [name, got] : outcomes)
    {
        EXPECT_TRUE (messages.count (got.text) == 1 || got.text.startsWith ("ok ")) << name << ": " << got.text;
        EXPECT_LT (got.milliseconds, kDeadlineMs) << name;
    }
}
} // namespace tarvelo::state
