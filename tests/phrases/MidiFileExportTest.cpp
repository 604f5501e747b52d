/*
 * Tests the MIDI file writer by exporting performance texts into temporary folders and reading the
 * files back. What a file should hold is worked out separately: renderedOf reads and renders the
 * same text, and expectCarriesPhrase compares its notes and controllers with the tracks for the
 * layer mode. Tempo, meter, key signature, names and end of track are checked on the parsed file,
 * header and note order on its bytes. The other half is about the destination: which entries may
 * be replaced, and that a refused or failed export leaves the folder as it was.
 */
#include "phrases/MidiFileExport.h"

#include "phrases/OneNoteEngine.h"
#include "phrases/PerformanceJson.h"
#include "phrases/PhraseRendering.h"
#include "support/MidiFileReading.h"
#include "support/PerformanceTexts.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvelo::onenote
{
namespace
{
using test::ChannelEvent;
using test::performanceTextAt;

constexpr int kFourBarIndex = 0;    // generated, four bars, "Dark"
constexpr int kSustainIndex = 2090; // stored, with sustain-pedal records
constexpr int kLayeredIndex = 3471; // layered, with pitch-wheel runs
constexpr int kEightBarIndex = 9;   // generated, eight bars

// midi is set when the file was written, read back and parsed, so tests check both written and
// midi before they use it.
struct ExportedFile
{
    bool written = false;
    juce::MemoryBlock bytes;
    std::unique_ptr<juce::MidiFile> midi;
};

// Reads the bytes into memory while the folder is still in scope, so the result does not depend on
// the file. The folder is new, which is why the export can run without overwrite.
ExportedFile exportPhrase (const juce::String& text, int layerMode, double bpm = 120.0)
{
    const test::ScopedTempFolder folder;
    const auto destination = folder.file ("phrase.mid");
    ExportedFile exported;
    exported.written = exportMidiFile (text, destination, bpm, false, layerMode);
    if (exported.written && destination.loadFileAsData (exported.bytes))
        exported.midi = test::parseMidiFile (exported.bytes);
    return exported;
}

// Builds the reference phrase from the text without going through the exporter. A text that cannot
// be read fails the test, but the function still returns a phrase.
std::unique_ptr<RenderedPhrase> renderedOf (const juce::String& text)
{
    auto state = std::make_unique<PerformanceState>();
    EXPECT_TRUE (readPerformanceJson (text, *state));
    auto phrase = std::make_unique<RenderedPhrase>();
    renderPerformance (*state, *phrase);
    return phrase;
}

// The root a text at root 60 under performance version 1 sounds on.
int soundingRoot (const RenderedPhrase& phrase) { return fitRoot (phrase, 60); }

// A MIDI header chunk is 14 bytes: a 4-byte tag, a 4-byte length and 6 bytes of data. A shorter
// file gives a shorter block, which compares unequal instead of being read past its end.
juce::MemoryBlock headerOf (const juce::MemoryBlock& bytes) { return { bytes.getData(), std::min<size_t> (14, bytes.getSize()) }; }

juce::MemoryBlock expectedHeader (int format, int tracks)
{
    // Numbers are big-endian: the length is 6, then come format, track count and division, where
    // 0x03C0 is 960. One byte is enough for the small formats and counts used here.
    const unsigned char header[] { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<unsigned char> (format),
                                   0, static_cast<unsigned char> (tracks), 0x03, 0xC0 }; // 960 ticks
    return { header, sizeof (header) };
}

// Every event lies at or before lengthTicks and the track closes with its end of track there.
void expectEndsAtLoopLength (const juce::MidiMessageSequence& track, int lengthTicks)
{
    // A failed ASSERT leaves this helper but not its caller. It is needed because the line below
    // takes the last event.
    ASSERT_GT (track.getNumEvents(), 0);
    const auto& last = track.getEventPointer (track.getNumEvents() - 1)->message;
    EXPECT_TRUE (last.isEndOfTrackMetaEvent());
    EXPECT_EQ (last.getTimeStamp(), lengthTicks);
    // The last event is left out, since it is the end of track itself. An event exactly at
    // lengthTicks is allowed, as a note may end with the loop.
    for (int k = 0; k + 1 < track.getNumEvents(); ++k)
    {
        EXPECT_FALSE (track.getEventPointer (k)->message.isEndOfTrackMetaEvent()) << "event " << k;
        EXPECT_LE (track.getEventPointer (k)->message.getTimeStamp(), lengthTicks) << "event " << k;
    }
}

// The file holds the phrase's notes and controllers in the mode's layout and channels.
void expectCarriesPhrase (const juce::MidiFile& midi, const RenderedPhrase& phrase, int root, int layerMode)
{
    if (layerMode == kLayerTracksMode)
    {
        // The conductor comes first, so layer n is on track n + 1. The conductor must hold no
        // channel events.
        ASSERT_EQ (midi.getNumTracks(), 4);
        EXPECT_TRUE (test::channelEvents (*midi.getTrack (0)).empty());
        for (int layer = 0; layer < kPhraseLayerCount; ++layer)
        {
            const auto& track = *midi.getTrack (layer + 1);
            EXPECT_EQ (test::channelEvents (track), test::expectedEvents (phrase, root, { layer })) << "layer " << layer;
            expectEndsAtLoopLength (track, phrase.lengthTicks);
        }
        return;
    }
    ASSERT_EQ (midi.getNumTracks(), 1);
    const auto& track = *midi.getTrack (0);
    if (layerMode == kMergedLayersMode)
        EXPECT_EQ (test::channelEvents (track), test::expectedEvents (phrase, root, { 0, 1, 2 }, 1));
    else
        EXPECT_EQ (test::channelEvents (track), test::expectedEvents (phrase, root, { layerMode - kFirstSingleLayerMode }));
    expectEndsAtLoopLength (track, phrase.lengthTicks);
}

int tempoMicroseconds (const juce::MidiMessage& tempo)
{
    // The tempo event holds three bytes, most significant first: 07 A1 20 is 458752 + 41216 + 32 =
    // 500000 microseconds, or 120 bpm.
    const auto* data = tempo.getMetaEventData();
    return (data[0] << 16) | (data[1] << 8) | data[2];
}

TEST (MidiFileExport, TheConductorCarriesTheWholeMicrosecondsOfAQuarterNoteAndFourFour)
{
    const struct
    {
        double bpm;
        // The value is 60000000 / bpm in whole microseconds, so 140 gives 428571 and the fraction
        // is lost. 20 and 400 are still accepted. Tempos outside that range, and NaN, give the
        // 500000 of 120 bpm and are not pulled to the nearest limit: 19.99 does not become 20.
        int microseconds;
    } cases[] { { 120.0, 500000 }, { 0.0, 500000 },  { 1000.0, 500000 }, { 140.0, 428571 },
                { 20.0, 3000000 }, { 400.0, 150000 }, { 19.99, 500000 },  { std::numeric_limits<double>::quiet_NaN(), 500000 } };
    const auto text = performanceTextAt (kFourBarIndex);
    for (const auto& c : cases)
    {
        // The trace names the tempo in a failure message, as the cases share the checks below.
        SCOPED_TRACE (c.bpm);
        const auto exported = exportPhrase (text, kLayerTracksMode, c.bpm);
        ASSERT_TRUE (exported.written && exported.midi != nullptr);
        const auto& conductor = *exported.midi->getTrack (0);
        ASSERT_GE (conductor.getNumEvents(), 3);
        const auto& tempo = conductor.getEventPointer (0)->message;
        ASSERT_TRUE (tempo.isTempoMetaEvent());
        EXPECT_EQ (tempoMicroseconds (tempo), c.microseconds);
        const auto& meter = conductor.getEventPointer (1)->message;
        ASSERT_TRUE (meter.isTimeSignatureMetaEvent());
        // Compares the complete raw event. Its denominator is stored as a power of two, so
        // four-four is written as 4 and 2.
        EXPECT_EQ (juce::MemoryBlock (meter.getRawData(), size_t (meter.getRawDataSize())),
                   juce::MemoryBlock ("\xff\x58\x04\x04\x02\x01\x60", 7));
        EXPECT_TRUE (conductor.getEventPointer (2)->message.isKeySignatureMetaEvent());
        // Tempo, meter and key must all apply from the first tick, before a note can sound.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (conductor.getEventPointer (k)->message.getTimeStamp(), 0.0);
        EXPECT_TRUE (test::trackNames (conductor).isEmpty());
    }
}

TEST (MidiFileExport, TheKeySignatureFollowsTheKeyUnderVersionZeroAndTheRootUnderVersionOne)
{
    const struct
    {
        int performanceVersion;
        int key;
        int root;
        int accidentals;
        // Odd keys are major and even keys minor, two for each semitone from C: key 19 is (19 - 1)
        // / 2 = 9, so A major, and key 20 is A minor. A minor key takes the signature of the major
        // key three semitones higher. Negative accidentals are flats. Under version 1 the key
        // still tells major from minor, but the tonic is the root modulo 12: 62 is D and 70 is B
        // flat.
        bool minor;
    } cases[] {
        { 0, 20, 60, 0, true },  // A minor: read at C
        { 0, 18, 60, 5, true },  // Ab minor: read at B
        { 0, 19, 60, 3, false }, // A major
        { 0, 3, 60, -5, false }, // C# major
        { 0, 24, 62, 2, true },  // B minor: read at D, the root plays no part
        { 1, 1, 62, 2, false },  // D major from the root
        { 1, 19, 62, 2, false }, // the key's own tonic plays no part
        { 1, 2, 62, -1, true },  // D minor: read at F
        { 1, 5, 70, -2, false }, // Bb major
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.performanceVersion) + " key " + juce::String (c.key) + " root " + juce::String (c.root));
        // key and resolvedKey are set together, so the text does not name two different keys.
        const auto text = performanceTextAt (kFourBarIndex, { { "performanceVersion", c.performanceVersion },
                                                              { "key", c.key },
                                                              { "resolvedKey", c.key },
                                                              { "root", c.root } });
        const auto exported = exportPhrase (text, kMergedLayersMode);
        ASSERT_TRUE (exported.written && exported.midi != nullptr);
        // 0x59 is the key signature meta event. The merged mode has a single track, so the event
        // is on track 0 there.
        const auto* signature = test::metaEvent (*exported.midi->getTrack (0), 0x59);
        ASSERT_NE (signature, nullptr);
        EXPECT_EQ (signature->getKeySignatureNumberOfSharpsOrFlats(), c.accidentals);
        EXPECT_EQ (! signature->isKeySignatureMajorKey(), c.minor);
    }
}

