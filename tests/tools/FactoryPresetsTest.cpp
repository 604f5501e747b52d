/*
 * Checks the factory presets in the source tree as documents, as an index, as a list in the
 * running processor and as sound. The document tests parse the files and compare them with the
 * preset table and the parameter defaults. The sound tests render presets through listen and hold
 * the measured figures against limits, by name for some presets and by category for all ten
 * categories. Rendering is the costly step, so the whole set is rendered once and shared, while a
 * category test renders only its own presets.
 */
#include "FactoryListening.h"
#include "FactoryPresetTable.h"
#include "FactorySound.h"

#include "content/FactoryIndex.h"
#include "support/CatalogueTestSupport.h"
#include "support/PresetLibraryFixture.h"
#include "presets/PresetDocument.h"
#include "state/ArpeggiatorStateText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace tarvelo::factory
{
namespace
{
// The factory presets committed in the source tree, by file name.
std::map<juce::String, juce::String> committedPresets()
{
    // Sorted by file name, so the order of presets, and of failures, does not depend on how the
    // file system lists the folder.
    std::map<juce::String, juce::String> texts;
    const juce::File folder (QUORVANE_TEST_FIXTURES "/../../factory/presets");
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.quorvanepreset"))
        texts[file.getFileName()] = file.loadFileAsString();
    return texts;
}

// Returns a value, so it can only use EXPECT: gtest's ASSERT needs a void function. After a failed
// read the caller goes on with whatever data holds.
state::PresetData readCommitted (const juce::String& text)
{
    state::PresetData data;
    juce::String error;
    EXPECT_TRUE (state::readPresetFile (text, data, error)) << error;
    return data;
}

// Keeps a preset's document beside its measurements, so a test can look it up by name and judge
// the sound.
struct Heard
{
    state::PresetData data;
    Listening listening;
};

// Every committed preset rendered and measured, in file-name order.
const std::vector<Heard>& heardPresets()
{
    // Filled on the first call and reused for the rest of the process, so looking up sixteen
    // promises costs one round of rendering.
    static const auto heard = [] {
        std::vector<Heard> all;
        for (const auto& [file, text] : committedPresets())
        {
            auto data = readCommitted (text);
            // Must come before data is moved into the list, as it reads the same object.
            auto listening = listen (data);
            all.push_back ({ std::move (data), std::move (listening) });
        }
        return all;
    }();
    return heard;
}

// Parses every file to learn its category but renders just the matches. An unknown category gives
// an empty list.
std::vector<Heard> heardCategory (const juce::String& category)
{
    std::vector<Heard> heard;
    for (const auto& [file, text] : committedPresets())
        if (auto data = readCommitted (text); data.category == category)
        {
            auto listening = listen (data);
            heard.push_back ({ std::move (data), std::move (listening) });
        }
    return heard;
}

// Text that cannot be read counts as disabled, and the word is then not decoded.
bool arpeggiatorEnabled (const state::PresetData& data)
{
    std::uint32_t word = 0;
    return state::readArpeggiatorState (data.arpeggiator, word) && dsp::ArpSettings::decode (word).enabled;
}

// What a preset's name promises, and the measure that shows it on the held chord.
enum class Promise { brightness, resonance, motion };
struct NamePromise
{
    const char* name;
    Promise promise;
};
// Matched against the preset's stored name in full, so a preset that is renamed has to be renamed
// here too.
const NamePromise kNamePromises[] {
    { "Bright Grand", Promise::brightness },  { "Bright Pizz", Promise::brightness },
    { "Glass Pick", Promise::brightness },    { "Glass Layers", Promise::brightness },
    { "Bouncing Glass", Promise::brightness }, { "Random Sparks", Promise::brightness },
    { "Solar Lead", Promise::brightness },    { "Thin Wire", Promise::brightness },
    { "Acid Crawl", Promise::resonance },     { "Fifth Scream", Promise::resonance },
    { "Wind Tunnel", Promise::motion },       { "Riser Sweep", Promise::motion },
    { "Orbit Drone", Promise::motion },       { "Growl Unit", Promise::motion },
    { "Noise Drift", Promise::motion },       { "Pulse Choir", Promise::motion },
};
constexpr double kBrightCentroidHz = 400.0; // over twice the plain saw's on the chord
// 6 dB is about twice the amplitude.
constexpr float kResonantDb = 6.0f;
// Half an octave is a frequency ratio of about 1.41, as from 400 Hz to 566 Hz.
constexpr float kMovingOctaves = 0.5f;

// The limits are inclusive, so a centroid of exactly 400 Hz keeps the promise of brightness.
bool keeps (const Listening& h, Promise promise)
{
    switch (promise)
    {
        case Promise::brightness: return h.centroidHz >= kBrightCentroidHz;
        case Promise::resonance: return h.resonanceDb >= kResonantDb;
        case Promise::motion: return h.motionOctaves >= kMovingOctaves;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new promise lacks a case.
    return false;
}
} // namespace

TEST (FactoryPresets, EveryRowIsCommittedAndEveryDocumentReads)
{
    const auto committed = committedPresets();
    EXPECT_EQ (committed.size(), factoryPresetRows().size());
    // Reading a category that was never counted gives 0, so a missing one fails its check below
    // instead of throwing.
    std::map<juce::String, int> perCategory;
    for (const auto& [file, text] : committed)
    {
        const auto data = readCommitted (text);
        ++perCategory[data.category];
        EXPECT_EQ (data.author, kFactoryAuthor) << file;
        EXPECT_TRUE (juce::StringArray ({ "Classic Analog", "Contemporary", "Experimental" }).contains (data.bank)) << file;
    }
    EXPECT_EQ (perCategory["INIT"], 1);
    for (const auto* category : { "ONE NOTE ENGINE", "BASS", "LEAD", "PAD", "PLUCK", "KEYS", "ARPS", "FX", "PIANO" })
        EXPECT_GE (perCategory[category], 6) << category;

    // A missing file makes at() throw, which ends the test. The tolerance further down is relative
    // for defaults above 1 and absolute below: 2000 may be off by 0.02, 0.1 by 0.00001.
    const auto init = readCommitted (committed.at ("init-init-poly.quorvanepreset"));
    EXPECT_EQ (init.name, "INIT - POLY");
    // The defaults as the host parameters hold them: through their normalised range and back.
    for (std::size_t i = 0; i < size_t (state::kNumParameters); ++i)
        EXPECT_NEAR (init.parameterValues[i], state::kParameterDefaults[i], 1e-5f * std::max (1.0f, std::abs (state::kParameterDefaults[i])))
            << i;
}

TEST (FactoryPresets, TheCommittedIndexListsInitPolyAsAFactoryPreset)
{
    // A named object lives to the end of the test; an unnamed temporary would be gone before the
    // index is loaded.
    test::ScopedFactoryFolder folder (QUORVANE_FACTORY_LIBRARY);
    const auto items = state::loadFactoryIndex();
    EXPECT_EQ (items.size(), factoryPresetRows().size());
    const auto init = std::find_if (items.begin(), items.end(), [] (const auto& item) { return item.name == "INIT - POLY"; });
    // Must stop the test on failure, because the lines after it dereference the iterator.
    ASSERT_NE (init, items.end());
    EXPECT_EQ (init->category, "INIT");
    EXPECT_TRUE (init->factory);
    EXPECT_TRUE (init->isKind (state::ContentKind::presets));
    state::PresetData data;
    juce::String error;
    // Also passes the digest listed in the index, which readCommitted leaves out.
    EXPECT_TRUE (state::readPresetFile (init->file.loadFileAsString(), data, error, init->sha256)) << error;
}

TEST (FactoryPresets, TheInstalledLibraryListsEachCategoryInNameOrder)
{
    // Both folder objects are declared before the processor, so they are set up before it is built
    // and outlive it.
    test::PresetFolders folders;
    const test::ScopedFactoryFolder factory (QUORVANE_FACTORY_LIBRARY);
    TarveloAudioProcessor processor;
    auto& manager = processor.getPresetManager();
    // The list is read only after this wait succeeds; a scan still under way could leave it
    // incomplete.
    ASSERT_TRUE (test::waitForInstalledScan (manager));
    std::map<juce::String, juce::StringArray> listed;
    for (int i = 0; i < manager.getNumPresets(); ++i)
        if (const auto preset = manager.getPreset (i); preset.factory)
            listed[preset.sourceCategory].add (preset.name);
    // Spells out the whole category, so adding or renaming a bass preset means changing this list.
    EXPECT_EQ (listed["BASS"], juce::StringArray ({ "Acid Crawl", "Growl Unit", "Reese Pressure", "Rubber Floor",
                                                    "Sub Anchor", "Wooden Pluck Bass" }));
    for (const auto& [category, names] : listed)
    {
        auto sorted = names;
        // Sorts a copy without regard to case; the listed order must already equal it.
        sorted.sort (true);
        EXPECT_EQ (names, sorted) << category;
    }
}

TEST (FactoryPresets, ANameThatPromisesBrightnessResonanceOrMotionIsKept)
{
    for (const auto& promise : kNamePromises)
    {
        const auto& all = heardPresets();
        const auto found = std::find_if (all.begin(), all.end(), [&] (const Heard& h) { return h.data.name == promise.name; });
        ASSERT_NE (found, all.end()) << promise.name;
        const auto& h = found->listening;
        EXPECT_TRUE (keeps (h, promise.promise))
            << promise.name << ": centroid " << h.centroidHz << " Hz, resonance " << h.resonanceDb << " dB, motion "
            << h.motionOctaves << " octaves";
    }
}

// The parameter is the category's name, so each category passes or fails as a test of its own.
class FactoryCategory : public ::testing::TestWithParam<const char*>
{
};

TEST_P (FactoryCategory, PresetsPlayMatchedDistinctSoundsOfTheirKind)
{
    const juce::String category (GetParam());
    const auto heard = heardCategory (category);
    // Without this, a misspelt or empty category would pass, as the loop would have nothing to
    // check.
    ASSERT_FALSE (heard.empty());
    for (std::size_t i = 0; i < heard.size(); ++i)
    {
        const auto& h = heard[i].listening;
        const auto& name = h.name;
        EXPECT_TRUE (h.finite) << name;
        EXPECT_LE (h.peakDb, kMaxPeakDb) << name;
        // The plain starting point keeps every default, its level included.
        if (category != "INIT")
            EXPECT_NEAR (h.levelDb, kTargetLevelDb, kLevelToleranceDb) << name;
        // The limit has the same value as kBrightCentroidHz but is strict, so no bass can also
        // count as bright.
        if (category == "BASS")
            EXPECT_LT (h.centroidHz, 400.0) << name;
        // A pad may lose less than 6 dB from its peak while held and a pluck must lose more than
        // 12: a drop of 3 dB suits a pad, 15 dB a pluck, and 9 dB neither.
        if (category == "PAD")
            EXPECT_LT (h.heldEndBelowPeakDb, 6.0f) << name;
        if (category == "PLUCK")
            EXPECT_GT (h.heldEndBelowPeakDb, 12.0f) << name;
        // An equality works both ways: the arpeggiator must be on in ARPS and off in every other
        // category. The next check does the same for role routing.
        EXPECT_EQ (arpeggiatorEnabled (heard[i].data), category == "ARPS") << name;
        EXPECT_EQ (heard[i].data.oneNoteRoleRouting, category == "ONE NOTE ENGINE") << name;
        // Compares with earlier presets only, so each pair is measured once: six presets make 15
        // pairs.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE (distinctness (h, heard[j].listening), kDistinctDb) << name << " sounds like " << heard[j].listening.name;
    }
}

// gtest allows only letters, digits and underscores in these names, so spaces are removed: "ONE
// NOTE ENGINE" becomes ONENOTEENGINE.
INSTANTIATE_TEST_SUITE_P (Categories, FactoryCategory,
                          ::testing::Values ("INIT", "ONE NOTE ENGINE", "BASS", "LEAD", "PAD", "PLUCK", "KEYS", "ARPS",
                                             "FX", "PIANO"),
                          [] (const auto& info) { return juce::String (info.param).removeCharacters (" ").toStdString(); });
} // namespace tarvelo::factory
