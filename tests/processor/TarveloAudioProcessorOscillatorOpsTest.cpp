/*
 * Drives the processor's one-shot and wavetable calls and checks what the two states hold once the
 * queued jobs have run. Loads and edits go through the fixture's processor p; a test then calls
 * oneShots() or wavetables(), which wait for the jobs before handing out the current bundle,
 * because a bundle read earlier could miss a pending result. Library tests publish a catalogue
 * first, since items are found there by id. The preview and position tests skip the jobs: they
 * place bundles or voice data directly and check how lanes, sample numbers and out-of-range
 * indexes are answered.
 */
#include "processor/TarveloAudioProcessor.h"

#include "content/ContentLibrary.h"
#include "presets/FactoryOneShotCatalogue.h"
#include "presets/format/OneShotBundleBuilder.h"
#include "presets/OneShotLibrary.h"
#include "content/integrity/Sha256Digests.h"
#include "support/CatalogueTestSupport.h"
#include "support/OneShotJobSupport.h"
#include "support/OneShotProcessorFixture.h"
#include "support/OneShotWavFiles.h"

#include <gtest/gtest.h>

namespace
{
using tarvelo::state::OneShotState;

struct OscillatorOps : ::testing::Test, tarvelo::test::OneShotProcessorFixture
{
    // Writes a WAV into the fixture's folder and returns its absolute path, because the load calls
    // ignore relative ones. Its 4096 samples are two whole 2048-sample frames, so a mono file from
    // here also passes as a wavetable, while two channels give one that is refused. With unityNote
    // left at -1 the loaded sample gets root 60.
    std::string wav (const char* name, int channels = 1, int unityNote = -1)
    {
        return tarvelo::test::writeOneShotWav (folder.file (name), channels, 4096, 48000.0, 0.0, unityNote).getFullPathName().toStdString();
    }

    // Every job has run; the results stay with the states.
    tarvelo::state::SharedOneShotBundle oneShots()
    {
        // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE (tarvelo::test::waitForOneShotJobs());
        return p.getOneShotState().getBundle();
    }
    tarvelo::state::SharedOneShotBundle wavetables()
    {
        // The wait is shared by both states, so this call also completes one-shot loads that were
        // queued earlier.
        EXPECT_TRUE (tarvelo::test::waitForOneShotJobs());
        return p.getWavetableState().getBundle();
    }

    // Publishes the items as a finished catalogue for the fixture's user folder. Loads by an
    // installed item's id must come after this call to find the item.
    void install (std::vector<tarvelo::state::ContentLibrary::Item> items)
    {
        tarvelo::state::ContentLibrary::Catalog catalog;
        catalog.items = std::move (items);
        catalog.ready = true;
        tarvelo::state::ContentLibrary::publishCatalog (userFolder.getFile(), std::move (catalog));
    }
};

// Builds one catalogue entry. An existing file gives its real digest and path; otherwise the
// digest is 64 times the letter d and the path is made from the id, so "formant" points at
// /content/formant.wav. An entry without a file can still be listed, but loading it fails.
tarvelo::state::ContentLibrary::Item libraryItem (tarvelo::state::ContentKind kind, const char* id, const char* category,
                                                  const juce::File& file = {})
{
    tarvelo::state::ContentLibrary::Item item;
    item.kind = int (kind);
    item.id = id;
    item.name = "Item " + juce::String (id);
    item.sha256 = file.existsAsFile() ? tarvelo::state::sha256HexOfFile (file) : juce::String::repeatedString ("d", 64);
    item.category = category;
    item.file = file.existsAsFile() ? file : juce::File ("/content/" + juce::String (id) + ".wav");
    // Differs from the 60 that a plain file load gets, so a root of 50 shows that the item's own
    // note was used.
    item.rootNote = 50;
    return item;
}

const tarvelo::dsp::oneshot::PlaybackSettings kDefaults;
} // namespace