TEST (MidiFileExport, LayerTracksAreAnUnnamedConductorAndOneNamedTrackPerLayer)
{
    const auto text = performanceTextAt (kFourBarIndex);
    const auto exported = exportPhrase (text, kLayerTracksMode);
    ASSERT_TRUE (exported.written && exported.midi != nullptr);
    // Several tracks need format 1; the four are the conductor and three layers.
    EXPECT_EQ (headerOf (exported.bytes), expectedHeader (1, 4));
    const auto phrase = renderedOf (text);
    // Four bars of four quarters at 960 ticks make 15360.
    ASSERT_EQ (phrase->lengthTicks, 15360);
    expectCarriesPhrase (*exported.midi, *phrase, soundingRoot (*phrase), kLayerTracksMode);
    EXPECT_TRUE (test::trackNames (*exported.midi->getTrack (0)).isEmpty());
    // Shows that this phrase has a note ending on the very last tick. Without one, the check that
    // the end of track comes last would say little. The root does not matter here because only
    // ticks are looked at.
    bool noteOffAtTheEnd = false; // the end of track must follow it
    for (const auto& e : test::expectedEvents (*phrase, 60, { 0, 1, 2 }))
        noteOffAtTheEnd = noteOffAtTheEnd || (e.kind == ChannelEvent::noteOff && e.tick == phrase->lengthTicks);
    EXPECT_TRUE (noteOffAtTheEnd);
    const char* names[] { "Dark Chords", "Dark Bass", "Dark Lead" };
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_EQ (test::trackNames (*exported.midi->getTrack (layer + 1)), juce::StringArray (names[layer]));
}

