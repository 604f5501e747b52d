/*
 * Checks which dropped paths count as an audio drop, and what such a drop queues on a model. Both
 * tests build a folder of plain files beside look-alikes, then walk a table of cases. The first
 * asks for a yes or no per list of paths; the second drops the list on an oscillator and compares
 * the loads the model logged with the expected ones.
 */
#include "editor/preview/AudioFileDrop.h"

#include "editor/preview/PreviewTestModel.h"
#include "support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvelo::ui
{
namespace
{
// A folder of small files, a folder named like an audio file, a FIFO and a link, all named as
// audio files would be.
struct DropFolder
{
    DropFolder()
    {
        // The bytes c3 bc are the UTF-8 form of ü, so the names go through CharPointer_UTF8;
        // juce::String expects a plain const char* to be ASCII. The files hold just four bytes, so
        // acceptance cannot depend on playable audio content.
        for (const auto* name : { "a.wav", "b.wav", "c.aif", "d.aiff", "e.flac", "SOUND.WAV", "song.mp3",
                                  "Klang \xc3\xbc.wav" })
            folder.file (juce::CharPointer_UTF8 (name)).replaceWithText ("RIFF");
        folder.file ("folder.wav").createDirectory();
        // Opening a FIFO to read normally blocks until a writer turns up, though its name ends in
        // .wav.
        mkfifo (path ("pipe.wav").toRawUTF8(), 0600);
        // The target is a file that is accepted by itself, so a refusal of link.wav comes from its
        // being a link.
        symlink (path ("a.wav").toRawUTF8(), path ("link.wav").toRawUTF8());
    }

    [[nodiscard]] juce::String path (const char* name) const
    {
        return folder.file (juce::CharPointer_UTF8 (name)).getFullPathName();
    }

    [[nodiscard]] juce::StringArray paths (std::initializer_list<const char*> names) const
    {
        juce::StringArray list;
        for (const auto* name : names)
            list.add (path (name));
        return list;
    }

    tarvelo::test::ScopedTempFolder folder;
};

const dsp::oneshot::PlaybackSettings kDefaults {};
} // namespace

TEST (AudioFileDrop, AcceptsOneToFourRegularAudioFiles)
{
    const DropFolder drop;
    struct Case
    {
        const char* name;
        juce::StringArray paths;
        bool accepted;
    };
    // One bad path refuses the whole list. DropFolder does not create missing.wav, so that path is
    // well formed but leads nowhere.
    const Case cases[] {
        { "one wav", drop.paths ({ "a.wav" }), true },
        { "every extension", drop.paths ({ "a.wav", "c.aif", "d.aiff", "e.flac" }), true },
        { "upper case", drop.paths ({ "SOUND.WAV" }), true },
        { "non-ASCII name", drop.paths ({ "Klang \xc3\xbc.wav" }), true },
        { "nothing", {}, false },
        { "five files", drop.paths ({ "a.wav", "b.wav", "c.aif", "d.aiff", "e.flac" }), false },
        { "a folder", drop.paths ({ "folder.wav" }), false },
        { "an mp3", drop.paths ({ "song.mp3" }), false },
        { "one bad among good", drop.paths ({ "a.wav", "song.mp3" }), false },
        { "a missing file", drop.paths ({ "missing.wav" }), false },
        { "a FIFO", drop.paths ({ "pipe.wav" }), false },
        { "a link", drop.paths ({ "link.wav" }), false },
        { "a relative path", { "a.wav" }, false },
        { "an empty path", { "" }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isAudioFileDrop (c.paths), c.accepted) << c.name;
}

TEST (AudioFileDrop, QueuesOneFileOrOneSetInDropOrder)
{
    const DropFolder drop;
    using Load = test::PreviewTestModel::Load;
    struct Case
    {
        const char* name;
        int oscillator;
        juce::StringArray paths;
        std::vector<Load> loads;
    };
    const auto utf8 = [&] (const char* name) { return drop.path (name).toStdString(); };
    // One file is expected with asSet false, four with asSet true, and a refused drop as an empty
    // list. The four files are out of alphabetical order, so sorting the paths would fail the
    // case.
    const Case cases[] {
        { "one wav", 1, drop.paths ({ "a.wav" }), { { 1, { utf8 ("a.wav") }, kDefaults, false } } },
        { "UTF-8 path", 0, drop.paths ({ "Klang \xc3\xbc.wav" }), { { 0, { utf8 ("Klang \xc3\xbc.wav") }, kDefaults, false } } },
        { "four files", 2, drop.paths ({ "e.flac", "a.wav", "d.aiff", "c.aif" }),
          { { 2, { utf8 ("e.flac"), utf8 ("a.wav"), utf8 ("d.aiff"), utf8 ("c.aif") }, kDefaults, true } } },
        { "five files", 0, drop.paths ({ "a.wav", "b.wav", "c.aif", "d.aiff", "e.flac" }), {} },
        { "an mp3", 0, drop.paths ({ "song.mp3" }), {} },
        { "oscillator -1", -1, drop.paths ({ "a.wav" }), {} },
        { "oscillator 3", 3, drop.paths ({ "a.wav" }), {} },
    };
    for (const auto& c : cases)
    {
        test::PreviewTestModel model;
        dropAudioFilesOnOscillator (&model, c.oscillator, c.paths, kDefaults);
        // The loop below indexes model.loads by the expected count, so a mismatch has to end the
        // test here.
        ASSERT_EQ (model.loads.size(), c.loads.size()) << c.name;
        for (size_t i = 0; i < c.loads.size(); ++i)
        {
            EXPECT_EQ (model.loads[i].oscillator, c.loads[i].oscillator) << c.name;
            EXPECT_EQ (model.loads[i].paths, c.loads[i].paths) << c.name;
            EXPECT_EQ (model.loads[i].asSet, c.loads[i].asSet) << c.name;
            EXPECT_EQ (model.loads[i].settings, c.loads[i].settings) << c.name;
        }
        EXPECT_TRUE (model.log.faults().empty()) << c.name;
    }
    dropAudioFilesOnOscillator (nullptr, 0, drop.paths ({ "a.wav" }), kDefaults); // no model: nothing to call
}
} // namespace tarvelo::ui
