/*
 * Exercises the commands behind the settings button: macro learning, menu results, the user preset
 * folder, the default state and the initial preset. The first tests open a full editor and call
 * the button's callbacks or feed it menu ids, then read the result back from the button or the
 * processor. The later ones call the free functions directly, with environment variables pointing
 * their files into the temporary folder. The InitializePreset tests need no editor and build a
 * processor from a preset library instead.
 */
#include "editor/settings/SettingsTexts.h"
#include "editor/support/FolderReveal.h"
#include "editor/window/PresetCommands.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "engine/notes/ArpSettings.h"
#include "parameters/ParameterIndices.h"
#include "EditorWindowFixture.h"

#include "support/MessagePump.h"
#include "support/PresetLoadFixture.h"
#include "support/ScopedWatchdog.h"
#include "support/RevealRecorder.h"

#include <vector>

namespace tarvelo::test
{
namespace
{
// Looks the button up by component ID and throws when it is absent, so callers can use the
// reference without a null check.
skin::SkinSettingsButton& settingsButtonOf (juce::Component& editor)
{
    auto* button = dynamic_cast<skin::SkinSettingsButton*> (editor.findChildWithID ("quorvane.settings"));
    if (button == nullptr)
        throw std::logic_error ("no settings button");
    return *button;
}

using SettingsCommands = EditorWindowFixture;

TEST_F (SettingsCommands, MacroMappingGoesThroughTheLearnSlotAndTheProcessor)
{
    auto& settings = settingsButtonOf (open());
    auto& slot = processor.performanceRequests.midiLearnSlot;
    // The slot holds one macro at a time. Indices 0 to 3 arm it, and anything else, such as 7 or
    // -1, leaves it at -1 instead of keeping the macro armed before.
    for (const auto [macro, armed] : { std::pair { 2, 2 }, { 7, -1 }, { 0, 0 }, { -1, -1 }, { 3, 3 }, { 4, -1 } })
    {
        settings.learnMacroController (macro);
        EXPECT_EQ (slot.load(), armed) << macro;
        EXPECT_EQ (settings.learningMacro(), armed) << macro;
    }

    // Both assignment ids fit 1000 + 128 * macro + controller: 1128 is macro 1 with controller 0,
    // and 1503 is macro 3 with controller 119.
    settings.dispatchMenuResult (1128, {});
    EXPECT_EQ (settings.macroControllerFor (1), 0);
    EXPECT_EQ (slot.load(), -1) << "assigning disarms learning";
    settings.dispatchMenuResult (1503, {});
    EXPECT_EQ (settings.macroControllerFor (3), 119);
    // This id clears macro 1. The -1 it leaves is also the answer for a macro index outside 0 to
    // 3.
    settings.dispatchMenuResult (111, {});
    EXPECT_EQ (settings.macroControllerFor (1), -1);
    EXPECT_EQ (settings.macroControllerFor (-1), -1);
    EXPECT_EQ (settings.macroControllerFor (4), -1);
    settings.setMacroController (-1, 5); // ignored
}

TEST_F (SettingsCommands, TheMenuEntriesReachThePitchWheelAndLightCpuMode)
{
    auto& settings = settingsButtonOf (open());
    // The true argument reads the upward range, where the normalised 0.5 comes out as 12. The menu
    // id below sets the downward range, its offset from 250 being the number of semitones.
    processor.parameters.getParameter ("pitchbend.range.up")->setValueNotifyingHost (0.5f);
    EXPECT_EQ (settings.pitchWheelRange (true), 12);
    settings.dispatchMenuResult (250 + 7, {});
    EXPECT_EQ (settings.pitchWheelRange (false), 7);

    // The history size is taken just before the command, because the step is counted relative to
    // whatever is already there.
    const auto steps = processor.getEditHistory().undoSize();
    settings.dispatchMenuResult (29, {});
    EXPECT_TRUE (processor.isLightCpuModeRequested());
    EXPECT_EQ (processor.getEditHistory().undoSize(), steps + 1) << "one undo step";
    ASSERT_TRUE (processor.undo());
    EXPECT_FALSE (processor.isLightCpuModeRequested());
}

TEST_F (SettingsCommands, EveryCommandOfTheMenuIsBound)
{
    auto& settings = settingsButtonOf (open());
    // These are std::function members, which throw when called empty, so a binding dropped from
    // the editor shows up here first.
    EXPECT_TRUE (settings.macroControllerFor && settings.learnMacroController && settings.setMacroController
                 && settings.learningMacro && settings.openUserPresetsFolder && settings.initializePreset
                 && settings.setAsDefault && settings.importContent && settings.exportUserPresets && settings.installSkin
                 && settings.removeSkinRequested && settings.beforeMenuOpens && settings.replayWelcomeTour
                 && settings.showAbout);
    EXPECT_FALSE (settings.skinChosen) << "the editor follows the preference's broadcast";
    // The pump below gives up at 20000, well before the watchdog's 60000, so a refresh that never
    // reports back ends as a failed expectation.
    const ScopedWatchdog watchdog ("the expansion list refresh", 60000);
    bool done = false;
    settings.beforeMenuOpens ([&done] { done = true; });
    EXPECT_TRUE (pumpMessagesUntil ([&done] { return done; }, 20000)) << "the refresh completes, so the menu opens";
}

TEST_F (SettingsCommands, TheUserPresetsFolderIsCreatedAndRevealed)
{
    const auto folder = temp.file ("presets/deeper/User");
    ScopedEnvironment user { "QUORVANE_PRESET_USER_FOLDER", folder.getFullPathName().toStdString() };
    // The recorder has to exist before the command runs, so that the reveal lands in its list.
    RevealRecorder recorder;
    ui::openUserPresetsFolder (nullptr);
    EXPECT_TRUE (folder.isDirectory());
    ASSERT_EQ (recorder.revealed.size(), 1u);
    EXPECT_EQ (recorder.revealed[0], folder);
    // An empty string means success; a failure returns text, as the next test shows.
    EXPECT_EQ (ui::createUserPresetsFolder (folder), "") << "an existing folder is fine";
}

TEST_F (SettingsCommands, AFolderThatCannotBeCreatedIsReportedWithItsPath)
{
    // A plain file as the parent makes creating the folder fail whatever rights the user has.
    const auto blocker = temp.file ("blocker");
    ASSERT_TRUE (blocker.replaceWithText ("a plain file where a folder must go"));
    const auto folder = blocker.getChildFile ("User");
    const auto failure = ui::createUserPresetsFolder (folder);
    EXPECT_TRUE (failure.startsWith (folder.getFullPathName() + ": ")) << failure;
    // The 2 is the length of the \": \" separator, so the message must carry something after it.
    EXPECT_GT (failure.length(), folder.getFullPathName().length() + 2) << "with the error text";
    EXPECT_TRUE (blocker.existsAsFile());
}

TEST_F (SettingsCommands, SetAsDefaultWritesTheSoundOrTellsTheWriterError)
{
    const auto file = temp.file ("prefs/default-state.bin");
    {
        // The variable is overridden for this block alone; the failing target further down gets
        // its own override.
        ScopedEnvironment target { "QUORVANE_DEFAULT_STATE_FILE", file.getFullPathName().toStdString() };
        EXPECT_EQ (ui::saveDefaultState (processor), ui::kDefaultStateSaved);
        juce::MemoryBlock expected;
        // The file must match this state byte for byte, so the page and width of the view are not
        // part of a saved default.
        processor.writeStateWithoutView (expected);
        juce::MemoryBlock written;
        ASSERT_TRUE (file.loadFileAsData (written));
        EXPECT_EQ (written, expected);
    }
    const auto blocker = temp.file ("blocked");
    ASSERT_TRUE (blocker.replaceWithText ("a plain file"));
    ScopedEnvironment blocked { "QUORVANE_DEFAULT_STATE_FILE", blocker.getChildFile ("default-state.bin").getFullPathName().toStdString() };
    const auto message = ui::saveDefaultState (processor);
    EXPECT_NE (message, ui::kDefaultStateSaved);
    EXPECT_TRUE (message.isNotEmpty());
}

TEST (InitializePreset, LoadsTheFirstListedInitialFactoryPresetAndResetsTheArpeggiator)
{
    const auto macro = int (state::kFirstMacroValueIndex);
    // The first list holds user presets, the second factory ones. Each preset stores a different
    // macro value, so the value read at the end tells which was loaded: 0.9 is the user preset,
    // 0.8 the wrong category and 0.5 the lower-case name.
    PresetLibrary library ({ { "Init", "INIT", { { { macro, 0.9f } }, {} } } },
                           { { "Init", "PAD", { { { macro, 0.8f } }, {} } },
                             { "INIT - POLY", "INIT", { { { macro, 0.3f } }, {} } },
                             { "Init", "INIT", { { { macro, 0.4f } }, {} } },
                             { "init", "INIT", { { { macro, 0.5f } }, {} } } });
    auto processor = library.makeProcessor();
    auto& presets = processor->getPresetManager();

    int first = -1;
    // Two factory presets qualify, and the manager's order decides between them. The test
    // therefore searches the list itself instead of assuming a position.
    for (int i = 0; i < presets.getNumPresets() && first < 0; ++i)
        if (const auto p = presets.getPreset (i); p.factory && p.sourceCategory == "INIT" && (p.name == "Init" || p.name == "INIT - POLY"))
            first = i;
    ASSERT_GE (first, 0);
    EXPECT_EQ (ui::findInitialPreset (*processor), first);
    const auto expectedValue = presets.getPreset (first).name == "Init" ? 0.4f : 0.3f;

    // Any word other than the default 160 would do; without it the reset could not be seen.
    processor->setArpeggiatorWord (0x1);
    ASSERT_TRUE (ui::initializePreset (*processor));
    EXPECT_EQ (processor->getArpeggiatorWord(), dsp::ArpSettings::kDefaultWord);
    EXPECT_EQ (processor->getArpeggiatorWord(), 160u);
    auto& parameter = *processor->parameters.getParameter (state::parameterIdText (macro));
    EXPECT_NEAR (parameter.convertFrom0to1 (parameter.getValue()), expectedValue, 1e-4f);
    EXPECT_TRUE (presets.getPreset (presets.getCurrentPresetIndex()).factory);
}

TEST (InitializePreset, AUserInitIsNeverChosen)
{
    const auto macro = int (state::kFirstMacroValueIndex);
    // The user presets match by name and category but are not factory presets, and the factory
    // \"Init\" is in PAD, so the search ends at -1.
    PresetLibrary library ({ { "Init", "INIT", { { { macro, 0.9f } }, {} } }, { "INIT - POLY", "INIT", {} } },
                           { { "Init", "PAD", {} } });
    auto processor = library.makeProcessor();
    const auto before = processor->getValue (std::uint16_t (macro));
    processor->setArpeggiatorWord (0x1);
    EXPECT_EQ (ui::findInitialPreset (*processor), -1);
    EXPECT_FALSE (ui::initializePreset (*processor));
    EXPECT_EQ (processor->getArpeggiatorWord(), 0x1u) << "nothing more happens";
    EXPECT_FLOAT_EQ (processor->getValue (std::uint16_t (macro)), before);
}
} // namespace
} // namespace tarvelo::test