// Two notes of one pitch in different layers sounding at once.
bool hasOverlappingIdenticalNotes (const RenderedPhrase& phrase)
{
    // Asking for x.layer < y.layer takes each pair of layers in one order and keeps a note from
    // being matched with itself. The time test is half-open: a note from 0 to 960 and one starting
    // at 960 touch but do not overlap.
    for (int a = 0; a < phrase.noteCount; ++a)
        for (int b = 0; b < phrase.noteCount; ++b)
        {
            const auto& x = phrase.notes[size_t (a)];
            const auto& y = phrase.notes[size_t (b)];
            if (x.layer < y.layer && x.pitch == y.pitch && x.start < y.start + y.length && y.start < x.start + x.length)
                return true;
        }
    return false;
}

TEST (MidiFileExport, OtherModesWriteOneNamedTrackOnTheirChannels)
{
    const struct
    {
        int layerMode;
        const char* name;
    } cases[] { { 1, "QUORVANE All Layers" }, { 2, "QUORVANE Chords" }, { 3, "QUORVANE Bass" }, { 4, "QUORVANE Lead" } };
    const auto text = performanceTextAt (kFourBarIndex);
    const auto phrase = renderedOf (text);
    // Makes sure the sample holds the hard case, so the merged comparison below proves that
    // neither note of such a pair is lost.
    ASSERT_TRUE (hasOverlappingIdenticalNotes (*phrase)); // merged onto channel 1 they overlap, both kept
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.layerMode);
        const auto exported = exportPhrase (text, c.layerMode);
        ASSERT_TRUE (exported.written && exported.midi != nullptr);
        // Format 0 is the form with a single track, which then also carries the tempo, meter and
        // key.
        EXPECT_EQ (headerOf (exported.bytes), expectedHeader (0, 1));
        expectCarriesPhrase (*exported.midi, *phrase, soundingRoot (*phrase), c.layerMode);
        const auto& track = *exported.midi->getTrack (0);
        EXPECT_EQ (test::trackNames (track), juce::StringArray (c.name));
        // With no conductor track, the tempo has to open the only track there is.
        EXPECT_TRUE (track.getEventPointer (0)->message.isTempoMetaEvent());
    }
}