TEST_F (OscillatorOps, FileLoadsTakeAbsolutePathsOfValidOscillators)
{
    tarvelo::dsp::oneshot::PlaybackSettings reversed;
    reversed.reverse = true;
    const auto kick = wav ("kick.wav");
    p.loadOneShotFile (1, kick, reversed);
    p.loadOneShotFile (2, "samples/kick.wav", reversed); // relative: ignored
    // Oscillators run from 0 to 2, so this index is one past the end and is ignored.
    p.loadOneShotFile (3, kick, reversed);
    // The first path of a set becomes the lane's head and the others go to roundRobin: two files
    // leave one entry there.
    p.loadOneShotFiles (0, { wav ("a.wav"), wav ("b.wav") }, kDefaults);
    // One relative path rejects the whole set, so lane 2 stays empty even though c.wav is a valid
    // file.
    p.loadOneShotFiles (2, { wav ("c.wav"), "d.wav" }, kDefaults);

    const auto bundle = oneShots();
    const auto& head = bundle->lanes[1].head;
    EXPECT_EQ (head.name, "kick.wav");
    EXPECT_TRUE (head.factoryId.isEmpty());
    EXPECT_EQ (head.sample->root, 60);
    EXPECT_TRUE (head.sample->playback.reverse);
    EXPECT_EQ (bundle->lanes[0].roundRobin.size(), 1u);
    EXPECT_EQ (bundle->lanes[2].head.sample, nullptr);
    // One-shot loads must leave the wavetable state alone; it still holds the shared empty bundle.
    EXPECT_EQ (wavetables(), tarvelo::state::emptyOneShotBundle());
}

TEST_F (OscillatorOps, ChangesAndClearsGoToTheirState)
{
    p.loadOneShotFile (1, wav ("a.wav"), kDefaults);
    p.loadOneShotFile (2, wav ("b.wav"), kDefaults);
    p.loadWavetableFile (0, wav ("saw.wav"));
    // Waiting here completes all three loads, so the root change and the clears below meet lanes
    // that really hold something.
    ASSERT_NE (wavetables()->lanes[0].wavetable, nullptr);
    // Drops the results of the first load, so that the count at the end covers just the calls that
    // follow.
    p.getWavetableState().takeResults();
    p.setOneShotRootNote (2, 64);
    p.clearOneShot (1);
    p.loadWavetableFile (2, wav ("stereo.wav", 2));
    p.clearCustomWavetable (0);
    p.selectBuiltInWavetable (1, 4);
    p.selectBuiltInWavetable (0, 10); // ignored
    p.selectBuiltInWavetable (3, 0);  // ignored

    const auto sets = oneShots();
    EXPECT_EQ (sets->lanes[2].head.sample->root, 64);
    EXPECT_EQ (sets->lanes[1].head.sample, nullptr);
    const auto tables = wavetables();
    EXPECT_EQ (tables->lanes[0].wavetable, nullptr);
    EXPECT_EQ (tables->lanes[2].wavetable, nullptr);
    EXPECT_EQ (juce::String (p.getWavetablePreview (2)->message), "Wavetables must be mono, with complete 2048-sample frames.");
    const auto results = p.getWavetableState().takeResults();
    // The refused stereo load and the two ignored selections add no action; otherwise the size
    // would be above 2.
    ASSERT_EQ (results.actions.size(), 2u); // the clear and the selection, in either order
    // Recognises the one valid selection, table 4 on lane 1. Counting matches avoids depending on
    // the order in which the two actions were recorded.
    const auto selects = [] (const auto& action)
    {
        const auto selection = OneShotState::wavetableSelectionOf (*action);
        return selection.lane == 1 && selection.table == 4;
    };
    EXPECT_EQ (std::count_if (results.actions.begin(), results.actions.end(), selects), 1);
}

TEST_F (OscillatorOps, ListingHoldsTheFactoryRowsAndTheInstalledItems)
{
    EXPECT_EQ (p.listOneShotLibrary().size(), size_t (tarvelo::state::kNumFactoryOneShots));
    EXPECT_TRUE (p.listLibraryWavetables().empty());

    install ({ libraryItem (tarvelo::state::ContentKind::oneShots, "snap", ""),
               libraryItem (tarvelo::state::ContentKind::wavetables, "formant", "Vocal") });
    const auto listing = p.listOneShotLibrary();
    // The one-shot adds a single row here; the wavetable must appear in the other listing alone.
    ASSERT_EQ (listing.size(), size_t (tarvelo::state::kNumFactoryOneShots) + 1);
    // The item was installed with an empty category, and the listing fills in this one.
    EXPECT_EQ (listing.back().category, "Imported");
    const auto tables = p.listLibraryWavetables();
    ASSERT_EQ (tables.size(), 1u);
    EXPECT_EQ (tables[0].name, "Item formant");
}

