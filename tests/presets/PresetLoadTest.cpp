/*
 * Presets from a temporary library are loaded through the preset manager, and the processor is
 * then checked for what a load must replace, keep or refuse. A refused load has to leave
 * parameters, selection revision and undo history alone, while a successful one replaces the
 * sound, clears the history and notifies once. Other tests follow the engine reset that a load
 * requests into the next audio block, and the choice of the first preset in a new processor.
 * Several tests change the files only after the manager has listed them, so that the load meets
 * the problem and not the scan.
 */
#include "presets/PresetManager.h"

#include "parameters/ParameterIndices.h"
#include "processor/TarveloAudioProcessor.h"
#include "support/FifoWatchdog.h"
#include "support/PresetLoadFixture.h"
#include "state/MacroNamesText.h"
#include "support/RealtimeGuard.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvelo::state
{
namespace
{
using test::LibraryPreset;
using test::PresetLibrary;

const int kOscLevel = parameterIndexOf (std::string_view ("osc1.level"));
const int kOscPan = parameterIndexOf (std::string_view ("osc1.pan"));

// Reads the parameter's atomic in plain units, such as -40 for pan, whereas editKnob takes a
// normalised value.
float plainValue (TarveloAudioProcessor& p, int index)
{
    return p.parameters.getRawParameterValue (parameterIdText (index))->load();
}

// One undoable knob edit, as the editor makes it.
void editKnob (TarveloAudioProcessor& p, int index, float normalised)
{
    p.beginEdit (std::uint16_t (index));
    p.setValue (std::uint16_t (index), normalised);
    p.endEdit (std::uint16_t (index));
}
} // namespace

TEST (PresetLoad, EveryFailureNamesItsCauseAndLeavesSoundRecordAndHistoryAsTheyWere)
{
    // The first list holds user presets and the second factory presets, four and one here, which
    // is why the manager must list five.
    PresetLibrary library ({ { "Gone", "PAD" }, { "Empty", "PAD" }, { "Broken", "PAD" }, { "Edited", "PAD" } },
                           { { "Pinned", "LEAD" } });
    test::editKeepingSize (library.factoryFile ("Pinned"));
    auto pinnedProcessor = library.makeProcessor (false);
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    ASSERT_EQ (manager.getNumPresets(), 5) << manager.getLastError();

    // From here on the files no longer match the list that was just counted. Doing this before the
    // count could drop the entries and leave no position to load.
    library.userFile ("Gone", "PAD").deleteFile();
    library.userFile ("Empty", "PAD").replaceWithText ({}, false, false, nullptr);
    library.userFile ("Broken", "PAD").replaceWithText ("<TARVELO_ANALOG_M1", false, false, nullptr);
    test::editKeepingSize (library.userFile ("Edited", "PAD"));
    // The expected message comes from the reader itself, given the same truncated text as the
    // Broken file, so the test does not repeat its wording.
    const auto refused = test::presetReadError ("<TARVELO_ANALOG_M1");
    ASSERT_FALSE (refused.isEmpty());

    const auto expectRefused = [] (TarveloAudioProcessor& p, int position, const juce::String& message)
    {
        SCOPED_TRACE (message);
        auto& m = p.getPresetManager();
        // The edit gives the undo history an entry that a failed load could wrongly discard.
        editKnob (p, kOscLevel, 0.25f);
        const auto level = plainValue (p, kOscLevel);
        const auto revision = p.getPresetSelectionRevision();
        int changes = 0;
        // Installed after the edit, so that the count covers the load alone.
        m.onChange = [&changes] { ++changes; };
        EXPECT_FALSE (m.loadPreset (position));
        EXPECT_EQ (m.getLastError(), message);
        EXPECT_EQ (plainValue (p, kOscLevel), level);
        EXPECT_EQ (p.getPresetSelectionRevision(), revision);
        EXPECT_TRUE (p.getEditHistory().canUndo());
        EXPECT_EQ (m.getCurrentPresetName(), "INIT");
        EXPECT_EQ (changes, 0);
        // The callback refers to a local counter and the manager outlives this call, so it has to
        // be detached before returning.
        m.onChange = nullptr;
    };
    // Positions -1 and 5 lie just outside the valid range 0 to 4. The other rows name listed
    // entries whose files have been changed on disk.
    const struct
    {
        int position;
        juce::String message;
    } cases[] = {
        { -1, "That preset does not exist." },
        { manager.getNumPresets(), "That preset does not exist." },
        { PresetLibrary::indexOf (manager, "Gone"), "The preset file no longer exists." },
        { PresetLibrary::indexOf (manager, "Empty"),
          "The preset could not be read or exceeds the 76 MiB portable preset limit." },
        { PresetLibrary::indexOf (manager, "Broken"), refused },
    };
    for (const auto& c : cases)
        expectRefused (*processor, c.position, c.message);
    expectRefused (*pinnedProcessor, PresetLibrary::indexOf (pinnedProcessor->getPresetManager(), "Pinned", true),
                   "The installed factory preset has changed: Pinned");

    // A user file has no recorded digest: the same edit loads.
    ASSERT_TRUE (manager.loadPreset (PresetLibrary::indexOf (manager, "Edited"))) << manager.getLastError();
    EXPECT_TRUE (manager.getLastError().isEmpty());
    EXPECT_EQ (manager.getCurrentPresetName(), "Edited");
}

TEST (PresetLoad, AListedPresetReplacedByAFifoIsUnreadableAndDoesNotBlock)
{
    PresetLibrary library ({ { "Piped", "PAD" } }, {});
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    // The position is looked up while the regular file still exists, because the load must go
    // through an entry that was already listed.
    const auto position = PresetLibrary::indexOf (manager, "Piped");
    ASSERT_GE (position, 0) << manager.getLastError();
    library.userFile ("Piped", "PAD").deleteFile();
    // Opening a FIFO for reading normally waits until a writer appears, so a load that simply
    // opened the path would hang here.
    const test::ScopedFifo fifo (library.userFile ("Piped", "PAD"));
    ASSERT_TRUE (fifo.exists());
    // Starts as true so that a load that never finished cannot be taken for a refused one.
    bool loaded = true;
    EXPECT_TRUE (test::returnsWithoutBlocking (fifo, [&] { loaded = manager.loadPreset (position); }));
    EXPECT_FALSE (loaded);
    EXPECT_EQ (manager.getLastError(), "The preset could not be read or exceeds the 76 MiB portable preset limit.");
    EXPECT_EQ (manager.getCurrentPresetName(), "INIT");
}

TEST (PresetLoad, ALoadedDocumentBecomesTheWholeSoundWithACleanHistoryAndOneNotification)
{
    // The document asks for mode 1 on both filters, a combination the load must not apply. Filter
    // 1 keeps its mode and filter 2 ends at 0.
    PresetLibrary library ({ { "Bright", "LEAD",
                               { { { kOscLevel, 0.3f }, { kOscPan, -40.0f }, { kFilterModeIndex, 1.0f },
                                   { kFilter2ModeIndex, 1.0f } },
                                 { { "arpeggiator", "" }, { "oneNoteRoleRouting", "1" },
                                   { "macroNamesV1", writeMacroNames ({ "CUT", "RES", "DRIVE", "SPACE" }) } } } } });
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    const auto index = PresetLibrary::indexOf (manager, "Bright");
    ASSERT_GE (index, 0);

    // These calls move the arpeggiator, pending reset, rack order, pan and undo history away from
    // what the load should leave, so anything it forgets to replace shows up below.
    processor->setArpeggiatorWord (dsp::ArpSettings { true, true, 3, 5, 4 }.encode());
    processor->requestSoundReset (90);
    processor->setRackOrder ({ 4, 3, 2, 1, 0 });
    editKnob (*processor, kOscPan, 0.9f);

    // The two filters are never in a Polivoks mode together, not even between two notifications.
    struct ModeWatch : juce::AudioProcessorValueTreeState::Listener
    {
        explicit ModeWatch (TarveloAudioProcessor& p) : processor (p) {}
        void parameterChanged (const juce::String&, float) override
        {
            // The flag is sticky: one callback that sees both modes above zero is enough to fail
            // the test, even if the final values are right.
            bothActive = bothActive
                      || (plainValue (processor, kFilterModeIndex) > 0.0f && plainValue (processor, kFilter2ModeIndex) > 0.0f);
        }
        TarveloAudioProcessor& processor;
        bool bothActive = false;
    } watch (*processor);
    for (const auto i : { kFilterModeIndex, kFilter2ModeIndex })
        processor->parameters.addParameterListener (parameterIdText (i), &watch);
    // Counting starts after the preparing edits, so the single expected notification belongs to
    // the load.
    int changes = 0;
    manager.onChange = [&changes] { ++changes; };

    ASSERT_TRUE (manager.loadPreset (index)) << manager.getLastError();
    // The watch is a local object, so it must be unregistered before it goes out of scope while
    // the processor still exists.
    for (const auto i : { kFilterModeIndex, kFilter2ModeIndex })
        processor->parameters.removeParameterListener (parameterIdText (i), &watch);

    EXPECT_FALSE (watch.bothActive);
    EXPECT_EQ (plainValue (*processor, kFilterModeIndex), 1.0f);
    EXPECT_EQ (plainValue (*processor, kFilter2ModeIndex), 0.0f);
    EXPECT_FLOAT_EQ (plainValue (*processor, kOscLevel), 0.3f);
    EXPECT_FLOAT_EQ (plainValue (*processor, kOscPan), -40.0f);
    EXPECT_EQ (processor->getArpeggiatorWord(), 160u);
    EXPECT_TRUE (processor->getOneNoteRoleRouting());
    EXPECT_EQ (processor->getMacroNames()[2], "DRIVE");
    EXPECT_EQ (processor->getRackOrder(), dsp::defaultRackOrder());
    EXPECT_TRUE (processor->oneNote.isSoundBankCurrent());
    EXPECT_EQ (processor->getPerformanceModWheel(), 0.0f);
    // The load's own request for 0 has taken the place of the 90 requested above.
    EXPECT_EQ (processor->getPendingResetRequest(), 0);
    EXPECT_FALSE (processor->getEditHistory().canUndo());
    EXPECT_FALSE (processor->getEditHistory().canRedo());
    EXPECT_FALSE (manager.isCurrentPresetModified());
    EXPECT_EQ (changes, 1);

    EXPECT_EQ (manager.getCurrentPresetIndex(), index);
    EXPECT_EQ (manager.getCurrentPresetName(), "Bright");
    EXPECT_EQ (manager.getCurrentPresetCategory(), "LEAD");
    const auto record = processor->getPresetSelection();
    EXPECT_TRUE (record.hasPreset);
    EXPECT_FALSE (record.factory);
    EXPECT_TRUE (record.sourceIdentity.isEmpty()); // a named identity finds the entry by name
    // The record holds the sound as it was applied, not as the file wrote it: filter 2 is stored
    // as 0 although the document says 1. Comparing against the file's value would show a freshly
    // loaded preset as modified.
    EXPECT_FLOAT_EQ (record.parameterValues[size_t (kOscLevel)], 0.3f);
    EXPECT_EQ (record.parameterValues[size_t (kFilter2ModeIndex)], 0.0f);
}

TEST (PresetLoad, TheNextBlockResetsTheEnginesAndBlocksBetweenLoadsNeitherAllocateNorLock)
{
    PresetLibrary library ({ { "A", "PAD", { { { kOscLevel, 0.2f } } } }, { "B", "PAD", { { { kOscLevel, 0.9f } } } } });
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    processor->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // Space is reserved ahead of time so that adding the note inside the guarded section does not
    // allocate and get charged to the audio block.
    midi.ensureSize (1024);

    test::RealtimeCounts counts;
    for (int load = 0; load < 6; ++load)
    {
        ASSERT_TRUE (manager.loadPreset (PresetLibrary::indexOf (manager, load % 2 == 0 ? "A" : "B")));
        EXPECT_EQ (processor->getPendingResetRequest(), 0);
        // The guard begins after the load, which may allocate and lock on this thread. Only the
        // four blocks that follow are measured.
        test::RealtimeGuard guard;
        for (int block = 0; block < 4; ++block)
        {
            midi.clear();
            // The note arrives in the same block that has to carry out the reset, so both paths
            // are covered by the counts.
            if (block == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
            processor->processBlock (buffer, midi);
        }
        // Counts are read before the next expectation, which keeps the test's own work out of
        // them.
        const auto c = guard.counts();
        counts.allocations += c.allocations;
        counts.frees += c.frees;
        counts.locks += c.locks;
        // The request was 0 before the blocks and reads -1 after them, which shows that processing
        // has taken it.
        EXPECT_EQ (processor->getPendingResetRequest(), -1);
    }
    EXPECT_EQ (counts.allocations, 0u);
    EXPECT_EQ (counts.frees, 0u);
    EXPECT_EQ (counts.locks, 0u);
    processor->releaseResources();
}

TEST (PresetLoad, ANewProcessorLoadsTheFactoryInitPolyAndWithoutOneStaysAtInit)
{
    {
        // INIT - POLY is listed second here, so loading it cannot be a matter of taking the first
        // entry passed in.
        PresetLibrary library ({}, { { "Glass", "PAD" }, { "INIT - POLY", "INIT", { { { kOscLevel, 0.4f } } } } });
        auto processor = library.makeProcessor();
        auto& manager = processor->getPresetManager();
        EXPECT_EQ (manager.getCurrentPresetName(), "INIT - POLY");
        EXPECT_EQ (manager.getCurrentPresetIndex(), PresetLibrary::indexOf (manager, "INIT - POLY", true));
        EXPECT_FLOAT_EQ (plainValue (*processor, kOscLevel), 0.4f);
        EXPECT_TRUE (processor->getPresetSelection().factory);
        EXPECT_FALSE (manager.isCurrentPresetModified());
    }
    // The name and category match again, but this time the preset belongs to the user. It must not
    // be loaded at start, so the processor keeps its plain INIT state with index -1 and no preset
    // in its record.
    PresetLibrary library ({ { "INIT - POLY", "INIT" } }, { { "Glass", "PAD" } });
    auto processor = library.makeProcessor();
    auto& manager = processor->getPresetManager();
    EXPECT_EQ (manager.getCurrentPresetName(), "INIT");
    EXPECT_EQ (manager.getCurrentPresetCategory(), "INIT");
    EXPECT_EQ (manager.getCurrentPresetIndex(), -1);
    EXPECT_FALSE (processor->getPresetSelection().hasPreset);
    EXPECT_FALSE (manager.isCurrentPresetModified());
}
} // namespace tarvelo::state