// Stored, layered and generated phrases: the file's notes and controllers are the rendered ones.
TEST (MidiFileExport, TheFileCarriesTheRenderedNotesAndControllers)
{
    const struct
    {
        int index;
        int layerMode;
        // The cases pair a phrase and a mode with the controller they should bring along. The
        // eight-bar phrase is exported as bass alone and should have none.
        int controllerKind; // the controller events the phrase must carry, -1 none
    } cases[] {
        { kSustainIndex, kLayerTracksMode, ChannelEvent::controller },
        { kSustainIndex, kMergedLayersMode, ChannelEvent::controller },
        { kLayeredIndex, kLayerTracksMode, ChannelEvent::pitchWheel },
        { kLayeredIndex, 4, ChannelEvent::pitchWheel },
        { kEightBarIndex, 3, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.index) + " mode " + juce::String (c.layerMode));
        const auto text = performanceTextAt (c.index);
        const auto phrase = renderedOf (text);
        const auto exported = exportPhrase (text, c.layerMode);
        ASSERT_TRUE (exported.written && exported.midi != nullptr);
        expectCarriesPhrase (*exported.midi, *phrase, soundingRoot (*phrase), c.layerMode);

        // Counted over the whole file and apart from the event comparison, so a phrase that
        // rendered to nothing cannot pass as equal to an empty file.
        int notes = 0, controllers = 0, ofTheKind = 0;
        for (int t = 0; t < exported.midi->getNumTracks(); ++t)
            for (const auto& e : test::channelEvents (*exported.midi->getTrack (t)))
            {
                notes += e.kind == ChannelEvent::noteOn;
                controllers += e.kind == ChannelEvent::controller || e.kind == ChannelEvent::pitchWheel;
                ofTheKind += e.kind == c.controllerKind;
            }
        EXPECT_GT (notes, 0);
        // Two checks work together: the controllers found are all of the expected kind, and there
        // are some exactly when a kind is named. With -1 no event matches, so the first line
        // demands a count of zero.
        EXPECT_EQ (controllers, ofTheKind);
        EXPECT_EQ (controllers > 0, c.controllerKind >= 0);
    }
}