TEST_F (OscillatorOps, LibraryLoadsTakeTheItemOrTheFactoryFile)
{
    const auto& row = tarvelo::state::kFactoryOneShots[3];
    // Factory rows are addressed by their bare digest and need no installed catalogue, so this
    // load may come before install().
    p.loadOneShotFromLibrary (0, std::string (row.sha256), kDefaults);
    const auto snapFile = juce::File (wav ("snap.wav"));
    install ({ libraryItem (tarvelo::state::ContentKind::oneShots, "snap", "Hits", snapFile),
               libraryItem (tarvelo::state::ContentKind::wavetables, "formant", "Vocal") });
    // Installed items are addressed as id@digest. The same string comes back as the head's
    // factoryId after the load.
    const auto snap = ("snap@" + tarvelo::state::sha256HexOfFile (snapFile)).toStdString();
    p.loadOneShotFromLibrary (2, snap, kDefaults);
    p.loadOneShotFromLibrary (1, "no such id", kDefaults);
    // The digest equals the one libraryItem() gives an entry without a file, so the item is found
    // and the load gets as far as checking its content.
    p.loadLibraryWavetable (1, "formant@" + std::string (64, 'd'));
    p.loadLibraryWavetable (2, snap); // not a wavetable

    const auto bundle = oneShots();
    EXPECT_EQ (bundle->lanes[0].head.name, juce::String (std::string (row.name)));
    EXPECT_EQ (bundle->lanes[0].head.factoryId, juce::String (std::string (row.sha256)));
    EXPECT_EQ (bundle->lanes[2].head.name, "Item snap");
    EXPECT_EQ (bundle->lanes[2].head.factoryId, juce::String (snap));
    EXPECT_EQ (bundle->lanes[2].head.sample->root, 50);
    EXPECT_EQ (bundle->lanes[1].head.sample, nullptr);

    // The installed wavetable's file is missing: its digest check fails.
    EXPECT_EQ (wavetables(), tarvelo::state::emptyOneShotBundle());
    EXPECT_EQ (juce::String (p.getWavetablePreview (1)->message),
               "The installed sound asset changed or is unreadable. Import its original library again.");
    // The one-shot's id matches no wavetable item, so the lane receives no error text, unlike lane
    // 1 where the item was found but its file failed.
    EXPECT_TRUE (p.getWavetablePreview (2)->message.empty());
}

TEST_F (OscillatorOps, FactoryLoadWithARelativeLibraryFolderDoesNothing)
{
    const tarvelo::test::ScopedEnvironment relative (tarvelo::state::OneShotLibrary::kFolderVariable, std::string ("oneshots"));
    // Taken before the load: an unchanged preview afterwards shows that the call did not even put
    // the lane into a loading or failed state.
    const auto idle = p.getOneShotPreview (0);
    p.loadOneShotFromLibrary (0, std::string (tarvelo::state::kFactoryOneShots[0].sha256), kDefaults);
    EXPECT_EQ (p.getOneShotPreview (0), idle);
}

