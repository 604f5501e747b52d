#include "processor/TarveloAudioProcessor.h"

#include "content/ContentLibrary.h"
#include "presets/FactoryOneShotCatalogue.h"
#include "presets/OneShotLibrary.h"
#include "support/CatalogueTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using tarvelo::state::OneShotState;
using Requests = std::vector<OneShotState::Request>;

// A fresh user preset folder per test keeps the process-wide content catalogue apart; the
// variables change only while no catalogue rebuild runs.
struct OscillatorOps : ::testing::Test
{
    juce::TemporaryFile userFolder;
    tarvelo::test::ScopedContentEnvironment presets { "QUORVANE_PRESET_USER_FOLDER", userFolder.getFile().getFullPathName().toStdString() };
    tarvelo::test::ScopedContentEnvironment library { tarvelo::state::OneShotLibrary::kFolderVariable, std::string ("/factory/oneshots") };
    TarveloAudioProcessor p;

    Requests oneShotRequests() { return p.getOneShotState().takeRequests(); }
    Requests wavetableRequests() { return p.getWavetableState().takeRequests(); }

    void install (std::vector<tarvelo::state::ContentLibrary::Item> items)
    {
        tarvelo::state::ContentLibrary::Catalog catalog;
        catalog.items = std::move (items);
        catalog.ready = true;
        tarvelo::state::ContentLibrary::publishCatalog (userFolder.getFile(), std::move (catalog));
    }
};

tarvelo::state::ContentLibrary::Item libraryItem (tarvelo::state::ContentKind kind, const char* id, const char* category)
{
    tarvelo::state::ContentLibrary::Item item;
    item.kind = int (kind);
    item.id = id;
    item.name = "Item " + juce::String (id);
    item.sha256 = juce::String::repeatedString ("d", 64);
    item.category = category;
    item.file = juce::File ("/content/" + juce::String (id) + ".wav");
    item.rootNote = 50;
    return item;
}

const tarvelo::dsp::oneshot::PlaybackSettings kDefaults;
} // namespace

TEST_F (OscillatorOps, FileLoadsQueueAbsolutePathsOfValidOscillators)
{
    tarvelo::dsp::oneshot::PlaybackSettings reversed;
    reversed.reverse = true;
    p.loadOneShotFile (1, "/samples/kick.wav", reversed);
    p.loadOneShotFile (1, "samples/kick.wav", reversed); // relative: ignored
    p.loadOneShotFile (3, "/samples/kick.wav", reversed);
    p.loadOneShotFiles (0, { "/samples/a.wav", "/samples/b.wav" }, kDefaults);
    p.loadOneShotFiles (0, { "/samples/a.wav", "b.wav" }, kDefaults);

    const auto requests = oneShotRequests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].lane, 1);
    EXPECT_EQ (requests[0].files[0].getFullPathName(), "/samples/kick.wav");
    EXPECT_TRUE (requests[0].name.isEmpty() && requests[0].identity.isEmpty() && requests[0].secondIdentity.isEmpty());
    EXPECT_EQ (requests[0].rootNote, -1);
    EXPECT_TRUE (requests[0].playback.reverse);
    EXPECT_EQ (requests[1].files.size(), 2u);
    EXPECT_TRUE (wavetableRequests().empty());
}

TEST_F (OscillatorOps, ChangesAndClearsGoToTheirState)
{
    p.setOneShotRootNote (2, 64);
    p.setOneShotPlayback (0, kDefaults);
    p.clearOneShot (1);
    p.loadWavetableFile (2, "/tables/saw.wav");
    p.clearCustomWavetable (0);
    p.selectBuiltInWavetable (1, 4);
    p.selectBuiltInWavetable (0, 10); // ignored
    p.selectBuiltInWavetable (3, 0);  // ignored

    const auto oneShots = oneShotRequests();
    ASSERT_EQ (oneShots.size(), 3u);
    EXPECT_EQ (oneShots[0].operation, OneShotState::Operation::rootNote);
    EXPECT_EQ (oneShots[2].operation, OneShotState::Operation::clear);
    EXPECT_EQ (oneShots[2].tableIndex, -1);

    const auto tables = wavetableRequests();
    ASSERT_EQ (tables.size(), 3u);
    EXPECT_EQ (tables[0].operation, OneShotState::Operation::load);
    EXPECT_EQ (tables[0].playback, kDefaults);
    EXPECT_EQ (tables[0].rootNote, -1);
    EXPECT_EQ (tables[1].tableIndex, -1);
    EXPECT_EQ (tables[2].lane, 1);
    EXPECT_EQ (tables[2].tableIndex, 4);
}

TEST_F (OscillatorOps, ListingHoldsTheFactoryRowsAndTheInstalledItems)
{
    EXPECT_EQ (p.listOneShotLibrary().size(), size_t (tarvelo::state::kNumFactoryOneShots));
    EXPECT_TRUE (p.listLibraryWavetables().empty());

    install ({ libraryItem (tarvelo::state::ContentKind::oneShots, "snap", ""),
               libraryItem (tarvelo::state::ContentKind::wavetables, "formant", "Vocal") });
    const auto listing = p.listOneShotLibrary();
    ASSERT_EQ (listing.size(), size_t (tarvelo::state::kNumFactoryOneShots) + 1);
    EXPECT_EQ (listing.back().category, "Imported");
    const auto tables = p.listLibraryWavetables();
    ASSERT_EQ (tables.size(), 1u);
    EXPECT_EQ (tables[0].name, "Item formant");
}