TEST (MidiFileExport, AMutedLayerLeavesItsNameAndEndOfTrackOrNothing)
{
    // The array is indexed by layer, so the middle entry mutes the bass. The reference phrase
    // comes from the same muted text.
    const auto text = performanceTextAt (kFourBarIndex, { { "mute", juce::Array<juce::var> { false, true, false } } });
    const auto phrase = renderedOf (text);
    for (const auto layerMode : { kLayerTracksMode, kMergedLayersMode, 3 })
    {
        SCOPED_TRACE (layerMode);
        const auto exported = exportPhrase (text, layerMode);
        ASSERT_TRUE (exported.written && exported.midi != nullptr);
        expectCarriesPhrase (*exported.midi, *phrase, soundingRoot (*phrase), layerMode);
        if (layerMode == kLayerTracksMode)
        {
            const auto& bass = *exported.midi->getTrack (2);
            // Just the name and the end of track remain. The track itself stays, so the lead keeps
            // its place on track 3.
            ASSERT_EQ (bass.getNumEvents(), 2);
            EXPECT_EQ (test::trackNames (bass), juce::StringArray ("Dark Bass"));
            expectEndsAtLoopLength (bass, 15360);
        }
        if (layerMode == 3)
            EXPECT_EQ (exported.midi->getTrack (0)->getNumEvents(), 5); // tempo, meter, key, name, end
    }
}

// Takes the place of the step that puts the finished file at the destination. It touches nothing
// and returns a text, which stands for an error.
juce::String failingReplace (const juce::File&, const void*, std::size_t) { return "disk full"; }

// Goes through writeMidiFile because the replace step can be passed in there. The answer is also
// false when the text cannot be restored, so the text given has to be a valid one for the replace
// to be reached.
bool exportThroughFailingReplace (const juce::String& text, const juce::File& destination, bool overwrite, int layerMode)
{
    Engine engine (1);
    return engine.restorePerformance (text)
           && writeMidiFile (engine, destination, 120.0, overwrite, layerMode, failingReplace);
}

// Refusals and failures answer false, leave the destination byte for byte and nothing beside it.
TEST (MidiFileExport, RefusalsLeaveTheDestinationAsItWas)
{
    const auto valid = performanceTextAt (kFourBarIndex);
    // Apart from the first case overwrite is on, so an existing file is not the reason for the
    // refusal. Layer modes run from 0 to 4, which makes 5 and -1 the nearest values outside.
    const struct
    {
        const char* what;
        juce::String text;
        bool overwrite;
        int layerMode;
        bool failingReplace;
    } cases[] {
        { "an existing file without overwrite", valid, false, 0, false },
        { "layer mode 5", valid, true, 5, false },
        { "layer mode -1", valid, true, -1, false },
        { "an invalid text", test::editedPerformanceText (valid, { { "index", 3476 } }), true, 0, false },
        { "not a text", "not json", true, 1, false },
        { "a failing replace", valid, true, 0, true },
    };
    const juce::MemoryBlock old ("old bytes of the destination", 28);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new folder per case, so that leftovers of one case cannot be counted in the next.
        const test::ScopedTempFolder folder;
        const auto destination = folder.file ("phrase.mid");
        ASSERT_TRUE (destination.replaceWithData (old.getData(), old.getSize()));
        const auto written = c.failingReplace ? exportThroughFailingReplace (c.text, destination, c.overwrite, c.layerMode)
                                              : exportMidiFile (c.text, destination, 120.0, c.overwrite, c.layerMode);
        EXPECT_FALSE (written);
        juce::MemoryBlock now;
        ASSERT_TRUE (destination.loadFileAsData (now));
        EXPECT_EQ (now, old);
        // One entry means the destination alone; a temporary file left behind would make it two.
        EXPECT_EQ (folder.root.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1); // hidden too
    }
}

TEST (MidiFileExport, FailedWritesCreateNothing)
{
    const auto valid = performanceTextAt (kFourBarIndex);
    const test::ScopedTempFolder folder;
    // A missing parent folder is an error and is not created on the way.
    EXPECT_FALSE (exportMidiFile (valid, folder.file ("missing/phrase.mid"), 120.0, true, 0));
    EXPECT_FALSE (exportMidiFile (valid, folder.file ("phrase.mid"), 120.0, true, 5));
    const auto aFolder = folder.file ("a folder.mid");
    ASSERT_TRUE (aFolder.createDirectory());
    EXPECT_FALSE (exportMidiFile (valid, aFolder, 120.0, true, 0)); // the rename cannot replace a folder
    EXPECT_TRUE (aFolder.isDirectory());
    // The search goes into subfolders, so neither a file nor a new folder may have appeared; what
    // is left is the folder the test made.
    const auto left = folder.root.findChildFiles (juce::File::findFilesAndDirectories, true, "*");
    ASSERT_EQ (left.size(), 1);
    EXPECT_EQ (left[0], aFolder);
}