TEST_F (OscillatorOps, PreviewsAndSnapshotsComeFromTheStates)
{
    auto lanePreview = std::make_shared<tarvelo::preview::OneShotPreview>();
    auto secondPreview = std::make_shared<tarvelo::preview::OneShotPreview>();
    auto tablePreview = std::make_shared<tarvelo::preview::OneShotPreview>();

    auto bundle = std::make_shared<tarvelo::state::OneShotBundle>();
    bundle->lanes[1].head.sample = std::make_shared<tarvelo::dsp::oneshot::Sample>();
    bundle->lanes[1].head.preview = lanePreview;
    // Becomes sample 2 of lane 1, because the head counts as sample 1.
    bundle->lanes[1].roundRobin.push_back ({ std::make_shared<tarvelo::dsp::oneshot::Sample>(), secondPreview, "b", {} });
    p.getOneShotState().replaceBundle (bundle);
    auto tables = std::make_shared<tarvelo::state::OneShotBundle>();
    tables->lanes[0].wavetable = std::make_shared<tarvelo::dsp::CustomWavetable>();
    tables->lanes[2].head.preview = tablePreview;
    p.getWavetableState().replaceBundle (tables);

    EXPECT_EQ (p.getOneShotPreview (1), lanePreview);
    // Lane 3 is out of range and yields null instead of reading past the array.
    EXPECT_EQ (p.getOneShotPreview (3), nullptr);
    EXPECT_EQ (p.getOneShotSamplePreview (1, 2), secondPreview);
    EXPECT_EQ (p.getOneShotSamplePreview (1, 1), lanePreview);
    EXPECT_EQ (p.getOneShotSamplePreview (1, 3), lanePreview); // beyond the set: the whole set
    // Sample numbers start at 1, so 0 is no single sample and gives the lane's own preview as
    // well.
    EXPECT_EQ (p.getOneShotSamplePreview (1, 0), lanePreview);
    EXPECT_EQ (p.getOneShotSamplePreview (4, 1), nullptr);
    EXPECT_EQ (p.getWavetablePreview (2), tablePreview);
    EXPECT_EQ (p.getWavetableSnapshot (0), tables->lanes[0].wavetable);
    EXPECT_EQ (p.getWavetableSnapshot (1), nullptr);
    EXPECT_EQ (p.getWavetableSnapshot (3), nullptr);
}

TEST_F (OscillatorOps, PlayPositionsComeFromTheAudioThreadsDisplay)
{
    // Before any voice has been published, -1.0 stands for no position.
    EXPECT_EQ (p.getOneShotPlayPosition (0), -1.0);
    tarvelo::dsp::OneShotPlayDisplay::VoiceState voice;
    voice.active = voice.sounding = true;
    voice.oneShotStamp = 1;
    voice.oneShotMode = { false, true, false };
    // One entry per oscillator: lane 1 alone is a quarter of the way through its sample.
    voice.playPosition = { -1.0, 0.25, -1.0 };
    voice.roundRobinIndex = { 0, 2, 0 };
    p.getOneShotPlayDisplay().update (&voice, 1);
    EXPECT_EQ (p.getOneShotPlayPosition (1), 0.25);
    EXPECT_EQ (p.getOneShotPlayingSample (1), 3); // the display's index 2, counted from 1
    EXPECT_EQ (p.getOneShotPlayPosition (5), -1.0);
    // Since samples count from 1, 0 is free to mean that nothing is playing.
    EXPECT_EQ (p.getOneShotPlayingSample (5), 0);
}

// A model that only loads single files: the interface's own set load passes one path on.
TEST (UiModelDefaults, ASetOfOnePathUsesTheSingleFileLoad)
{
    // Overrides the single-file load and the members needed to create the model, but not
    // loadOneShotFiles, so the calls below run the interface's own version.
    struct SingleFileModel : tarvelo::preview::UiModel
    {
        float getValue (std::uint16_t) const override { return 0.0f; }
        void beginEdit (std::uint16_t) override {}
        void setValue (std::uint16_t, float) override {}
        void endEdit (std::uint16_t) override {}
        void pressKey (std::uint8_t, float) override {}
        void releaseKey (std::uint8_t) override {}
        float takeOutputPeak (std::size_t) override { return 0.0f; }
        void loadOneShotFile (std::size_t, const std::string& path, const tarvelo::dsp::oneshot::PlaybackSettings&) override
        {
            loaded.push_back (path);
        }
        std::vector<std::string> loaded;
    } model;
    model.loadOneShotFiles (0, { "/a.wav" }, kDefaults);
    // A set of two cannot be expressed as a single load, so it is dropped whole: loaded keeps the
    // one path from the call before.
    model.loadOneShotFiles (0, { "/a.wav", "/b.wav" }, kDefaults);
    EXPECT_EQ (model.loaded, std::vector<std::string> { "/a.wav" });
    EXPECT_EQ (model.getOneShotPlayPosition (0), -1.0);
    EXPECT_EQ (model.getWavetableSnapshot (0), nullptr);
}