TEST_F (OscillatorOps, LibraryLoadsQueueTheItemOrTheFactoryFile)
{
    const auto& row = tarvelo::state::kFactoryOneShots[3];
    p.loadOneShotFromLibrary (0, std::string (row.sha256), kDefaults);
    install ({ libraryItem (tarvelo::state::ContentKind::oneShots, "snap", "Hits"),
               libraryItem (tarvelo::state::ContentKind::wavetables, "formant", "Vocal") });
    const auto snap = "snap@" + std::string (64, 'd');
    p.loadOneShotFromLibrary (2, snap, kDefaults);
    p.loadOneShotFromLibrary (2, "no such id", kDefaults);
    p.loadLibraryWavetable (1, "formant@" + std::string (64, 'd'));
    p.loadLibraryWavetable (1, snap);

    const auto requests = oneShotRequests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].files[0].getFullPathName(), "/factory/oneshots/" + juce::String (std::string (row.relativePath)));
    EXPECT_EQ (requests[0].name, juce::String (std::string (row.name)));
    EXPECT_EQ (requests[0].identity, juce::String (std::string (row.sha256)));
    EXPECT_TRUE (requests[0].secondIdentity.isEmpty());
    EXPECT_EQ (requests[1].files[0].getFullPathName(), "/content/snap.wav");
    EXPECT_EQ (requests[1].identity, juce::String (snap));
    EXPECT_EQ (requests[1].rootNote, 50);

    const auto tables = wavetableRequests();
    ASSERT_EQ (tables.size(), 1u);
    EXPECT_EQ (tables[0].name, "Item formant");
    EXPECT_EQ (tables[0].rootNote, -1);
}

TEST_F (OscillatorOps, FactoryLoadWithARelativeLibraryFolderDoesNothing)
{
    const tarvelo::test::ScopedEnvironment relative (tarvelo::state::OneShotLibrary::kFolderVariable, std::string ("oneshots"));
    p.loadOneShotFromLibrary (0, std::string (tarvelo::state::kFactoryOneShots[0].sha256), kDefaults);
    EXPECT_TRUE (oneShotRequests().empty());
}

TEST_F (OscillatorOps, PreviewsAndSnapshotsComeFromTheStates)
{
    auto lanePreview = std::make_shared<tarvelo::preview::OneShotPreview>();
    auto secondPreview = std::make_shared<tarvelo::preview::OneShotPreview>();
    auto tablePreview = std::make_shared<tarvelo::preview::OneShotPreview>();
    p.getOneShotState().setPreview (1, lanePreview);
    p.getWavetableState().setPreview (2, tablePreview);

    auto bundle = std::make_shared<tarvelo::state::OneShotBundle>();
    bundle->lanes[1].head.sample = std::make_shared<tarvelo::dsp::oneshot::Sample>();
    bundle->lanes[1].head.preview = lanePreview;
    bundle->lanes[1].roundRobin.push_back ({ std::make_shared<tarvelo::dsp::oneshot::Sample>(), secondPreview, "b", {} });
    p.getOneShotState().replaceBundle (bundle);
    auto tables = std::make_shared<tarvelo::state::OneShotBundle>();
    tables->lanes[0].wavetable = std::make_shared<tarvelo::dsp::CustomWavetable>();
    p.getWavetableState().replaceBundle (tables);

    EXPECT_EQ (p.getOneShotPreview (1), lanePreview);
    EXPECT_EQ (p.getOneShotPreview (3), nullptr);
    EXPECT_EQ (p.getOneShotSamplePreview (1, 2), secondPreview);
    EXPECT_EQ (p.getOneShotSamplePreview (1, 1), lanePreview);
    EXPECT_EQ (p.getOneShotSamplePreview (1, 3), lanePreview); // beyond the set: the whole set
    EXPECT_EQ (p.getOneShotSamplePreview (1, 0), lanePreview);
    EXPECT_EQ (p.getOneShotSamplePreview (4, 1), nullptr);
    EXPECT_EQ (p.getWavetablePreview (2), tablePreview);
    EXPECT_EQ (p.getWavetableSnapshot (0), tables->lanes[0].wavetable);
    EXPECT_EQ (p.getWavetableSnapshot (1), nullptr);
    EXPECT_EQ (p.getWavetableSnapshot (3), nullptr);
}

TEST_F (OscillatorOps, PlayPositionsComeFromTheAudioThreadsDisplay)
{
    EXPECT_EQ (p.getOneShotPlayPosition (0), -1.0);
    tarvelo::dsp::OneShotPlayDisplay::VoiceState voice;
    voice.active = voice.sounding = true;
    voice.oneShotStamp = 1;
    voice.oneShotMode = { false, true, false };
    voice.playPosition = { -1.0, 0.25, -1.0 };
    voice.roundRobinIndex = { 0, 2, 0 };
    p.getOneShotPlayDisplay().update (&voice, 1);
    EXPECT_EQ (p.getOneShotPlayPosition (1), 0.25);
    EXPECT_EQ (p.getOneShotPlayingSample (1), 2);
    EXPECT_EQ (p.getOneShotPlayPosition (5), -1.0);
    EXPECT_EQ (p.getOneShotPlayingSample (5), 0);
}

// A model that only loads single files: the interface's own set load passes one path on.
TEST (UiModelDefaults, ASetOfOnePathUsesTheSingleFileLoad)
{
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
    model.loadOneShotFiles (0, { "/a.wav", "/b.wav" }, kDefaults);
    EXPECT_EQ (model.loaded, std::vector<std::string> { "/a.wav" });
    EXPECT_EQ (model.getOneShotPlayPosition (0), -1.0);
    EXPECT_EQ (model.getWavetableSnapshot (0), nullptr);
}