TEST (MidiFileExport, OverwriteReplacesTheFileWhole)
{
    const auto text = performanceTextAt (kSustainIndex);
    const test::ScopedTempFolder folder;
    const auto destination = folder.file ("phrase.mid");
    // One mebibyte of zeros, far more than the phrase needs. Writing over the old bytes without
    // cutting the rest would leave a tail and fail the comparison.
    const juce::MemoryBlock longer (size_t (1) << 20, true);
    ASSERT_TRUE (destination.replaceWithData (longer.getData(), longer.getSize()));
    ASSERT_TRUE (exportMidiFile (text, destination, 97.0, true, kLayerTracksMode));

    const auto fresh = folder.file ("fresh.mid");
    // The same text and tempo written to a new name show what the replaced file must be, byte for
    // byte.
    ASSERT_TRUE (exportMidiFile (text, fresh, 97.0, false, kLayerTracksMode));
    juce::MemoryBlock replaced, expected;
    ASSERT_TRUE (destination.loadFileAsData (replaced) && fresh.loadFileAsData (expected));
    EXPECT_EQ (replaced, expected);
    EXPECT_EQ (folder.root.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 2);
}

// The live engine is written at its sounding root, as its own text exports.
TEST (MidiFileExport, WritingAnEngineMatchesExportingItsText)
{
    Engine live (5);
    ASSERT_TRUE (live.restorePerformance (performanceTextAt (kLayeredIndex, { { "root", 50 }, { "key", 7 }, { "resolvedKey", 7 } })));
    // The mute is changed after the restore, so the files agree only if the writer and the
    // engine's text both carry the current state.
    live.setLayerMuted (0, true);
    const test::ScopedTempFolder folder;
    const auto fromEngine = folder.file ("engine.mid"), fromText = folder.file ("text.mid");
    ASSERT_TRUE (writeMidiFile (live, fromEngine, 133.0, false, kMergedLayersMode));
    ASSERT_TRUE (exportMidiFile (live.getPerformanceJson(), fromText, 133.0, false, kMergedLayersMode));
    EXPECT_TRUE (fromEngine.hasIdenticalContentTo (fromText));
}

// Uses lstat so that a link reports itself and not what it points to. An entry that cannot be read
// gives 0, which matches none of the kinds compared below.
mode_t entryMode (const juce::File& entry)
{
    struct stat status {};
    return ::lstat (entry.getFullPathName().toRawUTF8(), &status) == 0 ? status.st_mode : 0;
}

// Binding creates the socket entry in the file system, and the entry stays after the descriptor is
// closed.
bool makeSocket (const juce::File& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto name = path.getFullPathName().toStdString();
    // The path field has a small fixed size. Refusing an equal length as well leaves room for the
    // terminating zero, which comes from the zeroed struct.
    if (name.size() >= sizeof (address.sun_path))
        return false;
    std::copy (name.begin(), name.end(), address.sun_path);
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
    // The descriptor is closed whether or not the bind worked, so repeated cases do not use up
    // descriptors.
    if (fd >= 0)
        ::close (fd);
    return bound;
}

// Only a regular file, or a link to one, is replaced: a folder, a FIFO (standing for a device
// node, which the rename would replace as well), a socket or a link to anything else is refused
// with or without overwrite and stays what it was.
TEST (MidiFileExport, RefusesADestinationThatIsNotARegularFileAndLeavesIt)
{
    const auto valid = performanceTextAt (kFourBarIndex);
    const struct
    {
        const char* what;
        // Creates the entry at the given path and answers whether that worked. kind is the type
        // the path itself must have afterwards, so both link cases expect a link.
        std::function<bool (const juce::File&)> make;
        mode_t kind;
    } cases[] {
        { "a folder", [] (const juce::File& f) { return f.createDirectory().wasOk(); }, S_IFDIR },
        { "a FIFO", [] (const juce::File& f) { return ::mkfifo (f.getFullPathName().toRawUTF8(), 0600) == 0; }, S_IFIFO },
        { "a socket", makeSocket, S_IFSOCK },
        { "a link to a FIFO",
          [] (const juce::File& f) {
              const auto fifo = f.getSiblingFile ("target.fifo");
              return ::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600) == 0 && fifo.createSymbolicLink (f, false);
          },
          S_IFLNK },
        { "a dangling link", [] (const juce::File& f) { return f.getSiblingFile ("nowhere").createSymbolicLink (f, false); },
          S_IFLNK },
    };
    // Five kinds of entry, with and without overwrite and in two layouts, give twenty exports,
    // each in a folder of its own.
    for (const auto& c : cases)
        for (const bool overwrite : { false, true })
            for (const int layerMode : { kLayerTracksMode, kMergedLayersMode })
            {
                SCOPED_TRACE (testing::Message() << c.what << " overwrite " << overwrite << " mode " << layerMode);
                const test::ScopedTempFolder folder;
                const auto destination = folder.file ("phrase.mid");
                ASSERT_TRUE (c.make (destination));
                // Counted after the entry is made, because the link to a FIFO brings its target
                // with it and starts with two entries, not one.
                const auto before = folder.root.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size();
                // The refusal must come without opening the entry: opening a FIFO that has no
                // partner can block, and the test would then hang.
                EXPECT_FALSE (exportMidiFile (valid, destination, 120.0, overwrite, layerMode));
                // The mask drops the permission bits, so only the type of the entry is compared.
                EXPECT_EQ (entryMode (destination) & S_IFMT, c.kind);
                EXPECT_EQ (folder.root.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), before);
            }
}

TEST (MidiFileExport, ALinkToARegularFileIsReplacedOnlyWithOverwrite)
{
    const auto valid = performanceTextAt (kFourBarIndex);
    const test::ScopedTempFolder folder;
    const auto target = folder.file ("target.mid"), link = folder.file ("phrase.mid");
    ASSERT_TRUE (target.replaceWithText ("old") && target.createSymbolicLink (link, false));
    // Without overwrite the link counts as an existing destination, although its target is an
    // ordinary file.
    EXPECT_FALSE (exportMidiFile (valid, link, 120.0, false, kLayerTracksMode));
    EXPECT_EQ (entryMode (link) & S_IFMT, mode_t (S_IFLNK));
    EXPECT_TRUE (exportMidiFile (valid, link, 120.0, true, kLayerTracksMode));
    EXPECT_EQ (entryMode (link) & S_IFMT, mode_t (S_IFREG)) << "the link is replaced by the file, as before";
    // The rename acts on the link and does not follow it, so the old target keeps its text.
    EXPECT_EQ (target.loadFileAsString(), "old");
}

// Layers merged onto channel 1 meet at a tick where one ends a pitch and another starts it: the
// off comes first, as within one layer, so a receiver never ends the new note at once.
TEST (MidiFileExport, MergedLayersEndNotesBeforeStartingOnesAtEachTick)
{
    for (const int index : { 455, 616, 819, 854, 966, 1659, 3038, 3297, 2282 })
    {
        SCOPED_TRACE (index);
        const auto exported = exportPhrase (performanceTextAt (index), kMergedLayersMode);
        ASSERT_TRUE (exported.written && exported.midi != nullptr);
        // The order is taken from the bytes of the file, as a parsed sequence may have been sorted
        // again on reading.
        const auto stored = test::storedNoteOrder (exported.bytes);
        // Merged layers are one track; the loop below reads the first list.
        ASSERT_EQ (stored.size(), 1u);
        // Holds the pitches started so far at the current tick. Off 60 then on 60 at tick 960
        // passes; on 60 then off 60 finds 60 in the set and fails. Pitch alone is enough as a key
        // because the merged layers share channel 1.
        std::set<int> startedAtTick;
        int tick = -1;
        for (const auto& n : stored[0])
        {
            // The set has to be emptied before the event is looked at, or a normal note off at a
            // later tick would find its own start. The -1 makes the first event count as a new
            // tick.
            if (n.tick != tick)
                startedAtTick.clear();
            tick = n.tick;
            if (n.on)
                startedAtTick.insert (n.note);
            else
                EXPECT_EQ (startedAtTick.count (n.note), 0u) << "note " << n.note << " at " << tick;
        }
        // the merged notes are still those of the rendered phrase
        const auto phrase = renderedOf (performanceTextAt (index));
        // Ordering must not cost or move a note, so the full event list is compared as well.
        EXPECT_EQ (test::channelEvents (*exported.midi->getTrack (0)),
                   test::expectedEvents (*phrase, soundingRoot (*phrase), { 0, 1, 2 }, 1));
    }
}
} // namespace
} // namespace tarvelo::onenote
